#!/usr/bin/env bash
# Builds everything and runs every test suite through CTest. Exit status non-zero on any failure
# (a failing build, a failing test, or no tests at all).
# KAVEL_BUILD_DIR chooses the build folder (default: build/ in the repository), KAVEL_BUILD_TYPE
# the build type (default: RelWithDebInfo); KAVEL_WERROR=ON turns compiler warnings into errors.
# CI (.ci/run) runs it as KAVEL_BUILD_TYPE=Release KAVEL_BUILD_DIR=build-release KAVEL_WERROR=ON.
# CC and CXX choose the compilers of a fresh build folder (CC=clang CXX=clang++); the script
# stops before it reuses a folder configured with others (tools/check_build_compiler.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/ensure_deps.sh"
build="${KAVEL_BUILD_DIR:-$root/build}"
"$root/tools/check_build_compiler.sh" "$build"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${KAVEL_BUILD_TYPE:-RelWithDebInfo}" -DKAVEL_TESTS=ON \
  -DKAVEL_WERROR="${KAVEL_WERROR:-OFF}"
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 600
echo "all tests passed (build folder: $build)"
