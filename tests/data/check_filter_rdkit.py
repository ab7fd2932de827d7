#!/usr/bin/python3
"""Runs `molstruct filter` with no condition over each shipped SD file and molfile (plain, and
gzip out), reads the input and the output with RDKit, and compares each record's canonical
SMILES and data items. Run by hand with Debian's Python and python3-rdkit:

    /usr/bin/python3 tests/data/check_filter_rdkit.py build/release/bin/molstruct
"""
import gzip
import os
import subprocess
import sys
import tempfile

from rdkit import Chem, RDLogger

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "cli", "fixtures")
FILES = sorted([os.path.join(HERE, f) for f in os.listdir(HERE) if f.endswith((".sdf", ".mol"))]
               + [os.path.join(FIXTURES, f) for f in os.listdir(FIXTURES)
                  if f.endswith((".sdf", ".mol"))])


def records(source):
    """(canonical SMILES or None, data items as a list of (name, value)) per record."""
    out = []
    for mol in Chem.ForwardSDMolSupplier(source, sanitize=True, removeHs=False):
        if mol is None:
            out.append((None, None))
        else:
            out.append((Chem.MolToSmiles(mol),
                        sorted(mol.GetPropsAsDict(includePrivate=False).items())))
    return out


def records_of_path(path):
    if path.endswith(".gz"):
        with gzip.open(path, "rb") as f:
            return records(f)
    with open(path, "rb") as f:
        return records(f)


def main():
    RDLogger.DisableLog("rdApp.*")
    tool = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for source in FILES:
            for name in ["out.sdf", "out.sdf.gz"]:
                target = os.path.join(tmp, name)
                run = subprocess.run([tool, "filter", "--jobs", "4", "-o", target, source],
                                     capture_output=True, check=False)
                if run.returncode not in (0, 1):
                    print(f"{os.path.basename(source)}: filter failed: {run.stderr.decode()}")
                    failures += 1
                    continue
                expected = records_of_path(source)
                got = records_of_path(target)
                # RDKit reports a record it cannot read as None, but leaves out one that has
                # no "$$$$" line (a lone molfile): the molecules are compared.
                molecules = [r for r in expected if r[0] is not None]
                same = molecules == [r for r in got if r[0] is not None]
                print(f"{os.path.basename(source):32} {name:11} {len(molecules):4} molecules "
                      f"(of {len(expected)} and {len(got)} records read by RDKit): "
                      f"{'same' if same else 'DIFFERENT'}")
                failures += 0 if same else 1
    print("all the same" if failures == 0 else f"{failures} differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
