#!/usr/bin/python3
"""Modern SVG drawings against RDKit's MolDraw2DSVG in one run, on the same SD files at 400 x 300:
draw_bench's DrawModernSvg and bench/rdkit_draw_svg.py's timing take turns, each round on the
same core, and the table gives each side's median rate over the rounds and their ratio. A last
row does the same for a 3D input, the docking-like record tests/data/layout_3d_record.sdf: its
layout plus drawing, draw_bench's DrawLaidOutSvg (molstruct draw's default picture: laid out in
2D, hydrogens that carry nothing left out) against Compute2DCoords plus MolDraw2DSVG on the
record as RDKit reads it by default (hydrogens removed).
    bench/draw_vs_rdkit.py [--rounds N] [--cpu CORE] BUILD_DIR FILE.sdf...
FILE names one of the files draw_bench draws (its tests/data copies)."""

import argparse
import json
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rdkit_draw_svg  # noqa: E402

# draw_bench's DrawModernSvg/N draws this file.
MODERN_FILES = ["pubchem.200.sdf", "bzr.sdf", "ertl_examples.sdf"]
LAID_OUT_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data",
                             "layout_3d_record.sdf")


def ours_per_second(bench, name, cpu):
    command = ["taskset", "-c", str(cpu), bench, f"--benchmark_filter=^{name}$",
               "--benchmark_min_time=2", "--benchmark_format=json"]
    report = json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)
    return report["benchmarks"][0]["items_per_second"]


def rdkit_per_second(path, cpu, laid_out=False):
    os.sched_setaffinity(0, {cpu})
    molecules = rdkit_draw_svg.molecules_of(path)
    if laid_out:
        return rdkit_draw_svg.laid_out_drawings_per_second(molecules)
    return rdkit_draw_svg.drawings_per_second(molecules)


def print_row(label, count, ours, theirs):
    mine, other = statistics.median(ours), statistics.median(theirs)
    print(f"| {label} | {count} | {other:,.0f} | {mine:,.0f} | {mine / other:.1f} |", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--cpu", type=int, default=3)
    parser.add_argument("build")
    parser.add_argument("files", nargs="+")
    arguments = parser.parse_args()
    bench = os.path.join(arguments.build, "bench", "draw_bench")
    rdkit_draw_svg.quiet()
    print("| file | molecules | RDKit drawings/s | ours drawings/s | ratio |")
    print("|---|---|---|---|---|")
    for path in arguments.files:
        name = f"DrawModernSvg/{MODERN_FILES.index(os.path.basename(path))}"
        ours, theirs = [], []
        for _ in range(arguments.rounds):
            theirs.append(rdkit_per_second(path, arguments.cpu))
            ours.append(ours_per_second(bench, name, arguments.cpu))
        print_row(os.path.basename(path), len(rdkit_draw_svg.molecules_of(path)), ours, theirs)
    ours, theirs = [], []
    for _ in range(arguments.rounds):
        theirs.append(rdkit_per_second(LAID_OUT_FILE, arguments.cpu, laid_out=True))
        ours.append(ours_per_second(bench, "DrawLaidOutSvg", arguments.cpu))
    print_row("layout_3d_record.sdf, 2D layout plus drawing", 1, ours, theirs)


if __name__ == "__main__":
    main()
