"""Input limits: records past the reader's 16 MiB caps, reads and inflation that stay bounded,
and picture arguments that cannot overflow."""

import gzip
import io
import os
import subprocess
import sys

import pytest

import molstruct
from conftest import FIXTURES, cli

CAP = 16 << 20
PHENOL = (FIXTURES / "phenol.mol").read_bytes()


def peak_growth_mib(script, *arguments):
    """What the script prints and how far its peak memory grew (MiB) while it ran `work()`, in a
    process of its own; the sanitizer's quarantine of freed memory is kept small."""
    program = (
        "import resource, sys, molstruct\n"
        "def peak(): return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss >> 10\n"
        f"{script}\n"
        "before = peak()\n"
        "print(work())\n"
        "print(peak() - before)\n")
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=8"
    run = subprocess.run([sys.executable, "-c", program, *map(str, arguments)], env=env,
                         capture_output=True, text=True, timeout=120, check=False)
    assert run.returncode == 0, run.stderr
    shown, growth = run.stdout.rsplit("\n", 2)[:2]
    return shown, int(growth)


def test_data_items_past_the_cap_are_reported_on_the_record_and_logged(tmp_path, caplog):
    path = tmp_path / "big data.sdf"
    path.write_bytes(PHENOL + b"> <BIG>\n" + b"x" * (CAP + 1) + b"\n\n$$$$\n"
                     + PHENOL + b"> <SMALL>\nvalue\n\n$$$$\n")
    with caplog.at_level("WARNING", logger="molstruct"):
        records = list(molstruct.read_sdf(path, data=True))
    dropped = "data items longer than 16 MiB, not read"
    assert [(r.number, r.error, r.data, r.problems) for r in records] == [
        (1, None, {}, (dropped,)), (2, None, {"SMALL": "value"}, ())]
    assert records[0].molecule.formula == "C6H6O"
    logged = [r.getMessage() for r in caplog.records]
    assert logged == [f"{path}: record 1: {dropped}"]
    run = subprocess.run([cli(), "info", "--json", "--data", str(path)], capture_output=True,
                         text=True, timeout=300, check=False)
    assert logged[0] in run.stderr
    # Without data=True the data items are not kept, so nothing is dropped from a path.
    assert [r.problems for r in molstruct.read_sdf(path)] == [(), ()]


def test_a_stream_is_not_read_past_a_record_beyond_a_limit(tmp_path):
    # A file object may never end (a pipe, /dev/zero): as the command line does with such
    # input, the reading stops at the record past a limit, and says so once it has been seen.
    big_data = PHENOL + b"> <BIG>\n" + b"x" * (CAP + 1) + b"\n\n$$$$\n" + PHENOL + b"$$$$\n"
    big_molfile = b"x" * (CAP + 1) + b"\n$$$$\n" + PHENOL + b"$$$$\n"
    for text, number, reason in [(big_data, 1, "data items longer than 16 MiB, not read"),
                                 (b"$$$$\n".join([PHENOL, big_molfile]), 2,
                                  "molfile text longer than 16 MiB, not read")]:
        seen = []
        with pytest.raises(OSError, match=f"record {number}: {reason}; the input is not read on"):
            for record in molstruct.read_sdf(io.BytesIO(text)):
                seen.append(record.number)
        assert seen == list(range(1, number + 1))


def test_problems_name_why_a_record_is_not_a_molecule():
    records = list(molstruct.read_sdf(FIXTURES / "several.sdf"))
    assert [r.problems for r in records] == [(r.error,) if r.error else () for r in records]
    assert records[1].problems == ("not a molfile",)


