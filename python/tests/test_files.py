"""read_sdf and info: the records of SD files, against the command line's JSON."""

import gzip
import io

import pytest

import molstruct
from conftest import DATA, FIXTURES, SD_FILES, as_json, cli_json

SEVERAL = FIXTURES / "several.sdf"


def records_as_json(records, rings=True, data=False):
    """The fields of read_sdf's records that info --json also has."""
    rows = []
    for record in records:
        mol = record.molecule
        row = {"record": record.number, "name": record.name, "valid": mol is not None}
        if mol is not None:
            row.update(atoms=mol.num_atoms, formula=mol.formula, weight=round(mol.weight, 3),
                       hydrogens=mol.hydrogens)
            if rings:
                row["rings"] = mol.rings
        if data:
            row["data"] = record.data
        rows.append(row)
    return rows


def expected_rows(path, rings=True, data=False):
    rows = []
    for record in cli_json(*(["--data"] if data else []), path):
        row = {key: record[key] for key in ("record", "name", "valid")}
        if record["valid"]:
            row.update({key: record[key] for key in ("atoms", "formula", "hydrogens")},
                       weight=round(record["weight"], 3))
            if rings:
                row["rings"] = record["rings"]
        if data:
            row["data"] = record["data"]
        rows.append(row)
    return rows


@pytest.mark.parametrize("path", SD_FILES + [SEVERAL], ids=lambda p: p.name)
def test_read_sdf_gives_the_command_lines_records(path):
    assert records_as_json(molstruct.read_sdf(path, data=True), data=True) == \
        expected_rows(path, data=True)


def test_read_sdf_reads_gzip_paths_and_file_objects_alike(tmp_path):
    expected = records_as_json(molstruct.read_sdf(SEVERAL, data=True), data=True)
    packed = tmp_path / "several.sdf.gz"
    # Two gzip members, as concatenated downloads are.
    text = SEVERAL.read_bytes()
    half = text.index(b"$$$$\n") + 5
    packed.write_bytes(gzip.compress(text[:half]) + gzip.compress(text[half:]))
    assert records_as_json(molstruct.read_sdf(packed, data=True), data=True) == expected
    with open(packed, "rb") as file:
        assert records_as_json(molstruct.read_sdf(file, data=True), data=True) == expected
    assert records_as_json(molstruct.read_sdf(io.BytesIO(text), data=True), data=True) == expected
    assert records_as_json(molstruct.read_sdf(io.StringIO(text.decode()), data=True),
                           data=True) == expected


def test_read_sdf_names_why_a_record_is_not_a_molecule():
    records = list(molstruct.read_sdf(SEVERAL))
    broken = records[1]
    assert (broken.number, broken.name, broken.molecule) == (2, "broken record", None)
    assert broken.error == "not a molfile"
    assert all(r.error is None and isinstance(r.molecule, molstruct.Molecule)
               for r in records if r is not broken)
    assert records[0].data is None


def test_read_sdf_makes_molecules_of_the_callers_subclass():
    class Tagged(molstruct.Molecule):
        pass

    # read_sdf itself makes Molecule; the iterator keeps the type it was given.
    records = molstruct._sd_source.open_records(SEVERAL, False, Tagged)
    assert all(type(r.molecule) is Tagged for r in records if r.molecule is not None)


def test_read_sdf_and_info_reject_bad_arguments(tmp_path):
    with pytest.raises(FileNotFoundError):
        next(iter(molstruct.read_sdf(tmp_path / "missing.sdf")))
    with pytest.raises(TypeError):
        molstruct.read_sdf(42)
    with pytest.raises(TypeError):
        molstruct.read_sdf(SEVERAL, data="yes")
    with pytest.raises(FileNotFoundError):
        list(molstruct.info([SEVERAL, tmp_path / "missing.sdf"]))
    with pytest.raises(TypeError):
        molstruct.info([SEVERAL, 3])
    with pytest.raises(TypeError):
        molstruct.info(SEVERAL, jobs="2")
    with pytest.raises(TypeError):
        molstruct.info(SEVERAL, rings=1)
    with pytest.raises(ValueError):
        molstruct.info([])


