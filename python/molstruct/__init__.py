"""molstruct for Python: molecules from molfiles, SD files record by record, the command line's
``info`` on threads, and (``molstruct.dask``) the same over a Dask cluster."""

import logging as _logging
import os as _os
import re as _re

from . import _molstruct
from ._molstruct import Atom, Bond, FunctionalGroup, MolfileError, Record
from ._sd_source import open_records as _open_records

__all__ = [
    "Atom", "Bond", "FunctionalGroup", "Molecule", "MolfileError", "Record", "info", "read_sdf",
]

_logger = _logging.getLogger("molstruct")
_MOLFILE_END = _re.compile(rb"^M  END[^\n]*\n", _re.MULTILINE)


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
    def from_compressed(cls, text):
        """The molecule of a compressed molfile string, as ``to_compressed`` writes it."""
        molecule = cls()
        molecule._read_compressed(text)
        return molecule

    @classmethod
    def from_file(cls, path):
        """The molecule of a molfile on disk (its first record when it is an SD file). At most
        16 MiB and a byte are read: of a longer file, the molfile part of its first record
        (up to its "M  END" line) when it lies within them; MolfileError otherwise."""
        with open(path, "rb") as file:
            text = file.read(_molstruct._MAX_MOLFILE_BYTES + 1)
        if len(text) > _molstruct._MAX_MOLFILE_BYTES:
            text = _molfile_part(text)
        try:
            return cls.from_molfile(text)
        except MolfileError as error:
            raise MolfileError(f"{_os.fspath(path)}: {error}") from None

    def __copy__(self):
        copy = type(self)()
        copy._copy(self)
        return copy

    def __repr__(self):
        if self.num_atoms == 0:
            return f"<{type(self).__name__} (empty)>"
        return f"<{type(self).__name__} {self.formula} {self.num_atoms} atoms {self.num_bonds} bonds>"

    def to_png(self, width=400, height=300, margin=12, numbers=False, groups=False,
               background="white", style="modern"):
        """The PNG bytes of the molecule's drawing, through Qt (loaded on the first call)."""
        from . import _molstruct_qt
        return _molstruct_qt.to_png(self, width, height, margin, numbers, groups, background,
                                    style)

    def _repr_svg_(self):
        return self.to_svg()


def _molfile_part(text):
    """The text up to and including its first line that starts "M  END", when that lies within
    the molfile cap; else the text itself (which from_molfile rejects as too long)."""
    end = _MOLFILE_END.search(text, 0, _molstruct._MAX_MOLFILE_BYTES)
    return text[: end.end()] if end else text


def read_sdf(source, data=False):
    """The records of an SD file (a path or a binary file object; ``.gz`` and gzip data are
    inflated) one after the other: each a Record with ``number``, ``name``, ``molecule`` (None
    when it is not a molfile), ``error`` (why not) and ``data`` (a dict of the data items when
    ``data`` is true, else None)."""
    if not isinstance(data, bool):
        raise TypeError("data must be True or False")
    return _open_records(source, data, Molecule)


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


def info(paths, rings=True, data=False, extended=False, jobs=1):
    """What ``molstruct info --json`` writes for each record of the files, as dicts with exactly
    its keys (JSON arrays as tuples), in input order, computed by the command line's code on ``jobs`` threads.

    ``rings=False`` is ``--no-rings``, ``data=True`` ``--data``, ``extended=True``
    ``--extended``. Messages (records that are not molfiles, ...) go to the logger "molstruct";
    a file that cannot be read raises OSError once the records before it are given."""
    for flag, name in ((rings, "rings"), (data, "data"), (extended, "extended")):
        if not isinstance(flag, bool):
            raise TypeError(f"{name} must be True or False")
    if not isinstance(jobs, int) or isinstance(jobs, bool):
        raise TypeError("jobs must be an int")
    run = _molstruct._InfoRun(_file_list(paths), rings, data, extended, jobs)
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
