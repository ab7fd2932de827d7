"""Patterns on molecules (has_match, matches) against the command line, and write_sdf."""

import gzip
import os
import subprocess

import pytest

import molstruct
from conftest import DATA, FIXTURES, cli, cli_json

PUBCHEM = DATA / "pubchem.200.sdf"
PATTERNS = ["[OX2H]", "c1ccccc1", "C(=O)N", "[Cl]", "[#7;R]", "[$(C=O)]O", "C~C"]


def filter_count(pattern, source):
    run = subprocess.run([cli(), "filter", "--count", "--smarts", pattern, str(source)],
                         capture_output=True, check=True, timeout=300)
    return int(run.stdout)


@pytest.mark.parametrize("pattern", PATTERNS)
def test_has_match_and_matches_agree_with_the_command_line(pattern):
    molecules = [r.molecule for r in molstruct.read_sdf(PUBCHEM)]
    kept = sum(1 for m in molecules if m.has_match(pattern))
    assert kept == filter_count(pattern, PUBCHEM)
    expected = [r["matches"] for r in cli_json("--smarts", pattern, PUBCHEM)]
    assert [[list(match) for match in m.matches(pattern)] for m in molecules] == expected


def test_unique_and_max_matches():
    ethanol = molstruct.Molecule.from_file(FIXTURES / "ethanol.mol")
    assert ethanol.matches("CC") == [(0, 1)]
    assert sorted(ethanol.matches("CC", unique=False)) == [(0, 1), (1, 0)]
    assert len(ethanol.matches("*", max_matches=2)) == 2
    assert ethanol.matches("*", max_matches=0) == []
    assert not ethanol.has_match("N")


@pytest.mark.parametrize("call, error", [
    (lambda m: m.has_match("C(("), ValueError),
    (lambda m: m.matches("[Xz]"), ValueError),
    (lambda m: m.has_match(b"C"), TypeError),
    (lambda m: m.matches("C", unique=1), TypeError),
    (lambda m: m.matches("C", max_matches=-1), ValueError),
    (lambda m: m.matches("C", max_matches=1.5), TypeError),
])
def test_bad_patterns_and_arguments(call, error):
    ethanol = molstruct.Molecule.from_file(FIXTURES / "ethanol.mol")
    with pytest.raises(error):
        call(ethanol)


def test_syntax_errors_name_the_position():
    ethanol = molstruct.Molecule.from_file(FIXTURES / "ethanol.mol")
    with pytest.raises(ValueError, match="position 1: unclosed '\\['"):
        ethanol.has_match("[C")


@pytest.mark.parametrize("name", ["out.sdf", "out.sdf.gz"])
def test_write_sdf_gives_back_the_records_and_their_data(tmp_path, name):
    records = list(molstruct.read_sdf(PUBCHEM, data=True))
    path = tmp_path / name
    assert molstruct.write_sdf(records, path) == len(records)
    again = list(molstruct.read_sdf(path, data=True))
    assert [r.data for r in again] == [r.data for r in records]
    assert [r.molecule.molfile for r in again] == [r.molecule.molfile for r in records]
    if name.endswith(".gz"):
        with open(path, "rb") as f:
            assert f.read(2) == b"\x1f\x8b"
    # the command line reads what was written as it reads the input
    assert cli_json(path) == cli_json(PUBCHEM)


def test_write_sdf_keeps_item_order_and_repeated_names(tmp_path):
    ethanol = molstruct.Molecule.from_file(FIXTURES / "ethanol.mol")
    path = tmp_path / "items.sdf"
    molstruct.write_sdf([(ethanol, [("B", "1"), ("A", "two\nlines"), ("B", 3)])], path)
    text = path.read_text()
    assert text.endswith("> <B>\n1\n\n> <A>\ntwo\nlines\n\n> <B>\n3\n\n$$$$\n")
    assert text.startswith(ethanol.molfile)


def test_write_sdf_refuses_what_cannot_be_written_and_leaves_no_file(tmp_path):
    ethanol = molstruct.Molecule.from_file(FIXTURES / "ethanol.mol")
    broken = [r for r in molstruct.read_sdf(FIXTURES / "several.sdf") if r.molecule is None]
    cases = [([ethanol, broken[0]], ValueError), ([(ethanol, {"A": "$$$$"})], ValueError),
             ([(ethanol, {"": "x"})], ValueError), (["not a record"], TypeError)]
    for records, error in cases:
        with pytest.raises(error):
            molstruct.write_sdf(records, tmp_path / "out.sdf")
        assert os.listdir(tmp_path) == []
