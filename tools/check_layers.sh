#!/usr/bin/env bash
# Checks the include graph of the libraries against their layering, and exits non-zero with one
# line per fault. Run by CTest (test "layering") and usable by hand: bash tools/check_layers.sh.
#
# The library order, lowest first, and each library's folders come from cmake/layers.txt. A file
# of a library may include headers of its own library and of the libraries below it, never of
# one above it; so there is no cycle, numerics/ (a leaf beside platform) includes nothing of
# shell/, and the run environment (shell/*.cpp, shell/*.h) includes no subsystem above it. The
# main program and the analysis driver (shell/driver/, shell/main/) are the top library that
# nothing includes. Tests and benchmarks may include anything.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"

# "library<TAB>folder" for every folder of every library, in layer order.
layers=$(awk '/^[a-z]/ { n = split($2, f, ","); for (i = 1; i <= n; i++) print $1 "\t" f[i] }' \
  cmake/layers.txt)
[ -n "$layers" ] || {
  echo "layering: cmake/layers.txt lists no library"
  exit 1
}

# Arrows that exist for a while and are being removed, as "file -> included header" (none
# today). An entry whose arrow has gone is reported too, so that the list only shrinks.
known=()

folders=()
for d in $(printf '%s\n' "$layers" | cut -f2 | cut -d/ -f1 | sort -u); do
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
    KNOWN="$(printf '%s\n' ${known[@]+"${known[@]}"})" LAYERS="$layers" awk -F '\t' '
      # The library of a path: the one whose folder is the longest prefix of it.
      function library(p,    i, best, len) {
        best = ""; len = 0
        for (i = 1; i <= nf; i++)
          if (index(p, folder[i] "/") == 1 && length(folder[i]) > len) {
            best = owner[i]; len = length(folder[i])
          }
        return best
      }
      BEGIN {
        n = split(ENVIRON["LAYERS"], rows, "\n")
        for (i = 1; i <= n; i++) {
          split(rows[i], f, "\t")
          folder[++nf] = f[2]; owner[nf] = f[1]
          if (!(f[1] in rank)) rank[f[1]] = ++nlib
        }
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

if [ "$faults" -gt 0 ]; then
  echo "layering: $faults fault(s)"
  exit 1
fi
echo "layering: ok"
