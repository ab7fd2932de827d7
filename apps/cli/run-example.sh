#!/usr/bin/env bash
# The main job of ./dev run: the molstruct tool on the bundled example molfile.
# Arguments: the build tree, the folder for the pictures.
set -euo pipefail
build=$1
out=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tool="$build/bin/molstruct"
example="$here/examples/example.mol"

mkdir -p "$out"
echo "== molstruct info --summary $example"
"$tool" info --summary "$example"
echo
echo "== molstruct compress $example"
"$tool" compress "$example"
echo
echo "== molstruct draw"
"$tool" draw "$example" -o "$out/example.svg"
"$tool" draw "$example" -o "$out/example.png"
echo "The pictures are $out/example.svg and $out/example.png"
