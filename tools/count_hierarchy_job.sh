#!/usr/bin/env bash
# count_hierarchy_job.sh: the instructions of a whole hierarchy job, counted with callgrind: a
# level-2 top over OCCURRENCES piles (default 50), five superelement types (T2.FEM to T6.FEM,
# the interface example's pile each) in turn, each moved along x and turned about z, the
# hierarchy given by the top's GELMNT2 records ("connected") or held in its HIERARCH and HSUPTRAN
# records ("held"), formatted; loaded in the interface example's two sea states. One line per
# job: the occurrences, the form, the run's exit status and the instructions.
# Usage: tools/count_hierarchy_job.sh PATH/TO/kavel [OCCURRENCES]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$(realpath "$1")
n=${2:-50}
command -v valgrind >/dev/null || { echo "count_hierarchy_job.sh: valgrind is needed" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/kavel-hierarchy-job-XXXXXX")
trap 'rm -rf "$work"' EXIT
for form in connected held; do
  job="$work/$form"
  mkdir -p "$job"
  cp "$root/examples/interface/KAVEL.INP" "$job/"
  python3 - "$job" "$n" "$form" <<'PY'
import math, sys
job, n, form = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def record(name, values):
    values = list(values) + [0.0] * (-len(values) % 4)
    out = []
    for k in range(0, len(values), 4):
        out.append((name if k == 0 else "").ljust(8) + "".join(f"{v:16.8E}" for v in values[k:k + 4]))
    return out

def write(path, lines):
    with open(path, "w") as f:
        f.write("\n".join(lines + record("IEND", [0, 0, 0, 0])) + "\n")

for t in range(2, 7):
    lines = record("IDENT", [1, t, 0])
    z = [-100, -40, -12, 0, 10]
    for k in range(5):
        lines += record("GNODE", [101 + k, k + 1, 6, 0])
    for k in range(5):
        lines += record("GCOORD", [k + 1, 0, 0, z[k]])
    for e in range(4):
        lines += record("GELMNT1", [501 + e, e + 1, 15, 0, e + 1, e + 2])
    for e in range(4):
        lines += record("GELREF1", [e + 1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0])
    lines += record("GPIPE", [7, 0.9, 1.0, 0.05])
    write(f"{job}/T{t}.FEM", lines)

def place(j):
    a = math.radians(7 * j)
    c, s = math.cos(a), math.sin(a)
    return [c, s, 0, -s, c, 0, 0, 0, 1, 20.0 * j, 0, 0]

top = record("IDENT", [2, 1, 0])
if form == "connected":
    for j in range(1, n + 1):
        top += record("GELMNT2", [j, 0, 2 + (j - 1) % 5, 0] + place(j))
else:
    top += record("HIERARCH", [8 + n, 1, 1, 0, 2, 1, 0, n] + [j + 1 for j in range(1, n + 1)])
    for j in range(1, n + 1):
        top += record("HIERARCH", [8, j + 1, 2 + (j - 1) % 5, 0, 1, j + 1, 1, 0])
    for j in range(1, n + 1):
        p = place(j)
        top += record("HSUPTRAN", [18, j + 1] + p[0:3] + [0] + p[3:6] + [0] + p[6:9] + [0] + p[9:12] + [1])
write(f"{job}/T1.FEM", top)
PY
  status=0
  (cd "$job" && valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$exe" \
    </dev/null >/dev/null 2>valgrind.log) || status=$?
  count=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$job/valgrind.log")
  printf '%6d %-10s status %d  %15s instructions\n' "$n" "$form" "$status" "${count:-?}"
done
