#!/usr/bin/env bash
# count_hierarchy_job.sh: the instructions of whole hierarchy jobs, counted with callgrind: the
# hierarchy of tools/hierarchy_job.py, OCCURRENCES occurrences (default 50) of a generated jacket
# of MEMBERS members (default 400) under a top of level 2, given by GELMNT2 records and held in
# HIERARCH records, formatted and unformatted, read and loaded in one Airy sea state of one step.
# One line per job: the form of the hierarchy and of the files, the exit status, the instructions.
# Usage: tools/count_hierarchy_job.sh PATH/TO/kavel [OCCURRENCES [MEMBERS]]
#   e.g. tools/count_hierarchy_job.sh build-release/kavel 50 400
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$(realpath "$1")
occurrences=${2:-50}
members=${3:-400}
command -v valgrind >/dev/null || { echo "count_hierarchy_job.sh: valgrind is needed" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/kavel-hierarchy-job-XXXXXX")
trap 'rm -rf "$work"' EXIT
for kind in gelmnt2 held; do
  for form in formatted unformatted; do
    job="$work/$kind-$form"
    python3 "$root/tools/hierarchy_job.py" "$job" "$occurrences" "$members" "$kind" "$form" 1
    status=0
    (cd "$job" && valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$exe" \
      >/dev/null 2>valgrind.log) || status=$?
    count=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$job/valgrind.log")
    printf '%4d x %5d %-8s %-11s status %d  %15s instructions\n' "$occurrences" "$members" \
      "$kind" "$form" "$status" "${count:-?}"
  done
done
