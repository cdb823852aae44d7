#!/usr/bin/env bash
# Regenerates the README's gallery (docs/gallery/*.png) with a headless first
# run through the sample issue. Build first (scripts/setup.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
zo63="$root/${BUILD_DIR:-build}/src/app/zo63"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$zo63" --headless --script "$root/docs/gallery/gallery.script" --frames "$root/docs/gallery" >/dev/null
