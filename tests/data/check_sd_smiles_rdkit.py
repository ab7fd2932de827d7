#!/usr/bin/python3
"""Compares the SMILES that `molstruct info --identifiers` gives each record of the shipped SD
files (stereo read from wedges and coordinates) with RDKit's SMILES of the same molfile: both are
read back by RDKit and compared as RDKit canonical SMILES, explicit hydrogen atoms removed. Run
by hand with Debian's Python and python3-rdkit (not a dependency of molstruct):

    /usr/bin/python3 tests/data/check_sd_smiles_rdkit.py build/release/bin/molstruct
"""
import json
import os
import subprocess
import sys

from rdkit import Chem, RDLogger

HERE = os.path.dirname(os.path.abspath(__file__))


def canonical(mol):
    return Chem.MolToSmiles(Chem.RemoveHs(mol)) if mol is not None else None


def main():
    RDLogger.DisableLog("rdApp.*")
    binary = sys.argv[1]
    total = same = 0
    for name in sorted(f for f in os.listdir(HERE) if f.endswith(".sdf")):
        path = os.path.join(HERE, name)
        out = subprocess.run([binary, "info", "--json", "--identifiers", path],
                             capture_output=True, text=True).stdout
        ours = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
        for record, mol in zip(ours, Chem.SDMolSupplier(path, removeHs=False)):
            if mol is None or not record.get("smiles"):
                continue
            total += 1
            theirs = canonical(mol)
            mine = canonical(Chem.MolFromSmiles(record["smiles"]))
            if mine == theirs:
                same += 1
            else:
                print(f"{name} #{record['record']}\n  rdkit: {theirs}\n  ours:  {mine}")
    print(f"{same} of {total} records give RDKit's canonical SMILES")


if __name__ == "__main__":
    main()
