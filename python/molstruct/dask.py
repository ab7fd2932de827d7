"""SD files as a Dask DataFrame: one row per record, ``file`` and the scalar columns of
``molstruct info --json`` made straight into arrays, and its other columns on request, their
arrays as tuples (immutable and hashable, and cheap for Python's collector when millions of rows
are gathered). The files are cut into blocks of about ``blocksize`` bytes at record ends (a
compressed file is one block); each block is read and inspected by the command line's C++ code
on a worker, and its records are numbered after those of the blocks before it in its file."""

import glob
import logging
import os

import numpy as np
import pandas as pd
from dask.base import tokenize
from dask.dataframe.core import new_dd_object
from dask.highlevelgraph import HighLevelGraph
from dask.utils import parse_bytes

from . import _molstruct
from ._partitions import RecordPartition, record_partition

_logger = logging.getLogger("molstruct")

# The columns every frame has: the file, then the record's scalar values, made in C++ straight
# into arrays.
_SCALAR_COLUMNS = [
    ("file", object), ("record", "int64"), ("name", object), ("valid", bool), ("atoms", "int64"),
    ("bonds", "int64"), ("formula", object), ("weight", "float64"),
]
# The columns on request, in the frame's order: taken from each record's values as info's JSON
# has them, with tuples for its arrays. The ring columns need the smallest rings; the extended
# ones the perceived chemistry.
_RING_COLUMNS = [("rings", object), ("rings_complete", bool)]
_EXTENDED_COLUMNS = [
    ("aromatic_atoms", object), ("functional_groups", object), ("perception_complete", bool),
    ("perception_stopped", object), ("exact_mass", "float64"), ("smiles", object),
    ("inchi", object), ("inchikey", object),
]
_REQUESTED_COLUMNS = [
    ("problems", object), ("warnings", object), ("hydrogens", object), *_RING_COLUMNS,
    ("bond_table", object), *_EXTENDED_COLUMNS,
]
_DTYPES = dict(_SCALAR_COLUMNS + _REQUESTED_COLUMNS)


def _checked_columns(columns):
    """The names of the columns on request that columns names ("all": all of them), in the
    frame's order; ValueError for a name that is no column."""
    if columns is None:
        return ()
    if columns == "all":
        return tuple(name for name, _ in _REQUESTED_COLUMNS)
    if isinstance(columns, str) or not all(isinstance(name, str) for name in columns):
        raise TypeError('columns must be a list of str or "all"')
    unknown = [name for name in columns if name not in _DTYPES]
    if unknown:
        raise ValueError(f"no column is named {unknown[0]!r}; the columns on request are "
                         + ", ".join(name for name, _ in _REQUESTED_COLUMNS))
    return tuple(name for name, _ in _REQUESTED_COLUMNS if name in columns)


def _columns(requested, fields):
    """The frame's columns: the scalar ones, those requested, then one per SD field (str, None
    where a record lacks it)."""
    return (_SCALAR_COLUMNS + [(name, _DTYPES[name]) for name in requested]
            + [(field, object) for field in fields])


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


# Blocks counted by one task: a block is counted in well under a millisecond, less than a
# task's own cost on a cluster.
_BLOCKS_PER_COUNT = 8


def _count(path, blocks):
    """The records of each of the blocks of the file."""
    return [_molstruct._count_records(path, start, end) for start, end in blocks]


def _records_before(counted):
    """The records before each block of a file, from the counts of each block but the last."""
    before = [0]
    for counts in counted:
        for count in counts:
            before.append(before[-1] + count)
    return before


def _read(shown, path, start, end, requested, fields, ring_budget):
    """The records of a block as a frame, numbered from 1, and the library's messages about
    them, held back until their numbers are known."""
    rings = any(name in dict(_RING_COLUMNS) for name in requested)
    extended = any(name in dict(_EXTENDED_COLUMNS) for name in requested)
    (scalars, field_values), rows, messages = _molstruct._block_columns(
        path, start, end, list(fields), bool(requested), rings, extended, ring_budget)
    file = np.empty(len(scalars["record"]), dtype=object)
    file.fill(shown)  # one str for all (numpy's full makes one a row)
    arrays = {"file": file, **scalars}
    if requested:
        taken = pd.DataFrame.from_records(rows, columns=requested)
        arrays.update((name, taken[name].astype(_DTYPES[name]).to_numpy()) for name in requested)
    arrays.update(zip(fields, field_values))
    return record_partition(list(arrays), list(arrays.values())), messages


def _block_fields(path, start, end):
    """The SD field names of a block's records, in the order they first appear."""
    rows, _ = _molstruct._block_records(path, start, end, False, True, False)
    return list(dict.fromkeys(name for row in rows for name in row["data"]))


