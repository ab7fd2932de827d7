"""Methods and groups, selection, user numbers, drawing, and the dialogs run offscreen."""

import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import pytest

import molstruct
import molstruct.ui
from conftest import FIXTURES, cli


def phenol(cls=molstruct.Molecule):
    mol = cls.from_file(FIXTURES / "phenol.mol")
    mol.add_method(3, "Methods")
    mol.current_method = 3
    return mol


class Named(molstruct.Molecule):
    """Supplies its own group names, and remembers what it was asked."""

    def get_functional_groups(self, method, show_all):
        self.asked = (method, show_all, self.selected_atoms)
        return ["alpha", "béta"]


def test_groups_of_a_method_with_their_atoms_and_colours():
    mol = phenol()
    mol.create_group(3, "hydroxyl", [6])
    mol.create_group(3, "ring", [0, 1, 2, 3, 4, 5])
    assert mol.methods == [(3, "Methods")]
    groups = mol.groups(3)
    assert [(g.name, g.atoms) for g in groups] == [("hydroxyl", [6]), ("ring", [0, 1, 2, 3, 4, 5])]
    colors = [g.color for g in groups]
    assert all(c.startswith("#") and len(c) == 7 for c in colors) and len(set(colors)) == 2
    # The colours are those the drawing gives the groups.
    svg = mol.to_svg(groups=True)
    assert all(c in svg for c in colors) and not any(c in mol.to_svg() for c in colors)
    mol.select_atoms([0, 1, 2, 3, 4, 5])
    mol.delete_selected_groups()
    assert [g.name for g in mol.groups(3)] == ["hydroxyl"]
    with pytest.raises(IndexError):
        mol.create_group(3, "outside", [7])


def test_selection_by_indices_and_by_rectangle():
    mol = phenol()
    mol.select_atoms([2, 6])
    assert mol.selected_atoms == [2, 6] and [a.selected for a in mol.atoms].count(True) == 2
    mol.select_atoms([2], selected=False)
    assert mol.selected_atoms == [6]
    mol.clear_selection()
    mol.to_svg()
    mol.select_rect(-10**6, -10**6, 10**6, 10**6)
    assert mol.selected_atoms == list(range(7))
    mol.clear_selection()
    mol.select_rect(-10**6, -10**6, -10**6 + 1, -10**6 + 1)
    assert mol.selected_atoms == []
    with pytest.raises(IndexError):
        mol.select_atoms([-1])


def test_user_numbers_map_both_ways():
    mol = phenol()
    mol.set_user_number(0, 7)
    assert mol.atoms[0].user_number == 7
    assert (mol.mol_to_user(1), mol.user_to_mol(7)) == (7, 1)
    with pytest.raises(IndexError):
        mol.set_user_number(9, 1)


def test_svg_and_png_have_the_asked_size_and_options():
    mol = phenol()
    svg = mol.to_svg(width=320, height=200, background="#ffee00")
    root = ElementTree.fromstring(svg)
    assert (root.get("width"), root.get("height")) == ("320", "200")
    assert "#ffee00" in svg.lower()
    # The widest margin that leaves a point to draw in.
    assert ElementTree.fromstring(mol.to_svg(width=11, height=400, margin=5)).get("width") == "11"
    mol.set_user_number(0, 42)
    assert ">42<" in mol.to_svg(numbers=True) and ">42<" not in mol.to_svg()
    assert mol._repr_svg_() == mol.to_svg()
    png = mol.to_png(width=200, height=100)
    assert png[:8] == b"\x89PNG\r\n\x1a\n"
    assert (int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")) == (200, 100)


@pytest.mark.parametrize("style", ["modern", "classic"])
@pytest.mark.parametrize("numbers", [False, True])
def test_svg_is_the_command_lines_drawing_in_either_style(style, numbers):
    path = FIXTURES / "naphthalene.mol"
    expected = subprocess.run(
        [cli(), "draw", str(path), "-o", "-", "--style", style, "--size", "320x200",
         "--background", "#ffee00", "--margin", "20"] + (["--numbers"] if numbers else []),
        capture_output=True, text=True, check=True, timeout=60).stdout
    mol = molstruct.Molecule.from_file(path)
    assert mol.to_svg(width=320, height=200, margin=20, numbers=numbers, background="#ffee00",
                      style=style) == expected


def test_the_modern_style_is_the_default_and_groups_show_in_both():
    mol = phenol()
    assert mol.to_svg() == mol.to_svg(style="modern") != mol.to_svg(style="classic")
    assert mol._repr_svg_() == mol.to_svg(style="modern")
    mol.create_group(3, "hydroxyl", [6])
    color = mol.groups(3)[0].color
    for style in ("modern", "classic"):
        assert color in mol.to_svg(groups=True, style=style)
        assert color not in mol.to_svg(style=style)
    assert "hydroxyl" in mol.to_svg(groups=True)  # the modern halo is named


@pytest.mark.parametrize("arguments, error", [
    ({"style": "fancy"}, ValueError),
    ({"width": 0}, ValueError),
    ({"height": 10001}, ValueError),
    ({"margin": -1}, ValueError),
    ({"margin": 2**30}, ValueError),  # twice it passes an int
    ({"margin": 2**80}, ValueError),
    ({"width": 2**30, "height": 2**30}, ValueError),
    ({"width": -2**70}, ValueError),
    ({"width": 10, "height": 400, "margin": 5}, ValueError),
    ({"background": "nocolour"}, ValueError),
    ({"width": "wide"}, TypeError),
])
def test_bad_drawing_arguments(arguments, error):
    with pytest.raises(error):
        phenol().to_svg(**arguments)
    with pytest.raises(error):
        phenol().to_png(**arguments)


def test_a_subclass_supplies_the_names_the_group_dialog_offers():
    mol = phenol(Named)
    mol.select_atoms([0, 1])
    assert molstruct.ui.candidate_group_names(mol) == ["alpha", "béta"]
    assert mol.asked == (3, False, [0, 1])
    # Without an override the library's own names are offered.
    plain = phenol()
    plain.select_atoms([6])
    assert molstruct.ui.candidate_group_names(plain) == plain.get_functional_groups(3)


def test_the_dialogs_run_modally_and_close_with_ok():
    mol = phenol(Named)
    mol.create_group(3, "hydroxyl", [6])
    assert molstruct.ui.edit_groups(mol, close_after_ms=50) is True
    assert molstruct.ui.groups_and_numbering(mol, "Phenol", page=1, close_after_ms=50) is True
    assert [g.name for g in mol.groups(3)] == ["hydroxyl"]
    with pytest.raises(ValueError):
        molstruct.ui.groups_and_numbering(mol, groups=False, numbering=False)
    with pytest.raises(ValueError):
        molstruct.ui.edit_groups(mol, close_after_ms=-5)
    with pytest.raises(TypeError):
        molstruct.ui.edit_groups("not a molecule", close_after_ms=0)


def test_qt_is_loaded_only_for_png_and_the_dialogs():
    script = (
        "import sys, molstruct\n"
        "def qt(): return 'libQt6Gui' in open('/proc/self/maps').read()\n"
        f"mol = molstruct.Molecule.from_file({str(FIXTURES / 'phenol.mol')!r})\n"
        "mol.to_svg(); list(molstruct.read_sdf(sys.argv[1]))\n"
        "before = qt()\n"
        "mol.to_png()\n"
        "print(before, qt())\n")
    run = subprocess.run([sys.executable, "-c", script, str(FIXTURES / "several.sdf")],
                         capture_output=True, text=True, timeout=120, check=False)
    assert run.returncode == 0, run.stderr
    assert run.stdout.split() == ["False", "True"]
