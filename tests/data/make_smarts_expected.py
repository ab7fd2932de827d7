#!/usr/bin/python3
"""Writes smarts_expected.tsv: RDKit's count of unique substructure matches of each pattern in
each record of the SD files of this folder, the expected values of
tests/search/smarts_agreement_test.cpp. RDKit is used only here, to make the fixture; run with
Debian's interpreter and python3-rdkit:

    /usr/bin/python3 tests/data/make_smarts_expected.py > tests/data/smarts_expected.tsv

The first lines list the patterns ("pattern<TAB>index<TAB>SMARTS"); then one line per record:
file, record index (0-based), and the counts in pattern order, comma-separated. Records are read
with their hydrogens, so that atom positions match the file. A record that RDKit cannot read has
"-" for its counts.
"""
import sys

import rdkit
from rdkit import Chem, RDLogger

FILES = ["pubchem.200.sdf", "ertl_examples.sdf", "named_groups.sdf", "ring_systems.sdf",
         "bzr.sdf"]

PATTERNS = [
    # alcohols, phenols, ethers, carbonyls
    "[OX2H][CX4]", "[OX2H]c", "[OX2H][#6]", "[#6][OX2][#6]", "[CX3]=[OX1]", "[CX3H1](=O)[#6]",
    "[#6][CX3](=O)[#6]", "[CX3](=O)[OX2H1]", "[CX3](=O)[OX1-]", "[#6][CX3](=O)[OX2][#6]",
    "C(=O)O", "C=O", "[OX2H][CX3]=[OX1]",
    # nitrogen
    "[NX3;H2][CX4]", "[NX3;H1]([CX4])[CX4]", "[NX3;H0]([CX4])([CX4])[CX4]", "[NX3;H2]c",
    "[NX3][CX3](=[OX1])[#6]", "[NX3][CX3]=[OX1]", "[CX3](=O)[NX3;H2]", "[NX1]#[CX2]",
    "[$([NX3](=O)=O),$([NX3+](=O)[O-])][!#8]", "[N+](=O)[O-]", "[NX3][CX3](=[OX1])[NX3]",
    "[CX3]=[NX2]", "[nH]", "n", "[n;H0;X2]", "[N;!$(N-C=O)]", "[NX4+]",
    # halogens, sulfur, phosphorus
    "[F,Cl,Br,I]", "[Cl]c", "[CX4][F,Cl,Br,I]", "C(F)(F)F", "[SX4](=O)(=O)[NX3]",
    "[SX4](=O)(=O)", "[SX2H]", "[#16X2]([#6])[#6]", "[PX4](=O)", "S(=O)(=O)N",
    # rings
    "c1ccccc1", "c1ccncc1", "[r5]", "[r6]", "[r3]", "[R2]", "[R0]", "[R]", "[x3]", "[x2]",
    "*1~*~*~*~1", "c1ccc2ccccc2c1", "[a;r5]", "C1CCCCC1", "[C;R]", "[c;R2]", "*@*", "*!@*",
    "c:c", "c-c", "a1aaaa1", "[#6;R1]@[#6;R1]", "[!R;!a]",
    # charges, isotopes, elements
    "[+]", "[-]", "[+1]", "[O-]", "[N+]", "[#7+,#8-]", "[13C]", "[2H]", "[#1]", "[H]",
    "[*;+0]", "[Na,K]",
    # counts and valence
    "[CH3]", "[CH2]", "[CH1]", "[CH0]", "[CD4]", "[CX4]", "[CX3]", "[OD1]", "[v4]", "[C;v4]",
    "[N;v3]", "[#6;X4;H0]", "[D3]", "[h]", "[h0]",
    # recursion and logic
    "[$([OH]c)]", "[C;!$(C=O)]", "[$(C=O);!$(C(=O)O)]", "[$(c1ccccc1)]", "[c;$(c[OH])]",
    "[C,N;!R]", "[!#6;!#1]", "[N&!H0]", "[O,S;X2]", "[#6]~[#7]", "[#6]=,#[#6]",
    "[c;!$(c[#7])]", "C.C", "[#6]-[#8].[#7]", "[$(*=O)]~*", "[N;$(NC=O),$(NS=O)]",
    "[a]!:[a]", "C-,=C", "[$([CX4][OH]),$([CX4][NH2])]",
]


def molfiles(path):
    block = []
    with open(path, encoding="latin-1") as handle:
        for line in handle:
            if line.startswith("$$$$"):
                yield "".join(block)
                block = []
            else:
                block.append(line)


def counts(block, queries):
    mol = Chem.MolFromMolBlock(block, removeHs=False)
    if mol is None:
        return "-"
    return ",".join(str(len(mol.GetSubstructMatches(q, uniquify=True, maxMatches=1000000)))
                    for q in queries)


def main():
    RDLogger.DisableLog("rdApp.*")
    directory = sys.argv[1] if len(sys.argv) > 1 else "tests/data"
    queries = [Chem.MolFromSmarts(p) for p in PATTERNS]
    print("# RDKit %s" % rdkit.__version__)
    for index, pattern in enumerate(PATTERNS):
        print("pattern\t%d\t%s" % (index, pattern))
    for name in FILES:
        for index, block in enumerate(molfiles("%s/%s" % (directory, name))):
            print("%s\t%d\t%s" % (name, index, counts(block, queries)))


if __name__ == "__main__":
    main()
