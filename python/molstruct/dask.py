"""SD files as a Dask DataFrame: one row per record, the columns of ``molstruct info --json``
and ``file``, its arrays as tuples (immutable and hashable, and cheap for Python's collector when
millions of rows are gathered). The files are cut into blocks of about ``blocksize`` bytes at record ends (a
compressed file is one block); each block is read and inspected by the command line's C++ code
on a worker, and its records are numbered after those of the blocks before it in its file."""

import glob
import os

import dask
import dask.dataframe as dd
import pandas as pd
from dask.utils import parse_bytes

from . import _molstruct

_COLUMNS = [
    ("file", object), ("record", "int64"), ("name", object), ("valid", bool), ("atoms", "int64"),
    ("bonds", "int64"), ("formula", object), ("weight", "float64"), ("hydrogens", object),
]
_RING_COLUMNS = [("rings", object), ("rings_complete", bool)]
_DATA_COLUMNS = [("data", object)]
_EXTENDED_COLUMNS = [
    ("sssr", object), ("aromatic_atoms", object), ("functional_groups", object),
    ("exact_mass", "float64"), ("average_mass", "float64"), ("formula_hill", object),
]


def _columns(rings, data, extended):
    columns = list(_COLUMNS)
    if rings:
        columns += _RING_COLUMNS
    columns.append(("bond_table", object))
    if data:
        columns += _DATA_COLUMNS
    if extended:
        columns += _EXTENDED_COLUMNS
    return columns


def _meta(columns):
    return pd.DataFrame({name: pd.Series(dtype=dtype) for name, dtype in columns})


def _expand(urlpath):
    paths = [urlpath] if isinstance(urlpath, (str, os.PathLike)) else list(urlpath)
    files = []
    for path in paths:
        path = os.fspath(path)
        matches = sorted(glob.glob(path)) if glob.has_magic(path) else [path]
        if not matches:
            raise FileNotFoundError(2, "No such file or directory", path)
        for match in matches:
            if not os.path.isfile(match):
                raise FileNotFoundError(2, "No such file or directory", match)
        files += matches
    return files


def _is_compressed(path):
    return path.lower().endswith(".gz")


def _blocks(path, blocksize):
    """(start, end) of each block of the file: end -1 for the whole of a compressed file."""
    if _is_compressed(path):
        return [(0, -1)]
    size = os.path.getsize(path)
    offsets = list(range(0, size, blocksize)) + [size]
    cuts = [_molstruct._record_boundary(path, offset) for offset in offsets]
    return [(start, end) for start, end in zip(cuts, cuts[1:]) if end > start] or [(0, 0)]


def _count(path, start, end):
    return _molstruct._count_records(path, start, end)


def _records_before(counts):
    """The records before each block of a file, from the records of each block but the last."""
    before = [0]
    for count in counts:
        before.append(before[-1] + count)
    return before


def _partition(shown, path, start, end, before, index, rings, data, extended, columns):
    rows = _molstruct._block_records(path, start, end, before[index], rings, data, extended)
    frame = pd.DataFrame.from_records(rows, columns=[name for name, _ in columns[1:]])
    frame.insert(0, "file", shown)
    return frame.astype({name: dtype for name, dtype in columns}, copy=False)


def read_sdf(urlpath, blocksize="64MiB", rings=True, data=False, extended=False):
    """A Dask DataFrame of the records of the SD files that urlpath names (a path, a glob
    pattern or a list of them; the files must be readable on every worker, a shared folder on a
    cluster). Its columns are those of ``molstruct info --json`` (``--no-rings`` when rings is
    false, ``--data``, ``--extended``) after ``file``, with tuples for its arrays; record numbers
    are those of the command line."""
    if isinstance(blocksize, str):
        blocksize = parse_bytes(blocksize)
    if not isinstance(blocksize, int) or blocksize < 1:
        raise ValueError("blocksize must be a positive number of bytes")
    columns = _columns(rings, data, extended)
    parts = []
    for shown in _expand(urlpath):
        # Workers may run in other folders; the column shows the path as it was given.
        path = os.path.abspath(shown)
        blocks = _blocks(path, blocksize)
        # The blocks are counted side by side, then read side by side: no block waits for the
        # one before it. The last block (all of a compressed file) need not be counted.
        counts = [dask.delayed(_count, pure=True)(path, start, end)
                  for start, end in blocks[:-1]]
        before = dask.delayed(_records_before, pure=True)(counts)
        parts += [dask.delayed(_partition, pure=True)(shown, path, start, end, before, index,
                                                      rings, data, extended, columns)
                  for index, (start, end) in enumerate(blocks)]
    return dd.from_delayed(parts, meta=_meta(columns), verify_meta=False)
