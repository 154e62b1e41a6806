#!/usr/bin/env bash
# Builds kavel, runs it on the bundled example job examples/basic (its KAVEL.INP) in a fresh
# folder build/example-run/, where it writes its listing KAVEL.LIS, and compares that listing
# with the stored one, examples/basic/KAVEL.LIS.blessed, through tools/compare_listing.sh: it
# says "equal" or shows the lines that differ.
# The run reads no installation home (KAVEL_INI_DIR is an empty folder beside the run), as the
# stored listing was made.
# Exit status: kavel's when it did not end normally; otherwise compare_listing.sh's: 0 equal,
# 1 the listings differ, 2 a listing could not be read.
# KAVEL_BUILD_DIR chooses the build folder (default: build/ in the repository); CC and CXX the
# compilers of a fresh one, as for tools/run_tests.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The program alone needs no GoogleTest: ask only for what it builds with.
"$root/tools/ensure_deps.sh" cmake make g++ libblas-dev
build="${KAVEL_BUILD_DIR:-$root/build}"
"$root/tools/check_build_compiler.sh" "$build"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs" --target kavel
example="$root/examples/basic"
run="$build/example-run"
no_ini="$build/example-no-ini"
rm -rf "$run" "$no_ini"
mkdir -p "$run" "$no_ini"
# The example's input files; its reference listing (KAVEL.LIS.blessed) stays behind.
find "$example" -maxdepth 1 -type f ! -name '*.blessed' -exec cp {} "$run"/ \;
cd "$run"
status=0
KAVEL_INI_DIR="$no_ini" "$build/kavel" || status=$?
echo "kavel exit status: $status"
if [ ! -f "$run/KAVEL.LIS" ]; then
  echo "no listing was written (expected $run/KAVEL.LIS)" >&2
  exit $((status != 0 ? status : 1))
fi
echo "listing: $run/KAVEL.LIS"
if [ "$status" -ne 0 ]; then
  echo "kavel did not end normally: see the end of the listing" >&2
  exit $status
fi
echo "compared with the stored listing $example/KAVEL.LIS.blessed:"
compared=0
bash "$root/tools/compare_listing.sh" "$run/KAVEL.LIS" "$example/KAVEL.LIS.blessed" || compared=$?
if [ "$compared" -eq 1 ]; then
  echo "the listing differs from the stored one: the lines above, '<' stored, '>' this run's" >&2
fi
exit $compared
