#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then configures
# and builds into ${BUILD_DIR:-build}. Extra arguments go to cmake's configure step.
#
# By default only what building and running the reader needs is installed,
# and the tests and benchmarks are left out. ZO63_WITH_TESTS=1 (set by
# scripts/test.sh) adds the test, benchmark, fuzz and packaging tools and
# builds the tests too. A build folder already configured with tests keeps them.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libopenmpt-dev libpng-dev zlib1g-dev libimagequant-dev libcli11-dev
  console-data console-setup-linux
)
test_packages=(
  git libgtest-dev libgmock-dev libbenchmark-dev libstorm-dev
  clang clang-format libclang-rt-14-dev xvfb xauth valgrind time python3
  desktop-file-utils lintian dpkg-dev
  xdotool openbox imagemagick python3-pil python3-numpy
)
build_dir=${BUILD_DIR:-build}
with_tests=${ZO63_WITH_TESTS:-0}
if [ "$with_tests" != 1 ] && grep -q '^ZO63_TESTS:BOOL=ON' "$build_dir/CMakeCache.txt" 2>/dev/null; then
  with_tests=1
fi
[ "$with_tests" = 1 ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ "$with_tests" = 1 ]; then
  options=(-DZO63_TESTS=ON -DZO63_BENCH=ON)
else
  options=(-DZO63_TESTS=OFF -DZO63_BENCH=OFF)
fi
# ccache, where it is installed, makes a rebuild of unchanged sources cheap.
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${options[@]}" "$@"
cmake --build "$build_dir" -j"$(nproc)"
