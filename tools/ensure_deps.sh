#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing, and only when run as root.
# Without root, a missing required package stops here with the command that installs it; a
# missing optional one (Google Benchmark, for bench/) is only noted.
set -euo pipefail
required=(cmake make g++ libblas-dev libgtest-dev libgmock-dev)
optional=(libbenchmark-dev)

have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

if ! command -v dpkg-query >/dev/null 2>&1; then
  # Not a Debian system: the build finds (or misses) the tools itself.
  echo "ensure_deps: no dpkg-query; install cmake, make, g++, BLAS and GoogleTest yourself" >&2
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
apt-get update -q
if [ ${#missing_req[@]} -gt 0 ]; then
  apt-get install -y -q --no-install-recommends "${missing_req[@]}"
fi
if [ ${#missing_opt[@]} -gt 0 ]; then
  apt-get install -y -q --no-install-recommends "${missing_opt[@]}" ||
    echo "ensure_deps: could not install ${missing_opt[*]}; benchmarks are skipped" >&2
fi
