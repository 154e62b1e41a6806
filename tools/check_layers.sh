#!/usr/bin/env bash
# Checks the include graph of the libraries against their layering, and exits non-zero with one
# line per fault. Run by CTest (test "layering") and usable by hand: bash tools/check_layers.sh
# [root of a tree], the repository by default.
#
# The library order, lowest first, and each library's folders come from cmake/layers.txt. A file
# of a library may include headers of its own library and of the libraries below it, never of
# one above it; so there is no cycle, numerics/ (a leaf beside platform) includes nothing of
# shell/, and the run environment (shell/*.cpp, shell/*.h) includes no subsystem above it. The
# main program and the analysis driver (shell/driver/, shell/main/) are the top library that
# nothing includes. Tests and benchmarks may include anything of the libraries.
#
# An include is judged by the header it finds, resolved as the compiler does: "path" first beside
# the including file (driver/driv93.h included by shell/files.cpp is shell/driver/driv93.h, of
# the driver), then from the top of the tree; <path> from the top only (<loads/reset.h> is the
# header loads/reset.h). Besides the order:
# - the libraries include nothing of tests/ or bench/: no path under them, and no path that
#   names a header of theirs through the test folders' include directory (support/scratch.h is
#   tests/support/scratch.h when it is not a header of the libraries or beside the file);
# - no include, of the libraries, tests or benchmarks, has ".." in its path: a header is named
#   from the top of the tree (or of tests/), so that one spelling greps.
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

# Tests and benchmarks are read for paths with "..".
others=()
for d in tests bench; do
  [ -d "$d" ] && others+=("$d")
done

include='[[:space:]]*#[[:space:]]*include'
# Every "file<TAB>quote<TAB>included path" of the library folders, tests and benchmarks (the quote
# " or <), judged in one pass.
while IFS= read -r line; do
  fault "$line"
done < <(
  find "${folders[@]}" ${others[@]+"${others[@]}"} -type f \( -name '*.cpp' -o -name '*.h' \) |
    sort | xargs grep -H "^$include[[:space:]]*[\"<]" |
    sed -n "s/^\([^:]*\):$include[[:space:]]*\([\"<]\)\([^\">]*\)[\">].*/\1\t\2\t\3/p" |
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
      # Whether the file p can be read.
      function exists(p,    r, x) {
        r = (getline x < p)
        if (r >= 0) close(p)
        return r >= 0
      }
      # Whether the path p, included by a file of folder d, names a header of tests/ or bench/.
      function test_header(p, d) {
        if (p ~ /^(tests|bench)\//) return 1
        if (exists(p) || exists(d "/" p)) return 0
        return exists("tests/" p) || exists("bench/" p)
      }
      # The header that the include of p, quoted when q is a double quote, by a file of folder d
      # names: beside the file first for a quoted one, else from the top of the tree.
      function resolve(p, q, d) {
        if (q == "\"" && exists(d "/" p)) return d "/" p
        return p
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
        path = $3
        if (path ~ /(^|\/)\.\.(\/|$)/) {
          print $1 " includes " path ": no include path has \"..\"; name the header from the top"
          next
        }
        from = library($1)
        if (from == "") next
        dir = $1; sub(/\/[^\/]*$/, "", dir)
        if (test_header(path, dir)) {
          print $1 " includes " path ": the libraries include nothing of tests/ or bench/"
          next
        }
        header = resolve(path, $2, dir)
        to = library(header)
        if (to == "" || rank[to] <= rank[from]) next
        arrow = $1 " -> " header
        if (arrow in allowed) { allowed[arrow] = 1; next }
        if (to == "driver") why = "nothing includes the main program or the driver"
        else if (from == "numerics") why = "numerics/ is a leaf and includes nothing of " to
        else if (from == "shell") why = "the run environment includes no subsystem above it"
        else why = "library " from " lies below " to
        if (header != path) why = why " (the header found is " header ")"
        print $1 " includes " path ": " why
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
