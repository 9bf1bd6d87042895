#!/bin/bash
# Takes the README's pictures from the real program: starts Gráfok on an
# Xvfb server of its own (no window manager), loads the example graph of
# docs/examples/ into each editor through its open dialog, and captures the
# main window and the three editors as PNG files, then saves each example
# back through the save dialog and checks that the program wrote it
# unchanged. The pictures:
#   main-window.png  matrix-editor.png  list-editor.png  edge-editor.png
#
#   screenshots.sh [OUTDIR]     (default docs/)
#
# Without GRAFOK set to a built program it builds build/app/grafok first.
# Needs Xvfb, xdotool, xwd (x11-apps) and netpbm.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/docs}"
if [ -z "${GRAFOK:-}" ]; then
    "$root/scripts/build.sh"
    GRAFOK="$root/build/app/grafok"
fi
for tool in Xvfb xdotool xwd xwdtopnm pnmtopng; do
    command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is missing" >&2; exit 1; }
done
mkdir -p "$out"
out="$(cd "$out" && pwd)"

work="$(mktemp -d)"
app=""
xvfb=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "screenshots.sh: $*" >&2; exit 1; }

# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"

cp "$root"/docs/examples/graf.* "$work/"
cd "$work"
LC_ALL=C.UTF-8 "$GRAFOK" 2>/dev/null &
app=$!

# Waits for a window whose name matches, prints its id.
window() { timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -1; }
# Clicks at a point of a window's client area.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }
# Every window opens at the same place: the one to use comes to the front.
raise() { xdotool windowraise "$1"; sleep 0.3; }
capture() {
    raise "$1"
    sleep 0.3
    xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng 2>/dev/null >"$work/$2"
}
# "F>" (15,20 in every editor) and the open dialog, given the file's path.
load() {
    click "$1" 27 32
    window 'Létező fájl megnyitása' >/dev/null || fail "open dialog not shown for $2"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 10 "$work/$2"
    xdotool key Return
    sleep 0.8
}

# ">F" (its left edge given) and the save dialog: the program writes the
# example back byte for byte, so the README shows files as the program
# writes them.
resave() {
    click "$1" $(( $2 + 12 )) 32
    window 'Fájlba mentés' >/dev/null || fail "save dialog not shown for $3"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 10 "$work/saved-$3"
    xdotool key Return
    for _ in $(seq 50); do [ -s "$work/saved-$3" ] && break; sleep 0.1; done
    cmp -s "$work/$3" "$work/saved-$3" || fail "$3 saved back differs: $(od -c "$work/saved-$3" | head -5)"
}

main=$(window '^Gráfok$') || fail "main window not shown"
capture "$main" main-window.png

# The options of "Szerkesztendő" (group box at 24,40): Csúcsmátrix,
# Éllista and Csúcslista, one below the other.
click "$main" 45 72
editor=$(window '^Csúcsmátrix$') || fail "adjacency-matrix editor not shown"
load "$editor" graf.csm
capture "$editor" matrix-editor.png
resave "$editor" 270 graf.csm

raise "$main"
click "$main" 45 132
editor=$(window '^Csúcslista$') || fail "adjacency-list editor not shown"
load "$editor" graf.csl
capture "$editor" list-editor.png
resave "$editor" 270 graf.csl

raise "$main"
click "$main" 45 102
editor=$(window '^Éllista$') || fail "edge-list editor not shown"
load "$editor" graf.el
capture "$editor" edge-editor.png
resave "$editor" 204 graf.el

kill -0 "$app" 2>/dev/null || fail "the program ended during the session"
for picture in main-window.png matrix-editor.png list-editor.png edge-editor.png; do
    [ -s "$work/$picture" ] || fail "$picture was not captured"
    mv "$work/$picture" "$out/$picture"
done
echo "pictures written to $out"
