#!/usr/bin/env bash
# count_model_job.sh: the instructions of whole model-file jobs, counted with callgrind: the
# generated jacket of tools/jacket_job.py with MEMBERS pipe elements (default 20000 and 50000), its
# model file formatted and unformatted, read and loaded in one Airy sea state of one step. One
# line per job: the members, the form, the run's exit status and the instructions.
# Usage: tools/count_model_job.sh PATH/TO/kavel [MEMBERS...]
#   e.g. tools/count_model_job.sh build-release/kavel 20000 50000
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$(realpath "$1")
shift
members=("$@")
[ ${#members[@]} -gt 0 ] || members=(20000 50000)
command -v valgrind >/dev/null || { echo "count_model_job.sh: valgrind is needed" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/kavel-model-job-XXXXXX")
trap 'rm -rf "$work"' EXIT
for n in "${members[@]}"; do
  for form in formatted unformatted; do
    job="$work/$n-$form"
    python3 "$root/tools/jacket_job.py" "$job" "$n" "model-$form" 1
    status=0
    (cd "$job" && valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$exe" \
      >/dev/null 2>valgrind.log) || status=$?
    count=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$job/valgrind.log")
    printf '%6d %-11s status %d  %15s instructions\n' "$n" "$form" "$status" "${count:-?}"
  done
done
