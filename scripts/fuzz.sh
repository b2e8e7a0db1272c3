#!/usr/bin/env bash
# Builds the fuzz targets of the readers (clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer), writes their seeds with the program's own
# writers and runs every target for SECONDS seconds (default 60).
#
#     bash scripts/fuzz.sh [SECONDS] [READER...]
#
# FUZZ_PARALLEL=N runs N targets at a time; FUZZ_JOBS=N builds with N jobs;
# FUZZ_DIR names another build folder.
# The corpora grow in build/fuzz/corpus/<reader>/ from run to run; a crash,
# hang or allocation beyond the bound is written to build/fuzz/crashes/<reader>/
# and the script ends with a failure naming it. A file found there becomes a
# regression fixture by copying it to tests/fuzz/regressions/<reader>/ and
# giving it an entry in tests/fuzz/replay/ReplayTest.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
readers=(project symbol metafile paperline headline settings paperstyles templates nametext phrasetext rhymereply picture rhymedic)
[ $# -gt 0 ] && readers=("$@")

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing (apt-get install clang)" >&2; exit 2; }
dir=${FUZZ_DIR:-build/fuzz}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) && export CCACHE_BASEDIR=$PWD
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_FUZZ=ON -DVM_TESTS=OFF \
  "${launcher[@]}" >/dev/null
cmake --build "$dir" -j "${FUZZ_JOBS:-$(nproc)}" >/dev/null

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0:use_tls=0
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

# Runs one target; its summary goes to its log's end.
run_one() {
  local reader=$1
  local target="$dir/tests/fuzz/fuzz_$reader"
  local corpus="$dir/corpus/$reader"
  local crashes="$dir/crashes/$reader"
  mkdir -p "$corpus" "$crashes"
  local inputs=("$corpus")
  [ -d "$dir/seeds/$reader" ] && inputs+=("$dir/seeds/$reader")
  [ -d "tests/fuzz/regressions/$reader" ] && inputs+=("tests/fuzz/regressions/$reader")
  "$target" -max_total_time="$seconds" -malloc_limit_mb="$malloc_limit_mb" -rss_limit_mb="$rss_limit_mb" \
    -max_len="$max_len" -timeout="$timeout_s" -print_final_stats=1 -artifact_prefix="$crashes/" \
    "${inputs[@]}" >"$dir/fuzz_$reader.log" 2>&1
}

# FUZZ_PARALLEL targets run at a time (1 by default).
parallel=${FUZZ_PARALLEL:-1}
declare -A rcs=()
pending=("${readers[@]}")
while [ ${#pending[@]} -gt 0 ]; do
  batch=("${pending[@]:0:$parallel}")
  pending=("${pending[@]:$parallel}")
  pids=()
  for reader in "${batch[@]}"; do
    echo "== fuzz_$reader for ${seconds}s"
    run_one "$reader" &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    set +e
    wait "${pids[$i]}"
    rcs[${batch[$i]}]=$?
    set -e
  done
done

failed=()
for reader in "${readers[@]}"; do
  log="$dir/fuzz_$reader.log"
  echo "-- fuzz_$reader"
  grep -m1 -E "^stat::number_of_executed_units" "$log" | sed 's/^/   /' || true
  grep -m1 -E "^stat::peak_rss_mb" "$log" | sed 's/^/   /' || true
  if [ "${rcs[$reader]}" -ne 0 ]; then
    echo "   FAILED (exit ${rcs[$reader]}): see $log; inputs in $dir/crashes/$reader/"
    grep -m1 -E "ERROR: |runtime error|SUMMARY" "$log" | sed 's/^/   /' || true
    failed+=("$reader")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzzing clean: ${readers[*]}"
