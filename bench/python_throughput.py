#!/usr/bin/python3
"""Speed of the Python package over a large SD file (the shared files repeated), each figure
against its peer in the same run:

  read    molstruct.read_sdf, formula and weight of every record, against RDKit's
          ForwardSDMolSupplier with CalcMolFormula and MolWt
  info    list(molstruct.info(path, rings=False, jobs=1)) against
          `molstruct info --json --no-rings --jobs 1`
  dask    molstruct.dask.read_sdf(path, blocksize).compute() on a LocalCluster of 1 and of N
          single-threaded worker processes, with a default client and with one that gathers
          straight from the workers, against `molstruct info --json --jobs N`

usage: bench/python_throughput.py [--build DIR] [--megabytes 100] [--runs 3] [--workers 8]
                                  [--blocksize 2MiB] [--only read,info,dask]
The build tree (default build/release, a release build) gives bin/molstruct and python/.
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


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build" / "release"))
    parser.add_argument("--megabytes", type=int, default=100)
    parser.add_argument("--runs", type=int, default=3, help="molstruct figures: best of these (dask: also their median)")
    parser.add_argument("--workers", type=int, default=8)
    parser.add_argument("--blocksize", default="2MiB")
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


def dask_times(path, workers, blocksize, runs):
    """Best and median seconds of read_sdf(...).compute() on a LocalCluster of one and of
    `workers` single-threaded worker processes, for a default client and for one that gathers
    straight from the workers: both clusters up at once and their runs taken in turn, so that
    the two sizes see the same minutes of the machine."""
    import distributed
    import molstruct.dask
    sizes = (1, workers)
    clusters = [distributed.LocalCluster(n_workers=size, threads_per_worker=1, processes=True,
                                         dashboard_address=None) for size in sizes]
    try:
        frame = molstruct.dask.read_sdf(str(path), blocksize=blocksize)
        times = {}
        for direct in (False, True):
            # One client per cluster at a time: a second one could find the keys of the
            # first still held and take its results.
            clients = {(size, direct): distributed.Client(cluster, direct_to_workers=direct,
                                                          set_as_default=False)
                       for size, cluster in zip(sizes, clusters)}
            for (size, _), client in clients.items():
                client.wait_for_workers(size)
                rows = len(frame.compute(scheduler=client))  # warms the workers' imports
                times[(size, direct)] = []
            for _ in range(runs):
                for setup, client in clients.items():
                    start = time.perf_counter()
                    frame.compute(scheduler=client)
                    times[setup].append(time.perf_counter() - start)
            for client in clients.values():
                client.close()
    finally:
        for cluster in clusters:
            cluster.close()
    return times, rows, frame.npartitions


def bench_dask(path, records, runs, workers, blocksize, tool):
    times, rows, partitions = dask_times(path, workers, blocksize, runs)
    print(f"dask read_sdf(blocksize={blocksize}).compute(): {partitions} partitions, {rows} rows, "
          f"{runs} runs in turn")
    for direct in (False, True):
        client = "Client(cluster, direct_to_workers=True)" if direct else "Client(cluster)"
        one, many = times[(1, direct)], times[(workers, direct)]
        for size, seconds in ((1, one), (workers, many)):
            print(f"  {client:<40} {size:>3} worker(s): best {min(seconds):.3f} s, median "
                  f"{statistics.median(seconds):.3f} s, {records / min(seconds):,.0f} records/s")
        for name, pick in (("best", min), ("median", statistics.median)):
            scaling = pick(one) / pick(many)
            print(f"  {client}: scaling of the {name} times {scaling:.2f}x, "
                  f"{100 * scaling / workers:.0f} % of linear")
    theirs = best(runs, lambda: cli(tool, "--jobs", str(workers), str(path)))
    report(f"molstruct info --json --jobs {workers}", theirs, records)
    print(f"  the best dask run with {workers} workers takes "
          f"{min(times[(workers, False)]) / theirs:.1f}x the command line's time")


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
