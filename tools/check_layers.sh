#!/usr/bin/env bash
# Checks the include graph of the libraries against their layering, and exits non-zero with one
# line per fault. Run by CTest (test "layering") and usable by hand: bash tools/check_layers.sh.
#
# Library order, lowest first: platform, numerics, shell, interface_records, input_blocks, input,
# waves, vks, interface_toolkit, helvik, interface, diffraction, loads, simulation, driver
# (interface_records is interface/records/, the record files the card input reads its record
# form with; interface_toolkit is interface/toolkit/, the toolkit's number table below the
# results database). A file of a library may include headers of its own library and of the
# libraries below it, never of one above it; so there is
# no cycle, numerics/ (a leaf beside platform) includes nothing of shell/, and the run
# environment (shell/*.cpp, shell/*.h) includes no subsystem above it. The main program and
# the analysis driver (shell/driver/, shell/main/) are the top library that nothing includes.
# Tests and benchmarks may include anything; only tests may install the failing stage of the
# stage placeholders (shell/pending_stage.h).
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"

libraries=(platform numerics shell interface_records input_blocks input waves vks interface_toolkit
  helvik interface diffraction loads
  simulation driver)

# Arrows that exist for a while and are being removed, as "file -> included header" (none
# today). An entry whose arrow has gone is reported too, so that the list only shrinks.
known=()

folders=()
for d in platform numerics shell input waves vks helvik interface diffraction loads simulation; do
  [ -d "$d" ] && folders+=("$d")
done

faults=0
fault() {
  echo "layering: $*"
  faults=$((faults + 1))
}

# Every "file<TAB>included header" of the library folders, judged in one pass.
while IFS= read -r line; do
  fault "$line"
done < <(
  find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort |
    xargs grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
    sed 's/^\([^:]*\):[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1\t\2/' |
    KNOWN="$(printf '%s\n' ${known[@]+"${known[@]}"})" awk -F '\t' -v order="${libraries[*]}" '
      function library(p) {
        if (p ~ /^shell\/(driver|main)\//) return "driver"
        if (p ~ /^shell\//) return "shell"
        if (p ~ /^input\/blocks\//) return "input_blocks"
        if (p ~ /^interface\/toolkit\//) return "interface_toolkit"
        if (p ~ /^interface\/records\//) return "interface_records"
        if (p ~ /^(platform|numerics|input|waves|vks|helvik|interface|loads|diffraction|simulation)\//) {
          sub(/\/.*/, "", p)
          return p
        }
        return ""
      }
      BEGIN {
        n = split(order, libs, " ")
        for (i = 1; i <= n; i++) rank[libs[i]] = i
        m = split(ENVIRON["KNOWN"], k, "\n")
        for (i = 1; i <= m; i++) if (k[i] != "") allowed[k[i]] = 0
      }
      {
        from = library($1); to = library($2)
        if (from == "" || to == "" || rank[to] <= rank[from]) next
        arrow = $1 " -> " $2
        if (arrow in allowed) { allowed[arrow] = 1; next }
        if (to == "driver") why = "nothing includes the main program or the driver"
        else if (from == "numerics") why = "numerics/ is a leaf and includes nothing of " to
        else if (from == "shell") why = "the run environment includes no subsystem above it"
        else why = "library " from " lies below " to
        print $1 " includes " $2 ": " why
      }
      END {
        for (a in allowed) if (!allowed[a])
          print "known arrow \"" a "\" is gone: remove it from the list in tools/check_layers.sh"
      }'
)

# The failing stage of the placeholders is set by tests only.
while IFS= read -r hit; do
  case "$hit" in
  tests/* | shell/pending_stage.h:* | shell/pending_stage.cpp:*) ;;
  *) fault "$hit: only tests may name a failing stage" ;;
  esac
done < <(grep -rn --include='*.cpp' --include='*.h' 'set_failing_pending_stage' \
  "${folders[@]}" bench tests 2>/dev/null || true)

if [ "$faults" -gt 0 ]; then
  echo "layering: $faults fault(s)"
  exit 1
fi
echo "layering: ok"
