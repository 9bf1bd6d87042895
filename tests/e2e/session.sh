#!/bin/bash
# End to end on a real X server without a window manager: start Gráfok,
# open the adjacency-matrix editor, set the point count, save through the
# real file dialog, load the file back, and end with "&Vége".
#   session.sh PATH-TO-GRAFOK
set -euo pipefail
grafok="$1"
work="$(mktemp -d)"
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

display=":$(( 90 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

cd "$work"
"$grafok" 2>/dev/null &
app=$!

fail() { echo "FAIL: $*" >&2; exit 1; }
# Waits for a window whose name matches, prints its id.
window() { timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -1; }
# Clicks at a point of a window's client area.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }

main=$(window '^Gráfok$') || fail "main window not shown"
# "Csúcsmátrix" in "Szerkesztendő": group box at 24,40, option 10,10 inside.
click "$main" 45 72
editor=$(window '^Csúcsmátrix$') || fail "matrix editor not shown"

# The count field has the focus: type 3, Enter.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 3
xdotool key Return
sleep 0.3

# ">F" at 270,20: the save dialog, then the path typed into it.
click "$editor" 282 32
dialog=$(window 'Fájlba mentés') || fail "save dialog not shown"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 10 "$work/graph"
xdotool key Return
for _ in $(seq 50); do [ -s "$work/graph.csm" ] && break; sleep 0.1; done
expected=$(printf '3\r\n 0 0 0\r\n 0 0 0\r\n 0 0 0\r\n')
[ "$(cat "$work/graph.csm")" = "$expected" ] || fail "saved file differs: $(od -c "$work/graph.csm" | head)"

# "F>" at 15,20 loads a file of 2 points through the open dialog; ">F"
# saves it again under a new name, given without its extension.
printf '2\r\n 1 2\r\n 3 4\r\n' > "$work/small.csm"
click "$editor" 27 32
window 'Létező fájl megnyitása' >/dev/null || fail "open dialog not shown"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 10 "$work/small.csm"
xdotool key Return
sleep 0.5
click "$editor" 282 32
window 'Fájlba mentés' >/dev/null || fail "save dialog not shown again"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 10 "$work/copy"
xdotool key Return
for _ in $(seq 50); do [ -s "$work/copy.csm" ] && break; sleep 0.1; done
cmp -s "$work/small.csm" "$work/copy.csm" || fail "loaded and saved file differs"

# "&Vége" ends the program with exit code 0, the editor still open (it
# lies over the main window, so the main window comes to the front first).
xdotool windowraise "$main"
sleep 0.3
click "$main" 215 175
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && fail "program still running after Vége"
wait $app || fail "exit code $?"
echo "PASS"
