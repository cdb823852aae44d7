#!/bin/sh
# The name check against made-up `ctest -N` listings: a clean one passes, each
# kind of bad name fails.
#   check_test_names_selftest.sh CHECK_SCRIPT
set -u
check=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# expect STATUS DESCRIPTION NAME...: a fake ctest lists the names.
expect() {
    want=$1 what=$2
    shift 2
    {
        echo '#!/bin/sh'
        echo 'echo "Test project /somewhere"'
        n=0
        for name in "$@"; do
            n=$((n + 1))
            printf "echo '  Test #%d: %s'\n" "$n" "$name"
        done
        printf 'echo "\nTotal Tests: %d"\n' "$n"
    } >"$dir/ctest"
    chmod +x "$dir/ctest"
    "$check" "$dir/ctest" "$dir" >/dev/null 2>&1
    got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL: $what: exit $got, expected $want"
        failures=$((failures + 1))
    fi
}

expect 0 "clean names" "Keys/CardKeys.Selects/Key_a" "Keys/CardKeys.Selects/Key_A" "Vga.Modes" "platform.Xvfb"
expect 1 "a byte dump" "Keys/CardKeys.Selects/0  # GetParam() = 2-byte object <30-00>"
expect 1 "a value comment" "Modes/SdlWindow.Shows/text  # GetParam() = text"
expect 1 "an index for a name" "Keys/CardKeys.Selects/3"
expect 1 "a name twice" "Vga.Modes" "Keys/CardKeys.Selects/Key_a" "Vga.Modes"
expect 1 "no tests at all"
exit $((failures != 0))
