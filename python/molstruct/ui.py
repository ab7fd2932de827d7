"""The library's two modal dialogs, run from a script; a QApplication is made when the process
has none (offscreen when there is no display)."""

from . import _molstruct_qt


def edit_groups(molecule, *, close_after_ms=None):
    """Runs the functional-group dialog on the molecule; True when it was left with OK.

    close_after_ms accepts the dialog after that many milliseconds, for scripts without a person."""
    return _molstruct_qt.edit_groups(molecule, _delay(close_after_ms))


def groups_and_numbering(molecule, caption="Groups and numbering", groups=True, numbering=True,
                         page=0, *, close_after_ms=None):
    """Runs the property sheet with the groups page, the numbering page or both; True after OK."""
    return _molstruct_qt.groups_and_numbering(molecule, caption, groups, numbering, page,
                                              _delay(close_after_ms))


def candidate_group_names(molecule):
    """The names the group dialog lists for the selected atoms of the current method when its
    button for candidates is pressed (the molecule's get_functional_groups), the dialog made
    without being shown."""
    return _molstruct_qt.candidate_group_names(molecule)


def _delay(close_after_ms):
    if close_after_ms is None:
        return -1
    if not isinstance(close_after_ms, int) or close_after_ms < 0:
        raise ValueError("close_after_ms must be an int of at least 0")
    return close_after_ms
