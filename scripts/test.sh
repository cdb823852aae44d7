#!/usr/bin/env bash
# Sets up, builds and runs every test. Extra arguments go to cmake's configure
# step (CI passes -DZO63_WERROR=ON).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
"$root/scripts/setup.sh" "$@"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
