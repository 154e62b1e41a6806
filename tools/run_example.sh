#!/usr/bin/env bash
# Builds kavel and runs it on the bundled example job examples/basic (its KAVEL.INP).
# The listing KAVEL.LIS is written into build/example-run/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/ensure_deps.sh"
build="${KAVEL_BUILD_DIR:-$root/build}"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs" --target kavel
run="$build/example-run"
rm -rf "$run"
mkdir -p "$run"
cp "$root"/examples/basic/* "$run"/
cd "$run"
status=0
"$build/kavel" || status=$?
echo "kavel exit status: $status"
echo "listing: $run/KAVEL.LIS"
exit $status
