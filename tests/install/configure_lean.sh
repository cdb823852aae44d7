#!/usr/bin/env bash
# Configures a scratch build with -DZO63_TESTS=OFF -DZO63_BENCH=OFF as a
# machine without the test libraries would: GoogleTest and Google Benchmark
# are made unfindable (a find_package of either then fails the configure),
# and the cache must show that nothing looked for StormLib or xvfb-run.
# Usage: configure_lean.sh CMAKE SOURCE_DIR
set -uo pipefail

cmake_command=$1 source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zo63_lean.XXXXXX")
trap 'rm -rf "$work"' EXIT

if ! "$cmake_command" -S "$source_dir" -B "$work/build" -DZO63_TESTS=OFF -DZO63_BENCH=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_REQUIRE_FIND_PACKAGE_GTest=OFF >"$work/configure.log" 2>&1; then
  echo "FAIL: the lean configure failed:" >&2
  cat "$work/configure.log" >&2
  exit 1
fi
found=$(grep -E '^(STORM_LIBRARY|GTest_DIR|GTEST_[A-Z_]*|benchmark_DIR|XVFB_RUN)[:=]' "$work/build/CMakeCache.txt")
if [ -n "$found" ]; then
  echo "FAIL: a lean configure still looks for test tools:" >&2
  echo "$found" >&2
  exit 1
fi
echo "lean configure: no test library needed"
