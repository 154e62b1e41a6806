#!/usr/bin/env bash
# script_check_support.sh: what the driver's script checks share. Sourced by a check after its
# own `set -euo pipefail`, with the check's arguments:
#
#   source script_check_support.sh PREFIX "$@"
#
# takes the check's two arguments, KAVEL-PROGRAM and SOURCE-FOLDER, made absolute (the program
# runs in folders of its own) as `kavel` and `root`, and makes the scratch folder `work`
# (${TMPDIR:-/tmp}/PREFIX.XXXXXX), removed at exit. `fail` counts a failed check; `finish`
# ends the check: status 1 after any failure, else its message.
if [ $# -ne 3 ]; then
  echo "usage: $0 KAVEL-PROGRAM SOURCE-FOLDER" >&2
  exit 2
fi
kavel=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
root=$(cd "$3" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# FINISH MESSAGE: the check's end.
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "$1"
}
