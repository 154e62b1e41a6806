#!/usr/bin/env bash
# Checks the names CTest registers in a build folder (default: build/ in the repository): every
# name stays the same from build to build and short enough to quote. A case of a table-driven
# test is named by its instantiation (tests/support/case_names.h); a name holding a space, a '#'
# or "0x" carries a printed parameter (the bytes of a struct, a pointer), and a name longer than
# KAVEL_TEST_NAME_MAX characters (default 120) is padding every CTest line. Lists each offending
# name and exits 1; exits 2 when the folder has no tests to list.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
max="${KAVEL_TEST_NAME_MAX:-120}"
listing=$(cd "$build" && ctest -N) || {
  echo "check_test_names: ctest -N failed in $build" >&2
  exit 2
}
names=$(printf '%s\n' "$listing" | sed -n 's/^ *Test *#[0-9]*: //p')
if [ -z "$names" ]; then
  echo "check_test_names: no tests listed in $build" >&2
  exit 2
fi
bad=$(printf '%s\n' "$names" | awk -v max="$max" 'length($0) > max || /[ #]/ || /0x/')
if [ -n "$bad" ]; then
  echo "check_test_names: test names that are not stable or are longer than $max characters:"
  printf '%s\n' "$bad"
  exit 1
fi
echo "check_test_names: $(printf '%s\n' "$names" | wc -l) names, none longer than $max characters"
