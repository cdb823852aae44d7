#!/bin/sh
# Holds the line on CTest names: every name is stable and says what it runs.
# Fails when `ctest -N` of the build lists a name with a parameter's byte dump
# or a gtest value comment, a parameterised case known only by its index, or
# a name twice.
#   check_test_names.sh CTEST BUILD_DIR
set -eu
ctest=$1
build=$2
names=$(mktemp)
trap 'rm -f "$names"' EXIT

"$ctest" --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p' >"$names"
status=0
if ! [ -s "$names" ]; then
    echo "ctest -N lists no tests in $build" >&2
    exit 1
fi
if grep -E -e '-byte object <|GetParam\(\)|TypeParam|  #' "$names" >&2; then
    echo "^ names carrying a parameter's value: give the suite a name generator" >&2
    status=1
fi
if grep -E '\.[A-Za-z0-9_]+/[0-9]+$' "$names" >&2; then
    echo "^ parameterised cases named by their index: give the suite a name generator" >&2
    status=1
fi
if sort "$names" | uniq -d | grep . >&2; then
    echo "^ names listed more than once" >&2
    status=1
fi
exit $status
