"""molstruct.dask.read_sdf on a LocalCluster of two worker processes, against the command line."""

import gzip
import math
import shutil

import pytest

import molstruct.dask
from conftest import DATA, FIXTURES, as_json, cli_json

distributed = pytest.importorskip("distributed")

PUBCHEM = DATA / "pubchem.200.sdf"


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
    assert all(isinstance(row["bond_table"], tuple) for row in rows)
    return [{key: None if isinstance(value, float) and math.isnan(value) else as_json(value)
             for key, value in row.items()} for row in rows]


def expected(path, *flags, shown=None):
    return [{"file": str(shown or path), **record} for record in cli_json(*flags, path)]


def test_blocks_cut_inside_records_give_the_command_lines_rows(client):
    blocksize = 50_000
    text = PUBCHEM.read_bytes()
    inside = [offset for offset in range(blocksize, len(text), blocksize)
              if not text[:offset].endswith(b"$$$$\n")]
    assert inside, "every block boundary falls on a record end: the test shows nothing"
    frame = molstruct.dask.read_sdf(str(PUBCHEM), blocksize=blocksize)
    assert frame.npartitions == len(text) // blocksize + 1
    assert rows_of(frame) == expected(PUBCHEM)


def test_blocks_smaller_than_a_record_give_the_command_lines_rows(client):
    frame = molstruct.dask.read_sdf(str(FIXTURES / "several.sdf"), blocksize=700, rings=False)
    assert "rings" not in frame.columns
    assert rows_of(frame) == expected(FIXTURES / "several.sdf", "--no-rings")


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


def test_a_gzip_file_is_one_partition_numbered_like_the_command_line(client, tmp_path):
    packed = tmp_path / "pubchem.sdf.gz"
    packed.write_bytes(gzip.compress(PUBCHEM.read_bytes()))
    plain = tmp_path / "bzr.sdf"
    shutil.copy(DATA / "bzr.sdf", plain)
    frame = molstruct.dask.read_sdf([str(packed), str(tmp_path / "b*.sdf")], blocksize="100kB",
                                    extended=True)
    assert frame.npartitions == 1 + 4
    assert rows_of(frame) == sorted(
        expected(packed, "--extended") + expected(plain, "--extended"),
        key=lambda row: (row["file"], row["record"]))


def test_bad_arguments_raise_before_any_work(tmp_path):
    with pytest.raises(FileNotFoundError):
        molstruct.dask.read_sdf(str(tmp_path / "missing.sdf"))
    with pytest.raises(FileNotFoundError):
        molstruct.dask.read_sdf(str(tmp_path / "*.sdf"))
    with pytest.raises(ValueError):
        molstruct.dask.read_sdf(str(PUBCHEM), blocksize=0)
    with pytest.raises(ValueError):
        molstruct.dask.read_sdf(str(PUBCHEM), blocksize="lots")
