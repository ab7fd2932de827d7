#!/usr/bin/python3
"""How fast molstruct.dask's partitions pass between processes: the partitions of an SD file
serialized and deserialized as dask.distributed does it (their packing), against a pickle of
the same rows as plain DataFrames; best of 5, the collector on as in a client.

usage: bench/python_partition_transfer.py [--build DIR] [--blocksize 2MiB] SDFILE
"""

import argparse
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build" / "release"))
    parser.add_argument("--blocksize", default="2MiB")
    parser.add_argument("sdfile")
    options = parser.parse_args()
    sys.path.insert(0, str(Path(options.build) / "python"))
    import dask
    import pandas as pd
    import molstruct.dask
    from distributed.protocol import deserialize, serialize

    frame = molstruct.dask.read_sdf(options.sdfile, blocksize=options.blocksize)
    partitions = dask.compute(*frame.to_delayed(), scheduler="sync")
    print(f"{len(partitions)} partitions, {sum(map(len, partitions)):,} rows")
    for name, frames in (("packed", partitions),
                         ("pickle", [pd.DataFrame(part) for part in partitions])):
        best_dump = best_load = float("inf")
        for _ in range(5):
            start = time.perf_counter()
            carried = [serialize(part) for part in frames]
            dumped = time.perf_counter()
            back = [deserialize(header, data) for header, data in carried]
            best_dump = min(best_dump, dumped - start)
            best_load = min(best_load, time.perf_counter() - dumped)
            del back
        size = sum(len(memoryview(data).cast("B")) for _, parts in carried for data in parts)
        print(f"{name:>6} ({carried[0][0]['serializer']}): {size / 1e6:7.3f} MB, serialized in "
              f"{best_dump:.3f} s, deserialized in {best_load:.3f} s")


if __name__ == "__main__":
    main()
