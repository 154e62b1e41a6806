#!/usr/bin/env bash
# Checks tools/compare_listing.sh, the by-hand comparison of a listing with a stored one, so
# that its masking keeps to the example listing test's (tests/support/listing_compare.h):
# every bundled example, run afresh as that test runs it (in a scratch folder, away from any
# installation's settings), must compare equal with its KAVEL.LIS.blessed, although its dates,
# times, host fields, CPU seconds and scratch database name are this run's; and a listing with
# one result changed, one line more or one line less must compare different.
#
#   compare_listing_check.sh KAVEL-PROGRAM SOURCE-FOLDER
set -euo pipefail

source "$(dirname "$0")/script_check_support.sh" kavel-compare-listing "$@"
compare="$root/tools/compare_listing.sh"
mkdir "$work/no-ini"

# The script's verdict on NEW against STORED: its exit status, its output kept in OUT.
verdict() {
  local status=0
  bash "$compare" "$1" "$2" >"$3" 2>&1 || status=$?
  echo "$status"
}

examples=0
for example in "$root"/examples/*/; do
  example=${example%/}
  name=$(basename "$example")
  [ -f "$example/KAVEL.LIS.blessed" ] || continue
  examples=$((examples + 1))
  run="$work/$name"
  mkdir "$run"
  find "$example" -maxdepth 1 -type f ! -name KAVEL.LIS.blessed -exec cp {} "$run"/ \;
  status=0
  (cd "$run" && KAVEL_INI_DIR="$work/no-ini" "$kavel" </dev/null >stdout.txt 2>stderr.txt) ||
    status=$?
  if [ "$status" -ne 0 ]; then
    fail "$name: kavel ended with status $status"
    cat "$run/stderr.txt"
    continue
  fi
  got=$(verdict "$run/KAVEL.LIS" "$example/KAVEL.LIS.blessed" "$run/compare.txt")
  if [ "$got" -ne 0 ]; then
    fail "$name: the fresh listing is not reported equal to KAVEL.LIS.blessed (status $got)"
    head -40 "$run/compare.txt"
  fi
done
[ "$examples" -gt 0 ] || fail "no example with a KAVEL.LIS.blessed under $root/examples"

# Listings that differ in what is not masked. The basic example's water depth line is changed
# in its last digit, a line is added, a line is taken away, a banner field is moved.
basic="$work/basic/KAVEL.LIS"
stored="$root/examples/basic/KAVEL.LIS.blessed"
if [ -f "$basic" ]; then
  grep -q '^    DEPTH=     100.000$' "$basic" || fail "basic: no line '    DEPTH=     100.000' to change"
  sed 's/^    DEPTH=     100.000$/    DEPTH=     100.001/' "$basic" >"$work/depth.LIS"
  { cat "$basic"; echo " ONE LINE MORE"; } >"$work/longer.LIS"
  sed '$d' "$basic" >"$work/shorter.LIS"
  # A banner field moved by one column: the masked value before it keeps its width, so the
  # move shows.
  grep -q ' CPU id           :' "$basic" || fail "basic: no CPU id field to move"
  sed 's/ CPU id           :/  CPU id           :/' "$basic" >"$work/moved.LIS"
  for changed in depth longer shorter moved; do
    got=$(verdict "$work/$changed.LIS" "$stored" "$work/$changed.txt")
    [ "$got" -eq 1 ] || fail "basic, $changed: a changed listing gives status $got, not 1"
  done
  # The two files in the other order: the masking applies to both.
  got=$(verdict "$stored" "$basic" "$work/swapped.txt")
  [ "$got" -eq 0 ] || fail "basic: the stored listing against the fresh one gives status $got"
fi

# Usage errors.
got=$(verdict "$basic" "" "$work/usage.txt")
[ "$got" -eq 2 ] || fail "a missing second file gives status $got, not 2"
status=0
bash "$compare" "$basic" >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "one argument gives status $status, not 2"

finish "compare_listing.sh: $examples example listings equal to their stored ones; changes found"
