"""cmake --install puts the package where Debian's python3 looks under the prefix."""

import os
import subprocess
import sys

import pytest

SCRIPT = """
import site, sys
sys.path[:0] = site.getsitepackages([sys.argv[1]])
import molstruct
assert molstruct.__file__.startswith(sys.argv[1]), molstruct.__file__
mol = molstruct.Molecule.from_molfile(open(sys.argv[2]).read())
print(molstruct._molstruct.__file__, mol.formula)
"""


def test_the_installed_package_imports_from_the_prefix(tmp_path):
    build = os.environ.get("MOLSTRUCT_BUILD_DIR")
    if not build:
        pytest.skip("MOLSTRUCT_BUILD_DIR names no build tree")
    prefix = tmp_path / "prefix"
    subprocess.run(["cmake", "--install", build, "--prefix", str(prefix)], check=True,
                   stdout=subprocess.DEVNULL, timeout=300)
    environment = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    molfile = os.path.join(os.path.dirname(__file__), "..", "..", "tests", "cli", "fixtures",
                           "ethanol.mol")
    run = subprocess.run([sys.executable, "-c", SCRIPT, str(prefix), molfile], env=environment,
                         capture_output=True, text=True, timeout=60, check=False)
    assert run.returncode == 0, run.stderr
    extension, formula = run.stdout.split()
    assert extension.startswith(str(prefix)) and formula == "C2H6O"
