#!/usr/bin/python3
"""Writes inchi_expected.tsv: the standard InChI and InChIKey of every record of the SD files of
this folder, made by a peer toolkit that calls the same IUPAC InChI library (1.03), for
tests/io/inchi_test.cpp. Debian's RDKit is built without InChI support, so Open Babel's obabel
(Debian package openbabel, linked with the system's libinchi1) makes them. The toolkit is used
only here, to make the fixture:

    /usr/bin/python3 tests/data/make_inchi_expected.py > tests/data/inchi_expected.tsv

One line per record: file, record number (1-based), InChI, InChIKey. A record the toolkit gives
no InChI for has "-" in both columns.

inchi_stereo_cases.sdf (2D molfiles whose stereo is in wedges and hashes alone) is made first by
the same toolkit from the SMILES in STEREO_CASES.
"""
import os
import subprocess
import sys

STEREO_CASES = [("C[C@H](N)C(=O)O", "alanine_L"), ("C[C@@H](N)C(=O)O", "alanine_D"),
                ("C/C=C/C", "butene_E"), ("C/C=C\\C", "butene_Z"),
                ("O[C@H]1CC[C@@H](C)CC1", "cyclohexanol_trans"), ("F[C@](Cl)(Br)I", "halomethane"),
                ("C[C@H](O)[C@@H](O)C(=O)O", "dihydroxybutanoic_acid")]

FILES = ["inchi_stereo_cases.sdf", "bzr.sdf", "ertl_examples.sdf", "hydrogen_mass_cases.sdf", "named_groups.sdf",
         "pubchem.200.sdf", "ring_systems.sdf", "v3000_records_v2000.sdf", "charged_aromatic_rings.sdf"]


def molfiles(path):
    block = []
    with open(path, encoding="latin-1") as handle:
        for line in handle:
            if line.startswith("$$$$"):
                yield "".join(block)
                block = []
            else:
                block.append(line)
    if "".join(block).strip():
        yield "".join(block)


def obabel(molfile, out_format):
    done = subprocess.run(["obabel", "-imol", "-o" + out_format], input=molfile.encode("latin-1"),
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
    text = done.stdout.decode().strip()
    return text.split()[0] if text else "-"


def write_stereo_cases(path):
    with open(path, "wb") as out:
        for smiles, title in STEREO_CASES:
            done = subprocess.run(["obabel", "-:" + smiles, "--gen2d", "-osdf", "--title", title],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
            out.write(done.stdout)


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    write_stereo_cases(os.path.join(folder, "inchi_stereo_cases.sdf"))
    print("file\trecord\tinchi\tinchikey")
    for name in FILES:
        for number, molfile in enumerate(molfiles(os.path.join(folder, name)), start=1):
            inchi = obabel(molfile, "inchi")
            key = obabel(molfile, "inchikey") if inchi != "-" else "-"
            print(f"{name}\t{number}\t{inchi}\t{key}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
