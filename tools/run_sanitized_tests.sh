#!/usr/bin/env bash
# Builds everything once more with AddressSanitizer and UndefinedBehaviorSanitizer and with the
# bounds checks of the platform's array views (the Debug build with -DKAVEL_SANITIZE=ON, in a
# build folder of its own), and runs every test suite there through CTest. Exit status non-zero
# on any failure, a sanitizer report included. .ci/run runs it after the README's test command.
# KAVEL_SANITIZE_BUILD_DIR chooses the build folder (default: build-sanitize/ in the repository);
# CC and CXX the compilers of a fresh one, as for tools/run_tests.sh; KAVEL_BENCH=ON builds the
# benchmarks too (not run), which CI's Clang build has.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/ensure_deps.sh"
build="${KAVEL_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
"$root/tools/check_build_compiler.sh" "$build" KAVEL_SANITIZE_BUILD_DIR
jobs=$(nproc 2>/dev/null || echo 2)
# Line tables only (-g1): enough for the reports' stack traces, a fraction of full debug
# information's size and time.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKAVEL_SANITIZE=ON -DKAVEL_TESTS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
  -DKAVEL_WERROR="${KAVEL_WERROR:-OFF}" \
  -DKAVEL_BENCH="${KAVEL_BENCH:-OFF}"
cmake --build "$build" -j "$jobs"
cd "$build"
# Every report ends its test with a failure; leaks count as faults too.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 600
echo "all tests passed with sanitizers and bounds checks (build folder: $build)"
