#!/usr/bin/env bash
# Sets up, builds and runs every test: once as built for use, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --tests
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
export CCACHE_BASEDIR=$PWD
for kind in debug asan; do
  dir=build/test-$kind
  flags=(-DCMAKE_BUILD_TYPE=Debug)
  # A compiler cache, where the machine has one, serves every checkout.
  command -v ccache >/dev/null && flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  [ "$kind" = asan ] && flags+=(-DVM_SANITIZE=ON)
  cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== tests ($kind)"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
done
