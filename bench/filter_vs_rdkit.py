#!/usr/bin/python3
"""Screening one SMARTS pattern over an SD file (pubchem.200.sdf repeated to about 20 MB),
parsing included, against RDKit's ForwardSDMolSupplier and HasSubstructMatch in the same run:

  cli     `molstruct filter --smarts P --count --jobs 1 FILE`
  python  sum(r.molecule.has_match(P) for r in molstruct.read_sdf(FILE) if r.molecule)
  rdkit   sum(mol.HasSubstructMatch(pattern) for mol in ForwardSDMolSupplier(FILE) if mol)
  jobs    `molstruct filter --smarts P --count --jobs N FILE` for N = 1, 2, 4, 8

Each figure is the median of --runs runs; the counts of kept records are printed beside them.
RDKit is installed by hand (apt-get install python3-rdkit); it is never a dependency.

usage: bench/filter_vs_rdkit.py [--build DIR] [--megabytes 20] [--runs 5] [--pattern P]...
The build tree (default build/release) gives bin/molstruct and python/.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
SOURCE = ROOT / "tests" / "data" / "pubchem.200.sdf"
PATTERNS = ["c1ccccc1", "[CX3](=O)[OX2H1]", "[NX3;H2,H1;!$(NC=O)]", "[#6]~[#7]~[#6]=O"]


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=str(ROOT / "build" / "release"))
    parser.add_argument("--megabytes", type=float, default=20)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--pattern", action="append")
    return parser.parse_args()


def make_input(folder, megabytes):
    text = SOURCE.read_bytes()
    copies = max(1, round(megabytes * 1e6 / len(text)))
    path = Path(folder) / "screen.sdf"
    path.write_bytes(text * copies)
    return path, copies * 200


def timed(function, runs):
    """(median seconds, result) of runs calls."""
    times, result = [], None
    for _ in range(runs):
        start = time.perf_counter()
        result = function()
        times.append(time.perf_counter() - start)
    return statistics.median(times), result


def cli_count(tool, pattern, path, jobs):
    done = subprocess.run([tool, "filter", "--smarts", pattern, "--count", "--jobs", str(jobs),
                           str(path)], capture_output=True, check=True)
    return int(done.stdout)


def python_count(molstruct, pattern, path):
    return sum(1 for r in molstruct.read_sdf(path) if r.molecule and r.molecule.has_match(pattern))


def rdkit_count(Chem, pattern, path):
    query = Chem.MolFromSmarts(pattern)
    with open(path, "rb") as f:
        return sum(1 for mol in Chem.ForwardSDMolSupplier(f) if mol and mol.HasSubstructMatch(query))


def main():
    args = arguments()
    sys.path.insert(0, str(Path(args.build) / "python"))
    import molstruct
    from rdkit import Chem, RDLogger
    RDLogger.DisableLog("rdApp.*")
    tool = str(Path(args.build) / "bin" / "molstruct")
    print(f"load average before: {os.getloadavg()[0]:.1f}, {os.cpu_count()} cores")
    with tempfile.TemporaryDirectory() as folder:
        path, records = make_input(folder, args.megabytes)
        size = path.stat().st_size / 1e6
        print(f"{path.name}: {size:.1f} MB, {records} records, medians of {args.runs} runs")
        for pattern in args.pattern or PATTERNS:
            cli_s, cli_n = timed(lambda: cli_count(tool, pattern, path, 1), args.runs)
            py_s, py_n = timed(lambda: python_count(molstruct, pattern, path), args.runs)
            rd_s, rd_n = timed(lambda: rdkit_count(Chem, pattern, path), args.runs)
            print(f"{pattern}")
            print(f"  cli --jobs 1  {cli_s:7.3f} s  {records / cli_s:9.0f} rec/s  "
                  f"{rd_s / cli_s:5.1f}x RDKit  kept {cli_n}")
            print(f"  python        {py_s:7.3f} s  {records / py_s:9.0f} rec/s  "
                  f"{rd_s / py_s:5.1f}x RDKit  kept {py_n}")
            print(f"  rdkit         {rd_s:7.3f} s  {records / rd_s:9.0f} rec/s          "
                  f"kept {rd_n}")
        pattern = (args.pattern or PATTERNS)[0]
        base = None
        for jobs in [1, 2, 4, 8]:
            seconds, kept = timed(lambda: cli_count(tool, pattern, path, jobs), args.runs)
            base = base or seconds
            print(f"{pattern} --jobs {jobs}: {seconds:7.3f} s  {records / seconds:9.0f} rec/s  "
                  f"{base / seconds:4.1f}x  kept {kept}")
    print(f"load average after: {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    main()
