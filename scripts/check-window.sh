#!/usr/bin/env bash
# Tries the editor as a new user meets it, in a real X window (Xvfb, no
# window manager), and checks what the screenshots show:
#   1. the splash's pixels are not all black;
#   2. at 150 % the page's last row is reached by the mouse wheel and by the
#      vertical scroll bar;
#   3. the navigator palette stays above the main window when the main
#      window is clicked;
#   4. Ctrl+O brings up the Open dialog;
#   5. Ctrl+S saves the card, and File > Exit by its keys ends the program
#      with status 0;
#   6. the saved card, named relative to the start folder, opens titled as
#      on disk, with its navigator above the main window and within it;
#      Exit again;
#   7. start-up failures speak: a card that is not there and a file of no
#      project type are each said in a message box, after which the main
#      window stays without a card and File > Exit ends with status 0;
#   8. with a window manager (openbox): the same for the missing card, and
#      the close box after a failed save keeps the window, the card and its
#      modified mark, as File > Exit does; the program then leaves normally.
# Usage: scripts/check-window.sh [path/to/vellumore] [folder for the shots]
# Needs xvfb, xdotool, x11-utils, imagemagick and openbox (scripts/deps.sh
# --tests); without openbox step 8 is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
default_shots=build/window-shots
. scripts/window-check.sh

# The colour of one screen pixel as RRGGBB.
pixel() { convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- | tail -1 | grep -o '#[0-9A-F]\{6\}' | tr -d '#'; }
# The rows (top to bottom) of one screen column as RRGGBB, one a line.
column() { convert "$1" -crop "1x$4+$2+$3" +repage -depth 8 txt:- | tail -n +2 | grep -o '#[0-9A-F]\{6\}' | tr -d '#'; }
# The last white row, counted from $3, above the page's black shadow (six
# black rows or more: the page's own black text is thinner).
page_bottom() {
  column "$1" "$2" "$3" "$4" | awk -v top="$3" '
    $0 == "000000" { if (black == 0) start = NR; black++; if (black == 6 && white == start - 1) { print top + start - 2; found = 1; exit }; next }
    { black = 0; if ($0 == "FFFFFF") white = NR }
    END { if (!found) print -1 }'
}
# The first visible window whose name matches, waiting up to $2 quarter seconds.
find_window() {
  local w=""
  for _ in $(seq 1 "${2:-40}"); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && break
    sleep 0.25
  done
  echo "$w"
}
# A message box of the program: its caption is the program's name alone.
box_name='^Ostrel Vellumore 2.0$'
# The new-card wizard, when it comes up, answered with a card built in the
# first fold.
answer_wizard() {
  local w
  w=$(find_window 'Choose a Card Type' 12)
  [ -n "$w" ] || return 0
  eval "$(xdotool getwindowgeometry --shell "$w")"
  xdotool mousemove $((X + WIDTH * 3 / 4)) $((Y + HEIGHT / 3)) click 1
  w=$(find_window 'Choose Card Type' 20)
  [ -n "$w" ] || return 0
  eval "$(xdotool getwindowgeometry --shell "$w")"
  xdotool mousemove $((X + WIDTH * 17 / 100)) $((Y + HEIGHT / 5)) click 1
  sleep 2
}

"$exe" >"$shots/editor.log" 2>&1 &
app=$!

# 1. The splash (500 x 389, centred) is up for 2.5 s.
sleep 1
s=$(shot splash)
mean=$(convert "$s" -crop 500x389+390+317 +repage -format '%[fx:mean]' info:)
awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }' && pass "splash shows (mean $mean)" || fail "the splash is black (mean $mean)"

# The main frame.
frame=""
for _ in $(seq 1 40); do
  frame=$(xdotool search --name 'Vellumore 2.0$' 2>/dev/null | head -1 || true)
  [ -n "$frame" ] && break
  sleep 0.25
done
[ -n "$frame" ] || { fail "no main window"; kill "$app"; exit 1; }
sleep 2
answer_wizard
eval "$(xdotool getwindowgeometry --shell "$frame")"
fx=$X fy=$Y fw=$WIDTH fh=$HEIGHT
echo "main window at $fx,$fy ${fw}x$fh"

