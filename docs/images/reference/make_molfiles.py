#!/usr/bin/python3
"""Writes the reference molfiles of docs/images/reference from SMILES, with 2D coordinates and
wedges made by Debian's RDKit (python3-rdkit), which is needed only to make them again. The
3D record is copied from tests/data/bzr.sdf."""
import os

from rdkit import Chem
from rdkit.Chem import AllChem

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "..", "tests", "data")

MOLECULES = [
    ("betaine", "C[N+](C)(C)CC(=O)[O-]", {}),
    ("tempo", "CC1(C)CCCC(C)(C)N1[O]", {}),
    ("glucose", "OC[C@H]1O[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O", {}),
    ("butanol_either", "CCC(C)O", {"either": (2, 1)}),
    ("caffeine", "Cn1cnc2c1c(=O)n(C)c(=O)n2C", {}),
    ("quinoline_aromatic", "c1ccc2ncccc2c1", {"aromatic": True}),
    ("crown_ether", "C1COCCOCCOCCOCCOCCO1", {}),
    ("cisplatin", "N[Pt](N)(Cl)Cl", {"unsanitized": True}),
    ("fludeoxyglucose", "OC[C@H]1O[C@@H](O)[C@H]([18F])[C@@H](O)[C@@H]1O", {}),
    ("sulfamethoxazole", "Cc1cc(NS(=O)(=O)c2ccc(N)cc2)no1", {}),
    ("atorvastatin",
     "CC(C)c1c(C(=O)Nc2ccccc2)c(-c2ccccc2)c(-c2ccc(F)cc2)n1CC[C@@H](O)C[C@@H](O)CC(=O)O", {}),
    ("ethanol_hydrogens", "CCO", {"hydrogens": True}),
]


def molblock(name, smiles, options):
    mol = Chem.MolFromSmiles(smiles, sanitize=not options.get("unsanitized"))
    if options.get("unsanitized"):
        mol.UpdatePropertyCache(strict=False)
        Chem.GetSymmSSSR(mol)
    if options.get("hydrogens"):
        mol = Chem.AddHs(mol)
    AllChem.Compute2DCoords(mol)
    mol.SetProp("_Name", name)
    block = Chem.MolToMolBlock(mol, kekulize=not options.get("aromatic"))
    if "either" in options:
        block = set_bond_stereo(block, options["either"], 4)
    return block


def set_bond_stereo(block, atoms, code):
    lines = block.split("\n")
    counts = lines[3]
    natoms, nbonds = int(counts[0:3]), int(counts[3:6])
    for i in range(4 + natoms, 4 + natoms + nbonds):
        a, b = int(lines[i][0:3]), int(lines[i][3:6])
        if (a - 1, b - 1) == atoms or (b - 1, a - 1) == atoms:
            first = atoms[0] + 1
            second = atoms[1] + 1
            lines[i] = "%3d%3d%3d%3d" % (first, second, int(lines[i][6:9]), code) + lines[i][12:]
    return "\n".join(lines)


def bzr_record(number):
    with open(os.path.join(DATA, "bzr.sdf")) as sdf:
        records = sdf.read().split("$$$$\n")
    text = records[number - 1]
    return text[: text.index("M  END") + len("M  END")] + "\n"


def main():
    for name, smiles, options in MOLECULES:
        with open(os.path.join(HERE, name + ".mol"), "w") as out:
            out.write(molblock(name, smiles, options))
    with open(os.path.join(HERE, "bzr_3d.mol"), "w") as out:
        out.write(bzr_record(3))


if __name__ == "__main__":
    main()
