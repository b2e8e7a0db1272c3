#!/usr/bin/env bash
# Tries the editing view in a real X window (Xvfb) under a window manager
# (openbox) on a new half-fold card with a text inserted, and checks what
# the screenshots show:
#   1. View > Zoom > 100% and 150% by the menu's keys draw the page at sizes
#      of ratio 1.5; Ctrl+W refreshes the screen: the selection's handles go
#      and the page is drawn as before;
#   2. while a page inset is dragged on the horizontal ruler, its dotted line
#      runs down the view where the mouse is;
#   3. at 150 %, scrolled down, the selection's marks on both rulers lie
#      over the selection's edges on the page;
#   4. with View > Guidelines off, a right click on a guide opens the paper
#      menu, with the guides shown the guide menu;
#   5. after a move by the mouse and a nudge by the keys the page shows no
#      trace of where the text was: it equals the page drawn afresh (Ctrl+W).
# Usage: scripts/check-editing.sh [path/to/vellumore] [folder for the shots]
# Needs xvfb, xdotool, imagemagick, openbox and python3 (scripts/deps.sh
# --tests).
set -euo pipefail
cd "$(dirname "$0")/.."
default_shots=build/editing-shots
. scripts/window-check.sh

# Measures on screenshots (1280 x 1024): see the commands of the program.
measure() {
  python3 - "$@" <<'PY'
import subprocess, sys
W, H = 1280, 1024
cache = {}
def img(path):
    if path not in cache:
        cache[path] = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return cache[path]
def px(path, x, y):
    b = img(path); i = (y * W + x) * 3
    return b[i], b[i + 1], b[i + 2]
def dark(p): return max(p) < 90
cmd, args = sys.argv[1], sys.argv[2:]
if cmd == "white-run":          # the longest white run along a row (r) or column (c)
    path, axis, at, lo, hi = args[0], args[1], int(args[2]), int(args[3]), int(args[4])
    best, start = (0, -1, -1), None
    for i in list(range(lo, hi)) + [None]:
        white = i is not None and (px(path, i, at) if axis == "r" else px(path, at, i)) == (255, 255, 255)
        if white and start is None:
            start = i
        elif not white and start is not None:
            stop = hi if i is None else i
            if stop - start > best[0]: best = (stop - start, start, stop - 1)
            start = None
    print(*best)
elif cmd == "dotted-columns":   # columns of x0..x1 dark in a third to nine tenths of rows y0..y1
    path, x0, x1, y0, y1 = args[0], *map(int, args[1:])
    n = y1 - y0
    print(*[x for x in range(x0, x1) if n / 3 < sum(dark(px(path, x, y)) for y in range(y0, y1)) < 0.9 * n])
elif cmd == "diff-along":       # columns (x) or rows (y) of a box where two shots differ
    a, b, axis = args[0], args[1], args[2]; x0, y0, x1, y1 = map(int, args[3:7])
    outer = range(x0, x1) if axis == "x" else range(y0, y1)
    inner = range(y0, y1) if axis == "x" else range(x0, x1)
    out = []
    for i in outer:
        if any(px(a, i, j) != px(b, i, j) if axis == "x" else px(a, j, i) != px(b, j, i) for j in inner):
            out.append(i)
    print(*out)
elif cmd == "diff-count":       # pixels of a box where two shots differ
    a, b = args[0], args[1]; x0, y0, x1, y1 = map(int, args[2:6])
    print(sum(px(a, x, y) != px(b, x, y) for y in range(y0, y1) for x in range(x0, x1)))
elif cmd == "diff-box":         # the box of the pixels where two shots differ
    a, b = args[0], args[1]; x0, y0, x1, y1 = map(int, args[2:6])
    xs, ys = [], []
    for y in range(y0, y1):
        for x in range(x0, x1):
            if px(a, x, y) != px(b, x, y): xs.append(x); ys.append(y)
    print(*(min(xs), min(ys), max(xs), max(ys)) if xs else (-1, -1, -1, -1))
elif cmd == "dark-box":         # the box of the dark pixels in a box
    path = args[0]; x0, y0, x1, y1 = map(int, args[1:5])
    xs, ys = [], []
    for y in range(y0, y1):
        for x in range(x0, x1):
            if dark(px(path, x, y)): xs.append(x); ys.append(y)
    print(*(min(xs), min(ys), max(xs), max(ys)) if xs else (-1, -1, -1, -1))
elif cmd == "first-blue-row":   # the first row from y0 down where column x is the desktop blue
    path, x, y0 = args[0], int(args[1]), int(args[2])
    print(next((y for y in range(y0, H) if px(path, x, y) == (0, 0x7F, 0xFF)), -1))
elif cmd == "first-blue-column":
    path, y, x0 = args[0], int(args[1]), int(args[2])
    print(next((x for x in range(x0, W) if px(path, x, y) == (0, 0x7F, 0xFF)), -1))
PY
}
# The groups of neighbouring numbers of a list, each as its middle.
groups() { awk '{ n = 0; for (i = 1; i <= NF; i++) { if (i == 1 || $i > $(i - 1) + 2) { if (i > 1) printf "%d ", (s + $(i - 1)) / 2; s = $i } } if (NF) printf "%d", (s + $NF) / 2; print "" }'; }
near() { [ "$1" -ge $(($2 - $3)) ] && [ "$1" -le $(($2 + $3)) ]; }
window() { xdotool search --name "$1" 2>/dev/null | head -1 || true; }
wait_window() {
  local w=""
  for _ in $(seq 1 40); do w=$(window "$1"); [ -n "$w" ] && break; sleep 0.25; done
  echo "$w"
}
# Closes any message box of the program (its caption is the program's name).
dismiss_boxes() {
  for _ in 1 2 3; do
    local b; b=$(window '^Ostrel Vellumore 2.0$')
    [ -z "$b" ] && return
    xdotool windowfocus "$b" 2>/dev/null || true
    xdotool key Return
    sleep 1
  done
}
menu() { xdotool key "alt+$1"; sleep 0.4; shift; for k in "$@"; do xdotool key "$k"; sleep 0.4; done; sleep 0.6; }