# 2. Zoom in three steps to 150 % (the tools bar's first button), then
# scroll down with the wheel over the page.
for _ in 1 2 3; do xdotool mousemove $((fx + 20)) $((fy + 92)) click 1; sleep 0.5; done
colx=$((fx + fw / 2 - 60))
s=$(shot zoomed)
bottom=$(page_bottom "$s" "$colx" $((fy + 60)) $((fh - 70)))
[ "$bottom" -lt 0 ] && pass "at 150 % the page's bottom is out of sight" || echo "note: page bottom visible before scrolling ($bottom)"
xdotool mousemove "$colx" $((fy + fh / 2))
for _ in $(seq 1 40); do xdotool click 5; done
sleep 1
s=$(shot wheel)
bottom=$(page_bottom "$s" "$colx" $((fy + 60)) $((fh - 70)))
[ "$bottom" -ge 0 ] && pass "the wheel reaches the page's last row (y $bottom)" || fail "the wheel does not reach the last row"

# Back to the top with the wheel, then down by clicks in the vertical bar's
# trough, just above its lower arrow (page steps).
for _ in $(seq 1 40); do xdotool click 4; done
sleep 0.5
vx=0
# The bar is the last column of the view that is not the desktop blue: find
# the view's right edge on the row through the middle of the window.
row=$((fy + fh / 2))
for x in $(seq $((fx + fw - 60)) -1 $((fx + fw / 2))); do
  if [ "$(pixel "$(shot probe)" "$x" "$row")" = "007FFF" ]; then vx=$((x + 7)); break; fi
done
if [ "$vx" -gt 0 ]; then
  for _ in $(seq 1 12); do xdotool mousemove "$vx" $((fy + fh - 110)) click 1; sleep 0.1; done
  sleep 0.5
  s=$(shot scrollbar)
  bottom=$(page_bottom "$s" "$colx" $((fy + 60)) $((fh - 70)))
  [ "$bottom" -ge 0 ] && pass "the scroll bar reaches the page's last row (y $bottom)" || fail "the scroll bar does not reach the last row"
else
  fail "no view edge found for the scroll bar"
fi

# 3. The selection palette of the tools bar, then the main window activated
# by a click on its status bar: each time every palette shown lies above
# the main window.
# How many shown palettes of the main window have their top-left corner
# outside it.
palettes_outside() {
  local frame_hex w x y outside=0
  frame_hex=$(printf '0x%x' "$frame")
  eval "$(xdotool getwindowgeometry --shell "$frame")"
  for w in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
    [ "$w" = "$frame_hex" ] && continue
    xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q "$frame_hex" || continue
    x=$(xwininfo -id "$w" | awk '/Absolute upper-left X/ { print $4 }')
    y=$(xwininfo -id "$w" | awk '/Absolute upper-left Y/ { print $4 }')
    if [ "$x" -lt "$X" ] || [ "$x" -ge $((X + WIDTH)) ] || [ "$y" -lt "$Y" ] || [ "$y" -ge $((Y + HEIGHT)) ]; then
      outside=$((outside + 1))
    fi
  done
  echo "$outside"
}
palette_above() {
  local order frame_hex w seen=0 found=0 below=0
  frame_hex=$(printf '0x%x' "$frame")
  order=$(xwininfo -root -children | awk '/^ +0x/ { print $1 }')
  for w in $order; do
    if [ "$w" = "$frame_hex" ]; then seen=1; continue; fi
    xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q "$frame_hex" || continue
    # xwininfo lists the top-most window first.
    if [ "$seen" = 0 ]; then found=1; else below=1; fi
  done
  [ "$below" = 0 ] && echo "$found" || echo below
}
xdotool mousemove $((fx + 20)) $((fy + 330)) click 1
sleep 1
shot palette >/dev/null
case $(palette_above) in
  1) pass "the palette lies above the main window" ;;
  below) fail "a palette lies under the main window" ;;
  *) echo "skipped: the tools bar showed no palette for this card" ;;
esac
xdotool mousemove $((fx + 40)) $((fy + fh - 10)) click 1
sleep 1
shot activated >/dev/null
[ "$(palette_above)" != below ] && pass "after a click on the main window no palette lies under it" || fail "a palette went under the main window"

