#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test three times: as a debug build and under the sanitizers
# (both by g++, in unity batches), and as a debug build by clang 14 that compiles each file on its own, so every
# file keeps compiling outside its batch and the code keeps building with both compilers. The clang build also
# compiles the benchmarks, so they keep building without a release build of their own (their numbers are not
# checked here; `cmake --preset bench` makes the optimised ones).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# As many compile jobs as cores, but no more than the memory holds: a sanitizer build of a unity batch takes up to
# about 2.5 GB, and a compiler killed for memory fails the run.
jobs=$(nproc)
memory_jobs=$(awk '/MemAvailable/ { print int($2 / 1048576 * 2 / 5) }' /proc/meminfo)
[ "${memory_jobs:-0}" -lt 1 ] && memory_jobs=1
[ "$memory_jobs" -lt "$jobs" ] && jobs=$memory_jobs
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

run_tests dev
run_tests asan
run_tests clang
