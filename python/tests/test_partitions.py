"""How molstruct.dask's partitions travel between processes: their object columns packed by the
extension, the frames rebuilt from them, and what goes by pickle instead."""

import gc
import math

import numpy as np
import pandas as pd
import pytest

import molstruct.dask
from conftest import DATA
from molstruct import _molstruct
from molstruct._partitions import RecordPartition

distributed_protocol = pytest.importorskip("distributed.protocol")

PACKABLE = [
    None, True, False, 0, -1, 255, 2**63 - 1, -2**63, 1.5, -0.0, math.inf, "", "C", "Cl",
    "naïve ☃ 𝄞", "Cl", (), (1, 2, "C", "C", 1), ("Cl", 1), ("Cl", 1), ("Cl", 1),
    (("Cl", 1), ("Cl", 1), (3,)), {"a": "b", "n": (1, 2), 3: None}, {}, tuple(range(50)),
]


def objects(values):
    array = np.empty(len(values), dtype=object)
    for i, value in enumerate(values):  # one by one: numpy would spread equal-length tuples
        array[i] = value
    return array


def round_trip(values):
    packed = _molstruct._pack_values(objects(values))
    assert isinstance(packed, bytes)
    return list(_molstruct._unpack_values(packed, len(values)))


def test_packable_values_come_back_equal_of_the_same_types_and_untracked():
    back = round_trip(PACKABLE)
    assert back == PACKABLE
    assert [type(value) for value in back] == [type(value) for value in PACKABLE]
    negative_zero = next(value for value in back if type(value) is float and value == 0)
    assert math.copysign(1, negative_zero) == -1
    assert math.isnan(round_trip([math.nan])[0])
    assert not any(gc.is_tracked(value) for value in back if isinstance(value, tuple))
    # Tuples that hold other containers than such tuples stay tracked.
    assert gc.is_tracked(round_trip([({"k": "v"},)])[0])


def test_values_of_other_kinds_or_too_deep_are_not_packed():
    class Row(tuple):
        pass

    deep = ()
    for _ in range(40):
        deep = (deep,)
    for value in ([1, 2], 2**64, -2**63 - 1, Row((1,)), "\ud800", {1: [2]}, np.int64(3), b"x",
                  deep):
        assert _molstruct._pack_values(objects([1, "C", value])) is None, value
    with pytest.raises(TypeError):
        _molstruct._pack_values([1, 2])


def test_damaged_packings_raise_value_errors():
    packed = _molstruct._pack_values(objects([("Cl", 1), ("Cl", 1), ("Cl", 1), "x"]))
    damaged = [
        (packed[:-1], 4),  # cut short
        (packed, 5),  # fewer values than said
        (packed + b"\x00", 4),  # bytes beyond the last value
        (packed, -1),
        (b"\xff", 1),  # an unknown tag
        (b"\x06\x05", 1),  # a string not yet given
        (b"\x09\x00", 1),  # a shared tuple not yet given
        (b"\x07\xff\xff\x03", 1),  # a tuple longer than the bytes left
        (b"\x03" + b"\xff" * 10 + b"\x01", 1),  # an integer longer than 64 bits
        (b"\x04\x00\x00", 1),  # a float cut short
        (b"\x05\x01\xff", 1),  # a string that is not UTF-8
        (b"\x07\x01" * 40 + b"\x00", 1),  # nested too deep
    ]
    for data, count in damaged:
        with pytest.raises(ValueError):
            _molstruct._unpack_values(data, count)


@pytest.fixture(scope="module")
def partition():
    frame = molstruct.dask.read_sdf(str(DATA / "bzr.sdf"), columns="all", data=True)
    part = frame.to_delayed()[0].compute(scheduler="sync")
    assert type(part) is RecordPartition
    return part


def carried(frame):
    header, frames = distributed_protocol.serialize(frame)
    return header["serializer"], distributed_protocol.deserialize(header, frames)


def test_a_partition_travels_packed_and_comes_back_whole_and_writable(partition):
    serializer, back = carried(partition)
    assert serializer == "dask"
    pd.testing.assert_frame_equal(back, partition)
    assert back.to_dict(orient="records") == partition.to_dict(orient="records")
    back.loc[0, "weight"] = 1.0
    assert back.loc[0, "weight"] == 1.0 != partition.loc[0, "weight"]


def test_a_partition_changed_beyond_the_packing_travels_by_pickle(partition):
    listed = partition.copy()
    listed.at[0, "hydrogens"] = list(listed.at[0, "hydrogens"])
    categorical = partition.astype({"formula": "category"})
    indexed = partition.set_index("name")
    for changed in (listed, categorical, indexed):
        serializer, back = carried(RecordPartition(changed))
        assert serializer == "pickle"
        pd.testing.assert_frame_equal(back, RecordPartition(changed))


def test_frames_made_from_a_partition_are_plain(partition):
    for made in (partition[partition["valid"]], partition.head(2), pd.concat([partition] * 2),
                 partition.assign(extra=1), partition.copy()):
        assert type(made) is pd.DataFrame