# 4. Ctrl+O, with the page holding the focus, brings up the Open dialog;
# Escape closes it again.
xdotool mousemove $((fx + fw / 2 - 60)) $((fy + fh / 2)) click 1
sleep 0.5
xdotool key ctrl+o
opened=""
for _ in $(seq 1 20); do
  opened=$(xdotool search --name 'Open Project File' 2>/dev/null | head -1 || true)
  [ -n "$opened" ] && break
  sleep 0.25
done
sleep 1
shot open-dialog >/dev/null
if [ -n "$opened" ]; then
  pass "Ctrl+O opens the Open dialog"
  xdotool windowfocus "$opened" 2>/dev/null || true
  xdotool key Escape || true
  sleep 1
else
  fail "Ctrl+O does nothing"
fi

# Leaves by File > Exit (Alt+F, X) and checks the status.
exit_by_keys() {
  local app=$1 what=$2
  xdotool windowfocus "$frame" 2>/dev/null || true
  xdotool mousemove $((fx + fw / 2)) $((fy + fh - 10)) click 1
  sleep 0.5
  xdotool key alt+f
  sleep 0.5
  xdotool key x
  await_end "$app" "$what: File > Exit"
}
# Waits for the program to end and checks its status.
await_end() {
  local app=$1 what=$2 status=0
  for _ in $(seq 1 40); do kill -0 "$app" 2>/dev/null || break; sleep 0.25; done
  if kill -0 "$app" 2>/dev/null; then
    fail "$what did not end the program"
    kill "$app"
  else
    wait "$app" || status=$?
    [ "$status" = 0 ] && pass "$what ends with status 0" || fail "$what ended with status $status"
  fi
}

# 5. Ctrl+S saves the untitled card under a name with capitals; then File >
# Exit by its keys (the card is saved, so no prompt).
rm -f "$shots/My Card.crd"
xdotool mousemove $((fx + fw / 2 - 60)) $((fy + fh / 2)) click 1
xdotool key ctrl+s
saveas=""
for _ in $(seq 1 20); do
  saveas=$(xdotool search --name 'Save File As' 2>/dev/null | head -1 || true)
  [ -n "$saveas" ] && break
  sleep 0.25
done
if [ -n "$saveas" ]; then
  xdotool windowfocus "$saveas" 2>/dev/null || true
  xdotool key ctrl+a || true
  xdotool type "$shots/My Card.crd" || true
  xdotool key Return || true
  sleep 1.5
fi
[ -f "$shots/My Card.crd" ] && pass "Ctrl+S saved the card" || fail "Ctrl+S saved nothing"
exit_by_keys "$app" "new card"

# 6. The saved card named relative to the folder the editor starts in: it
# opens, the title shows the name as on disk, and the navigator of its
# pages lies above the main window.
if [ -f "$shots/My Card.crd" ]; then
  (cd "$shots" && exec "$exe" "My Card.crd" >"$shots/editor2.log" 2>&1) &
  app=$!
  frame=""
  for _ in $(seq 1 40); do
    frame=$(xdotool search --name 'Vellumore 2.0$' 2>/dev/null | head -1 || true)
    [ -n "$frame" ] && break
    sleep 0.25
  done
  sleep 3
  if [ -n "$frame" ]; then
    title=$(xdotool getwindowname "$frame")
    case $title in
      "My Card.crd - "*) pass "a relative name opens, titled as on disk ($title)" ;;
      *) fail "the card named relative to the start folder did not open ($title)" ;;
    esac
    shot reopened >/dev/null
    [ "$(palette_above)" = 1 ] && pass "the navigator lies above the main window" || fail "the navigator is not above the main window"
    [ "$(palettes_outside)" = 0 ] && pass "the navigator lies beside the shown main window" || fail "a palette lies outside the main window"
    exit_by_keys "$app" "saved card"
  else
    fail "no main window for the saved card"
    kill "$app" 2>/dev/null || true
  fi
fi

