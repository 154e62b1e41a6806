#!/usr/bin/env bash
# For developers: stores the present listings as the reference listings the tests compare with,
# after a change that is meant to change a listing: the listing of every bundled example
# (examples/*/KAVEL.LIS.blessed, tests/driver/example_listing_test.cpp) and the input-summary
# listings (tests/input/golden/, tests/input/summary_listing_test.cpp), the supermatrix and
# superelement listings of the file system (tests/vks/golden/, tests/vks/smlist_test.cpp), the
# tank's flow and scattered-wave listings (tests/diffraction/golden/,
# tests/diffraction/listing_test.cpp) and the maintenance listing of the grid simulation
# (tests/simulation/golden/, tests/simulation/grid_listing_test.cpp). It runs those tests in their
# blessing mode (KAVEL_BLESS_LISTINGS=1), in which they write the references instead of
# comparing. Review what changed with "git diff examples/ tests/" and commit it with the change
# that caused it. Outside a git work tree (an unpacked archive) it stores them all the same.
# KAVEL_BUILD_DIR chooses the build folder (default: build/ in the repository).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${KAVEL_BUILD_DIR:-$root/build}"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$build" -DKAVEL_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs" --target kavel driver_tests input_tests vks_tests \
  diffraction_tests simulation_tests
cd "$build"
KAVEL_BLESS_LISTINGS=1 ctest -R 'ExampleListing|SummaryListing|SupermatrixListing|TankListing|GridListing' \
  --output-on-failure
# What changed, when the source is a git work tree (an unpacked archive is none, even on a
# machine that has git).
if command -v git >/dev/null 2>&1 && git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$root" status --short -- examples tests/input/golden tests/vks/golden \
    tests/diffraction/golden tests/simulation/golden
else
  echo "bless_listings: not a git work tree: the new references are stored, not listed"
fi
