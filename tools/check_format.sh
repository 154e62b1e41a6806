#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted as .clang-format says, and exits
# non-zero with clang-format's own report of each file that is not. .ci/run runs it first.
# Installs clang-format through apt-get when it is missing and the script runs as root (updating
# the package lists first, as a new machine has none). The files are those git tracks; without
# git, or outside a git checkout (an unpacked copy), every C++ file outside build folders.
# To format a file: clang-format -i <file>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if ! command -v clang-format >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends clang-format
  else
    echo "check_format: clang-format is missing; install it as root (apt-get update && apt-get install clang-format)" >&2
    exit 1
  fi
fi
if command -v git >/dev/null 2>&1 && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
else
  find . \( -name '.git' -o -name 'build*' \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
    -print0 | xargs -0 clang-format --dry-run --Werror
fi
echo "check_format: ok"
