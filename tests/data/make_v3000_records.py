#!/usr/bin/python3
"""Writes v3000_records_v2000.sdf and v3000_records_v3000.sdf: records of the shared SD files,
each once as its V2000 molfile text as stored and once converted to V3000 by RDKit
(python3-rdkit), in the same order. Run from tests/data: ./make_v3000_records.py"""
import sys

from rdkit import Chem

SOURCES = [
    ("/work/shared/data/ertl_examples.sdf", 20),
    ("/work/shared/data/bzr.sdf", 12),
    ("/work/shared/data/pubchem.200.sdf", 12),
]


def molfiles(path, count):
    """The molfile text (up to and including "M  END") of the first count records of path."""
    with open(path, encoding="latin-1", newline="") as f:
        records = f.read().split("$$$$\n")
    out = []
    for record in records:
        end = record.find("\nM  END")
        if end < 0:
            continue
        out.append(record[: record.index("\n", end + 1) + 1])
        if len(out) == count:
            break
    return out


def to_v3000(molfile):
    mol = Chem.MolFromMolBlock(molfile, sanitize=False, removeHs=False, strictParsing=False)
    if mol is None:
        sys.exit("RDKit could not read:\n" + molfile)
    mol.UpdatePropertyCache(strict=False)
    return Chem.MolToV3KMolBlock(mol, kekulize=False)


def main():
    v2000, v3000 = [], []
    for path, count in SOURCES:
        for molfile in molfiles(path, count):
            v2000.append(molfile + "$$$$\n")
            v3000.append(to_v3000(molfile) + "$$$$\n")
    with open("v3000_records_v2000.sdf", "w", encoding="latin-1", newline="") as f:
        f.write("".join(v2000))
    with open("v3000_records_v3000.sdf", "w", encoding="latin-1", newline="") as f:
        f.write("".join(v3000))


main()
