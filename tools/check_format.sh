#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted as .clang-format says, and exits
# non-zero with clang-format's own report of each file that is not. .ci/run runs it first.
# Installs clang-format through tools/ensure_deps.sh when it is missing and the script runs as
# root. The files are those git tracks; without git, or outside a git checkout (an unpacked
# copy), every C++ file outside build folders.
# To format a file: clang-format -i <file>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if ! command -v clang-format >/dev/null 2>&1; then
  # ensure_deps installs it as root (updating the package lists only when needed) and otherwise
  # names the command that does.
  "$root/tools/ensure_deps.sh" clang-format
  command -v clang-format >/dev/null 2>&1 || {
    echo "check_format: clang-format is missing" >&2
    exit 1
  }
fi
if command -v git >/dev/null 2>&1 && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
else
  find . \( -name '.git' -o -name 'build*' \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
    -print0 | xargs -0 clang-format --dry-run --Werror
fi
echo "check_format: ok"
