#!/usr/bin/env bash
# Installs the build into temporary prefixes, once as is and once with
# --strip, and checks that the installed reader still carries its archive:
# `zo63 M` writes both music modules byte for byte, and a headless script runs
# to its end (exit code 3). Also checks the installed data files.
# Usage: installed_reader.sh CMAKE BUILD_DIR SOURCE_DIR BUILT_ZO63
set -uo pipefail

cmake_command=$1 build_dir=$2 source_dir=$3 built_zo63=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/zo63_install.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

check_layout() {
  local prefix=$1 path
  for path in bin/zo63 bin/vxtool share/man/man6/zo63.6 share/man/man1/vxtool.1 \
              share/applications/zo63.desktop share/icons/hicolor/64x64/apps/zo63.png \
              share/pixmaps/zo63.png share/zo63/issue.zo63; do
    [ -f "$prefix/$path" ] || fail "$prefix/$path is missing"
  done
  [ -x "$prefix/bin/zo63" ] || fail "$prefix/bin/zo63 is not executable"
}

check_modules() {
  local prefix=$1 run="$work/modules-$2"
  mkdir -p "$run"
  (cd "$run" && "$prefix/bin/zo63" M >console.txt 2>&1) || fail "$2: zo63 M exited with $?"
  cmp -s "$run/ZO#63_1.MOD" "$source_dir/issue-src/modules/tune1.mod" || fail "$2: ZO#63_1.MOD differs from tune1.mod"
  cmp -s "$run/ZO#63_2.MOD" "$source_dir/issue-src/modules/tune2.mod" || fail "$2: ZO#63_2.MOD differs from tune2.mod"
}

check_script() {
  local prefix=$1 run="$work/script-$2" code
  mkdir -p "$run"
  printf 'wait 5\nstate\n' >"$work/script.txt"
  (cd "$run" && exec "$prefix/bin/zo63" --headless --script "$work/script.txt" >state.txt 2>stderr.txt)
  code=$?
  [ "$code" -eq 3 ] || fail "$2: headless run exited with $code, not 3: $(cat "$run/stderr.txt")"
  grep -q '^{"frame":' "$run/state.txt" || fail "$2: no state line from the headless run"
}

install_into() {
  "$cmake_command" --install "$build_dir" --prefix "$1" "${@:2}" >"$work/install.log" 2>&1 ||
    { fail "cmake --install $* failed: $(cat "$work/install.log")"; return 1; }
}

for variant in plain strip; do
  prefix="$work/prefix-$variant"
  if [ "$variant" = strip ]; then install_into "$prefix" --strip || continue
  else install_into "$prefix" || continue
  fi
  check_layout "$prefix"
  cmp -s "$prefix/bin/zo63" "$built_zo63" || fail "$variant: installed zo63 differs from the built file"
  check_modules "$prefix" "$variant"
  check_script "$prefix" "$variant"
done

# --strip must really have stripped something, or the test above proves nothing.
if cmp -s "$work/prefix-plain/bin/vxtool" "$work/prefix-strip/bin/vxtool"; then
  fail "cmake --install --strip left vxtool as it was"
fi

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/prefix-plain/share/applications/zo63.desktop" || fail "desktop entry is not valid"
else
  echo "desktop-file-validate missing: desktop entry not validated"
fi
if command -v groff >/dev/null; then
  for page in man6/zo63.6 man1/vxtool.1; do
    warnings=$(groff -man -Tutf8 -ww -z "$work/prefix-plain/share/man/$page" 2>&1)
    [ -z "$warnings" ] || fail "$page: $warnings"
  done
fi

if [ "$failures" -eq 0 ]; then echo "installed reader: all checks passed"; exit 0; fi
echo "installed reader: $failures checks failed" >&2
exit 1
