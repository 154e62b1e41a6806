#!/usr/bin/env bash
# Runs tools/check_layers.sh on small trees of its own, one fault each, and exits non-zero when
# the check lets a fault through, blames the wrong line, or finds fault with a clean tree. Run by
# CTest (test "layering_checks"); usable by hand: bash tools/check_layers_test.sh.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check_layers.sh"
source "$(dirname "$0")/check_test_support.sh" check_layers_test

# A tree of four libraries, a test folder and a benchmark that keeps every rule. The top
# library lies in a folder of a lower one, as the driver does in shell/.
make_clean_tree() {
  rm -rf "$tree"/*
  mkdir -p "$tree"/{cmake,platform,loads/blocks,loads/driver,tests/support,tests/loads,bench}
  cat >"$tree/cmake/layers.txt" <<'EOF'
platform            platform                    platform
loads_blocks        loads/blocks                loads
loads               loads                       loads
driver              loads/driver                driver
EOF
  printf '// reset.h\n#include <vector>\n#include <sys/stat.h>\n' >"$tree/platform/reset.h"
  printf '#include "platform/reset.h"\n#include <platform/reset.h>\n' >"$tree/loads/blocks/block.h"
  printf '#include "loads/blocks/block.h"\n#include "reset.h"\n' >"$tree/loads/reset.cpp"
  printf '// reset.h\n' >"$tree/loads/reset.h"
  printf '// driv93.h\n' >"$tree/loads/driver/driv93.h"
  printf '#include "driv93.h"\n#include "loads/reset.h"\n' >"$tree/loads/driver/driv93.cpp"
  printf '#include <driver/driv93.h>\n' >"$tree/loads/angle.cpp" # not found beside: no header
  printf '// scratch.h\n' >"$tree/tests/support/scratch.h"
  printf '#include <gtest/gtest.h>\n#include "loads/reset.h"\n#include "support/scratch.h"\n' \
    >"$tree/tests/loads/reset_test.cpp"
  printf '#include <benchmark/benchmark.h>\n#include "loads/reset.h"\n' \
    >"$tree/bench/reset_bench.cpp"
}

# expect_fault FILE LINE: FILE (in the tree) gets LINE; the check must fail and name both.
expect_fault() {
  make_clean_tree
  mkdir -p "$(dirname "$tree/$1")"
  printf '%s\n' "$2" >>"$tree/$1"
  local path
  path=$(sed 's/^#include *["<]//; s/[">]$//' <<<"$2")
  expect_refused "$1: $2" "$1 includes $path:"
}

make_clean_tree
expect_passed "a clean tree"

# The library order, quoted and in angle brackets.
expect_fault platform/up.cpp '#include "loads/reset.h"'
expect_fault platform/up.cpp '#include <loads/reset.h>'
expect_fault loads/blocks/up.h '#include <loads/reset.h>'
# A quoted path that names no library, found beside the file as the compiler finds it.
expect_fault loads/files.cpp '#include "driver/driv93.h"'
# The libraries include nothing of tests/ or bench/, however named.
expect_fault loads/test_header.cpp '#include "tests/support/scratch.h"'
expect_fault loads/test_header.cpp '#include <tests/support/scratch.h>'
expect_fault loads/test_header.cpp '#include "support/scratch.h"'
expect_fault platform/test_header.cpp '#include <support/scratch.h>'
expect_fault loads/bench_header.cpp '#include "bench/reset_bench.cpp"'
# No "..", in the libraries, tests or benchmarks, even where it stays in one library.
expect_fault loads/blocks/parent.h '#include "../reset.h"'
expect_fault platform/parent.cpp '#include "../platform/reset.h"'
expect_fault tests/loads/parent_test.cpp '#include "../support/scratch.h"'
expect_fault bench/parent_bench.cpp '#include <../loads/reset.h>'

finish ok
