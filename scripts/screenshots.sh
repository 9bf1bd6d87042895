#!/bin/bash
# Takes the README's pictures from the real program: starts Gráfok on an
# Xvfb server of its own (no window manager), loads the example graph of
# docs/examples/ into each editor through its open dialog, and captures the
# main window, the three editors, the matrix's drawing and a run of Dijkstra
# on it (its algorithm window and the drawing) as PNG files, then
# saves each example back through the save dialog and checks that the
# program wrote it unchanged. The pictures:
#   main-window.png  matrix-editor.png  list-editor.png  edge-editor.png
#   drawing.png  algorithm.png  algorithm-drawing.png
#
#   screenshots.sh [OUTDIR]     (default docs/)
#
# Without GRAFOK set to a built program it builds build/app/grafok first.
# Needs Xvfb, xdotool, xwd (x11-apps) and netpbm.  The session runs on the
# end-to-end tests' helpers (tests/e2e/lib.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/docs}"
if [ -z "${GRAFOK:-}" ]; then
    "$root/scripts/build.sh"
    GRAFOK="$root/build/app/grafok"
fi
for tool in Xvfb xdotool xwd xwdtopnm pnmtopng ppmhist; do
    command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is missing" >&2; exit 1; }
done
mkdir -p "$out"
out="$(cd "$out" && pwd)"

. "$root/tests/e2e/lib.sh"
start "$GRAFOK"
cp "$root"/docs/examples/graf.* "$work/"

# Every window opens at the same place: the one to picture comes to the
# front first, moved to the screen's corner.  Stacked at one place without
# a window manager, the X server shows a window raised over the wider list
# editor black although the program draws it; moved, it shows.  It goes
# back to its place afterwards.
# A window just shown may not be painted yet (a blank of one colour,
# seen under load): the picture is taken again until it shows something.
capture()
{
    local place tries=0
    place=$(xdotool getwindowgeometry --shell "$1" | grep -E '^[XY]=' | cut -d= -f2 | tr '\n' ' ')
    xdotool windowraise "$1" windowmove "$1" 0 0
    sleep 0.3
    while :; do
        xwd -silent -id "$1" | xwdtopnm 2>/dev/null >"$work/.capture.pnm"
        [ "$(ppmhist -noheader "$work/.capture.pnm" | wc -l)" -ge 8 ] && break
        tries=$((tries + 1))
        [ "$tries" -lt 20 ] || break
        sleep 0.3
    done
    pnmtopng <"$work/.capture.pnm" 2>/dev/null >"$work/$2"
    xdotool windowmove "$1" $place
}

same_file() { cmp -s "$1" "$2"; }

# An editor with the example loaded; then the example saved back, which
# the program must write byte for byte as it stands in the README.
picture_editor()
{
    local title="$1" option="$2" save="$3" example="$4" picture="$5" editor
    editor=$(show_editor "$title" $option)
    open_file "$editor" "$work/$example"
    capture "$editor" "$picture"
    save_as "$editor" $save "$work/saved-$example"
    poll same_file "$work/$example" "$work/saved-$example" \
        || fail "$example saved back differs: $(od -c "$work/saved-$example" | head -5)"
}

capture "$main" main-window.png
picture_editor 'Csúcsmátrix' "$OPT_MATRIX" "$SAVE_WIDE" graf.csm matrix-editor.png
# The example's drawing, opened by Ctrl+G on the matrix's grid.
click "$(window '^Csúcsmátrix$')" "$(cell_x 1)" "$(cell_y 1)"
key ctrl+g
capture "$(drawing_window 'Csúcsmátrix')" drawing.png
# Dijkstra from point 1, five steps in, from "Algoritmus…" on the grid's
# context menu: the list has the keyboard (its third item), Alt+I starts.
open_menu "$(window '^Csúcsmátrix$')"
key a
algorithm=$(window '^Csúcsmátrix — algoritmus$') || fail "algorithm window not shown"
focused "$algorithm" || fail "the algorithm window has no keyboard focus"
key Down Down alt+i
sleep 0.5
key Right Right Right Right Right
sleep 0.3
capture "$algorithm" algorithm.png
capture "$(drawing_window 'Csúcsmátrix')" algorithm-drawing.png
key Escape
picture_editor 'Csúcslista' "$OPT_LIST" "$SAVE_LIST" graf.csl list-editor.png
picture_editor 'Éllista' "$OPT_EDGES" "$SAVE_EDGES" graf.el edge-editor.png

running || fail "the program ended during the session"
for picture in main-window.png matrix-editor.png list-editor.png edge-editor.png drawing.png algorithm.png \
    algorithm-drawing.png; do
    [ -s "$work/$picture" ] || fail "$picture was not captured"
    mv "$work/$picture" "$out/$picture"
done
echo "pictures written to $out"
