"""The modern drawing's layout= and hydrogens= choices on a 3D record with explicit hydrogens."""

import xml.etree.ElementTree as ElementTree

import pytest

import molstruct
from conftest import DATA

SVG = "{http://www.w3.org/2000/svg}"


def docking_pose():
    return molstruct.Molecule.from_file(DATA / "layout_3d_record.sdf")


def texts(svg):
    return [t.text for t in ElementTree.fromstring(svg).iter(SVG + "text")]


def places(svg):
    root = ElementTree.fromstring(svg)
    return ([p.get("d") for p in root.iter(SVG + "path")] +
            [(t.get("x"), t.get("y")) for t in root.iter(SVG + "text")])


def test_a_3d_record_is_laid_out_unless_the_file_is_asked_for():
    mol = docking_pose()
    default = mol.to_svg()
    assert default == mol.to_svg(layout="2d")
    assert places(default) != places(mol.to_svg(layout="file"))
    # The classic drawing has no layout: the choice changes nothing there.
    assert mol.to_svg(style="classic") == mol.to_svg(style="classic", layout="2d")


def test_hydrogens_hidden_by_default_and_kept_on_request():
    mol = docking_pose()
    # 32 explicit hydrogens; hidden, only the labels of the three NH atoms write an H.
    assert texts(mol.to_svg()).count("H") == 3
    assert texts(mol.to_svg(hydrogens="keep")).count("H") == 32
    assert mol.to_svg(hydrogens="hide") == mol.to_svg()


def test_user_numbers_stay_on_their_atoms_in_the_layout():
    mol = docking_pose()
    mol.set_user_number(7, 901)  # the amide's oxygen
    svg = mol.to_svg(numbers=True)
    assert "901" in texts(svg)
    root = ElementTree.fromstring(svg)
    position = {t.text: (float(t.get("x")), float(t.get("y"))) for t in root.iter(SVG + "text")}
    oxygen = position["O"]
    number = position["901"]
    assert abs(oxygen[0] - number[0]) + abs(oxygen[1] - number[1]) < 40


@pytest.mark.parametrize("arguments", [{"layout": "3d"}, {"layout": "AUTO"}, {"hydrogens": "none"},
                                       {"hydrogens": ""}])
def test_bad_layout_and_hydrogens_values(arguments):
    with pytest.raises(ValueError, match=next(iter(arguments))):
        docking_pose().to_svg(**arguments)
    with pytest.raises(ValueError, match=next(iter(arguments))):
        docking_pose().to_png(**arguments)
