#!/bin/bash
# Copy, paste and delete in a real grid: a range selected with the mouse
# (a click and a shift+click), Ctrl+C to the X clipboard, Ctrl+V at another
# cell, Delete on a selection, and text copied in another program pasted
# into the edge list.
#   clipboard.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"

# Shift+click extends the selection from the current cell.
shift_click()
{
    activate "$1"
    xdotool mousemove --window "$1" "$(cell_x "$2")" "$(cell_y "$3")" keydown shift click 1 keyup shift
}
clipboard() { xclip -o -selection clipboard; }
has_clipboard() { [ "$(clipboard | od -c)" = "$(printf "$1" | od -c)" ]; }

matrix=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor"
key ctrl+a
type_text 4
key Return
set_cell "$matrix" 1 1 1 Right
type_text 2
key Return
set_cell "$matrix" 1 2 3 Right
type_text 4
key Return

# Cells (1,1) to (2,2) go to the clipboard as tab-separated lines.
click "$matrix" "$(cell_x 1)" "$(cell_y 1)"
shift_click "$matrix" 2 2
key ctrl+c
poll has_clipboard '1\t2\n3\t4\n' || fail "clipboard holds $(clipboard | od -c)"

# The current cell moves to (3,3) by the arrow keys; the paste fills the
# block from there.  Then (1,1) and (1,2), selected, are deleted to "0".
key Down Right
key ctrl+v
click "$matrix" "$(cell_x 1)" "$(cell_y 1)"
shift_click "$matrix" 1 2
key Delete Tab
save_as "$matrix" $SAVE_WIDE "$work/pasted"
expect_file "$work/pasted.csm" '4\r\n 0 2 0 0\r\n 0 4 0 0\r\n 0 0 1 2\r\n 0 0 3 4\r\n'

# Edges copied in another program as blank-separated lines paste into the
# edge list from its first cell.
printf '1 2 7\n2 3 4\n3 1 5\n' | xclip -selection clipboard 2>/dev/null
poll has_clipboard '1 2 7\n2 3 4\n3 1 5\n' || fail "xclip did not take the clipboard"
edges=$(show_editor 'Éllista' $OPT_EDGES) || fail "edge-list editor"
key ctrl+a
type_text 3
key Return
click "$edges" "$(cell_x 1)" "$(cell_y 1)"
key ctrl+v Tab
save_as "$edges" $SAVE_EDGES "$work/edges"
expect_file "$work/edges.el" '3\r\n 1 2 7\r\n 2 3 4\r\n 3 1 5\r\n'
no_error_dialog

quit
