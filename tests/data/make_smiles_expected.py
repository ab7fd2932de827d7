#!/usr/bin/python3
"""Writes smiles_expected.tsv: for SMILES of our own choosing and the SMILES RDKit writes for the
records of this folder's SD files, RDKit's Hill formula and canonical SMILES; and
smiles_pairs_expected.tsv: pairs of SMILES that differ in how their stereo is written, and whether
RDKit takes them for one molecule. The expected values of tests/io/smiles_table_test.cpp and
tests/io/smiles_stereo_test.cpp; RDKit is used only here.

    /usr/bin/python3 tests/data/make_smiles_expected.py
"""
import os

from rdkit import Chem, RDLogger
from rdkit.Chem.rdMolDescriptors import CalcMolFormula

HERE = os.path.dirname(os.path.abspath(__file__))

OWN = [
    "CCO", "C", "O", "[H][H]", "OCC(=O)O", "C#N", "C=C=C", "ClC(Cl)(Cl)Cl", "BrCCI", "FC(F)F",
    "B(O)(O)O", "P(=O)(O)(O)O", "S(=O)(=O)(O)O", "CS(C)=O", "N#CC#N",
    # charges
    "[NH4+]", "CC(=O)[O-]", "C[N+](C)(C)C.[Cl-]", "[Fe+2]", "[O-][N+](=O)c1ccccc1",
    "[Na+].[Cl-]", "OS(=O)(=O)[O-].[Na+]", "[Cu++]", "[O--]", "[NH3+]CC([O-])=O",
    # isotopes and atom classes
    "[2H]C([2H])([2H])O", "[13CH4]", "[13C]1=CC=CC=C1", "[CH3:1][OH:2]", "[235U]",
    # stereo
    "N[C@@H](C)C(=O)O", "N[C@H](C)C(=O)O", "C[C@H](O)[C@@H](C)O", "C[C@@H](O)[C@@H](C)O",
    "F/C=C/F", "F/C=C\\F", "C/C=C/C=C/C", "C/C(Cl)=C(/F)Br", "O[C@H]1CC[C@@H](O)CC1C",
    "C[C@]1(O)CCCC[C@@H]1N", "OC(=O)[C@@H]1CCCN1", "[C@@H](F)(Cl)Br",
    # cis and trans in rings, told only by two centres together
    "C[C@H]1CC[C@@H](O)CC1", "C[C@H]1CC[C@H](O)CC1", "NC[C@H]1CC[C@H](C(=O)O)CC1",
    "C[C@H]1C[C@@H](O)C1", "C[C@H]1C[C@@H](C)C[C@H](C)C1",
    # aromatic rings and heterocycles
    "c1ccccc1", "c1ccc2ccccc2c1", "c1ccc2cc3ccccc3cc2c1", "c1cc[nH]c1", "Cn1cccc1",
    "c1ccc2[nH]ccc2c1", "c1c[nH]cn1", "c1ncc[nH]1", "[O-][n+]1ccccc1", "c1ccoc1", "c1ccsc1",
    "c1ccncc1", "c1cnccn1", "Oc1ccccc1", "O=c1cc[nH]cc1", "c1ccc(cc1)-c1ccccc1",
    "c1ccc2c(c1)[nH]c1ccccc12", "n1c[nH]c2ncnc2c1", "Cn1cnc2c1c(=O)n(C)c(=O)n2C",
    "c1cc[n+](C)cc1", "[cH-]1cccc1", "c1cc2cccc3ccc(c1)c23", "c1csc(n1)N",
    "C1=Cc2cc3ccc(cc4ccc(cc5ccc(cc1n2)[nH]5)n4)[nH]3", "c1ccc2c(c1)c1ccccc1[se]2",
    # macrocycles, ring numbers, salts
    "C1CCCCCCCCCCC1", "C1CCCCCCCCCCCCCCCCCCCCCCCCCCC1", "C%10CCCCC%10", "C12CC3CC(C1)CC(C3)C2",
    "C1CC2CCC1CC2", "C1CC11CC1", "CC(C)(C)c1ccc(O)cc1.CC(=O)O", "O.O.O.[Cu+2].[O-]S(=O)(=O)[O-]",
    "[K+].[K+].[O-]C(=O)C([O-])=O", "C1CC2CC3CC4CC5CC6CC1C2C3C4C56",
    "O=C1C[C@H]2OCC=C3CN4CC[C@]56[C@H]4C[C@H]3[C@H]2[C@H]5N1c1ccccc16",
    "CN1CCC[C@H]1c1cccnc1", "CC(=O)Oc1ccccc1C(=O)O", "Cn1c(=O)c2c(ncn2C)n(C)c1=O",
]

