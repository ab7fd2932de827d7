#!/usr/bin/python3
"""Times RDKit's MolDraw2DSVG at 400 x 300 on the records of SD files, the peer of draw_bench's
DrawModernSvg: the molecules are read beforehand, and each drawing makes a new drawer, draws the
molecule and takes the SVG text (laid_out_drawings_per_second lays each out in 2D first). Prints drawings per second per file, best of the repetitions.
    bench/rdkit_draw_svg.py [--repetitions N] FILE.sdf..."""

import argparse
import time

from rdkit import Chem, RDLogger
from rdkit.Chem import rdDepictor
from rdkit.Chem.Draw import rdMolDraw2D


def molecules_of(path):
    with open(path, "rb") as stream:
        return [m for m in Chem.ForwardSDMolSupplier(stream) if m is not None]


def drawings_per_second(molecules, minimum_seconds=2.0):
    count = 0
    start = time.perf_counter()
    while True:
        for molecule in molecules:
            drawer = rdMolDraw2D.MolDraw2DSVG(400, 300)
            drawer.DrawMolecule(molecule)
            drawer.FinishDrawing()
            drawer.GetDrawingText()
        count += len(molecules)
        elapsed = time.perf_counter() - start
        if elapsed >= minimum_seconds:
            return count / elapsed


def laid_out_drawings_per_second(molecules, minimum_seconds=2.0):
    """The same drawings, each after Compute2DCoords on a fresh copy of the molecule."""
    count = 0
    start = time.perf_counter()
    while True:
        for molecule in molecules:
            copy = Chem.Mol(molecule)
            rdDepictor.Compute2DCoords(copy)
            drawer = rdMolDraw2D.MolDraw2DSVG(400, 300)
            drawer.DrawMolecule(copy)
            drawer.FinishDrawing()
            drawer.GetDrawingText()
        count += len(molecules)
        elapsed = time.perf_counter() - start
        if elapsed >= minimum_seconds:
            return count / elapsed


def quiet():
    RDLogger.DisableLog("rdApp.*")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("files", nargs="+")
    arguments = parser.parse_args()
    quiet()
    for path in arguments.files:
        molecules = molecules_of(path)
        best = max(drawings_per_second(molecules) for _ in range(arguments.repetitions))
        print(f"{path}: {len(molecules)} molecules, {best:,.0f} drawings per second")


if __name__ == "__main__":
    main()
