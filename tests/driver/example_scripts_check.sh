#!/usr/bin/env bash
# Checks the example scripts a newcomer runs, each in a copy of the repository's layout of its
# own (the script, the tools it calls, the basic example) outside any git work tree, with cmake
# and ctest standing in for the build, so that nothing is built or blessed for real:
# - tools/run_example.sh compares the example's listing with the stored one: "equal" and status 0
#   with the true stored listing; the differing line and status 1 with one result changed in it;
#   it stops, running nothing, when CXX names another compiler than the one its build folder
#   was configured with, and runs when CXX names that one;
# - tools/bless_listings.sh ends normally outside a git work tree, where git is on the PATH
#   (git status there ends with "fatal: not a git repository").
#
#   example_scripts_check.sh KAVEL-PROGRAM SOURCE-FOLDER
set -euo pipefail

source "$(dirname "$0")/script_check_support.sh" kavel-example-scripts "$@"

# The stand-ins: ensure_deps finds everything, "cmake --build B" puts the built program in B,
# ctest does nothing.
mkdir "$work/bin"
cat >"$work/bin/cmake" <<STUB
#!/usr/bin/env bash
if [ "\$1" = --build ]; then mkdir -p "\$2" && ln -sf "$kavel" "\$2/kavel"; fi
exit 0
STUB
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/bin/ctest"
chmod +x "$work/bin/cmake" "$work/bin/ctest"

# A copy of the layout the scripts need: tools/ and examples/basic/ (STORED its stored listing).
layout() {
  local copy=$1 stored=$2
  mkdir -p "$copy/tools" "$copy/examples/basic"
  cp "$root/tools/run_example.sh" "$root/tools/bless_listings.sh" "$root/tools/compare_listing.sh" \
    "$root/tools/check_build_compiler.sh" "$copy/tools/"
  printf '#!/usr/bin/env bash\nexit 0\n' >"$copy/tools/ensure_deps.sh"
  chmod +x "$copy/tools/"*.sh
  cp "$root/examples/basic/KAVEL.INP" "$copy/examples/basic/"
  cp "$stored" "$copy/examples/basic/KAVEL.LIS.blessed"
}

# The script's verdict in COPY: its exit status, its output kept in OUT. It builds in the copy's
# build/, whatever build folder and C compiler the test's own run was given (CI's are set).
run_example() {
  local status=0
  PATH="$work/bin:$PATH" env -u KAVEL_BUILD_DIR -u CC bash "$1/tools/run_example.sh" >"$2" 2>&1 ||
    status=$?
  echo "$status"
}

stored="$root/examples/basic/KAVEL.LIS.blessed"
layout "$work/same" "$stored"
got=$(run_example "$work/same" "$work/same.txt")
[ "$got" -eq 0 ] || fail "run_example.sh: status $got with the true stored listing"
grep -q '^equal: ' "$work/same.txt" || fail "run_example.sh: no 'equal' with the true stored listing"

line='    DEPTH=     100.000'
grep -qx "$line" "$stored" || fail "basic: no line '$line' to change"
layout "$work/changed" "$stored"
sed -i "s/^$line\$/    DEPTH=     100.001/" "$work/changed/examples/basic/KAVEL.LIS.blessed"
got=$(run_example "$work/changed" "$work/changed.txt")
[ "$got" -eq 1 ] || fail "run_example.sh: status $got, not 1, with a stored listing changed"
grep -q '^<     DEPTH=     100.001$' "$work/changed.txt" ||
  fail "run_example.sh: the changed line is not shown"
grep -q '^equal: ' "$work/changed.txt" && fail "run_example.sh: 'equal' with a changed listing"

# A build folder configured with one compiler (a stand-in: CMake only records its path).
for c in c++-one c++-two; do printf '#!/usr/bin/env bash\nexit 0\n' >"$work/bin/$c"; done
chmod +x "$work/bin/c++-one" "$work/bin/c++-two"
layout "$work/configured" "$stored"
mkdir -p "$work/configured/build"
printf 'CMAKE_CXX_COMPILER:FILEPATH=%s\n' "$work/bin/c++-one" >"$work/configured/build/CMakeCache.txt"
got=$(CXX=c++-two run_example "$work/configured" "$work/other.txt")
[ "$got" -eq 1 ] || fail "run_example.sh: status $got, not 1, with CXX naming another compiler"
grep -q "configured with CMAKE_CXX_COMPILER=$work/bin/c++-one, not CXX=c++-two" "$work/other.txt" ||
  fail "run_example.sh: no word of the build folder's other compiler"
[ -e "$work/configured/build/kavel" ] && fail "run_example.sh: built with the other compiler"
got=$(CXX=c++-one run_example "$work/configured" "$work/same-compiler.txt")
[ "$got" -eq 0 ] || fail "run_example.sh: status $got with CXX naming the folder's compiler"

if command -v git >/dev/null 2>&1; then
  layout "$work/unpacked" "$stored"
  status=0
  PATH="$work/bin:$PATH" bash "$work/unpacked/tools/bless_listings.sh" >"$work/bless.txt" 2>&1 ||
    status=$?
  [ "$status" -eq 0 ] || fail "bless_listings.sh: status $status outside a git work tree"
else
  echo "no git on this machine: bless_listings.sh outside a work tree not checked"
fi

for f in "$work"/*.txt; do
  [ "$failures" -eq 0 ] || { echo "--- $f"; cat "$f"; }
done
finish "run_example.sh says equal or shows the difference and keeps to its folder's compiler; bless_listings.sh runs outside git"
