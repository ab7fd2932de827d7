#!/usr/bin/python3
"""Speed of the Python package over a large SD file (the shared files repeated), each figure
against its peer in the same run:

  read    molstruct.read_sdf, formula and weight of every record, against RDKit's
          ForwardSDMolSupplier with CalcMolFormula and MolWt
  info    list(molstruct.info(path, rings=False, jobs=1)) against
          `molstruct info --json --no-rings --jobs 1`
  dask    molstruct.dask.read_sdf(path, blocksize).compute() on a LocalCluster of 1 and of N
          single-threaded worker processes, against `molstruct info --json --jobs N`

usage: bench/python_throughput.py [--build DIR] [--megabytes 100] [--runs 3] [--workers 8]
                                  [--blocksize 4MiB] [--only read,info,dask]
The build tree (default build/release, a release build) gives bin/molstruct and python/.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build" / "release"))
    parser.add_argument("--megabytes", type=int, default=100)
    parser.add_argument("--runs", type=int, default=3, help="molstruct figures: best of these")
    parser.add_argument("--workers", type=int, default=8)
    parser.add_argument("--blocksize", default="4MiB")
    parser.add_argument("--only", default="read,info,dask")
    return parser.parse_args()


def make_file(folder, megabytes):
    unit = b"".join((ROOT / "tests" / "data" / name).read_bytes()
                    for name in ("bzr.sdf", "pubchem.200.sdf"))
    repeats = -(-megabytes * 1024 * 1024 // len(unit))
    path = Path(folder) / "big.sdf"
    path.write_bytes(unit * repeats)
    return path, unit.count(b"\n$$$$") * repeats


def best(runs, work):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def report(name, seconds, records):
    print(f"{name:<58} {seconds:9.3f} s {records / seconds:12,.0f} records/s", flush=True)


def molstruct_read(path):
    import molstruct
    count = 0
    for record in molstruct.read_sdf(path):
        molecule = record.molecule
        if molecule is not None:
            molecule.formula
            molecule.weight
            count += 1
    return count


def rdkit_read(path):
    from rdkit import Chem, RDLogger
    from rdkit.Chem.Descriptors import MolWt
    from rdkit.Chem.rdMolDescriptors import CalcMolFormula
    RDLogger.DisableLog("rdApp.*")
    count = 0
    with open(path, "rb") as stream:
        for molecule in Chem.ForwardSDMolSupplier(stream):
            if molecule is not None:
                CalcMolFormula(molecule)
                MolWt(molecule)
                count += 1
    return count


def bench_read(path, records, runs):
    ours = best(runs, lambda: molstruct_read(path))
    report("molstruct.read_sdf + formula + weight", ours, records)
    start = time.perf_counter()
    read = rdkit_read(path)
    peer = time.perf_counter() - start
    report(f"RDKit ForwardSDMolSupplier + CalcMolFormula + MolWt ({read} read)", peer, records)
    print(f"  molstruct.read_sdf is {peer / ours:.1f}x RDKit")


def cli(tool, *arguments):
    subprocess.run([tool, "info", "--json", *arguments], stdout=subprocess.DEVNULL, check=False)


def bench_info(path, records, runs, tool):
    import molstruct
    ours, theirs = [], []
    for _ in range(runs):  # in turn, so that both see the same minutes of the machine
        ours.append(best(1, lambda: list(molstruct.info(path, rings=False, jobs=1))))
        theirs.append(best(1, lambda: cli(tool, "--no-rings", "--jobs", "1", str(path))))
    report("list(molstruct.info(path, rings=False, jobs=1))", min(ours), records)
    report("molstruct info --json --no-rings --jobs 1", min(theirs), records)
    print(f"  molstruct.info reaches {100 * min(theirs) / min(ours):.0f} % of the command "
          f"line's rate")


def dask_time(path, workers, blocksize, runs):
    import distributed
    import molstruct.dask
    with distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        client.wait_for_workers(workers)
        frame = molstruct.dask.read_sdf(str(path), blocksize=blocksize)
        rows = len(frame.compute())  # warms the workers' imports
        return best(runs, frame.compute), rows, frame.npartitions


def bench_dask(path, records, runs, workers, blocksize, tool):
    one, rows, partitions = dask_time(path, 1, blocksize, runs)
    report(f"dask read_sdf(blocksize={blocksize}).compute(), 1 worker", one, records)
    many, _, _ = dask_time(path, workers, blocksize, runs)
    report(f"  the same, {workers} single-threaded worker processes", many, records)
    print(f"  {partitions} partitions, {rows} rows; scaling {one / many:.2f}x, "
          f"{100 * one / many / workers:.0f} % of linear")
    theirs = best(runs, lambda: cli(tool, "--jobs", str(workers), str(path)))
    report(f"molstruct info --json --jobs {workers}", theirs, records)
    print(f"  dask with {workers} workers takes {many / theirs:.1f}x the command line's time")


def main():
    options = arguments()
    build = Path(options.build)
    tool = str(build / "bin" / "molstruct")
    sys.path.insert(0, str(build / "python"))
    os.environ["PYTHONPATH"] = os.pathsep.join(
        filter(None, [str(build / "python"), os.environ.get("PYTHONPATH")]))
    wanted = set(options.only.split(","))
    with tempfile.TemporaryDirectory(prefix="molstruct-bench.") as folder:
        path, records = make_file(folder, options.megabytes)
        path.read_bytes()  # into the page cache
        print(f"input: {path.stat().st_size:,} bytes, {records:,} records; {os.cpu_count()} cores")
        if "read" in wanted:
            bench_read(path, records, options.runs)
        if "info" in wanted:
            bench_info(path, records, options.runs, tool)
        if "dask" in wanted:
            bench_dask(path, records, options.runs, options.workers, options.blocksize, tool)


if __name__ == "__main__":
    main()
