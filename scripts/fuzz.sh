#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/*_fuzz.cpp, with clang; the libraries
# are instrumented for coverage and the sanitizers too) and runs each
# for a bounded time over its corpus fuzz/corpus/<name>/ (the part of the file
# name before _fuzz). New inputs go to a scratch folder, never into the tree;
# failing inputs are kept in the build folder's artifacts/.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 30)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=${1:-30}
# A fixed seed (FUZZ_SEED) makes a CI run repeatable; unset, libFuzzer picks one.
seed_flag=()
[ -n "${FUZZ_SEED:-}" ] && seed_flag=(-seed="$FUZZ_SEED")
build_dir=${FUZZ_BUILD_DIR:-$root/build-fuzz}

CXX=${CXX:-clang++} CC=${CC:-clang} cmake -S "$root" -B "$build_dir" \
  -DZO63_FUZZ=ON -DZO63_TESTS=OFF -DZO63_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

targets=()
for src in "$root"/fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$src" .cpp)")
done
cmake --build "$build_dir" -j2 --target "${targets[@]}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=()
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
  mkdir -p "$scratch/$name" "$build_dir/artifacts"
  echo "== $target for ${seconds}s"
  if ! (cd "$scratch" && "$build_dir/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 "${seed_flag[@]}" \
        -artifact_prefix="$build_dir/artifacts/$name-" "$scratch/$name" "${seeds[@]}"); then
    failed+=("$target")
  fi
done
if ((${#failed[@]})); then
  echo "fuzz: failures in ${failed[*]}; the failing inputs are in $build_dir/artifacts/" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a failure"
