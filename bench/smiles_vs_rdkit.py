"""SMILES from Python, ours against RDKit, on the SMILES of tests/data/smiles_expected.tsv that
both read, the table repeated: reading with Hill formula and weight (ours: Molecule.from_smiles
with layout=False, and read_smiles on a file of the same lines; RDKit: MolFromSmiles,
CalcMolFormula, Descriptors.MolWt), and canonical SMILES of molecules already read (ours:
to_smiles; RDKit: MolToSmiles). Medians of repeated passes. Run by hand on one core with
Debian's python3 and python3-rdkit (not a dependency of molstruct):
  PYTHONPATH=build/release/python taskset -c 2 /usr/bin/python3 bench/smiles_vs_rdkit.py"""
import pathlib
import statistics
import tempfile
import time

from rdkit import Chem, RDLogger
from rdkit.Chem import Descriptors
from rdkit.Chem.rdMolDescriptors import CalcMolFormula

import molstruct

DATA = pathlib.Path(__file__).resolve().parent.parent / "tests" / "data"
REPEAT = 10  # copies of the table in one pass
PASSES = 7


def table_smiles():
    rows = (line.split("\t") for line in (DATA / "smiles_expected.tsv").read_text().splitlines()
            if line and not line.startswith("#"))
    both = []
    for row in rows:
        smiles = row[0]
        try:
            molstruct.Molecule.from_smiles(smiles, layout=False)
        except ValueError:
            continue
        if Chem.MolFromSmiles(smiles) is not None:
            both.append(smiles)
    return both


def median_rate(work, count):
    times = []
    for _ in range(PASSES):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return count / statistics.median(times)


def ours_from_smiles(smiles):
    for text in smiles:
        molecule = molstruct.Molecule.from_smiles(text, layout=False)
        molecule.formula, molecule.weight


def ours_read_smiles(path):
    for record in molstruct.read_smiles(path, layout=False):
        record.molecule.formula, record.molecule.weight


def rdkit_read(smiles):
    for text in smiles:
        mol = Chem.MolFromSmiles(text)
        CalcMolFormula(mol), Descriptors.MolWt(mol)


def main():
    RDLogger.DisableLog("rdApp.*")
    unique = table_smiles()
    smiles = unique * REPEAT
    count = len(smiles)
    print(f"{len(unique)} SMILES both read, {count} a pass, median of {PASSES} passes")
    with tempfile.NamedTemporaryFile("w", suffix=".smi") as file:
        file.write("".join(f"{text} m{i}\n" for i, text in enumerate(smiles)))
        file.flush()
        rates = {
            "ours from_smiles+formula+weight": median_rate(lambda: ours_from_smiles(smiles),
                                                           count),
            "ours read_smiles+formula+weight": median_rate(lambda: ours_read_smiles(file.name),
                                                           count),
            "rdkit MolFromSmiles+formula+MolWt": median_rate(lambda: rdkit_read(smiles), count),
        }
    ours = [molstruct.Molecule.from_smiles(text, layout=False) for text in smiles]
    theirs = [Chem.MolFromSmiles(text) for text in smiles]
    rates["ours to_smiles"] = median_rate(lambda: [m.to_smiles() for m in ours], count)
    rates["rdkit MolToSmiles"] = median_rate(lambda: [Chem.MolToSmiles(m) for m in theirs],
                                             count)
    for name, rate in rates.items():
        print(f"{name:36s} {rate:10.0f} /s")
    reading = rates["rdkit MolFromSmiles+formula+MolWt"]
    print(f"reading, from_smiles: {rates['ours from_smiles+formula+weight'] / reading:.2f}x, "
          f"read_smiles: {rates['ours read_smiles+formula+weight'] / reading:.2f}x rdkit")
    print(f"canonical SMILES: {rates['ours to_smiles'] / rates['rdkit MolToSmiles']:.2f}x rdkit")


if __name__ == "__main__":
    main()
