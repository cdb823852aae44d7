#!/usr/bin/env bash
# Regenerates every generated asset of the sample issue, byte for byte.
#
#   make_all.sh            write into issue-src/ (the folder above this one)
#   make_all.sh DIR        write into DIR instead (it gets the same layout)
#   make_all.sh --check    generate into a temporary folder, check the art's
#                          rules and compare every file with the committed one
#
# Needs Debian's python3-pil and python3-numpy (PYTHON overrides the interpreter).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/.." && pwd)
PYTHON=${PYTHON:-/usr/bin/python3}

generate() {
  local out=$1
  mkdir -p "$out"
  "$PYTHON" "$here/gen_pointers.py" "$out"
  "$PYTHON" "$here/gen_buttons.py" "$out"
  "$PYTHON" "$here/gen_background.py" "$out"
  "$PYTHON" "$here/gen_icons.py" "$out"
  "$PYTHON" "$here/gen_cel_pictures.py" "$out"
  "$PYTHON" "$here/gen_pictures.py" "$out"
  "$PYTHON" "$here/gen_intro.py" "$out"
  "$PYTHON" "$here/gen_title.py" "$out"
  "$PYTHON" "$here/make_modules.py" "$out/modules"
  "$PYTHON" "$here/hidden_screen.py" "$out/hidden_screen.bin"
}

if [[ ${1:-} == --check ]]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  generate "$tmp"
  "$PYTHON" "$here/check_art.py" "$tmp"
  "$PYTHON" "$here/check_texts.py" "$src"
  status=0
  while IFS= read -r -d '' f; do
    rel=${f#"$tmp"/}
    if ! cmp -s "$f" "$src/$rel"; then
      echo "differs from the committed file: $rel" >&2
      status=1
    fi
  done < <(find "$tmp" -type f -print0)
  [[ $status -eq 0 ]] && echo "generated assets match the committed ones"
  exit $status
fi

generate "${1:-$src}"
