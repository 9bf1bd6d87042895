#!/bin/bash
# The edge-list editor as a user drives it: ">F" right after it is shown
# (which confirms the count 5 first), the edge count typed with Enter, the
# edges typed, ">F" with a bare name in the dialog's folder, "F>" of
# another file and of the first one again, and "&Vége".
#   edges.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"

ed=$(show_editor 'Éllista' $OPT_EDGES) || fail "edge-list editor"
save_as "$ed" $SAVE_EDGES "$work/first"
expect_file "$work/first.el" '5\r\n 0 0 0\r\n 0 0 0\r\n 0 0 0\r\n 0 0 0\r\n 0 0 0\r\n'

set_count "$ed" $COUNT_EDGES 3
# Edge 1 along its row, Right keeping each value, the others cell by cell.
set_cell "$ed" 1 1 1 Right
type_text 2
key Right
type_text 7
key Return
set_cell "$ed" 1 2 2
set_cell "$ed" 2 2 3
set_cell "$ed" 3 2 4
set_cell "$ed" 1 3 3
set_cell "$ed" 2 3 1
set_cell "$ed" 3 3 5 Tab

# The save dialog starts in the program's folder: a bare name will do.
save_as "$ed" $SAVE_EDGES graph
expect_file "$work/graph.el" '3\r\n 1 2 7\r\n 2 3 4\r\n 3 1 5\r\n'

# Another file replaces the grid: 007 is read as 7, a fourth value on a
# line is skipped.
make_file "$work/two.el" '2\r\n 4 5 -6 8\r\n 5 4 007\r\n'
open_file "$ed" "$work/two.el"
save_as "$ed" $SAVE_EDGES "$work/two-again"
expect_file "$work/two-again.el" '2\r\n 4 5 -6\r\n 5 4 7\r\n'

# The first file brings its grid back.
open_file "$ed" "$work/graph.el"
save_as "$ed" $SAVE_EDGES "$work/graph-again"
expect_file "$work/graph-again.el" '3\r\n 1 2 7\r\n 2 3 4\r\n 3 1 5\r\n'
no_error_dialog

quit
