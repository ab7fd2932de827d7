#!/usr/bin/env python3
"""Writes charged_aromatic_rings.sdf: charged rings as Kekule molfiles with 2D coordinates, each
with the 1-based atoms RDKit's default aromaticity model calls aromatic (aromatic_atoms, blank
for none).

    /usr/bin/python3 tests/data/make_charged_aromatic_rings.py > tests/data/charged_aromatic_rings.sdf
"""
import sys

from rdkit import Chem
from rdkit.Chem import AllChem

RINGS = [
    ("pyridinium", "c1cc[nH+]cc1"),
    ("N-methylpyridinium", "C[n+]1ccccc1"),
    ("pyridine N-oxide", "[O-][n+]1ccccc1"),
    ("quinoline N-oxide", "[O-][n+]1cccc2ccccc21"),
    ("imidazolium", "c1c[nH+]c[nH]1"),
    ("1-ethyl-3-methylimidazolium", "CCn1cc[n+](C)c1"),
    ("pyrylium", "c1cc[o+]cc1"),
    ("thiopyrylium", "c1cc[s+]cc1"),
    ("tropylium", "[CH+]1C=CC=CC=C1"),
    ("cyclopentadienyl anion", "[CH-]1C=CC=C1"),
    ("cyclopropenyl cation", "[CH+]1C=C1"),
    ("cyclopentadienyl cation", "[CH+]1C=CC=C1"),
    ("cycloheptatrienyl anion", "[CH-]1C=CC=CC=C1"),
    ("indolide anion", "[n-]1ccc2ccccc21"),
    ("pyridinium-3-olate", "[O-]c1ccc[nH+]c1"),
    ("1,2,4-triazolium", "C[n+]1cn[nH]c1"),
]


def main():
    writer = Chem.SDWriter(sys.stdout)
    writer.SetKekulize(True)
    for name, smiles in RINGS:
        molecule = Chem.MolFromSmiles(smiles)
        AllChem.Compute2DCoords(molecule)
        aromatic = [a.GetIdx() + 1 for a in molecule.GetAtoms() if a.GetIsAromatic()]
        molecule.SetProp("_Name", name)
        molecule.SetProp("aromatic_atoms", " ".join(str(i) for i in aromatic))
        writer.write(molecule)
    writer.close()


if __name__ == "__main__":
    main()