def test_a_truncated_gzip_file_gives_its_records_then_os_error(tmp_path):
    packed = gzip.compress((DATA / "pubchem.200.sdf").read_bytes())
    broken = tmp_path / "broken.sdf.gz"
    broken.write_bytes(packed[: len(packed) // 2])
    records = []
    with pytest.raises(OSError, match="broken.sdf.gz"):
        for record in molstruct.read_sdf(broken):
            records.append(record)
    assert 10 < len(records) < 200
    assert [r.number for r in records] == list(range(1, len(records) + 1))


@pytest.mark.parametrize("options, flags", [
    ({}, []),
    ({"rings": False}, ["--no-rings"]),
    ({"data": True, "extended": True}, ["--data", "--extended"]),
    ({"host_values": True}, ["--host-values"]),
    ({"extended": True, "host_values": True, "ring_budget": 2000},
     ["--extended", "--host-values", "--ring-budget", "2000"]),
], ids=["default", "no-rings", "data-extended", "host-values", "ring-budget"])
@pytest.mark.parametrize("jobs", [1, 3])
def test_info_equals_the_command_lines_json(options, flags, jobs):
    files = SD_FILES + [SEVERAL]
    rows = list(molstruct.info(files, jobs=jobs, **options))
    assert all(isinstance(row["bond_table"], tuple) for row in rows if row["valid"])
    assert [as_json(row) for row in rows] == cli_json(*flags, "--jobs", jobs, *files)


def test_info_reads_names_and_data_with_escapes_as_json_does(tmp_path):
    molfile = (FIXTURES / "phenol.mol").read_text(encoding="utf-8").split("\n", 1)[1]
    names = ['tab\there "quoted" back\\slash', "caf\u00e9 \U0001F600 \u00b5", "bell\x07 esc\x1b"]
    text = "".join(f"{name}\n{molfile}> <NOTE>\nline 1\n\u00e9 line 2\n\n$$$$\n" for name in names)
    path = tmp_path / "escapes.sdf"
    path.write_text(text, encoding="utf-8")
    rows = [as_json(row) for row in molstruct.info(path, data=True)]
    assert rows == cli_json("--data", path)
    assert rows[1]["name"] == names[1]


def test_info_reads_gzip_and_logs_the_records_that_are_not_molfiles(tmp_path, caplog):
    packed = tmp_path / "several.sdf.gz"
    packed.write_bytes(gzip.compress(SEVERAL.read_bytes()))
    with caplog.at_level("WARNING", logger="molstruct"):
        rows = list(molstruct.info(packed, jobs=2))
    assert [as_json(row) for row in rows] == cli_json(SEVERAL)
    assert [r.getMessage() for r in caplog.records] == [f"{packed}: record 2: not a molfile"]


def test_leaving_info_and_read_sdf_early_stops_their_work(tmp_path):
    big = tmp_path / "big.sdf"
    big.write_bytes((DATA / "pubchem.200.sdf").read_bytes() * 50)
    rows = molstruct.info([big], jobs=2)
    assert [next(rows)["record"] for _ in range(3)] == [1, 2, 3]
    rows.close()  # the run's threads stop; a hang here would time the test out
    with open(big, "rb") as file:
        records = molstruct.read_sdf(file)
        assert next(records).number == 1
        del records  # the thread feeding the reader sees the pipe closed and ends


@pytest.mark.parametrize("broken", ["truncated", "garbage"])
def test_a_file_object_with_broken_gzip_gives_its_records_then_os_error(broken):
    packed = gzip.compress((DATA / "pubchem.200.sdf").read_bytes())
    data = packed[: len(packed) // 2] if broken == "truncated" else packed[:10] + b"\0" * 5000
    records = []
    with pytest.raises(OSError, match="<file>: "):
        for record in molstruct.read_sdf(io.BytesIO(data)):
            records.append(record)
    assert (10 < len(records) < 200) if broken == "truncated" else records == []
