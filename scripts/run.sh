#!/usr/bin/env bash
# Sets up, builds and starts the reader on the bundled sample issue.
# Arguments are passed to the reader (for example: --fullscreen, M, --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" >&2
exec "$root/${BUILD_DIR:-build}/src/app/zo63" "$@"
