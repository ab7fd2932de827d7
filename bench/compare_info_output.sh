#!/usr/bin/env bash
# Compares `molstruct info` of two builds on every shipped SD file and molfile, in each output
# format and with each option that adds keys: a change meant to be faster must give the same
# bytes.
#
# usage: bench/compare_info_output.sh BEFORE AFTER
#   BEFORE, AFTER  two molstruct executables
# Prints each file and option set that differs; exits 1 when one does.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
before=$1
after=$2
option_sets=("--json" "--json --no-rings" "--json --extended" "--json --host-values"
  "--json --data" "--format table" "--format tsv" "--summary" "--json --jobs 1"
  "--format tsv --host-values --field PUBCHEM_COMPOUND_CID")
work=$(mktemp -d "${TMPDIR:-/tmp}/molstruct-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT
differ=0
compared=0
for file in "$root"/tests/data/*.sdf "$root"/tests/data/*.mol "$root"/tests/cli/fixtures/*; do
  [ -f "$file" ] || continue
  for options in "${option_sets[@]}"; do
    # shellcheck disable=SC2086
    "$before" info $options "$file" >"$work/before" 2>"$work/before.err" || true
    # shellcheck disable=SC2086
    "$after" info $options "$file" >"$work/after" 2>"$work/after.err" || true
    compared=$((compared + 1))
    if ! cmp -s "$work/before" "$work/after" || ! cmp -s "$work/before.err" "$work/after.err"; then
      echo "differs: info $options $file"
      differ=1
    fi
  done
done
echo "compared $compared outputs"
exit "$differ"
