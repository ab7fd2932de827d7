"""read_sdf on the SD file that the command line and the studio read too: the same records,
names and data items."""

import molstruct
from conftest import DATA

SHARED = DATA / "shared_records.sdf"
NAMES = (DATA / "shared_records.names").read_text(encoding="utf-8").splitlines()


def test_read_sdf_gives_the_shared_records_and_names():
    records = list(molstruct.read_sdf(SHARED, data=True))
    assert [record.number for record in records] == list(range(1, len(NAMES) + 1))
    assert [record.name for record in records] == NAMES
    assert all(record.molecule is not None and record.molecule.num_atoms == 1
               for record in records)
    # One data item each, its value without the CRLF line end.
    assert [record.data for record in records] == [
        {"KIND": kind} for kind in ("methane", "water", "ammonia", "hydrogen sulfide")]
