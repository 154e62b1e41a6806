#!/usr/bin/env bash
# Stops a build script before it reuses a build folder configured with another compiler than the
# one CC or CXX names. CMake reads CC and CXX only when it configures a fresh folder: in one
# configured before it keeps the compilers of its CMakeCache.txt, whatever CC and CXX say, so
# `CXX=clang++ bash tools/run_tests.sh` would otherwise build and test with g++ once more.
# Exit status 1, with the folder's compiler and the ways out, when CC or CXX names a compiler
# other than the folder's; 0 when they agree, when neither is set (the folder keeps its own) and
# for a folder not configured yet. A compiler is the same when its path or the file it resolves
# to is (CXX=g++ in a folder configured with /usr/bin/c++, both g++ on Debian).
#
#   check_build_compiler.sh BUILD-FOLDER [VARIABLE]
# VARIABLE names the calling script's setting of the folder (KAVEL_BUILD_DIR by default), for
# the message.
set -euo pipefail
build=$1
setting=${2:-KAVEL_BUILD_DIR}
cache="$build/CMakeCache.txt"
[ -f "$cache" ] || exit 0

# The compiler a variable such as CXX='clang++ -stdlib=libc++' names: its first word, found on
# the PATH when it has no folder.
resolve() {
  local word=${1%% *}
  if [[ $word != */* ]]; then
    word=$(command -v -- "$word" 2>/dev/null) || return 1
  fi
  printf '%s\n' "$word"
}

status=0
for pair in CC:CMAKE_C_COMPILER CXX:CMAKE_CXX_COMPILER; do
  var=${pair%%:*} entry=${pair#*:}
  wanted=${!var:-}
  [ -n "$wanted" ] || continue
  cached=$(sed -n "s/^$entry:[A-Z]*=//p" "$cache" | head -n 1)
  [ -n "$cached" ] || continue
  if path=$(resolve "$wanted"); then
    [ "$path" = "$cached" ] && continue
    [ "$(readlink -f -- "$path")" = "$(readlink -f -- "$cached")" ] && continue
  fi
  echo "$build was configured with $entry=$cached, not $var=$wanted: CMake keeps a build" \
    "folder's compilers. Build in another folder ($setting=<folder>) or remove $build first." >&2
  status=1
done
exit $status
