"""The modern drawing's aromatic= choice: bonds as written, dashed inner lines or a circle."""

import math
import xml.etree.ElementTree as ElementTree

import pytest

import molstruct

SVG = "{http://www.w3.org/2000/svg}"


def kekule_benzene():
    lines = ["benzene", "", "", "  6  6  0  0  0  0  0  0  0  0999 V2000"]
    for k in range(6):
        angle = math.pi / 3 * k
        lines.append("%10.4f%10.4f%10.4f C   0  0  0  0  0  0  0  0  0  0  0  0"
                     % (1.4 * math.cos(angle), 1.4 * math.sin(angle), 0))
    for k in range(6):
        lines.append("%3d%3d%3d  0" % (k + 1, (k + 1) % 6 + 1, 2 if k % 2 == 0 else 1))
    lines.append("M  END")
    return molstruct.Molecule.from_molfile("\n".join(lines) + "\n")


def shapes(svg):
    """The straight pieces drawn and the circles (ellipses)."""
    root = ElementTree.fromstring(svg)
    pieces = sum(p.get("d").count("M") for p in root.iter(SVG + "path"))
    return pieces, len(list(root.iter(SVG + "ellipse")))


def test_each_style_draws_the_ring_its_way():
    mol = kekule_benzene()
    assert mol.to_svg() == mol.to_svg(aromatic="as-written")
    # Six bonds and the inner lines of the three double bonds, as written.
    assert shapes(mol.to_svg()) == (9, 0)
    pieces, circles = shapes(mol.to_svg(aromatic="dashed"))
    assert pieces > 6 + 6 * 3 and circles == 0
    assert shapes(mol.to_svg(aromatic="circle")) == (6, 1)
    # The classic drawing has no aromatic styles: the choice changes nothing there.
    assert mol.to_svg(style="classic") == mol.to_svg(style="classic", aromatic="circle")


def test_png_takes_the_choice_too():
    mol = kekule_benzene()
    assert mol.to_png(aromatic="circle") != mol.to_png()


@pytest.mark.parametrize("value", ["rings", "", "Circle "])
def test_a_bad_style_is_a_value_error(value):
    with pytest.raises(ValueError, match="aromatic"):
        kekule_benzene().to_svg(aromatic=value)
