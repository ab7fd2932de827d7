#!/usr/bin/python3
"""Writes tests/data/smiles_file_expected.tsv: RDKit's Hill formula and average weight for each
record of tests/data/smiles_file.smi (run by hand; RDKit is not needed by any test)."""
import os

from rdkit import Chem
from rdkit.Chem import Descriptors, rdMolDescriptors

HERE = os.path.dirname(os.path.abspath(__file__))

with open(os.path.join(HERE, "smiles_file.smi")) as source, \
        open(os.path.join(HERE, "smiles_file_expected.tsv"), "w") as out:
    out.write("# line\tRDKit Hill formula\tRDKit average weight\n")
    for number, line in enumerate(source, start=1):
        text = line.strip()
        if not text or text.startswith("#"):
            continue
        molecule = Chem.MolFromSmiles(text.split()[0])
        if molecule is None:
            continue
        formula = rdMolDescriptors.CalcMolFormula(molecule)
        out.write(f"{number}\t{formula}\t{Descriptors.MolWt(molecule):.4f}\n")
