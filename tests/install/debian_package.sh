#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks it with lintian
# (any error fails), unpacks it with dpkg -x into a temporary root and runs
# the reader from there headless on a short script (it must end with exit
# code 3, the used-up script) and extracts the modules with `zo63 M`.
# Usage: debian_package.sh SOURCE_DIR BUILD_DIR
set -uo pipefail

source_dir=$1 build_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zo63_deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for tool in dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "$tool missing (scripts/test.sh installs it)" >&2; exit 1; }
done
deb=$(bash "$source_dir/scripts/package.sh" "$build_dir" "$work" 2>"$work/package.log") ||
  { cat "$work/package.log" >&2; exit 1; }
echo "package: $deb ($(stat -c %s "$deb") bytes)"

lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 || fail "lintian: $(cat "$work/lintian.txt")"
cat "$work/lintian.txt"

dpkg-deb --field "$deb" Depends | grep -q libsdl2 || fail "Depends does not name SDL2"
dpkg-deb -x "$deb" "$work/root"
for path in usr/bin/zo63 usr/bin/vxtool usr/share/man/man6/zo63.6.gz usr/share/man/man1/vxtool.1.gz \
            usr/share/applications/zo63.desktop usr/share/icons/hicolor/64x64/apps/zo63.png \
            usr/share/doc/zo63/copyright usr/share/doc/zo63/changelog.gz usr/share/doc/zo63/LICENSE \
            usr/share/doc/zo63/THIRD-PARTY.md; do
  [ -f "$work/root/$path" ] || fail "$path is missing from the package"
done

run=$work/run
mkdir -p "$run"
printf 'wait 5\nstate\n' >"$work/script.txt"
(cd "$run" && exec "$work/root/usr/bin/zo63" --headless --script "$work/script.txt" >state.txt 2>stderr.txt)
code=$?
[ "$code" -eq 3 ] || fail "the packaged reader exited with $code, not 3: $(cat "$run/stderr.txt")"
grep -q '^{"frame":' "$run/state.txt" || fail "no state line from the packaged reader"
(cd "$run" && "$work/root/usr/bin/zo63" M >console.txt 2>&1) || fail "zo63 M exited with $?"
cmp -s "$run/ZO#63_1.MOD" "$source_dir/issue-src/modules/tune1.mod" || fail "the packaged reader's first module differs"

if [ "$failures" -eq 0 ]; then echo "debian package: all checks passed"; exit 0; fi
echo "debian package: $failures checks failed" >&2
exit 1
