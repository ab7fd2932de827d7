"""molstruct for Python: molecules from molfiles, SD files record by record, the command line's
``info`` on threads, and (``molstruct.dask``) the same over a Dask cluster."""

import functools as _functools
import gzip as _gzip
import logging as _logging
import os as _os
import tempfile as _tempfile
import warnings as _warnings

from . import _molstruct
from ._molstruct import Atom, Bond, FunctionalGroup, MolfileError, Record, __version__
from ._sd_source import open_records as _open_records

__all__ = [
    "Atom", "Bond", "FunctionalGroup", "Molecule", "MolfileError", "Record", "group_table",
    "info", "read_sdf", "read_smiles", "write_sdf",
]

_logger = _logging.getLogger("molstruct")


def _deprecated(old, new):
    """A property old that gives the value of property new, with a DeprecationWarning."""
    def value(self):
        _warnings.warn(f"Molecule.{old} is deprecated; use Molecule.{new}", DeprecationWarning,
                       stacklevel=2)
        return getattr(self, new)
    return property(value, doc=f"Deprecated: {new}.")


class Molecule(_molstruct._Molecule):
    """A molecule read from a V2000 or V3000 molfile, with its methods and groups.

    A subclass may define ``get_functional_groups(self, method, show_all)`` returning the group
    names that the dialogs offer for the selected atoms of a method.
    """

    Group = _molstruct._Molecule.Group

    @classmethod
    def from_molfile(cls, text):
        """The molecule of a molfile's text (str or bytes); MolfileError when it is none."""
        molecule = cls()
        molecule._read_molfile(text)
        return molecule

    @classmethod
    def from_smiles(cls, text, layout=True):
        """The molecule of a SMILES, laid out in 2D (all atoms at the origin with
        ``layout=False``); ValueError with the reader's message when it cannot be read."""
        molecule = cls()
        molecule._read_smiles(text, layout)
        return molecule

    @classmethod
    def from_inchi(cls, text, layout=True):
        """The molecule of an InChI, laid out in 2D (all atoms at the origin with
        ``layout=False``); ValueError with the InChI library's message when it cannot be read."""
        molecule = cls()
        molecule._read_inchi(text, layout)
        return molecule

    @classmethod
    def from_compressed(cls, text):
        """The molecule of a compressed molfile string, as ``to_compressed`` writes it."""
        molecule = cls()
        molecule._read_compressed(text)
        return molecule

    @classmethod
    def from_file(cls, path, record=1):
        """The molecule of record ``record`` (1-based) of a molfile or SD file on disk, plain or
        gzip-compressed; MolfileError naming the file and the first problem when the record is
        no molecule, or when the file has fewer records."""
        if not isinstance(record, int) or isinstance(record, bool) or record < 1:
            raise ValueError("record must be a positive int")
        shown = _os.fsdecode(_os.fspath(path))
        found = None
        for found in _open_records(path, False, cls):
            if found.number == record:
                break
        else:
            count = found.number if found else 0
            raise MolfileError(f"{shown}: no record {record}; the file has {count}")
        if found.molecule is None:
            where = f"{shown}: " if record == 1 else _molstruct._reading_prefix(shown, record)
            raise MolfileError(where + found.error)
        return found.molecule

    host_rings = property(
        lambda self: self._host_ring_search()[0],
        doc="The rings of the walk that the host operation GetRings does: every cycle it meets, "
            "0-based atom indices, within the process's ring budget.")
    host_rings_complete = property(
        lambda self: self._host_ring_search()[1],
        doc="False when the walk for host_rings spent its budget before it ended.")

    def host_ring_search(self, ring_budget=None):
        """(host_rings, host_rings_complete) of a walk with at most ring_budget units of work
        (None: the process's budget, 40,000,000 unless the command line was told otherwise)."""
        return self._host_ring_search(ring_budget)

    sssr = _deprecated("sssr", "rings")
    formula_hill = _deprecated("formula_hill", "formula")
    average_mass = _deprecated("average_mass", "weight")
    rings_complete = _deprecated("rings_complete", "host_rings_complete")

    def __reduce__(self):
        """Pickles as the compressed molfile with the methods, their groups, the current
        method, the user numbers and the selection."""
        groups = [(method, [(group.name, list(group.atoms)) for group in self.groups(method)])
                  for method, _ in self.methods]
        atoms = self.atoms
        state = {
            "compressed": self.to_compressed() if atoms else "",
            "methods": self.methods,
            "groups": groups,
            "current_method": self.current_method,
            "user_numbers": [atom.user_number for atom in atoms],
            "selected": [index for index, atom in enumerate(atoms) if atom.selected],
        }
        return _rebuild, (type(self), state)

    def __copy__(self):
        copy = type(self)()
        copy._copy(self)
        return copy

    def __repr__(self):
        if self.num_atoms == 0:
            return f"<{type(self).__name__} (empty)>"
        return f"<{type(self).__name__} {self.formula} {self.num_atoms} atoms {self.num_bonds} bonds>"

    def to_png(self, width=400, height=300, margin=12, numbers=False, groups=False,
               background="white", style="modern", layout="auto", hydrogens="hide",
               aromatic="as-written"):
        """The PNG bytes of the molecule's drawing, through Qt (loaded on the first call);
        the options as for to_svg."""
        from . import _molstruct_qt
        return _molstruct_qt.to_png(self, width, height, margin, numbers, groups, background,
                                    style, layout, hydrogens, aromatic)

    def _repr_svg_(self):
        return self.to_svg()

    def has_match(self, pattern):
        """Whether the SMARTS pattern (str) lies in the molecule; ValueError naming the
        position when it cannot be read."""
        return self._has_match(_pattern(pattern))

    def matches(self, pattern, unique=True, max_matches=None):
        """The matches of the SMARTS pattern: for each, the molecule's atoms (0-based) in the
        pattern's atom order. unique: one match per set of atoms; max_matches: at most that
        many (None: all)."""
        if not isinstance(unique, bool):
            raise TypeError("unique must be True or False")
        if max_matches is not None and (not isinstance(max_matches, int)
                                        or isinstance(max_matches, bool)):
            raise TypeError("max_matches must be None or an int")
        return [tuple(match) for match in
                self._matches(_pattern(pattern), unique, max_matches)]


