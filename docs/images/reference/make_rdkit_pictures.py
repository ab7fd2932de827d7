#!/usr/bin/python3
"""RDKit's picture of the docking-like pose, to set beside ours: docking_pose.rdkit.png at
400 x 300, the record read as RDKit reads it by default (hydrogens removed), laid out in 2D by
Compute2DCoords and drawn by MolDraw2DCairo. Run by hand with Debian's python3-rdkit installed;
RDKit is not a dependency of molstruct.
    docs/images/reference/make_rdkit_pictures.py"""
import pathlib

from rdkit import Chem
from rdkit.Chem import rdDepictor
from rdkit.Chem.Draw import rdMolDraw2D

HERE = pathlib.Path(__file__).resolve().parent


def main():
    molecule = Chem.MolFromMolFile(str(HERE / "docking_pose.mol"))
    rdDepictor.Compute2DCoords(molecule)
    drawer = rdMolDraw2D.MolDraw2DCairo(400, 300)
    drawer.DrawMolecule(molecule)
    drawer.FinishDrawing()
    (HERE / "docking_pose.rdkit.png").write_bytes(drawer.GetDrawingText())


if __name__ == "__main__":
    main()
