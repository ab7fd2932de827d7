"""molstruct.dask.read_sdf on a LocalCluster of two worker processes, against the command line."""

import gzip
import math
import shutil
import subprocess

import pytest

import molstruct.dask
from conftest import DATA, FIXTURES, SD_FILES, as_json, cli, cli_json

distributed = pytest.importorskip("distributed")

PUBCHEM = DATA / "pubchem.200.sdf"
SEVERAL = FIXTURES / "several.sdf"  # its second record is no molfile
SCALAR = {"file": "object", "record": "int64", "name": "object", "valid": "bool",
          "atoms": "int64", "bonds": "int64", "formula": "object", "weight": "float64"}


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        yield client


def rows_of(frame):
    """The computed frame's rows as JSON has them, in file and record order: a missing number
    (NaN in a float column) is JSON's null."""
    computed = frame.compute().sort_values(["file", "record"], kind="stable")
    rows = computed.to_dict(orient="records")
    assert all(isinstance(row.get("bond_table", ()), tuple) for row in rows)
    return [{key: None if isinstance(value, float) and math.isnan(value) else as_json(value)
             for key, value in row.items()} for row in rows]


def expected(path, *flags, keys=None):
    """The command line's rows of the file, with only the keys given when keys is not None."""
    rows = [{"file": str(path), **record} for record in cli_json(*flags, path)]
    return rows if keys is None else [{key: row[key] for key in keys} for row in rows]


def test_blocks_cut_inside_records_give_the_command_lines_rows(client):
    blocksize = 50_000
    text = PUBCHEM.read_bytes()
    inside = [offset for offset in range(blocksize, len(text), blocksize)
              if not text[:offset].endswith(b"$$$$\n")]
    assert inside, "every block boundary falls on a record end: the test shows nothing"
    frame = molstruct.dask.read_sdf(str(PUBCHEM), blocksize=blocksize, columns="all")
    assert frame.npartitions == len(text) // blocksize + 1
    assert rows_of(frame) == expected(PUBCHEM, "--extended")


def test_the_default_frame_holds_the_scalar_columns_typed(client):
    frame = molstruct.dask.read_sdf(str(SEVERAL), blocksize=700)  # blocks inside records
    assert frame.npartitions > 1
    computed = frame.compute()
    for dtypes in (frame.dtypes, computed.dtypes):
        assert {name: str(dtype) for name, dtype in dtypes.items()} == SCALAR
    assert rows_of(frame) == expected(SEVERAL, keys=SCALAR)
    invalid = computed[~computed["valid"]]
    assert len(invalid) == 1 and math.isnan(invalid["weight"].iloc[0])
    assert invalid["formula"].iloc[0] is None


def test_columns_on_request_follow_the_scalar_ones_in_the_frames_order(client):
    frame = molstruct.dask.read_sdf(str(SEVERAL), blocksize=700,
                                    columns=["bond_table", "rings", "problems", "weight"])
    assert list(frame.columns) == [*SCALAR, "problems", "rings", "bond_table"]
    assert rows_of(frame) == expected(SEVERAL, keys=list(frame.columns))
    computed = frame.compute()
    assert str(computed["rings"].dtype) == "object"
    assert all(isinstance(rings, tuple) for rings in computed["rings"])


def test_names_and_fields_keep_their_text(client, tmp_path):
    molfile = SEVERAL.read_bytes().split(b"M  END\n")[0].split(b"\n", 1)[1] + b"M  END\n"
    names = ["café\tnoir", "ethanol", "café\tnoir", "naïve ☃"]
    path = tmp_path / "names.sdf"
    path.write_bytes(b"".join(name.encode() + b"\n" + molfile + b"> <NOTE>\n" + name.encode()
                              + b" \xe2\x82\xac\n\n$$$$\n" for name in names))
    frame = molstruct.dask.read_sdf(str(path), fields=["NOTE"]).compute()
    shown = expected(path, "--data", keys=["name", "data"])
    assert list(frame["name"]) == [row["name"] for row in shown] == names
    assert list(frame["NOTE"]) == [row["data"]["NOTE"] for row in shown]


@pytest.mark.parametrize("path", SD_FILES, ids=lambda path: path.name)
def test_the_scalar_columns_are_read_sdfs_values(path):
    frame = molstruct.dask.read_sdf(str(path), blocksize=20_000).compute(scheduler="sync")
    records = list(molstruct.read_sdf(path))
    assert list(frame["record"]) == [record.number for record in records]
    assert list(frame["name"]) == [record.name for record in records]
    assert list(frame["valid"]) == [record.molecule is not None for record in records]
    valid = frame[frame["valid"]]
    molecules = [record.molecule for record in records if record.molecule is not None]
    assert list(valid["atoms"]) == [molecule.num_atoms for molecule in molecules]
    assert list(valid["bonds"]) == [molecule.num_bonds for molecule in molecules]
    assert list(valid["formula"]) == [molecule.formula for molecule in molecules]
    assert list(valid["weight"]) == [molecule.weight for molecule in molecules]


