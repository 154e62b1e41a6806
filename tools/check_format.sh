#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted as .clang-format says, and exits
# non-zero with clang-format's own report of each file that is not. .ci/run runs it first.
# Installs clang-format through apt-get when it is missing and the script runs as root.
# To format a file: clang-format -i <file>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if ! command -v clang-format >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends clang-format
  else
    echo "check_format: clang-format is missing; install it (apt-get install clang-format)" >&2
    exit 1
  fi
fi
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "check_format: ok"