def _all_fields(files):
    """The SD field names of all the files' records, read on the cluster, in the order they
    first appear."""
    import dask
    tasks = [dask.delayed(_block_fields)(path, start, end)
             for _, path, blocks in files for start, end in blocks]
    return list(dict.fromkeys(name for names in dask.compute(*tasks) for name in names))


def _checked_fields(fields, requested):
    """The field names, each once; ValueError for a name that another column of the frame
    has."""
    if isinstance(fields, str) or not all(isinstance(field, str) for field in fields):
        raise TypeError("fields must be a list of str")
    fields = list(dict.fromkeys(fields))
    taken = {name for name, _ in _columns(requested, [])}
    clashes = [field for field in fields if field in taken]
    if clashes:
        raise ValueError(f"the SD field {clashes[0]!r} has the name of a column of the frame; "
                         "leave it out of fields=")
    return fields


def _partition(read, before, index, path):
    """The partition of a block that has been read: its records numbered after those of the
    blocks before it, and the messages about them logged with those numbers."""
    frame, messages = read
    offset = before[index]
    for record, text in messages:
        _logger.warning(_molstruct._reading_prefix(path, record + offset if record else 0) + text)
    return RecordPartition(frame.assign(record=frame["record"] + offset))  # a copy: cheap


def _numbered(before, index, path, shown, start, end, *options):
    """The partition of a block, read and numbered in one task."""
    return _partition(_read(shown, path, start, end, *options), before, index, path)


def _file_tasks(shown, path, blocks, options, name, first):
    """The tasks that make the partitions first, first + 1, ... of a file's blocks: one a block,
    which reads the block once the counts of the blocks before it are in. The blocks are
    counted side by side, a task for eight, at the start: a count takes well under a
    millisecond, a task of its own for each block's reading and numbering costs more than that
    on a cluster. The last block (all of a compressed file) need not be counted."""
    counted = blocks[:-1]
    groups = range(0, len(counted), _BLOCKS_PER_COUNT)
    counts = [(f"{name}-count", first + group) for group in groups]
    before = (f"{name}-before", first)
    tasks = {key: (_count, path, counted[group:group + _BLOCKS_PER_COUNT])
             for key, group in zip(counts, groups)}
    tasks[before] = (_records_before, counts)
    for index, (start, end) in enumerate(blocks):
        tasks[(name, first + index)] = (_numbered, before, index, path, shown, start, end,
                                        *options)
    return tasks


def read_sdf(urlpath, blocksize="64MiB", columns=None, data=False, fields=None,
             ring_budget=None):
    """A Dask DataFrame of the records of the SD files that urlpath names (a path, a glob
    pattern or a list of them; the files must be readable on every worker, a shared folder on a
    cluster). Its columns are ``file`` and the scalar values of ``molstruct info --json``
    (record, name, valid, atoms, bonds, formula, weight), then those that ``columns`` names of
    the others (problems, warnings, hydrogens, rings, rings_complete, bond_table,
    aromatic_atoms, functional_groups, perception_complete, perception_stopped, exact_mass,
    smiles, inchi, inchikey; or "all"), with tuples for its arrays; record numbers are those of the command line.
    ``data=True`` adds a column for every SD field name that the records have (found by a first
    pass over the files); ``fields=[...]`` a column for each of those names without that pass. A
    field's column holds its text, None where a record lacks it. ``ring_budget`` is the work
    the walk of the host rings may do (None: the process's)."""
    if isinstance(blocksize, str):
        blocksize = parse_bytes(blocksize)
    if not isinstance(blocksize, int) or blocksize < 1:
        raise ValueError("blocksize must be a positive number of bytes")
    requested = _checked_columns(columns)
    if fields is not None:
        fields = _checked_fields(fields, requested)
    # Workers may run in other folders: they read the absolute path; the column shows the path
    # as it was given.
    files = [(shown, os.path.abspath(shown)) for shown in _expand(urlpath)]
    files = [(shown, path, _blocks(path, blocksize)) for shown, path in files]
    if fields is None:
        fields = _checked_fields(_all_fields(files), requested) if data else []
    options = (requested, tuple(fields), ring_budget)
    # A file that changes gets new keys: results kept by a cluster are never taken for it.
    stamps = [(shown, path, os.stat(path).st_mtime_ns, blocks) for shown, path, blocks in files]
    name = "read-sdf-" + tokenize(stamps, options)
    tasks, partitions = {}, 0
    for shown, path, blocks in files:
        tasks.update(_file_tasks(shown, path, blocks, options, name, partitions))
        partitions += len(blocks)
    graph = HighLevelGraph.from_collections(name, tasks)
    return new_dd_object(graph, name, _meta(_columns(requested, fields)),
                         [None] * (partitions + 1))