# Written differently: the same molecule or another stereoisomer.
PAIRS = [
    ("N[C@@H](C)C(=O)O", "C[C@H](N)C(=O)O"), ("N[C@@H](C)C(=O)O", "C[C@@H](N)C(=O)O"),
    ("[C@@H](N)(C)C(=O)O", "N[C@H](C)C(=O)O"), ("[C@@H](N)(C)C(=O)O", "N[C@@H](C)C(=O)O"),
    ("C[C@H]1CCCCO1", "C[C@@H]1OCCCC1"), ("C[C@H]1CCCCO1", "C[C@H]1OCCCC1"),
    ("C[C@@]1(F)CCCO1", "F[C@]1(C)OCCC1"), ("C[C@@]1(F)CCCO1", "F[C@@]1(C)OCCC1"),
    ("O1CCC[C@@]1(F)C", "C[C@@]1(F)CCCO1"), ("[C@]12(F)CCCC1O2", "F[C@@]12CCCC1O2"),
    ("[C@]12(F)CCCC1O2", "F[C@]12CCCC1O2"), ("F[C@H](Cl)Br", "Br[C@@H](Cl)F"),
    ("F[C@H](Cl)Br", "Br[C@H](Cl)F"), ("[C@@H](F)(Cl)Br", "F[C@H](Cl)Br"),
    ("F/C=C/F", "F\\C=C\\F"), ("F/C=C/F", "C(/F)=C/F"), ("F/C=C/F", "C(\\F)=C/F"),
    ("F/C=C/F", "F/C=C\\F"), ("F/C=C/1.Cl1", "F/C=C/Cl"), ("F/C=C1.Cl/1", "F/C=C\\Cl"),
    ("F/C=C1.Cl/1", "F/C=C/Cl"), ("C/C=C/C=C/C", "C\\C=C\\C=C\\C"),
    ("C/C=C/C=C/C", "C/C=C\\C=C\\C"), ("C/C=C(/Cl)F", "C/C=C(\\F)Cl"),
    ("C/C=C(/Cl)F", "C/C=C(/F)Cl"), ("C[C@H](C)O", "C[C@@H](C)O"), ("C/C=C(/C)C", "C/C=C(\\C)C"),
    ("C[C@H](O)[C@@H](C)O", "C[C@@H](O)[C@H](C)O"), ("C[C@@H](O)[C@@H](C)O", "C[C@H](O)[C@H](C)O"),
    ("C[C@@H](O)[C@@H](C)O", "C[C@H](O)[C@@H](C)O"),
    ("O[C@@H]1CC[C@H](O)CC1N", "O[C@H]1CC[C@@H](O)CC1N"),
    ("Cn1/c(=N/C)sc2ccccc21", "Cn1/c(=N\\C)sc2ccccc21"),
    ("O/N=C1\\CCC\\C1=C/c1ccco1", "O/N=C1\\CCC\\C1=C\\c1ccco1"),
    ("O/N=C1\\CCC\\C1=C/c1ccco1", "O\\N=C1\\CCC\\C1=C/c1ccco1"),
    ("C[C@H]1CC[C@@H](O)CC1", "C[C@@H]1CC[C@H](O)CC1"),
    ("C[C@H]1CC[C@@H](O)CC1", "C[C@H]1CC[C@H](O)CC1"),
    ("C[C@H]1CC[C@@H](O)CC1", "O[C@H]1CC[C@@H](C)CC1"),
    ("C[C@H]1CCCCC1", "C[C@@H]1CCCCC1"),
]


def sd_smiles(name):
    supplier = Chem.SDMolSupplier(os.path.join(HERE, name), sanitize=True)
    return [Chem.MolToSmiles(mol) for mol in supplier if mol is not None]


def main():
    RDLogger.DisableLog("rdApp.*")
    smiles = list(OWN)
    for name in ("pubchem.200.sdf", "ertl_examples.sdf", "ring_systems.sdf"):
        smiles += sd_smiles(name)
    seen = set()
    rows = []
    for text in smiles:
        if text in seen:
            continue
        seen.add(text)
        mol = Chem.MolFromSmiles(text)
        if mol is None:
            raise SystemExit("RDKit cannot read " + text)
        rows.append((text, CalcMolFormula(mol), Chem.MolToSmiles(mol)))
    with open(os.path.join(HERE, "smiles_expected.tsv"), "w") as out:
        out.write("# smiles\tRDKit Hill formula\tRDKit canonical SMILES\n")
        for row in rows:
            out.write("\t".join(row) + "\n")
    with open(os.path.join(HERE, "smiles_pairs_expected.tsv"), "w") as out:
        out.write("# smiles\tsmiles\t1 when RDKit takes both for one molecule\n")
        for first, second in PAIRS:
            same = Chem.MolToSmiles(Chem.MolFromSmiles(first)) == Chem.MolToSmiles(
                Chem.MolFromSmiles(second))
            out.write(f"{first}\t{second}\t{int(same)}\n")


if __name__ == "__main__":
    main()
