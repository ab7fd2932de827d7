#!/usr/bin/python3
"""Reads each record of malformed_records.sdf with RDKit and Open Babel and writes whether
each accepts it to molfile_problems_expected.tsv. Needs python3-rdkit and openbabel (apt); the
tests only read the table."""
import os
import subprocess

from rdkit import Chem, RDLogger

HERE = os.path.dirname(os.path.abspath(__file__))
RDLogger.DisableLog("rdApp.*")


def records(path):
    with open(path) as sd:
        text = sd.read()
    return [r for r in text.split("$$$$\n") if r.strip()]


def rdkit_reads(block):
    return Chem.MolFromMolBlock(block, sanitize=False, removeHs=False, strictParsing=True) is not None


def openbabel_reads(block):
    run = subprocess.run(["obabel", "-imol", "-osmi"], input=block, capture_output=True, text=True)
    # Open Babel names a record it cannot read on standard error and converts 0 molecules.
    return run.returncode == 0 and "0 molecules converted" not in run.stderr and run.stdout.strip() != ""


def main():
    rows = ["case\trdkit\topenbabel"]
    for block in records(os.path.join(HERE, "malformed_records.sdf")):
        name = block.split("\n", 1)[0]
        verdict = lambda ok: "reads" if ok else "rejects"
        rows.append(f"{name}\t{verdict(rdkit_reads(block))}\t{verdict(openbabel_reads(block))}")
    with open(os.path.join(HERE, "molfile_problems_expected.tsv"), "w") as out:
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
