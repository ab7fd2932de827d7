"""Groups and user numbers stored in SD data items: Record.groups, the molecule filled from them,
group_table, and the data dict of repeated names."""

import io
import json
import subprocess

import pandas
import pytest

import molstruct
from conftest import DATA, FIXTURES, cli


def run_cli(*arguments):
    done = subprocess.run([cli(), *map(str, arguments)], capture_output=True, check=False,
                          timeout=300)
    assert done.returncode == 0, done.stderr
    return done.stdout


@pytest.fixture(scope="module")
def filled(tmp_path_factory):
    """bzr.sdf with its detected groups as method 4 and the groups of method 9 by hand on
    record 1, written by the command line."""
    folder = tmp_path_factory.mktemp("stored")
    auto = folder / "auto.sdf"
    run_cli("groups", "--fill", "4:auto", DATA / "bzr.sdf", "-o", auto)
    text = auto.read_text()
    hand = ("> <MOLSTRUCT_GROUPS>\nmolstruct-groups 1\n4\tauto\t1\tkept\t#010203\t1 2\n"
            "9\tby\\thand\t1\tring\t#a0b0c0\t5 6\n\n"
            "> <MOLSTRUCT_NUMBERS>\nmolstruct-numbers 1\n" + " ".join(["0"] * 24 + ["7"]) + "\n\n")
    first, rest = text.split("$$$$\n", 1)
    first = first[:first.index("> <MOLSTRUCT_GROUPS>")] + hand
    path = folder / "filled.sdf"
    path.write_text(first + "$$$$\n" + rest)
    return path


def test_record_groups_are_those_the_command_line_reads(filled):
    expected = [json.loads(line) for line in
                run_cli("groups", "--stored", "--json", filled).splitlines()]
    records = list(molstruct.read_sdf(filled))
    assert [list(map(dict, r.groups)) for r in records] == [e["groups"] for e in expected]
    assert all(r.group_problems == () for r in records)
    assert records[0].groups[1] == {"method": 9, "method_name": "by\thand", "number": 1,
                                    "name": "ring", "color": "#a0b0c0", "atoms": [4, 5]}


def test_the_molecule_has_the_stored_methods_groups_colours_and_numbers(filled):
    records = list(molstruct.read_sdf(filled))
    first = records[0].molecule
    assert list(first.methods) == [(4, "auto"), (9, "by\thand")]
    assert [(g.name, list(g.atoms), g.color) for g in first.groups(4)] == \
        [("kept", [0, 1], "#010203")]
    assert [(g.name, list(g.atoms), g.color) for g in first.groups(9)] == \
        [("ring", [4, 5], "#a0b0c0")]
    assert [a.user_number for a in first.atoms] == [0] * 24 + [7]
    for record in records[1:]:
        assert [(g.name, list(g.atoms)) for g in record.molecule.groups(4)] == \
            [(g["name"], g["atoms"]) for g in record.groups]


def test_bad_items_are_problems_of_their_record_and_logged(caplog):
    molfile = (FIXTURES / "ethanol.mol").read_text()
    text = (molfile + "> <MOLSTRUCT_GROUPS>\nmolstruct-groups 3\n1\tm\t1\tg\t#ff0000\t1\n\n"
            "$$$$\n")
    with caplog.at_level("WARNING", logger="molstruct"):
        records = list(molstruct.read_sdf(io.BytesIO(text.encode())))
    assert records[0].groups == ()
    assert list(records[0].molecule.methods) == []
    assert len(records[0].group_problems) == 1
    assert "format version 3 is not known" in records[0].group_problems[0]
    assert any("record 1: MOLSTRUCT_GROUPS: format version 3" in m for m in caplog.messages)


def test_group_table_is_the_command_lines_table(filled):
    frame = molstruct.group_table(filled)
    expected = pandas.read_csv(io.BytesIO(run_cli("groups", "--table", filled)), sep="\t",
                               dtype={"atoms": str, "name": str})
    assert list(frame.columns) == list(expected.columns)
    assert frame.to_dict("list")["count"] == expected["count"].tolist()
    # The command line's fields hold no tab: it writes a blank in its place.
    frame["method"] = frame["method"].str.replace("\t", " ")
    for column in ["record", "name", "method_id", "method", "group", "atoms"]:
        assert frame[column].tolist() == expected[column].tolist(), column
    plain = molstruct.group_table(DATA / "bzr.sdf")
    assert len(plain) == len(list(molstruct.read_sdf(DATA / "bzr.sdf")))
    assert plain["group"].isna().all() and plain["count"].isna().all()


def test_the_data_dict_keeps_the_first_value_of_a_repeated_name():
    molfile = (FIXTURES / "ethanol.mol").read_text()
    text = molfile + "> <A>\nfirst\n\n> <B>\nb\n\n> <A>\nsecond\n\n$$$$\n"
    record = next(iter(molstruct.read_sdf(io.BytesIO(text.encode()), data=True)))
    assert record.data == {"A": "first", "B": "b"}