def test_sd_fields_are_columns_of_their_own(client):
    named = DATA / "named_groups.sdf"
    items = [record.data for record in molstruct.read_sdf(named, data=True)]
    names = list(dict.fromkeys(name for data in items for name in data))
    assert len(names) > 2
    frame = molstruct.dask.read_sdf(str(named), blocksize=2_000, data=True)
    assert frame.npartitions > 1 and "data" not in frame.columns
    assert list(frame.columns[-len(names):]) == names
    computed = frame.compute().sort_values("record", kind="stable")
    for name in names:
        assert list(computed[name]) == [data.get(name) for data in items]
    chosen = molstruct.dask.read_sdf(str(named), blocksize=2_000, fields=[names[1], "absent"])
    assert list(chosen.columns[-2:]) == [names[1], "absent"] and names[0] not in chosen.columns
    computed = chosen.compute().sort_values("record", kind="stable")
    assert list(computed[names[1]]) == [data.get(names[1]) for data in items]
    assert computed["absent"].isna().all()
    with pytest.raises(ValueError, match="'weight'"):
        molstruct.dask.read_sdf(str(named), fields=["weight"])


def test_the_default_blocksize_gives_each_worker_thread_about_four_blocks(client, tmp_path):
    text = PUBCHEM.read_bytes()
    large = tmp_path / "large.sdf"
    large.write_bytes(text * -(-(12 << 20) // len(text)))  # 2 threads: blocks of 1.5 MiB
    assert molstruct.dask.read_sdf(str(large)).npartitions in (8, 9)
    # a block has at least 1 MiB
    assert molstruct.dask.read_sdf([str(PUBCHEM)] * 3).npartitions == 3 * -(-len(text) >> 20)


def test_a_gzip_file_is_one_partition_numbered_like_the_command_line(client, tmp_path):
    packed = tmp_path / "pubchem.sdf.gz"
    packed.write_bytes(gzip.compress(PUBCHEM.read_bytes()))
    plain = tmp_path / "bzr.sdf"
    shutil.copy(DATA / "bzr.sdf", plain)
    frame = molstruct.dask.read_sdf([str(packed), str(tmp_path / "b*.sdf")], blocksize="100kB",
                                    columns="all")
    assert frame.npartitions == 1 + 4
    assert rows_of(frame) == sorted(
        expected(packed, "--extended") + expected(plain, "--extended"),
        key=lambda row: (row["file"], row["record"]))


@pytest.mark.parametrize("work", [lambda frame: frame, lambda frame: frame.NOTE.count()],
                         ids=["frame", "without record numbers"])
def test_messages_name_records_as_the_command_line_does(caplog, tmp_path, work):
    molfile = PUBCHEM.read_bytes().split(b"M  END\n")[0] + b"M  END\n"
    small = molfile + b"> <NOTE>\nshort\n\n$$$$\n"
    oversized = molfile + b"> <NOTE>\n" + (b"x" * 999 + b"\n") * 17_000 + b"\n$$$$\n"
    path = tmp_path / "oversized.sdf"
    path.write_bytes(small * 5 + oversized + small * 2)
    frame = molstruct.dask.read_sdf(str(path), blocksize=3_000, fields=["NOTE"])
    assert frame.npartitions > 2  # the oversized record is not in the first block
    with caplog.at_level("WARNING", logger="molstruct"):
        work(frame).compute(scheduler="sync")
    run = subprocess.run([cli(), "info", "--json", "--data", str(path)], capture_output=True,
                         text=True, check=False)
    assert run.stderr == "molstruct: " + caplog.records[0].getMessage() + "\n"
    assert len(caplog.records) == 1 and ": record 6: " in run.stderr


@pytest.mark.parametrize("smarts", ["C(=O)[OX2H1]", "[Cl,Br]", "[$(C=O)]N", "[r5]", "*"])
def test_a_pattern_keeps_the_records_whose_molecule_has_a_match(client, smarts):
    for path in [*SD_FILES, SEVERAL]:
        records = list(molstruct.read_sdf(path))
        kept = [record for record in records
                if record.molecule is not None and record.molecule.has_match(smarts)]
        frame = molstruct.dask.read_sdf(str(path), blocksize=20_000, columns=["bond_table"],
                                        smarts=smarts)
        computed = frame.compute().sort_values("record", kind="stable")
        assert list(computed["record"]) == [record.number for record in kept]
        assert list(computed["name"]) == [record.name for record in kept]
        every = molstruct.dask.read_sdf(str(path), blocksize=20_000, columns=["bond_table"])
        every = every.compute().set_index("record")
        assert list(computed["bond_table"]) == list(every.loc[computed["record"], "bond_table"])


def test_a_pattern_that_cannot_be_read_raises_before_any_work():
    with pytest.raises(ValueError, match="position 2: unclosed"):
        molstruct.dask.read_sdf(str(PUBCHEM), smarts="C(=O")
    with pytest.raises(TypeError):
        molstruct.dask.read_sdf(str(PUBCHEM), smarts=b"C")


def test_bad_arguments_raise_before_any_work(tmp_path):
    with pytest.raises(FileNotFoundError):
        molstruct.dask.read_sdf(str(tmp_path / "missing.sdf"))
    with pytest.raises(FileNotFoundError):
        molstruct.dask.read_sdf(str(tmp_path / "*.sdf"))
    with pytest.raises(ValueError):
        molstruct.dask.read_sdf(str(PUBCHEM), blocksize=0)
    with pytest.raises(ValueError):
        molstruct.dask.read_sdf(str(PUBCHEM), blocksize="lots")
    with pytest.raises(ValueError, match="'ring'.*problems, warnings"):
        molstruct.dask.read_sdf(str(PUBCHEM), columns=["rings", "ring"])
    for columns in ("rings", [1]):
        with pytest.raises(TypeError):
            molstruct.dask.read_sdf(str(PUBCHEM), columns=columns)
