#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: as a debug build and under the sanitizers.
# The debug build also compiles the benchmarks, so they keep building without a release build of their own (their
# numbers are not checked here; `cmake --preset bench` makes the optimised ones).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
# Let ccache share results between checkouts in different folders (CI builds a fresh clone).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

run_tests() {
  local preset=$1
  shift
  echo "== $preset =="
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
}

run_tests dev -DRR_BUILD_BENCH=ON
run_tests asan
