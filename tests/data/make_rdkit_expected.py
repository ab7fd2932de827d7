#!/usr/bin/python3
"""Writes rdkit_expected.tsv: RDKit's answers for the records of the SD files of this folder, the
expected values of tests/chemistry/rdkit_agreement_test.cpp. RDKit is used only here, to make
the fixture; run with Debian's interpreter and python3-rdkit:

    /usr/bin/python3 tests/data/make_rdkit_expected.py > tests/data/rdkit_expected.tsv

One line per record: file, record index (0-based), then the columns named in the header. Ring
sizes are sorted; aromatic atoms are 0-based positions in the molfile's atom list (hydrogens are
kept, so positions match the file). A record that RDKit cannot read has "-" in every column.
"""
import sys

import rdkit
from rdkit import Chem, RDLogger
from rdkit.Chem import Descriptors, rdMolDescriptors

FILES = ["bzr.sdf", "pubchem.200.sdf", "ring_systems.sdf"]
COLUMNS = ["sssr_sizes", "symmetrized_sizes", "aromatic_atoms", "hill_formula", "exact_mass",
           "average_mass"]


def molfiles(path):
    block = []
    with open(path, encoding="latin-1") as handle:
        for line in handle:
            if line.startswith("$$$$"):
                yield "".join(block)
                block = []
            else:
                block.append(line)


def row(block):
    mol = Chem.MolFromMolBlock(block, removeHs=False)
    if mol is None:
        return ["-"] * len(COLUMNS)
    sizes = lambda rings: ",".join(str(n) for n in sorted(len(r) for r in rings))
    aromatic = ",".join(str(a.GetIdx()) for a in mol.GetAtoms() if a.GetIsAromatic())
    return [
        sizes(Chem.GetSSSR(mol)),
        sizes(Chem.GetSymmSSSR(mol)),
        aromatic,
        rdMolDescriptors.CalcMolFormula(mol),
        "%.6f" % Descriptors.ExactMolWt(mol),
        "%.6f" % Descriptors.MolWt(mol),
    ]


def main():
    RDLogger.DisableLog("rdApp.*")
    directory = sys.argv[1] if len(sys.argv) > 1 else "tests/data"
    print("# RDKit %s" % rdkit.__version__)
    print("\t".join(["file", "record"] + COLUMNS))
    for name in FILES:
        for index, block in enumerate(molfiles("%s/%s" % (directory, name))):
            print("\t".join([name, str(index)] + row(block)))


if __name__ == "__main__":
    main()
