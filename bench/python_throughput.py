#!/usr/bin/python3
"""Speed of the Python package over a large SD file (the shared files repeated), each figure
against its peer in the same run:

  read    molstruct.read_sdf, formula and weight of every record, against RDKit's
          ForwardSDMolSupplier with CalcMolFormula and MolWt
  info    list(molstruct.info(path, rings=False, jobs=1)) against
          `molstruct info --json --no-rings --jobs 1`
  dask    over a new molstruct.dask.read_sdf(path, blocksize) frame on a LocalCluster of 1
          and of N single-threaded worker processes: compute() (the whole frame gathered),
          weight.sum() and formula.value_counts(); one worker's compute() against
          `molstruct info --json --jobs 1` (and --no-rings), N workers against
          `molstruct info --json --jobs N`

usage: bench/python_throughput.py [--build DIR] [--megabytes 100] [--runs 3] [--workers 8]
                                  [--blocksize auto] [--only read,info,dask]
(--blocksize auto: read_sdf's default, chosen from the file's size and each cluster's workers)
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
    parser.add_argument("--runs", type=int, default=3,
                        help="molstruct figures: best of these (dask: their median)")
    parser.add_argument("--workers", type=int, default=8)
    parser.add_argument("--blocksize", default="auto")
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


# What is timed over a new frame each run: the whole frame gathered, and two reductions.
DASK_WORK = {
    "compute()": lambda frame: frame,
    "weight.sum()": lambda frame: frame.weight.sum(),
    "formula.value_counts()": lambda frame: frame.formula.value_counts(),
}


def dask_times(path, workers, blocksize, runs):
    """Seconds of each of DASK_WORK over a new read_sdf(path, blocksize) frame on a LocalCluster
    of one and of `workers` single-threaded worker processes: both clusters up at once and
    their runs taken in turn, so that the two sizes see the same minutes of the machine."""
    import distributed
    import molstruct.dask
    sizes = (1, workers)
    clusters = [distributed.LocalCluster(n_workers=size, threads_per_worker=1, processes=True,
                                         dashboard_address=None) for size in sizes]
    clients = [distributed.Client(cluster, set_as_default=False) for cluster in clusters]
    chosen = None if blocksize == "auto" else blocksize
    try:
        def frame_of(client):
            with client.as_current():  # the client whose workers an automatic blocksize fits
                return molstruct.dask.read_sdf(str(path), blocksize=chosen)

        def run(work, client):
            return DASK_WORK[work](frame_of(client)).compute(scheduler=client)

        for size, client in zip(sizes, clients):
            client.wait_for_workers(size)
            rows = len(run("compute()", client))  # warms the workers' imports
        times = {(work, size): [] for work in DASK_WORK for size in sizes}
        for _ in range(runs):
            for work in DASK_WORK:
                for size, client in zip(sizes, clients):
                    start = time.perf_counter()
                    run(work, client)
                    times[(work, size)].append(time.perf_counter() - start)
        partitions = [frame_of(client).npartitions for client in clients]
    finally:
        for client in clients:
            client.close()
        for cluster in clusters:
            cluster.close()
    return times, rows, partitions


def median_of(runs, work):
    return statistics.median(timed(work) for _ in range(runs))


def timed(work):
    start = time.perf_counter()
    work()
    return time.perf_counter() - start


def bench_dask(path, records, runs, workers, blocksize, tool):
    print(f"load average before: {' '.join(f'{load:.1f}' for load in os.getloadavg())}")
    times, rows, partitions = dask_times(path, workers, blocksize, runs)
    print(f"dask over a new read_sdf(blocksize={blocksize}) frame: {partitions[0]} / "
          f"{partitions[1]} partitions for 1 / {workers} workers, "
          f"{rows} rows, {runs} runs in turn, medians (best)")
    for work in DASK_WORK:
        one, many = times[(work, 1)], times[(work, workers)]
        for size, seconds in ((1, one), (workers, many)):
            print(f"  {work:<24} {size:>3} worker(s): {statistics.median(seconds):.3f} s "
                  f"({min(seconds):.3f} s), {records / statistics.median(seconds):,.0f} records/s")
        scaling = statistics.median(one) / statistics.median(many)
        print(f"  {work:<24} scaling {scaling:.2f}x, {100 * scaling / workers:.0f} % of linear")
    for flags in ((), ("--no-rings",)):
        theirs = median_of(runs, lambda: cli(tool, *flags, "--jobs", "1", str(path)))
        report(f"molstruct info --json {' '.join(flags + ('--jobs', '1'))} (median)", theirs,
               records)
        one = statistics.median(times[("compute()", 1)])
        print(f"  one worker's compute() reaches {100 * theirs / one:.0f} % of its rate")
    theirs = median_of(runs, lambda: cli(tool, "--jobs", str(workers), str(path)))
    report(f"molstruct info --json --jobs {workers} (median)", theirs, records)
    print(f"load average after: {' '.join(f'{load:.1f}' for load in os.getloadavg())}")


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
