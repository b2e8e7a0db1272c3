#!/usr/bin/env bash
# Builds the benchmarks as released (optimised) and runs them, printing one
# table: each case's time and its ratio to the references measured in the same
# run. Extra arguments go to the benchmark runner (e.g.
# --benchmark_filter=Page). VM_FAST_PATHS=0 measures the drawing layer's
# general paths alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
dir=build/bench
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)" --target vm_bench >/dev/null
csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
# Without arguments each case runs three times and its median is shown.
[ $# -gt 0 ] || set -- --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
"$dir/tests/vm_bench" --benchmark_format=csv "$@" 2>/dev/null >"$csv"

awk -F, '
function ms(v, unit) {
  if (unit == "ns") return v / 1e6
  if (unit == "us") return v / 1e3
  if (unit == "s") return v * 1e3
  return v
}
function show(label, key, refLabel, refKey,   r) {
  if (!(key in t)) return
  r = ""
  if (refKey in t && t[refKey] > 0) r = sprintf("%7.2f x %s", t[key] / t[refKey], refLabel)
  printf "%-40s %12.3f  %s\n", label, t[key], r
}
/^"?BM_/ {
  name = $1; gsub(/"/, "", name)
  if (name ~ /_(mean|stddev|cv)$/) next
  sub(/_median$/, "", name); sub(/\/real_time$/, "", name)
  t[name] = ms($3, $5)
}
END {
  printf "%-40s %12s  %s\n", "case", "ms", "ratio"
  printf "%-40s %12s  %s\n", "----", "--", "-----"
  split("96 150 300 600", dpis, " ")
  for (i = 1; i <= 4; ++i) {
    d = dpis[i]
    show("page " d " dpi: memset (floor)", "BM_PageMemset/" d, "", "")
    show("page " d " dpi: QPainter plain", "BM_PageQPainterPlain/" d, "", "")
    show("page " d " dpi: QPainter antialiased", "BM_PageQPainterAA/" d, "", "")
    show("page " d " dpi: render", "BM_PageRender/" d, "QPainter AA", "BM_PageQPainterAA/" d)
    show("page " d " dpi: render vs plain", "BM_PageRender/" d, "QPainter plain", "BM_PageQPainterPlain/" d)
    show("page " d " dpi: Redraw", "BM_PageRedraw/" d, "render", "BM_PageRender/" d)
  }
  split("10 100 1000", counts, " ")
  for (i = 1; i <= 3; ++i)
    for (j = 1; j <= 2; ++j) {
      d = (j == 1 ? 96 : 300)
      show(counts[i] " elements " d " dpi: render", "BM_ScaleRender/" counts[i] "/" d, "10 elements",
           "BM_ScaleRender/10/" d)
    }
  show("partial redraw, 100 elements at 150 %", "BM_PartialRedraw", "", "")
  show("save card (20 elements)", "BM_CardSave/0", "", "")
  show("save card (1000 elements)", "BM_CardSave/1000", "", "")
  show("read card (20 elements)", "BM_CardRead/0", "", "")
  show("read card (1000 elements)", "BM_CardRead/1000", "", "")
  for (k in t) if (k !~ /^BM_(Page|ScaleRender|PartialRedraw|CardSave|CardRead)/) show(k, k, "", "")
}' "$csv"
