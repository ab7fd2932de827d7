#!/usr/bin/env bash
# Draws every molfile of docs/images/reference in the modern and in the classic style, as SVG
# and PNG, with the tool of a build: NAME.modern.svg, NAME.modern.png, NAME.classic.svg and
# NAME.classic.png beside NAME.mol, and README.md there, which shows the two styles side by
# side. The modern SVGs are also the golden files of the CLI tests.
#   docs/images/make_reference_pictures.sh [BUILD_DIR]   (default build/release)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
tool=$build/bin/molstruct
[ -x "$tool" ] || { echo "no tool at $tool: build first (./dev run)" >&2; exit 1; }

index=$here/reference/README.md
{
  echo "# Reference pictures"
  echo
  echo "Each molfile here drawn at 400 x 300 by \`molstruct draw\` in the modern style (left) and"
  echo "in the classic one (right), made by \`docs/images/make_reference_pictures.sh\`; the"
  echo "molfiles come from \`make_molfiles.py\`."
  echo
  echo "| molecule | modern | classic |"
  echo "|---|---|---|"
} >"$index"
for molfile in "$here"/reference/*.mol; do
  name=${molfile%.mol}
  for style in modern classic; do
    for format in svg png; do
      "$tool" draw "$molfile" --style "$style" -o "$name.$style.$format"
    done
  done
  base=$(basename "$name")
  title=$(head -n 1 "$molfile" | tr -d '\r')
  [ "$title" = "$base" ] && title=""
  echo "| $base${title:+ ($title)} | ![$base, modern]($base.modern.png) | ![$base, classic]($base.classic.png) |" >>"$index"
done
if [ -f "$here/reference/docking_pose.rdkit.png" ]; then
  cat >>"$index" <<'SECTION'

## A docking pose beside RDKit's picture

`docking_pose.mol` is a docking-like record: 3D coordinates and every hydrogen. Ours lays it
out in 2D and leaves out the hydrogens that carry nothing; RDKit's picture
(`docking_pose.rdkit.png`, made by `make_rdkit_pictures.py` with RDKit installed by hand) reads
the record with hydrogens removed, lays it out with `Compute2DCoords` and draws it with
`MolDraw2DCairo`.

| ours (modern) | RDKit |
|---|---|
| ![docking_pose, ours](docking_pose.modern.png) | ![docking_pose, RDKit](docking_pose.rdkit.png) |
SECTION
fi
echo "pictures written to $here/reference" >&2