@_functools.lru_cache(maxsize=256)
def _compiled_pattern(smarts):
    return _molstruct._Pattern(smarts)


def _pattern(smarts):
    if not isinstance(smarts, str):
        raise TypeError("pattern must be a str of SMARTS")
    return _compiled_pattern(smarts)


def _rebuild(cls, state):
    """The molecule that Molecule.__reduce__ describes."""
    molecule = cls.from_compressed(state["compressed"]) if state["compressed"] else cls()
    for method, name in state["methods"]:
        molecule.add_method(method, name)
    for method, groups in state["groups"]:
        for name, atoms in groups:
            molecule.create_group(method, name, atoms)
    molecule.current_method = state["current_method"]
    for atom, number in enumerate(state["user_numbers"]):
        molecule.set_user_number(atom, number)
    molecule.clear_selection()
    molecule.select_atoms(state["selected"])
    return molecule


def read_sdf(source, data=False):
    """The records of an SD file (a path or a binary file object; ``.gz`` and gzip data are
    inflated) one after the other: each a Record with ``number``, ``name``, ``molecule`` (None
    when it is not a molfile), ``error`` (why not) and ``data`` (a dict of the data items when
    ``data`` is true, else None). A record whose molfile has errors has no molecule: ``error`` is
    the first error and ``problems`` all of them; ``warnings`` lists what is unusual but read."""
    if not isinstance(data, bool):
        raise TypeError("data must be True or False")
    return _open_records(source, data, Molecule)


def read_smiles(path, layout=True):
    """The records of a SMILES file (a path; ``.gz`` and gzip data are read as well), a SMILES
    or InChI a line with an optional name after it; blank lines and lines starting with ``#``
    are skipped. Each Record has its line number, its name, and its molecule (laid out in 2D,
    all atoms at the origin with ``layout=False``) or the reader's message as its error. OSError
    when the file cannot be read."""
    return _molstruct._SmilesRecordIterator(_os.fsdecode(_os.fspath(path)), layout, Molecule)


GROUP_TABLE_COLUMNS = ["record", "name", "method_id", "method", "group", "count", "atoms"]


