#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: as a debug build and under the sanitizers.
# The benchmarks are built in between (their numbers are not checked here).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
# Let ccache share results between checkouts in different folders (CI builds a fresh clone).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

run_tests() {
  echo "== $1 =="
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}

run_tests dev
echo "== bench (build only) =="
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs"
run_tests asan
