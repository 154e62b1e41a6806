#!/usr/bin/env bash
# check_test_support.sh: what the tests of the repository's checks and scripts share. Sourced by
# such a test after its own `set -euo pipefail`, with its name:
#
#   source "$(dirname "$0")/check_test_support.sh" check_layers_test
#
# makes the scratch folder `tree` (${TMPDIR:-/tmp}/NAME-XXXXXX), removed at exit. `fail` counts a
# failed check and says what failed, after the test's name; `finish MESSAGE` ends the test:
# status 1 after any failure, else MESSAGE after the test's name. A test of a check, the script
# `check` it sets, runs it on the tree with `expect_passed` and `expect_refused`.
check_test=$1
tree=$(mktemp -d "${TMPDIR:-/tmp}/$check_test-XXXXXX")
trap 'rm -rf "$tree"' EXIT

failures=0
fail() {
  echo "$check_test: $*"
  failures=$((failures + 1))
}

finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$check_test: $failures failure(s)"
    exit 1
  fi
  echo "$check_test: $1"
}

# expect_passed WHAT: the check passes on the tree, which holds WHAT.
expect_passed() {
  local out
  if ! out=$(bash "$check" "$tree" 2>&1); then
    fail "finds fault with $1: $out"
  fi
}

# expect_refused WHAT SAYS: the check fails on the tree, into which the test has put WHAT, and
# says SAYS.
expect_refused() {
  local out
  if out=$(bash "$check" "$tree" 2>&1); then
    fail "lets through $1"
  elif ! grep -qF -- "$2" <<<"$out"; then
    fail "does not say \"$2\" of $1; it says: $out"
  fi
}
