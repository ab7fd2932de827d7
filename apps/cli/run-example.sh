#!/usr/bin/env bash
# The main job of ./dev run: the molstruct tool on the bundled example molfile.
# Arguments: the build tree, the folder for the pictures.
set -euo pipefail
build=$1
"$build/bin/molstruct" --help
