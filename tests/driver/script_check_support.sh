#!/usr/bin/env bash
# script_check_support.sh: what the driver's script checks share. Sourced by a check after its
# own `set -euo pipefail`, with the check's arguments:
#
#   source script_check_support.sh PREFIX "$@"
#
# takes the check's two arguments, KAVEL-PROGRAM and SOURCE-FOLDER, made absolute (the program
# runs in folders of its own) as `kavel` and `root`, and makes the scratch folder `work`
# (${TMPDIR:-/tmp}/PREFIX-XXXXXX), removed at exit, with `fail` and `finish` of the repository's
# tests of its scripts (tools/check_test_support.sh).
if [ $# -ne 3 ]; then
  echo "usage: $0 KAVEL-PROGRAM SOURCE-FOLDER" >&2
  exit 2
fi
kavel=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
root=$(cd "$3" && pwd)

source "$root/tools/check_test_support.sh" "$1"
work=$tree
