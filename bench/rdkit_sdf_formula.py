#!/usr/bin/python3
"""Reads an SD file with RDKit and computes formula and weight of every record; prints the
number of molecules read. The peer run of bench/cli_throughput.sh."""

import sys

from rdkit import Chem, RDLogger
from rdkit.Chem.Descriptors import MolWt
from rdkit.Chem.rdMolDescriptors import CalcMolFormula


def main():
    RDLogger.DisableLog("rdApp.*")
    count = 0
    with open(sys.argv[1], "rb") as stream:
        for molecule in Chem.ForwardSDMolSupplier(stream):
            if molecule is None:
                continue
            CalcMolFormula(molecule)
            MolWt(molecule)
            count += 1
    print(count)


if __name__ == "__main__":
    main()
