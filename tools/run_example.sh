#!/usr/bin/env bash
# Builds kavel and runs it on the bundled example job examples/basic (its KAVEL.INP) in a fresh
# folder build/example-run/, where it writes its listing KAVEL.LIS. Exits with kavel's status.
# KAVEL_BUILD_DIR chooses the build folder (default: build/ in the repository).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The program alone needs no GoogleTest: ask only for what it builds with.
"$root/tools/ensure_deps.sh" cmake make g++ libblas-dev
build="${KAVEL_BUILD_DIR:-$root/build}"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs" --target kavel
run="$build/example-run"
rm -rf "$run"
mkdir -p "$run"
# The example's input files; its reference listing (KAVEL.LIS.blessed) stays behind.
find "$root/examples/basic" -maxdepth 1 -type f ! -name '*.blessed' -exec cp {} "$run"/ \;
cd "$run"
status=0
"$build/kavel" || status=$?
echo "kavel exit status: $status"
if [ -f "$run/KAVEL.LIS" ]; then
  echo "listing: $run/KAVEL.LIS"
else
  echo "no listing was written (expected $run/KAVEL.LIS)" >&2
fi
exit $status
