#!/usr/bin/env bash
# "Make your own issue" on an installed copy, with neither the build folder
# nor issue-src at hand (both hidden in a private mount namespace where the
# system allows one): copy the sources, change an article, verify, pack, read
# the issue file with zo63 --issue (the saved article holds the change),
# attach it to a copy of the reader and read that, list and verify the issue
# file and the installed reader, then strip the installed reader and check
# that it still reads its issue from share/zo63/issue.zo63.
# Usage: issue_loop.sh CMAKE BUILD_DIR SOURCE_DIR
set -uo pipefail

cmake_command=$1 build_dir=$2 source_dir=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/zo63_issue_loop.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$cmake_command" --install "$build_dir" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { echo "FAIL: cmake --install: $(cat "$work/install.log")" >&2; exit 1; }
cp -r "$source_dir/issue-src" "$work/my-issue"

loop() {
  local work=$1 failures=0 bin=$1/prefix/bin marker="Proba 4711: a line of my own"
  fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
  # Runs the reader in a fresh folder $1 on the script that saves entry 24
  # (the first article); remaining arguments go to the reader.
  save_first_article() {
    local run=$1 code; shift
    mkdir -p "$run" && printf '\x02\x00\x5d\x00' >"$run/ZO#63.CFG"
    printf 'wait 600\nclick left 360 445\nwait 3\nclick left 400 169\nwait 3\n' >"$run/save.txt"
    (cd "$run" && exec "$@" --no-sound --headless --script save.txt >out.txt 2>err.txt)
    code=$?
    [ "$code" -eq 3 ] || fail "$*: exit code $code, not 3: $(cat "$run/err.txt")"
    grep -q "$marker" "$run/VX63CIKK.024" 2>/dev/null || fail "$*: the saved article lacks the change"
  }

  "$bin/vxtool" verify --issue-src "$work/my-issue" >"$work/verify.txt" || fail "fresh copy not sound: $(cat "$work/verify.txt")"
  local article
  article=$(sed -n 's/.*|| *article *\([^ ]*\).*/\1/p' "$work/my-issue/menu.txt" | head -1)
  printf '%s\n' "$marker" >>"$work/my-issue/articles/$article.txt"
  "$bin/vxtool" pack "$work/my-issue" "$work/out" >/dev/null || fail "vxtool pack failed"
  [ -f "$work/out/issue.zo63" ] || fail "vxtool pack wrote no issue.zo63"

  save_first_article "$work/run-issue" "$bin/zo63" --issue "$work/out/issue.zo63"

  mkdir -p "$work/alone"
  "$bin/vxtool" attach "$bin/zo63" "$work/out/issue.zo63" "$work/alone/my-reader" >/dev/null || fail "vxtool attach failed"
  save_first_article "$work/run-attached" "$work/alone/my-reader"
  "$bin/vxtool" attach "$work/alone/my-reader" "$work/out/issue.zo63" "$work/alone/again" >/dev/null &&
    cmp -s "$work/alone/my-reader" "$work/alone/again" || fail "attaching to an attached reader is not the same reader"

  local target
  for target in "$work/out/issue.zo63" "$work/alone/my-reader" "$bin/zo63"; do
    "$bin/vxtool" verify --issue "$target" >"$work/v.txt" 2>&1 || fail "verify --issue $target: $(cat "$work/v.txt")"
    "$bin/vxtool" list --issue "$target" | grep -q article || fail "list --issue $target lists no article"
  done
  "$bin/vxtool" verify >/dev/null 2>&1 || fail "vxtool verify without --issue does not read the reader beside it"
  "$bin/vxtool" list --issue "$work/install.log" >/dev/null 2>"$work/e.txt" && fail "a foreign file was listed"
  grep -q "neither an issue file nor a zo63 reader" "$work/e.txt" || fail "foreign file: $(cat "$work/e.txt")"
  head -c 1000 "$work/out/issue.zo63" >"$work/cut.zo63"
  (cd "$work" && "$bin/zo63" --issue cut.zo63 M >/dev/null 2>"$work/e.txt") && fail "a truncated issue file was read"
  grep -q "cut.zo63: truncated" "$work/e.txt" || fail "truncated issue file: $(cat "$work/e.txt")"

  strip "$bin/zo63" || fail "strip failed"
  mkdir -p "$work/run-stripped"
  (cd "$work/run-stripped" && "$bin/zo63" M >out.txt 2>err.txt) || fail "stripped zo63 M: $(cat "$work/run-stripped/err.txt")"
  [ -s "$work/run-stripped/err.txt" ] && fail "stripped reader said: $(cat "$work/run-stripped/err.txt")"
  cmp -s "$work/run-stripped/ZO#63_1.MOD" "$work/my-issue/modules/tune1.mod" || fail "stripped reader: ZO#63_1.MOD differs"
  "$bin/vxtool" verify --issue "$bin/zo63" >/dev/null || fail "verify --issue on the stripped reader"
  "$bin/vxtool" attach "$bin/zo63" "$work/out/issue.zo63" "$work/alone/from-stripped" >/dev/null || fail "attach to the stripped reader"
  save_first_article "$work/run-from-stripped" "$work/alone/from-stripped"

  return "$failures"
}

if unshare -m true 2>/dev/null; then
  # Hide the build folder and the sources from everything the loop runs.
  unshare -m bash -c "mount -t tmpfs none '$build_dir' && mount -t tmpfs none '$source_dir/issue-src' &&
                      $(declare -f loop); loop '$work'"
else
  echo "no private mount namespace: the build folder stays visible"
  loop "$work"
fi
failures=$?
if [ "$failures" -eq 0 ]; then echo "issue loop: all checks passed"; exit 0; fi
echo "issue loop: $failures checks failed" >&2
exit 1