def group_table(source):
    """The groups stored in the records' MOLSTRUCT_GROUPS items as a pandas frame, the rows of
    ``molstruct groups --table``: one per record, method and group name, with ``count`` groups of
    that name and their ``atoms`` (1-based numbers, a group's joined by spaces, groups by ";");
    a record without stored groups has one row whose group columns are empty (None)."""
    import pandas

    rows = []
    for record in read_sdf(source):
        named = {}
        for group in record.groups:
            named.setdefault((group["method"], group["name"]), []).append(group)
        if not named:
            rows.append([record.number, record.name, None, None, None, None, None])
        for (method, name), groups in named.items():
            atoms = ";".join(" ".join(str(a + 1) for a in g["atoms"]) for g in groups)
            rows.append([record.number, record.name, method, groups[0]["method_name"], name,
                         len(groups), atoms])
    frame = pandas.DataFrame(rows, columns=GROUP_TABLE_COLUMNS)
    return frame.astype({"method_id": "Int64", "count": "Int64"})


def _record_text(record):
    """The SD text of a Record, a Molecule, or a (molecule, data) pair; data a dict or a list
    of (name, value) pairs, which may repeat a name."""
    if isinstance(record, Molecule):
        molecule, data = record, None
    elif isinstance(record, tuple) and len(record) == 2:
        molecule, data = record
    elif isinstance(record, Record):
        if record.molecule is None:
            raise ValueError(f"record {record.number} has no molecule: {record.error}")
        molecule, data = record.molecule, record.data
    else:
        raise TypeError("write_sdf takes Records, Molecules or (molecule, data) pairs")
    items = list(data.items()) if isinstance(data, dict) else list(data or [])
    return _molstruct._sd_record_text(molecule.molfile, items)


def write_sdf(records, path):
    """Writes records (those of read_sdf, Molecules, or (molecule, data) pairs) to an SD file:
    each molecule's molfile as read, then its data items in order; gzip-compressed when the
    name ends in ".gz". The file appears only when every record was written. Returns the
    number of records written."""
    path = _os.fspath(path)
    folder = _os.path.dirname(_os.path.abspath(path))
    handle, temporary = _tempfile.mkstemp(dir=folder, prefix=".write_sdf.", suffix=".tmp")
    count = 0
    try:
        with _os.fdopen(handle, "wb") as raw:
            out = _gzip.GzipFile(fileobj=raw, mode="wb") if str(path).endswith(".gz") else raw
            with out:
                for record in records:
                    out.write(_record_text(record))
                    count += 1
        _os.chmod(temporary, 0o666 & ~_current_umask())
        _os.replace(temporary, path)
    except BaseException:
        _os.unlink(temporary)
        raise
    return count


def _current_umask():
    mask = _os.umask(0)
    _os.umask(mask)
    return mask


def _file_list(paths):
    if isinstance(paths, (str, bytes, _os.PathLike)):
        paths = [paths]
    files = []
    for path in paths:
        if not isinstance(path, (str, bytes, _os.PathLike)):
            raise TypeError(f"expected a path, not {type(path).__name__}")
        path = _os.fsdecode(_os.fspath(path))
        if path != "-" and not _os.path.exists(path):
            raise FileNotFoundError(2, "No such file or directory", path)
        files.append(path)
    if not files:
        raise ValueError("no input files")
    return files


def info(paths, rings=True, data=False, extended=False, jobs=1, ring_budget=None,
         host_values=False):
    """What ``molstruct info --json`` writes for each record of the files, as dicts with exactly
    its keys (JSON arrays as tuples), in input order, computed by the command line's code on ``jobs`` threads.

    ``rings=False`` is ``--no-rings``, ``data=True`` ``--data``, ``extended=True``
    ``--extended``, ``host_values=True`` ``--host-values``, ``ring_budget=N`` ``--ring-budget N`` (the work the walk of the host rings may
    do; None leaves the process's budget). Messages (records that are not molfiles, ...) go to the logger "molstruct";
    a file that cannot be read raises OSError once the records before it are given."""
    for flag, name in ((rings, "rings"), (data, "data"), (extended, "extended"),
                       (host_values, "host_values")):
        if not isinstance(flag, bool):
            raise TypeError(f"{name} must be True or False")
    if not isinstance(jobs, int) or isinstance(jobs, bool):
        raise TypeError("jobs must be an int")
    run = _molstruct._InfoRun(_file_list(paths), rings, data, extended, host_values, jobs,
                              ring_budget)
    return _info_records(run)


def _info_records(run):
    failures = []
    for records, chunk in run:
        if records:
            yield from chunk
        else:
            for line in chunk.splitlines():
                message = line.removeprefix("molstruct: ")
                failures.append(message)
                _logger.warning("%s", message)
    if run.status == _molstruct.EXIT_FAILURE:
        raise OSError(failures[-1] if failures else "molstruct info failed")
