#!/usr/bin/env bash
# Takes a screenshot of every dialog, property page, palette and bar of the
# editor in a real X window (Xvfb) with a window manager (openbox), as the
# layout check opens them one after another, and runs that check there too.
# Usage: scripts/shots.sh [build folder] [folder for the shots]
# Needs xvfb and openbox (scripts/deps.sh --tests); the build must hold
# tests/test_layout.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/test-debug}")
shots=$(realpath -m "${2:-build/dialog-shots}")
exe="$build/tests/test_layout"
[ -x "$exe" ] || { echo "no layout check at $exe (build the target test_layout first)"; exit 2; }

if [ -z "${VM_SHOTS_INSIDE:-}" ]; then
  export VM_SHOTS_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1400x1000x24" bash "$0" "$build" "$shots"
fi

rm -rf "$shots"
mkdir -p "$shots"
openbox >"$shots/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
sleep 1
export VM_SHOTS="$shots" QT_QPA_PLATFORM=xcb
export VELLUMORE_CONFIG_DIR
VELLUMORE_CONFIG_DIR=$(mktemp -d)
# One process per check, as the test run has them.
status=0
for t in $("$exe" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }'); do
  "$exe" --gtest_filter="$t" >"$shots/$t.log" 2>&1 || { status=1; echo "FAIL: $t (see $shots/$t.log)"; }
done
echo "$(ls "$shots"/*.png 2>/dev/null | wc -l) shots in $shots"
exit $status