# Takes the main window of the program just started as the one the steps
# use; 1 when there is none.
take_frame() {
  frame=$(find_window "$1" 40)
  [ -n "$frame" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$frame")"
  fx=$X fy=$Y fw=$WIDTH fh=$HEIGHT
}

# 7 and 8 (first part). A start-up file that cannot be opened: its message,
# then the main window without a card; File > Exit.
startup_failure() {
  local name=$1 what=$2 box
  (cd "$shots" && exec "$exe" "$name" >"$shots/editor-$3.log" 2>&1) &
  app=$!
  box=$(find_window "$box_name" 60)
  shot "start-$3" >/dev/null
  if [ -z "$box" ]; then
    fail "$what: no message box"
    kill "$app" 2>/dev/null || true
    return
  fi
  pass "$what: a message box says so"
  xdotool windowfocus "$box" 2>/dev/null || true
  xdotool key Return
  sleep 1
  if ! kill -0 "$app" 2>/dev/null; then
    fail "$what: the program ended after the message"
    return
  fi
  if take_frame '^Vellumore 2\.0$'; then
    shot "start-$3-after" >/dev/null
    pass "$what: the main window stays, without a card"
    exit_by_keys "$app" "$what"
  else
    fail "$what: no main window after the message"
    kill "$app" 2>/dev/null || true
  fi
}
echo "hello" >"$shots/notes.txt"
rm -f "$shots/nothere.crd"
startup_failure nothere.crd "a missing card at start-up" missing
startup_failure notes.txt "a text file at start-up" text

# 8. With a window manager.
if command -v openbox >/dev/null; then
  openbox >"$shots/openbox.log" 2>&1 &
  wm=$!
  sleep 1
  startup_failure nothere.crd "with a window manager, a missing card at start-up" wm-missing
  # The close box after a save that fails (the card's folder has gone).
  if [ -f "$shots/My Card.crd" ]; then
    rm -rf "$shots/closebox"
    mkdir -p "$shots/closebox"
    cp "$shots/My Card.crd" "$shots/closebox/card.crd"
    (cd "$shots/closebox" && exec "$exe" card.crd >"$shots/editor-closebox.log" 2>&1) &
    app=$!
    if take_frame 'card.crd - Vellumore 2.0$'; then
      sleep 2
      xdotool windowfocus "$frame" 2>/dev/null || true
      xdotool mousemove $((fx + fw / 2 - 60)) $((fy + fh / 2)) click 1
      sleep 0.3
      xdotool key ctrl+a
      sleep 0.3
      xdotool key ctrl+Delete
      sleep 0.5
      mv "$shots/closebox" "$shots/closebox-gone"
      # The close box sits at the right end of the title bar above the window.
      top=$(xprop -id "$frame" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | cut -d, -f3 | tr -d ' ')
      absx=$(xwininfo -id "$frame" | awk '/Absolute upper-left X/ { print $4 }')
      absy=$(xwininfo -id "$frame" | awk '/Absolute upper-left Y/ { print $4 }')
      xdotool mousemove $((absx + fw - ${top:-20} / 2 - 2)) $((absy - ${top:-20} / 2)) click 1
      asked=$(find_window "$box_name" 20)
      shot closebox-question >/dev/null
      if [ -n "$asked" ]; then
        xdotool key Return # Yes: save
        failed=$(find_window "$box_name" 20)
        shot closebox-failed >/dev/null
        [ -n "$failed" ] && xdotool key Return # OK
        sleep 1.5
        shot closebox-after >/dev/null
        if kill -0 "$app" 2>/dev/null && [ -n "$(xdotool search --onlyvisible --name 'card.crd \*' 2>/dev/null | head -1)" ]; then
          pass "the close box after a failed save keeps the window and the modified card"
        else
          fail "the close box after a failed save lost the window or the card"
        fi
        # The folder back, File > Exit saves the card and ends the program.
        mv "$shots/closebox-gone" "$shots/closebox"
        xdotool windowfocus "$frame" 2>/dev/null || true
        xdotool key alt+f
        sleep 0.5
        xdotool key x
        find_window "$box_name" 20 >/dev/null
        xdotool key Return
        await_end "$app" "after the failed save, File > Exit with the card saved"
      else
        fail "the close box asked nothing"
        kill "$app" 2>/dev/null || true
      fi
    else
      fail "the card for the close box did not open"
      kill "$app" 2>/dev/null || true
    fi
  fi
  kill "$wm" 2>/dev/null || true
else
  echo "skipped: openbox is not installed"
fi

echo "screenshots in $shots"
[ "$failures" = 0 ] && echo "all checks passed" || echo "$failures check(s) failed"
exit "$failures"
