#!/usr/bin/python3
"""Reads each shipped SD file and molfile with RDKit, and the copy that our SD writer makes of it
(sd_copy_tool), and compares each copied record's canonical SMILES and data items with those of
its original. Run by hand with Debian's Python and python3-rdkit:

    /usr/bin/python3 tests/data/check_sd_writer_rdkit.py build/asan/tests/io/sd_copy_tool
"""
import os
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger

HERE = os.path.dirname(os.path.abspath(__file__))
FILES = sorted(
    [os.path.join(HERE, f) for f in os.listdir(HERE) if f.endswith((".sdf", ".mol"))]
    + [os.path.join(HERE, "..", "cli", "fixtures", f)
       for f in os.listdir(os.path.join(HERE, "..", "cli", "fixtures"))
       if f.endswith((".sdf", ".mol"))])


def records(path):
    """(molecule or None, data items as a list of (name, value)) per record."""
    supplier = Chem.ForwardSDMolSupplier(path, sanitize=True, removeHs=False)
    out = []
    for mol in supplier:
        if mol is None:
            out.append((None, None))
            continue
        out.append((mol, list(mol.GetPropsAsDict(includePrivate=False).items())))
    return out


def smiles(mol):
    return Chem.MolToSmiles(mol) if mol is not None else None


def main():
    RDLogger.DisableLog("rdApp.*")
    tool = sys.argv[1]
    totals = {"compared": 0, "same": 0, "smiles differ": 0, "data differ": 0,
              "rdkit rejects original or splits differently": 0, "rdkit rejects copy only": 0}
    with tempfile.TemporaryDirectory() as folder:
        for path in FILES:
            copy = os.path.join(folder, os.path.basename(path) + ".copy.sdf")
            subprocess.run([tool, path, copy], check=True)
            with open(copy + ".numbers") as numbers:
                copied = [int(line) for line in numbers]
            original = records(path)
            again = records(copy)
            counts = {key: 0 for key in totals}
            for number, (mol2, data2) in zip(copied, again):
                mol1, data1 = original[number - 1] if number <= len(original) else (None, None)
                if mol1 is None:
                    counts["rdkit rejects original or splits differently"] += 1
                    continue
                counts["compared"] += 1
                if mol2 is None:
                    counts["rdkit rejects copy only"] += 1
                    print(f"  {os.path.basename(path)} record {number}: copy rejected")
                    continue
                same = True
                if smiles(mol1) != smiles(mol2):
                    counts["smiles differ"] += 1
                    same = False
                    print(f"  {os.path.basename(path)} record {number}: "
                          f"{smiles(mol1)} -> {smiles(mol2)}")
                if data1 != data2:
                    counts["data differ"] += 1
                    same = False
                    print(f"  {os.path.basename(path)} record {number}: data differ")
                counts["same"] += same
            print(f"{os.path.relpath(path, HERE)}: {len(copied)} copied, "
                  + ", ".join(f"{k} {v}" for k, v in counts.items()))
            for key in totals:
                totals[key] += counts[key]
    print("total: " + ", ".join(f"{k} {v}" for k, v in totals.items()))
    return 0 if totals["smiles differ"] == 0 and totals["data differ"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