@pytest.mark.parametrize("text, reason", [
    (b"x" * CAP, "not a molfile"),
    (b"x" * (CAP + 1), "molfile text longer than 16 MiB"),
    ("\u00e9" * (CAP // 2 + 1), "molfile text longer than 16 MiB"),  # UTF-8 bytes count
    (PHENOL + b"x" * CAP, "molfile text longer than 16 MiB"),
], ids=["at the cap", "past the cap", "str past the cap", "molecule past the cap"])
def test_from_molfile_rejects_a_text_past_the_cap(text, reason):
    with pytest.raises(molstruct.MolfileError, match=reason):
        molstruct.Molecule.from_molfile(text)


def test_from_file_reads_no_more_than_the_cap(tmp_path):
    sparse = tmp_path / "sparse.mol"
    with open(sparse, "wb") as file:
        file.truncate(1 << 30)  # a gigabyte of zeros that takes no room on disk
    shown, growth = peak_growth_mib(
        "def work():\n"
        "    try:\n"
        "        molstruct.Molecule.from_file(sys.argv[1])\n"
        "    except ValueError as error:\n"
        "        return error\n", sparse)
    assert shown == f"{sparse}: molfile text longer than 16 MiB, not read"
    assert growth < 200


def test_from_file_reads_the_first_record_of_a_file_past_the_cap(tmp_path):
    path = tmp_path / "long.sdf"
    path.write_bytes(PHENOL + b"> <BIG>\n" + b"x" * CAP + b"\n\n$$$$\n" + PHENOL)
    mol = molstruct.Molecule.from_file(path)
    assert mol.formula == "C6H6O" and mol.molfile.encode() == PHENOL
    path.write_bytes(PHENOL.replace(b"M  END", b"M  XXX") + b"x" * CAP + b"M  END\n")
    with pytest.raises(molstruct.MolfileError, match="longer than 16 MiB"):
        molstruct.Molecule.from_file(path)


def test_a_gzip_bomb_in_a_file_object_inflates_a_piece_at_a_time():
    shown, growth = peak_growth_mib(
        "import io, zlib\n"
        "packer = zlib.compressobj(9, wbits=31)\n"
        "bomb = b''.join(packer.compress(bytes(1 << 20)) for _ in range(384)) + packer.flush()\n"
        "assert len(bomb) < 1 << 20\n"
        "def work():\n"
        "    seen = []\n"
        "    try:\n"
        "        for r in molstruct.read_sdf(io.BytesIO(bomb)):\n"
        "            seen.append((r.number, r.error))\n"
        "    except OSError as stop:\n"
        "        seen.append(str(stop))\n"
        "    return seen\n")
    assert shown == ("[(1, 'molfile text longer than 16 MiB, not read'), "
                     "'<file>: record 1: molfile text longer than 16 MiB, not read; "
                     "the input is not read on']")
    assert growth < 200


def test_inflation_keeps_records_across_its_pieces():
    # Records that inflate to several pieces, in two gzip members, read as the plain text is.
    text = (PHENOL + b"> <PAD>\n" + b"p" * 700_000 + b"\n\n$$$$\n") * 5
    packed = gzip.compress(text[:1_000_000]) + gzip.compress(text[1_000_000:])
    plain = [(r.number, r.data) for r in molstruct.read_sdf(io.BytesIO(text), data=True)]
    assert [(r.number, r.data) for r in molstruct.read_sdf(io.BytesIO(packed), data=True)] \
        == plain
    assert len(plain) == 5


def test_dask_logs_data_items_past_the_cap_with_the_records_number(tmp_path, caplog):
    import molstruct.dask
    path = tmp_path / "big data.sdf"
    path.write_bytes(PHENOL + b"> <PAD>\n" + b"p" * (8 << 20) + b"\n\n$$$$\n"
                     + PHENOL + b"> <BIG>\n" + b"x" * (CAP + 1) + b"\n\n$$$$\n")
    frame = molstruct.dask.read_sdf(str(path), blocksize=4 << 20, data=True)
    assert frame.npartitions == 2  # the second record is numbered after the first block's
    with caplog.at_level("WARNING", logger="molstruct"):
        rows = frame.compute(scheduler="sync")
    # The dropped items name no field: only the first record's field is a column.
    assert "BIG" not in rows.columns and list(rows["valid"]) == [True, True]
    assert [len(text) if text else None for text in rows["PAD"]] == [8 << 20, None]
    assert [r.getMessage() for r in caplog.records] == [
        f"{path}: record 2: data items longer than 16 MiB, not read"]
