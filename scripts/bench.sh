#!/usr/bin/env bash
# Builds the benchmarks as released (optimised) and runs them, printing one
# table: each case's time and its ratio to the references measured in the same
# run. Extra arguments go to the benchmark runner (e.g.
# --benchmark_filter=Page). VM_FAST_PATHS=0 measures the drawing layer's
# general paths alone.
#
# --quick runs every case once, without building: the runner is VM_BENCH
# (default build/bench/tests/vm_bench). It checks that the whole road works
# (every case runs and the table is printed); its times mean nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
quick=0
if [ "${1:-}" = "--quick" ]; then
  quick=1
  shift
fi
bench=${VM_BENCH:-build/bench/tests/vm_bench}
if [ $quick -eq 0 ]; then
  bash scripts/deps.sh --tests
  dir=build/bench
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
  cmake --build "$dir" -j "$(nproc)" --target vm_bench >/dev/null
  bench=$dir/tests/vm_bench
  # Without arguments each case runs seven times and its median is shown;
  # the runs of all cases are interleaved at random, so that a change in
  # the machine's load falls on a case and its references alike.
  [ $# -gt 0 ] || set -- --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true
else
  set -- --benchmark_min_time=0.000001 "$@"
fi
out=$(mktemp)
log=$(mktemp)
trap 'rm -f "$out" "$log"' EXIT
# The results go to a JSON file (the CSV form cannot hold cases with
# counters of their own); the runner's console table is kept for a failure.
if ! "$bench" --benchmark_out="$out" --benchmark_out_format=json "$@" >"$log" 2>&1; then
  cat "$log" >&2
  echo "bench.sh: the benchmark runner failed" >&2
  exit 1
fi

# Google Benchmark's JSON output has one field a line; each case is read from
# its "name", "real_time", "time_unit" and "error_occurred" fields.
awk '
function ms(v, unit) {
  if (unit == "ns") return v / 1e6
  if (unit == "us") return v / 1e3
  if (unit == "s") return v * 1e3
  return v
}
function value(line) {
  sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line)
  return line
}
function show(label, key, refLabel, refKey,   r) {
  if (!(key in t)) return
  shown[key] = 1
  r = ""
  if (refKey in t && t[refKey] > 0) r = sprintf("%7.2f x %s", t[key] / t[refKey], refLabel)
  printf "%-44s %12.3f  %s\n", label, t[key], r
}
/^ *"name": / { name = value($0); keep = name !~ /_(mean|stddev|cv)$/; sub(/_median$/, "", name); sub(/\/(real|manual)_time$/, "", name); sub(/\/iterations:[0-9]+/, "", name); next }
/^ *"real_time": / { real = value($0); next }
/^ *"error_occurred": true/ { if (keep) failed[name] = 1; next }
/^ *"time_unit": / { if (keep) { t[name] = ms(real, value($0)); order[++n] = name } next }
END {
  if (n == 0) { print "bench.sh: no benchmark results" > "/dev/stderr"; exit 1 }
  printf "%-44s %12s  %s\n", "case", "ms", "ratio"
  printf "%-44s %12s  %s\n", "----", "--", "-----"
  split("96 150 300 600", dpis, " ")
  for (i = 1; i <= 4; ++i) {
    d = dpis[i]
    show("page " d " dpi: memset (floor)", "BM_PageMemset/" d, "", "")
    show("page " d " dpi: QPainter plain", "BM_PageQPainterPlain/" d, "", "")
    show("page " d " dpi: QPainter antialiased", "BM_PageQPainterAA/" d, "", "")
    show("page " d " dpi: render", "BM_PageRender/" d, "QPainter AA", "BM_PageQPainterAA/" d)
    show("page " d " dpi: render vs plain", "BM_PageRender/" d, "QPainter plain", "BM_PageQPainterPlain/" d)
    show("page " d " dpi: Redraw", "BM_PageRedraw/" d, "render", "BM_PageRender/" d)
    show("page " d " dpi: Redraw, then the rest of the page", "BM_PageRedrawThenRest/" d, "render", "BM_PageRender/" d)
    show("page " d " dpi: QPainter AA fitting texts", "BM_PageQPainterFitting/" d, "", "")
    show("page " d " dpi: cold render", "BM_PageRenderCold/" d, "QPainter AA fitting", "BM_PageQPainterFitting/" d)
    show("page " d " dpi: cold render vs warm", "BM_PageRenderCold/" d, "render", "BM_PageRender/" d)
    show("page " d " dpi: first Redraw in a process", "BM_FirstRedraw/" d, "render", "BM_PageRender/" d)
    show("page " d " dpi: fill a QImage", "BM_QImageFill/" d, "", "")
    show("page " d " dpi: white page fill", "BM_PageFill/" d, "QImage fill", "BM_QImageFill/" d)
  }
  split("10 100 1000", counts, " ")
  for (i = 1; i <= 3; ++i)
    for (j = 1; j <= 2; ++j) {
      d = (j == 1 ? 96 : 300)
      show(counts[i] " elements " d " dpi: render", "BM_ScaleRender/" counts[i] "/" d, "10 elements",
           "BM_ScaleRender/10/" d)
    }
  for (i = 2; i <= 3; ++i)
    for (j = 1; j <= 2; ++j) {
      d = (j == 1 ? 96 : 300)
      show(counts[i] " unique texts, real cells " d " dpi: render", "BM_UniqueTexts/" counts[i] "/" d, "", "")
    }
  show("print realistic card, 600 dpi PDF", "BM_PrintHalfFoldRealisticCard", "", "")
  show("print realistic card, first in a process", "BM_PrintHalfFoldRealisticCardFirst",
       "warm", "BM_PrintHalfFoldRealisticCard")
  show("partial redraw, 100 elements at 150 %", "BM_PartialRedraw", "", "")
  show("save card (20 elements)", "BM_CardSave/0", "", "")
  show("save card (1000 elements)", "BM_CardSave/1000", "", "")
  show("read card (20 elements)", "BM_CardRead/0", "", "")
  show("read card (1000 elements)", "BM_CardRead/1000", "", "")
  # The metafile player on each fixture (-1: every fixture once) beside wmf2gd.
  for (i = -1; i < 64; ++i) {
    show("metafile " (i < 0 ? "every fixture" : "fixture " i) ": player", "BM_MetafilePlayer/" i,
         "wmf2gd", "BM_Wmf2gd/" i)
    show("metafile " (i < 0 ? "every fixture" : "fixture " i) ": wmf2gd", "BM_Wmf2gd/" i, "", "")
  }
  for (i = 1; i <= n; ++i) if (!(order[i] in shown)) show(order[i], order[i], "", "")
  bad = 0
  for (k in failed) { print "bench.sh: " k " failed" > "/dev/stderr"; bad = 1 }
  exit bad
}' "$out"
