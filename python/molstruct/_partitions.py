"""Record partitions of molstruct.dask and how dask.distributed hands them between processes.

A partition is a pandas DataFrame of a subclass of its own, so that distributed serializes it
with the functions below: numeric columns as their bytes, object columns packed by the C++
extension (each distinct string and short tuple once) and rebuilt there with their tuples left
out of the collector's passes. That reads back about four times faster than a pickle of the same
objects, and reading them back is the part of a compute that the client does alone. Whatever the packing cannot hold (another
index, another dtype, values of other kinds, put there by the caller) goes by pickle instead.
Frames derived from a partition are plain DataFrames."""

import numpy as np
import pandas as pd
from distributed.protocol import dask_deserialize, dask_serialize
from pandas.core.internals import BlockManager
from pandas.core.internals.api import make_block

from . import _molstruct


class RecordPartition(pd.DataFrame):
    """A DataFrame of records as a worker read them."""

    @property
    def _constructor(self):
        return pd.DataFrame


def record_partition(names, columns, index=None):
    """A partition of one-dimensional arrays, a block per column (what concatenates fastest),
    without the copies and checks of DataFrame's constructor."""
    if index is None:
        index = pd.RangeIndex(len(columns[0]) if columns else 0)
    blocks = [make_block(values.reshape(1, -1), placement=[position])
              for position, values in enumerate(columns)]
    return RecordPartition(BlockManager(blocks, [pd.Index(names, dtype=object), index]))


def _packed_columns(frame):
    """The kinds and bytes of the frame's columns, or None where one does not pack."""
    kinds, frames = [], []
    for position, dtype in enumerate(frame.dtypes):
        values = frame.iloc[:, position].to_numpy()
        if dtype == object:
            packed = _molstruct._pack_values(values)
            if packed is None:
                return None
            kinds.append("O")
            frames.append(packed)
        elif isinstance(dtype, np.dtype) and dtype.kind in "biuf":
            kinds.append(dtype.str)
            frames.append(np.ascontiguousarray(values).tobytes())
        else:
            return None
    return kinds, frames


def _is_plain(frame):
    index = frame.index
    return (type(index) is pd.RangeIndex and index.name is None and not frame.attrs
            and frame.columns.is_unique and frame.columns.name is None
            and all(type(name) is str for name in frame.columns))


@dask_serialize.register(RecordPartition)
def _serialize(frame):
    packed = _packed_columns(frame) if _is_plain(frame) else None
    if packed is None:
        raise NotImplementedError("the partition holds what only pickle can carry")
    kinds, frames = packed
    index = frame.index
    header = {"columns": list(frame.columns), "kinds": kinds,
              "index": [index.start, index.stop, index.step]}
    return header, frames


@dask_deserialize.register(RecordPartition)
def _deserialize(header, frames):
    index = pd.RangeIndex(*header["index"])
    names, kinds = header["columns"], header["kinds"]
    if not len(names) == len(kinds) == len(frames):
        raise ValueError("a partition's header does not match its frames")
    columns = []
    for name, kind, data in zip(names, kinds, frames):
        if kind == "O":
            values = _molstruct._unpack_values(data, len(index))
        else:
            values = np.frombuffer(data, dtype=np.dtype(kind)).copy()  # writable
            if len(values) != len(index):
                raise ValueError(f"a partition's column {name!r} has the wrong length")
        columns.append(values)
    return record_partition(names, columns, index)
