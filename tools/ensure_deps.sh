#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing, and only when run as root.
# Without root, a missing required package stops here with the command that installs it; a
# missing optional one (Google Benchmark, for bench/) is only noted. python3 runs the check of the
# model-file converter that docs/model-files.md prints (tests/driver/model_file_converter_check.sh).
# With arguments, it ensures just the packages named (tools/check_format.sh: clang-format).
# The package lists are updated only when this machine has none yet (a bare root) or when an
# install fails on them, so that scripts run one after another update them once.
set -euo pipefail
if [ $# -gt 0 ]; then
  required=("$@")
  optional=()
else
  required=(cmake make g++ libblas-dev libgtest-dev libgmock-dev python3)
  optional=(libbenchmark-dev)
fi

have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

if ! command -v dpkg-query >/dev/null 2>&1; then
  # Not a Debian system: the build finds (or misses) the tools itself.
  echo "ensure_deps: no dpkg-query; install cmake, make, g++, BLAS, GoogleTest and python3 yourself" >&2
  exit 0
fi

missing_req=()
missing_opt=()
for p in "${required[@]}"; do have_pkg "$p" || missing_req+=("$p"); done
for p in "${optional[@]}"; do have_pkg "$p" || missing_opt+=("$p"); done
if [ ${#missing_req[@]} -eq 0 ] && [ ${#missing_opt[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if [ ${#missing_req[@]} -gt 0 ]; then
    echo "ensure_deps: missing packages: ${missing_req[*]}" >&2
    echo "  install them as root: apt-get update && apt-get install ${missing_req[*]} ${missing_opt[*]}" >&2
    exit 1
  fi
  echo "ensure_deps: optional package missing (benchmarks are skipped): ${missing_opt[*]}" >&2
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
echo "ensure_deps: installing ${missing_req[*]} ${missing_opt[*]}"
updated=0
update_lists() {
  apt-get update -q
  updated=1
}
have_lists() { compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; }
# Installs its arguments, updating the lists first on a machine without them, and once more
# when the install fails on stale ones.
install_pkgs() {
  have_lists || [ "$updated" -eq 1 ] || update_lists
  apt-get install -y -q --no-install-recommends "$@" && return 0
  [ "$updated" -eq 1 ] && return 1
  update_lists
  apt-get install -y -q --no-install-recommends "$@"
}
if [ ${#missing_req[@]} -gt 0 ]; then
  install_pkgs "${missing_req[@]}"
fi
if [ ${#missing_opt[@]} -gt 0 ]; then
  install_pkgs "${missing_opt[@]}" ||
    echo "ensure_deps: could not install ${missing_opt[*]}; benchmarks are skipped" >&2
fi
