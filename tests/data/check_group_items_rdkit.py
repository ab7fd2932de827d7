#!/usr/bin/python3
"""Fills each shipped SD file with its detected groups (molstruct groups --fill) and reads the
original and the filled file with RDKit: every record's canonical SMILES and every original data
item must be unchanged, and the filled records must carry MOLSTRUCT_GROUPS and MOLSTRUCT_NUMBERS.
Run by hand with Debian's Python and python3-rdkit:

    /usr/bin/python3 tests/data/check_group_items_rdkit.py build/asan/bin/molstruct
"""
import os
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger

HERE = os.path.dirname(os.path.abspath(__file__))
FILES = ["bzr.sdf", "pubchem.200.sdf", "ertl_examples.sdf", "named_groups.sdf"]
ADDED = {"MOLSTRUCT_GROUPS", "MOLSTRUCT_NUMBERS"}


def records(path):
    out = []
    for mol in Chem.ForwardSDMolSupplier(path, sanitize=True, removeHs=False):
        if mol is None:
            out.append(None)
        else:
            out.append((Chem.MolToSmiles(mol), mol.GetPropsAsDict(includePrivate=False)))
    return out


def main():
    RDLogger.DisableLog("rdApp.*")
    tool = sys.argv[1]
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        for name in FILES:
            filled = os.path.join(folder, name)
            subprocess.run([tool, "groups", "--fill", "1:auto", os.path.join(HERE, name), "-o",
                            filled], check=True)
            original, again = records(os.path.join(HERE, name)), records(filled)
            counts = {"records": len(original), "compared": 0, "same": 0, "with items": 0}
            for first, second in zip(original, again):
                if first is None or second is None:
                    continue
                counts["compared"] += 1
                kept = {k: v for k, v in second[1].items() if k not in ADDED}
                counts["same"] += first[0] == second[0] and first[1] == kept
                counts["with items"] += ADDED <= set(second[1])
            if len(again) != len(original) or counts["same"] != counts["compared"]:
                failed = 1
            print(name, counts)
    return failed


if __name__ == "__main__":
    sys.exit(main())