openbox >"$shots/openbox.log" 2>&1 &
wm=$!
sleep 1
"$exe" >"$shots/editor.log" 2>&1 &
app=$!
trap 'kill $app $wm 2>/dev/null || true' EXIT

# A new half-fold portrait card by the new-card wizard, and a text on it.
wizard=$(wait_window '^Choose a Card Type$')
[ -n "$wizard" ] || { fail "no new-card wizard"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wizard")"
xdotool mousemove $((X + 316)) $((Y + 144)) click 1
types=$(wait_window '^Choose Card Type$')
[ -n "$types" ] || { fail "no card type dialog"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$types")"
xdotool mousemove $((X + 95)) $((Y + 187)) click 1
sleep 3
dismiss_boxes
frame=$(wait_window 'Vellumore 2.0$')
eval "$(xdotool getwindowgeometry --shell "$frame")"
fx=$X fy=$Y fw=$WIDTH fh=$HEIGHT
xdotool windowfocus "$frame" 2>/dev/null || true
menu i t
s=$(shot fit)
midx=$((fx + fw / 2 - 60))
# The view's top-left corner: the first desktop-blue row and column.
vy=$(measure first-blue-row "$s" 200 $((fy + 40)))
vx=$(measure first-blue-column "$s" $((vy + 20)) $((fx + 5)))
echo "view at $vx,$vy"

# 1. Zoom levels by the menu, and Ctrl+W.
menu v z 1
s100=$(shot zoom100)
read -r w100 _ _ <<<"$(measure white-run "$s100" r $((vy + 200)) "$vx" $((fx + fw - 1)))"
menu v z 5
s150=$(shot zoom150)
read -r w150 _ _ <<<"$(measure white-run "$s150" r $((vy + 200)) "$vx" $((fx + fw - 1)))"
if [ "$w100" -gt 0 ] && awk -v a="$w150" -v b="$w100" 'BEGIN { r = a / b; exit !(r > 1.47 && r < 1.53) }'; then
  pass "View > Zoom > 100% and 150% draw the page $w100 and $w150 pixels wide"
else
  fail "View > Zoom: page widths $w100 at 100 % and $w150 at 150 %"
fi
menu v z f
sfit=$(shot zoomfit)
read -r wfit pl pr <<<"$(measure white-run "$sfit" r $((vy + 300)) "$vx" $((fx + fw - 1)))"
read -r hfit pt pb <<<"$(measure white-run "$sfit" c $(((pl + pr) / 2 + 40)) "$vy" $((fy + fh - 40)))"
echo "page at Fit To: $pl,$pt to $pr,$pb"
cx=$(((pl + pr) / 2)) cy=$(((pt + pb) / 2))
menu i t
selected=$(shot selected)
xdotool key ctrl+w
sleep 1
refreshed=$(shot refreshed)
xdotool mousemove $((vx + 10)) $((vy + 10)) click 1
sleep 1
plain=$(shot deselected)
box="$vx $vy $((fx + fw - 120)) $((fy + fh - 40))"
# shellcheck disable=SC2086
if [ "$(measure diff-count "$selected" "$plain" $box)" -gt 0 ] && [ "$(measure diff-count "$refreshed" "$plain" $box)" = 0 ]; then
  pass "Ctrl+W refreshes the screen: the handles go, the page stays"
else
  fail "Ctrl+W did not refresh the screen"
fi

# 2. The inset's line while it is dragged on the horizontal ruler.
ry=$((vy - 6))
xdotool mousemove "$pl" "$ry" mousedown 1
for dx in 15 30 45 60; do xdotool mousemove $((pl + dx)) "$ry"; sleep 0.2; done
sleep 0.5
dragging=$(shot margin-drag)
xdotool mouseup 1
sleep 1
lines=$(measure dotted-columns "$dragging" $((pl + 5)) $((pl + 120)) $((pt + 20)) $((pb - 20)) | groups)
if [ "$(echo "$lines" | wc -w)" = 1 ] && near "$lines" $((pl + 60)) 4; then
  pass "the dragged inset's dotted line runs down the view at x $lines (mouse at $((pl + 60)))"
else
  fail "no dotted line under the dragged inset (lines at: $lines, mouse at $((pl + 60)))"
fi

# 3. Marks over the edges at 150 %, scrolled down: the inserted text, in
# sight, is clicked.
menu v z 5
xdotool mousemove $((vx + 300)) $((vy + 300))
for _ in 1 2 3; do xdotool click 5; sleep 0.2; done
sleep 1
scrolled=$(shot scrolled-150)
read -r _ p150l p150r <<<"$(measure white-run "$scrolled" r $((vy + 200)) "$vx" $((fx + fw - 1)))"
read -r tx0 ty0 tx1 ty1 <<<"$(measure dark-box "$scrolled" $((p150l + 5)) $((vy + 5)) $((p150r - 30)) $((fy + fh - 60)))"
echo "the text lies at $tx0,$ty0 to $tx1,$ty1"
xdotool mousemove $(((tx0 + tx1) / 2)) $(((ty0 + ty1) / 2)) click 1
sleep 1
marked=$(shot marks-150)
xdotool mousemove $((vx + 10)) $((vy + 10)) click 1
sleep 1
bare=$(shot marks-150-none)
edges=$(measure diff-box "$marked" "$bare" "$vx" "$vy" $((fx + fw - 140)) $((fy + fh - 60)))
read -r ex0 ey0 ex1 ey1 <<<"$edges"
# The right edge from the top row of handles: the turning handle lies
# farther right, at the middle.
read -r _ _ ex1 _ <<<"$(measure diff-box "$marked" "$bare" "$vx" "$ey0" $((fx + fw - 140)) $((ey0 + 6)))"
hmarks=$(measure diff-along "$marked" "$bare" x "$vx" $((vy - 8)) $((fx + fw - 140)) $((vy - 1)) | groups)
vmarks=$(measure diff-along "$marked" "$bare" y $((vx - 8)) "$vy" $((vx - 1)) $((fy + fh - 60)) | groups)
read -r hm0 hm1 _ <<<"$hmarks $hmarks"
read -r vm0 vm1 _ <<<"$vmarks $vmarks"
echo "selection handles span $edges; marks at x $hmarks, y $vmarks"
if [ "$ex0" -ge 0 ] && near "$hm0" $((ex0 + 3)) 2 && near "$hm1" $((ex1 - 3)) 2 && near "$vm0" $((ey0 + 3)) 2 && near "$vm1" $((ey1 - 3)) 2; then
  pass "at 150 % scrolled the rulers' marks lie over the selection's edges"
else
  fail "at 150 % scrolled the rulers' marks are off the selection's edges"
fi

# 4. Hidden guides leave the right button to the paper menu.
menu v z f
gy=$((cy + 80))
xdotool mousemove "$cx" "$ry" mousedown 1
for y in $((vy + 20)) $((gy - 40)) "$gy"; do xdotool mousemove "$cx" "$y"; sleep 0.2; done
xdotool mouseup 1
sleep 1
menu_height() {
  local before after
  before=$(shot "menu-$1-before")
  xdotool mousemove $((cx + 40)) "$gy" click 3
  sleep 1
  after=$(shot "menu-$1")
  xdotool key Escape
  sleep 0.5
  read -r _ y0 _ y1 <<<"$(measure diff-box "$before" "$after" "$vx" "$vy" $((fx + fw - 140)) $((fy + fh - 40)))"
  echo $((y1 - y0))
}
shown=$(menu_height shown)
menu v g
hidden=$(menu_height hidden)
menu v g
echo "menu heights: guides shown $shown, hidden $hidden"
if [ "$shown" -gt 0 ] && [ "$hidden" -gt $((shown + 40)) ]; then
  pass "a hidden guide leaves the right click to the paper menu"
else
  fail "the right click on a hidden guide (menu $hidden high, with the guide shown $shown)"
fi

# 5. A move and a nudge leave no trace.
menu i t
xdotool mousemove "$cx" "$cy" mousedown 1
for i in 1 2 3 4 5 6; do xdotool mousemove $((cx + 10 * i)) $((cy + 7 * i)); sleep 0.15; done
xdotool mouseup 1
sleep 0.5
for _ in 1 2 3 4 5; do xdotool key Left; done
xdotool key Up
sleep 0.5
xdotool mousemove $((vx + 10)) $((vy + 10)) click 1
sleep 1
moved=$(shot moved)
xdotool key ctrl+w
sleep 1
fresh=$(shot moved-refreshed)
# shellcheck disable=SC2086
left=$(measure diff-count "$moved" "$fresh" $box)
[ "$left" = 0 ] && pass "after a move and a nudge the page equals the page drawn afresh" ||
  fail "after a move and a nudge $left pixels differ from the page drawn afresh"

echo "screenshots in $shots"
[ "$failures" = 0 ] && echo "all checks passed" || echo "$failures check(s) failed"
exit "$failures"
