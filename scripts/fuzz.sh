#!/usr/bin/env bash
# Builds the fuzz targets of the readers (clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer), writes their seeds with the program's own
# writers and runs every target for SECONDS seconds (default 60).
#
#     bash scripts/fuzz.sh [SECONDS] [TARGET...]
#
# The corpora grow in build/fuzz/corpus/<reader>/ from run to run; a crash,
# hang or allocation beyond the bound is written to build/fuzz/crashes/<reader>/
# and the script ends with a failure naming it. A file found there becomes a
# regression fixture by copying it to tests/fuzz/regressions/<reader>/ and
# giving it an entry in tests/fuzz/replay/ReplayTest.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
readers=(project symbol metafile paperline headline settings)
[ $# -gt 0 ] && readers=("$@")

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing (apt-get install clang)" >&2; exit 2; }
dir=build/fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_FUZZ=ON -DVM_TESTS=OFF \
  "${launcher[@]}" >/dev/null
cmake --build "$dir" -j "${FUZZ_JOBS:-$(nproc)}" >/dev/null

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
rm -rf "$dir/seeds"
"$dir/tests/fuzz/vm_fuzz_seeds" "$dir/seeds" 2>/dev/null

# The memory bound. Every target draws into a view of 400 x 300 pixels: a
# page picture of it is 0.5 MB, and a reader may hold a few of them plus a
# small multiple of its input (at most 64 KB). No single allocation may pass
# 16 MB, and the whole process (the application, fonts and the sanitizers'
# own memory included) stays under 2 GB.
malloc_limit_mb=16
rss_limit_mb=2048
max_len=65536
# An input that takes longer than this to read and draw counts as a hang.
timeout_s=10

failed=()
for reader in "${readers[@]}"; do
  target="$dir/tests/fuzz/fuzz_$reader"
  corpus="$dir/corpus/$reader"
  crashes="$dir/crashes/$reader"
  mkdir -p "$corpus" "$crashes"
  seeds="$dir/seeds/$reader"
  [ -d "$seeds" ] || seeds=""
  regressions="tests/fuzz/regressions/$reader"
  [ -d "$regressions" ] || regressions=""
  echo "== fuzz_$reader for ${seconds}s"
  log="$dir/fuzz_$reader.log"
  set +e
  "$target" -max_total_time="$seconds" -malloc_limit_mb="$malloc_limit_mb" -rss_limit_mb="$rss_limit_mb" \
    -max_len="$max_len" -timeout="$timeout_s" -print_final_stats=1 -artifact_prefix="$crashes/" \
    "$corpus" $seeds $regressions >"$log" 2>&1
  rc=$?
  set -e
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$log" | sed 's/^/   /' || true
  if [ $rc -ne 0 ]; then
    echo "   FAILED (exit $rc): see $log; inputs in $crashes/"
    grep -m1 -E "ERROR: |runtime error|SUMMARY" "$log" | sed 's/^/   /' || true
    failed+=("$reader")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzzing clean: ${readers[*]}"
