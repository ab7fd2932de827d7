#!/usr/bin/env bash
# Throughput of `molstruct info` over a large SD file, against RDKit and Open Babel.
#
# usage: bench/cli_throughput.sh [BUILD_DIR] [MEGABYTES] [RUNS]
#   BUILD_DIR  a release build tree holding bin/molstruct (default: build/release, built when
#              missing)
#   MEGABYTES  size of the SD file made by repeating tests/data/bzr.sdf and pubchem.200.sdf
#              (default: 100)
#   RUNS       each molstruct figure is the best of this many runs (default: 5)
#
# Prints seconds and records per second for molstruct with --jobs 1 and --jobs N (N = the
# cores this process may use: run it under taskset to leave cores out), the scaling, and the
# same figures for the peers when they are installed (/usr/bin/python3 with RDKit, obabel).
# Then the same file gzipped (gzip -6): the tool's inflater alone (molstruct/io/gzip_stream.cpp
# built into a small program, with ISA-L when it is installed), and info over the .gz file
# with --jobs 1 and --jobs N against the plain file; last, four copies of the .gz file given
# together, against four copies of the plain file.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/release}
megabytes=${2:-100}
runs=${3:-5}
cores=$(nproc)
tool="$build/bin/molstruct"

if [ ! -x "$tool" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$cores" --target molstruct-cli
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/molstruct-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
sdf="$work/big.sdf"

# Repeat the bundled SD files until the file is large enough.
sources=("$root"/tests/data/bzr.sdf "$root"/tests/data/pubchem.200.sdf)
[ -e "${sources[0]}" ] || { echo "cli_throughput: no SD files in tests/data" >&2; exit 2; }
target=$((megabytes * 1024 * 1024))
cat "${sources[@]}" >"$work/unit.sdf"
unit=$(stat -c %s "$work/unit.sdf")
repeats=$(((target + unit - 1) / unit))
for _ in $(seq "$repeats"); do cat "$work/unit.sdf"; done >"$sdf"
records=$(grep -c '^\$\$\$\$' "$sdf")
size=$(stat -c %s "$sdf")

now() { date +%s.%N; }
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

# Best wall-clock time of $runs runs of the command, in seconds.
best_of_runs() {
  local best="" start end t
  for _ in $(seq "$runs"); do
    start=$(now)
    "$@" >/dev/null
    end=$(now)
    t=$(calc "$end - $start")
    if [ -z "$best" ] || [ "$(calc "$t < $best")" = "1.000000" ]; then best=$t; fi
  done
  echo "$best"
}

rate() { awk "BEGIN { printf \"%.0f\", $records / $1 }"; }

cat "$sdf" >/dev/null  # into the page cache
printf 'input: %s, %d bytes, %d records; %d cores\n' "$sdf" "$size" "$records" "$cores"
printf '%-48s %10s %14s\n' "run" "seconds" "records/s"

t1=$(best_of_runs "$tool" info --json --no-rings --jobs 1 "$sdf")
printf '%-48s %10.3f %14s\n' "molstruct info --json --no-rings --jobs 1" "$t1" "$(rate "$t1")"
tn=$(best_of_runs "$tool" info --json --no-rings --jobs "$cores" "$sdf")
printf '%-48s %10.3f %14s\n' "molstruct info --json --no-rings --jobs $cores" "$tn" "$(rate "$tn")"
printf 'scaling with %d jobs: %.2fx, %.0f %% of linear\n' "$cores" \
  "$(calc "$t1 / $tn")" "$(calc "100 * $t1 / $tn / $cores")"

# The same work as independent single-job processes, one per core on an equal share of the
# records: what the machine itself allows, the reference for the scaling inside one process.
awk -v parts="$cores" -v records="$records" -v dir="$work" '
  { print > (dir "/part." part) }
  /^\$\$\$\$/ { if (++seen >= (part + 1) * records / parts) part++ }
' "$sdf"
run_parts() {
  local part
  for part in "$work"/part.*; do "$tool" info --json --no-rings --jobs 1 "$part" >/dev/null & done
  wait
}
tp=$(best_of_runs run_parts)
printf '%-48s %10.3f %14s\n' "$cores independent processes, --jobs 1 each" "$tp" "$(rate "$tp")"
printf 'scaling of independent processes: %.0f %% of linear; one process reaches %.0f %% of that\n' \
  "$(calc "100 * $t1 / $tp / $cores")" "$(calc "100 * $tp / $tn")"
rm -f "$work"/part.*

if /usr/bin/python3 -c "import rdkit" 2>/dev/null; then
  # One run each for the peers: they take far longer.
  start=$(now)
  /usr/bin/python3 "$root/bench/rdkit_sdf_formula.py" "$sdf" >"$work/rdkit.out"
  tr=$(calc "$(now) - $start")
  printf '%-48s %10.3f %14s   (%s molecules read)\n' "RDKit ForwardSDMolSupplier + formula + MolWt" \
    "$tr" "$(rate "$tr")" "$(cat "$work/rdkit.out")"
  printf '  molstruct --jobs 1 is %.1fx RDKit\n' "$(calc "$tr / $t1")"
else
  echo "RDKit: not installed (python3-rdkit)"
fi

if command -v obabel >/dev/null 2>&1; then
  start=$(now)
  obabel -isdf "$sdf" -otxt --append "formula MW" >"$work/obabel.out" 2>"$work/obabel.err"
  to=$(calc "$(now) - $start")
  printf '%-48s %10.3f %14s   (%s lines out)\n' "obabel -isdf -otxt --append \"formula MW\"" \
    "$to" "$(rate "$to")" "$(wc -l <"$work/obabel.out")"
  printf '  molstruct --jobs 1 is %.1fx Open Babel\n' "$(calc "$to / $t1")"
else
  echo "Open Babel: not installed (openbabel)"
fi

# gzip: the inflater alone, then info over the compressed file.
gz="$work/big.sdf.gz"
gzip -6 -c "$sdf" >"$gz"
cat >"$work/inflate.cpp" <<'PROGRAM'
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "molstruct/io/gzip_stream.h"

// Inflates the file and throws the text away; prints the inflated size.
int main(int argc, char** argv) {
    const int fd = argc > 1 ? ::open(argv[1], O_RDONLY) : -1;
    if (fd < 0) {
        return 2;
    }
    molstruct::io::GzipStream stream([fd](char* buffer, std::size_t size) {
        return static_cast<long>(::read(fd, buffer, size));
    });
    const auto out = std::make_unique<char[]>(std::size_t{1} << 20);
    unsigned long long total = 0;
    long n = 0;
    while ((n = stream.Read(out.get(), std::size_t{1} << 20)) > 0) {
        total += static_cast<unsigned long long>(n);
    }
    std::printf("%llu bytes with %s\n", total, molstruct::io::GzipStream::Backend());
    ::close(fd);
    return n < 0 ? 1 : 0;
}
PROGRAM
inflate_flags=(-DMOLSTRUCT_HAVE_ISAL=1 -lisal)
pkg-config --exists libisal 2>/dev/null || inflate_flags=(-lz)
c++ -O3 -std=c++20 -I"$root" "$work/inflate.cpp" "$root/molstruct/io/gzip_stream.cpp" \
  "$root/molstruct/io/gzip_member.cpp" "$root/molstruct/io/gzip_checksums.cpp" \
  "${inflate_flags[@]}" -o "$work/inflate"
printf '\ngzip -6: %s, %d bytes; %s\n' "$gz" "$(stat -c %s "$gz")" "$("$work/inflate" "$gz")"
ti=$(best_of_runs "$work/inflate" "$gz")
printf '%-48s %10.3f %14s\n' "inflater alone" "$ti" "$(rate "$ti")"
tg1=$(best_of_runs "$tool" info --json --no-rings --jobs 1 "$gz")
printf '%-48s %10.3f %14s   (%.2fx the plain file)\n' "molstruct info --json --no-rings --jobs 1 .gz" \
  "$tg1" "$(rate "$tg1")" "$(calc "$tg1 / $t1")"
tgn=$(best_of_runs "$tool" info --json --no-rings --jobs "$cores" "$gz")
printf '%-48s %10.3f %14s   (%.0f %% of the inflater alone)\n' \
  "molstruct info --json --no-rings --jobs $cores .gz" "$tgn" "$(rate "$tgn")" \
  "$(calc "100 * $ti / $tgn")"

# Several .gz files given together: four copies of the file, against four copies of the plain
# file, each with all jobs.
for i in 1 2 3 4; do ln -s "$gz" "$work/copy$i.sdf.gz"; ln -s "$sdf" "$work/copy$i.sdf"; done
tp4=$(best_of_runs "$tool" info --json --no-rings --jobs "$cores" "$work"/copy?.sdf)
printf '%-48s %10.3f %14s\n' "molstruct info ... --jobs $cores, 4 plain files" "$tp4" \
  "$(awk "BEGIN { printf \"%.0f\", 4 * $records / $tp4 }")"
tg4=$(best_of_runs "$tool" info --json --no-rings --jobs "$cores" "$work"/copy?.sdf.gz)
printf '%-48s %10.3f %14s   (%.2fx one .gz file, %.0f %% of the inflater'"'"'s rate)\n' \
  "molstruct info ... --jobs $cores, 4 .gz files" "$tg4" \
  "$(awk "BEGIN { printf \"%.0f\", 4 * $records / $tg4 }")" "$(calc "$tg4 / $tgn")" \
  "$(calc "100 * 4 * $ti / $tg4")"
