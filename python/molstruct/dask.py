"""SD files as a Dask DataFrame: one row per record, ``file`` and the scalar columns of
``molstruct info --json`` made straight into arrays, and its other columns on request, their
arrays as tuples (immutable and hashable, and cheap for Python's collector when millions of rows
are gathered). The files are cut into blocks of about ``blocksize`` bytes at record ends (a
compressed file is one block); each block is read and inspected by the command line's C++ code
on a worker, and its records are numbered after those of the blocks before it in its file (a
computation that leaves out the record column does not wait for the counting of those)."""

import dataclasses
import glob
import logging
import os

import numpy as np
import pandas as pd
from dask.base import tokenize
from dask.blockwise import Blockwise, BlockwiseDepDict, blockwise_token
from dask.dataframe.core import new_dd_object
from dask.highlevelgraph import HighLevelGraph, Layer, MaterializedLayer
from dask.layers import DataFrameIOLayer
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


# What a blocksize of None aims for: a few partitions for each worker thread, so that the
# workers finish close together while a task's own cost stays small next to its reading.
_PARTITIONS_PER_THREAD = 4
_BLOCKSIZE_RANGE = (1 << 20, 64 << 20)


def _worker_threads():
    """The threads of the current distributed client's workers, else the machine's cores."""
    try:
        from distributed import default_client
        threads = sum(default_client().nthreads().values())
    except (ImportError, ValueError):  # no distributed, or no client
        threads = 0
    return threads or os.cpu_count() or 1


