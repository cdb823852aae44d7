#!/usr/bin/env bash
# Sets up (with the test, benchmark, fuzz and packaging tools), builds and runs
# every test: the native suite, then the browser edition built and compared
# with the native reader in headless Chromium. Extra arguments go to cmake's
# configure step (CI passes -DZO63_WERROR=ON).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
ZO63_WITH_TESTS=1 "$root/scripts/setup.sh" "$@"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
bash "$root/scripts/web.sh"
BUILD_DIR="${BUILD_DIR:-build}" bash "$root/scripts/web_test.sh"
