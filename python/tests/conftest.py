"""What the package's tests share: the built command-line tool as the oracle, and the test data."""

import json
import os
import subprocess
from pathlib import Path

import pytest

DATA = Path(os.environ.get("MOLSTRUCT_TEST_DATA", Path(__file__).parents[2] / "tests" / "data"))
FIXTURES = DATA.parent / "cli" / "fixtures"
IMAGES = DATA.parents[1] / "docs" / "images"
SD_FILES = [DATA / "pubchem.200.sdf", DATA / "bzr.sdf", DATA / "ertl_examples.sdf"]


def cli():
    tool = os.environ.get("MOLSTRUCT_CLI")
    if not tool:
        pytest.skip("MOLSTRUCT_CLI names no molstruct tool")
    return tool


def cli_json(*arguments):
    """The JSON objects that `molstruct info --json ARGUMENTS` writes."""
    run = subprocess.run([cli(), "info", "--json", *map(str, arguments)], capture_output=True,
                         check=False, timeout=300)
    assert run.returncode in (0, 1), run.stderr
    return [json.loads(line) for line in run.stdout.splitlines()]


def as_json(value):
    """The value with its tuples made lists, as JSON has them."""
    if isinstance(value, tuple):
        return [as_json(item) for item in value]
    if isinstance(value, dict):
        return {key: as_json(item) for key, item in value.items()}
    return value


def molfiles_of(path):
    """The molfile texts of an SD file, each up to its "M  END" line."""
    text = Path(path).read_text(encoding="utf-8", errors="replace")
    records = [record for record in text.split("$$$$\n") if record.strip()]
    return [record[: record.index("M  END") + len("M  END\n")] for record in records]