def _default_blocksize(paths):
    """The blocksize for the files: their plain bytes shared among the partitions that the
    workers' threads want, within _BLOCKSIZE_RANGE."""
    size = sum(os.path.getsize(path) for path in paths if not _is_compressed(path))
    low, high = _BLOCKSIZE_RANGE
    return min(max(size // (_PARTITIONS_PER_THREAD * _worker_threads()), low), high)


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


def _records_before(files):
    """The records before each block in its file, the blocks of all the files in turn: files
    holds, for each file, the counts of each of its blocks but the last, in groups."""
    before = []
    for groups in files:
        total = 0
        before.append(total)
        for counts in groups:
            for count in counts:
                total += count
                before.append(total)
    return before


@dataclasses.dataclass(frozen=True)
class _Block:
    """A block of a file and the partition it makes."""
    shown: str  # the file as the caller named it
    path: str
    file_start: int  # where the file's first block starts
    start: int
    end: int
    partition: int


class _BlockReader:
    """Reads a block into a partition of the frame's columns, or of those that a computation
    uses when Dask has projected it onto them. A partition with the record column has its
    records numbered after those of the blocks before it in the file, whose counts it is given;
    one without needs no count but where the library has a message about a record."""

    def __init__(self, requested, fields, ring_budget, smarts, columns):
        self.requested, self.fields, self.ring_budget = requested, fields, ring_budget
        self.smarts = smarts
        self._columns = columns

    @property
    def columns(self):
        return self._columns

    def project_columns(self, columns):
        kept = [name for name in self._columns if name in columns]
        return _BlockReader(tuple(name for name in self.requested if name in kept),
                            tuple(name for name in self.fields if name in kept),
                            self.ring_budget, self.smarts, kept)

    def __call__(self, block, before=None):
        frame, messages = _read(block, self.requested, self.fields, self.ring_budget,
                                self.smarts)
        offset = before[block.partition] if before is not None else None
        if messages and offset is None:
            offset = _molstruct._count_records(block.path, block.file_start, block.start)
        for record, text in messages:
            _logger.warning(_molstruct._reading_prefix(block.path, record + offset if record else 0)
                            + text)
        if before is not None:
            frame = frame.assign(record=frame["record"] + offset)  # a copy: cheap
        return RecordPartition(frame[self._columns] if len(self._columns) < len(frame.columns)
                               else frame)


def _read(block, requested, fields, ring_budget, smarts):
    """The records of a block as a frame (those whose molecule matches smarts, when it is not
    None), numbered from 1 within the block, and the library's messages about them, held back
    until their numbers are known."""
    rings = any(name in dict(_RING_COLUMNS) for name in requested)
    extended = any(name in dict(_EXTENDED_COLUMNS) for name in requested)
    (scalars, field_values), rows, messages = _molstruct._block_columns(
        block.path, block.start, block.end, list(fields), bool(requested), rings, extended,
        ring_budget, smarts)
    file = np.empty(len(scalars["record"]), dtype=object)
    file.fill(block.shown)  # one str for all (numpy's full makes one a row)
    arrays = {"file": file, **scalars}
    if requested:
        taken = pd.DataFrame.from_records(rows, columns=requested)
        arrays.update((name, taken[name].astype(_DTYPES[name]).to_numpy()) for name in requested)
    arrays.update(zip(fields, field_values))
    return record_partition(list(arrays), list(arrays.values())), messages


class _ReadLayer(DataFrameIOLayer):
    """The reading of the blocks, a task a block, which waits for the counts of the records
    before each block (the task before) while the record column is read; Dask's projection onto
    columns without it leaves the counts out. It goes to the scheduler as its tasks, as a layer
    without a class of Dask's own does (the scheduler imports no module of ours)."""

    __dask_distributed_pack__ = Layer.__dask_distributed_pack__

    def __init__(self, name, reader, inputs, before):
        super().__init__(name, reader.columns, inputs, reader, label="read-sdf")
        self.before = before
        self.__module__ = None  # Layer's own unpacking on the scheduler
        if "record" in reader.columns:
            Blockwise.__init__(
                self, output=name, output_indices="i",
                dsk={name: (reader, blockwise_token(0), blockwise_token(1))},
                indices=[(BlockwiseDepDict({(i,): block for i, block in enumerate(inputs)}),
                          "i"), (before, None)],
                numblocks={})

    def project_columns(self, columns):
        reader = self.io_func.project_columns(columns)
        if reader.columns == self.io_func.columns:
            return self
        name = "read-sdf-" + tokenize(self.name, reader.columns)
        return _ReadLayer(name, reader, self.inputs, self.before)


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


def _records_before_task(files, name):
    """The key and the tasks of the records before each block in its file. The blocks are counted
    side by side, a task for eight, at the start: a count takes well under a millisecond, less
    than a task's own cost on a cluster. The last block of a file (all of a compressed file)
    need not be counted."""
    tasks, keys_of_files = {}, []
    for _, path, blocks in files:
        counted = blocks[:-1]
        keys = []
        for group in range(0, len(counted), _BLOCKS_PER_COUNT):
            key = (f"{name}-count", len(tasks))
            tasks[key] = (_count, path, counted[group:group + _BLOCKS_PER_COUNT])
            keys.append(key)
        keys_of_files.append(keys)
    before = f"{name}-before"
    tasks[before] = (_records_before, keys_of_files)
    return before, tasks


def read_sdf(urlpath, blocksize=None, columns=None, data=False, fields=None,
             ring_budget=None, smarts=None):
    """A Dask DataFrame of the records of the SD files that urlpath names (a path, a glob
    pattern or a list of them; the files must be readable on every worker, a shared folder on a
    cluster), cut into blocks of about ``blocksize`` bytes (None: the files' size shared so
    that each thread of the current client's workers, or each core without a client, reads
    about four blocks; from 1 to 64 MiB). Its columns are ``file`` and the scalar values of ``molstruct info --json``
    (record, name, valid, atoms, bonds, formula, weight), then those that ``columns`` names of
    the others (problems, warnings, hydrogens, rings, rings_complete, bond_table,
    aromatic_atoms, functional_groups, perception_complete, perception_stopped, exact_mass,
    smiles, inchi, inchikey; or "all"), with tuples for its arrays; record numbers are those of the command line.
    ``data=True`` adds a column for every SD field name that the records have (found by a first
    pass over the files); ``fields=[...]`` a column for each of those names without that pass. A
    field's column holds its text, None where a record lacks it. ``ring_budget`` is the work
    the walk of the host rings may do (None: the process's). ``smarts`` keeps only the records
    whose molecule matches that SMARTS pattern (as ``Molecule.has_match``), each with its number
    in the file; a pattern that cannot be read raises ValueError at once, naming the position."""
    if isinstance(blocksize, str):
        blocksize = parse_bytes(blocksize)
    if blocksize is not None and (not isinstance(blocksize, int) or blocksize < 1):
        raise ValueError("blocksize must be a positive number of bytes")
    requested = _checked_columns(columns)
    if smarts is not None:
        if not isinstance(smarts, str):
            raise TypeError("smarts must be a str of SMARTS")
        _molstruct._Pattern(smarts)  # ValueError naming the position
    if fields is not None:
        fields = _checked_fields(fields, requested)
    # Workers may run in other folders: they read the absolute path; the column shows the path
    # as it was given.
    files = [(shown, os.path.abspath(shown)) for shown in _expand(urlpath)]
    if blocksize is None:
        blocksize = _default_blocksize([path for _, path in files])
    files = [(shown, path, _blocks(path, blocksize)) for shown, path in files]
    if fields is None:
        fields = _checked_fields(_all_fields(files), requested) if data else []
    options = (requested, tuple(fields), ring_budget, smarts)
    # A file that changes gets new keys: results kept by a cluster are never taken for it.
    stamps = [(shown, path, os.stat(path).st_mtime_ns, blocks) for shown, path, blocks in files]
    token = tokenize(stamps, options)
    cuts = [(shown, path, blocks[0][0], start, end) for shown, path, blocks in files
            for start, end in blocks]
    blocks = [_Block(*cut, partition) for partition, cut in enumerate(cuts)]
    meta = _meta(_columns(requested, fields))
    reader = _BlockReader(*options, list(meta.columns))
    before, counts = _records_before_task(files, f"read-sdf-counts-{token}")
    name = f"read-sdf-{token}"
    layers = {before: MaterializedLayer(counts), name: _ReadLayer(name, reader, blocks, before)}
    graph = HighLevelGraph(layers, {before: set(), name: {before}})
    return new_dd_object(graph, name, meta, [None] * (len(blocks) + 1))
