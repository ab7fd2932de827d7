"""RDKit's Compute2DCoords on the records that bench/layout_bench.cpp lays out, hydrogens as
written: one pass over tests/data/pubchem.200.sdf, and the docking-like 3D record, medians of
repeated runs, one core. Run by hand with /usr/bin/python3 (needs python3-rdkit); RDKit is not a
dependency of molstruct. Compare with: build/release/bench/layout_bench
--benchmark_repetitions=9 --benchmark_report_aggregates_only=true"""
import pathlib
import statistics
import time

from rdkit import Chem
from rdkit.Chem import rdDepictor

DATA = pathlib.Path(__file__).resolve().parent.parent / "tests" / "data"


def molecules(name):
    return [m for m in Chem.SDMolSupplier(str(DATA / name), removeHs=False, sanitize=False) if m]


def median_seconds(mols, repeats):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        for mol in mols:
            rdDepictor.Compute2DCoords(mol)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    pubchem = molecules("pubchem.200.sdf")
    docking = molecules("layout_3d_record.sdf")
    print(f"rdkit Compute2DCoords, {len(pubchem)} pubchem records: "
          f"{median_seconds(pubchem, 9) * 1e3:.1f} ms per pass (median of 9)")
    print(f"rdkit Compute2DCoords, docking-like record: "
          f"{median_seconds(docking, 201) * 1e6:.0f} us (median of 201)")


if __name__ == "__main__":
    main()
