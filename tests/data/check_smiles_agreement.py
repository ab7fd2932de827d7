#!/usr/bin/python3
"""Reads lines "SMILES<TAB>our canonical SMILES" and counts on how many RDKit reading our
canonical SMILES gives the same RDKit canonical SMILES as reading the input. Make the lines with

    build/asan/tests/io/canonical_smiles_tool < tests/data/smiles_expected.tsv > /tmp/ours.tsv
    /usr/bin/python3 tests/data/check_smiles_agreement.py /tmp/ours.tsv
"""
import sys

from rdkit import Chem, RDLogger


def rdkit_canonical(smiles):
    mol = Chem.MolFromSmiles(smiles)
    return None if mol is None else Chem.MolToSmiles(mol)


def main(path):
    RDLogger.DisableLog("rdApp.*")
    total = agreed = 0
    with open(path) as lines:
        for line in lines:
            given, ours = line.rstrip("\n").split("\t")
            total += 1
            expected = rdkit_canonical(given)
            got = rdkit_canonical(ours)
            if expected is not None and got == expected:
                agreed += 1
            else:
                print(f"differs: {given}\t{ours}\t{expected}\t{got}")
    print(f"{agreed} of {total} agree ({100.0 * agreed / max(total, 1):.1f} %)")


if __name__ == "__main__":
    main(sys.argv[1])
