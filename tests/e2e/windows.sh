#!/bin/bash
# Windows and the shared point count: editors closed with "&Vissza" and
# shown again through their options keep their grids, also when closed at
# once after a dialog; the point count
# confirmed in one of the matrix and list editors is what the other one's
# next save writes; "&Vége" ends the program while editors are visible.
#   windows.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"

# List editor: leaving its point field confirms 5; two slots.
list=$(show_editor 'Csúcslista' $OPT_LIST) || fail "list editor"
set_count "$list" $COUNT_SLOTS 2
set_cell "$list" 1 1 4
set_cell "$list" 2 3 5 Tab

# Matrix editor beside it: the point count 3 holds for both.
matrix=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor"
key ctrl+a
type_text 3
key Return
set_cell "$matrix" 1 1 9 Tab
click "$matrix" $CLOSE_WIDE
gone '^Csúcsmátrix$'

# The list grid keeps its 5 rows, the save writes the first 3.
save_as "$list" $SAVE_LIST "$work/list3"
expect_file "$work/list3.csl" '3 2\r\n 4 0\r\n 0 0\r\n 0 5\r\n'

# Closed and shown again, both editors show what they held.
click "$list" $CLOSE_WIDE
gone '^Csúcslista$'
list=$(show_editor 'Csúcslista' $OPT_LIST) || fail "list editor shown again"
save_as "$list" $SAVE_LIST "$work/list3-again"
expect_file "$work/list3-again.csl" '3 2\r\n 4 0\r\n 0 0\r\n 0 5\r\n'
matrix=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor shown again"
save_as "$matrix" $SAVE_WIDE "$work/matrix3"
expect_file "$work/matrix3.csm" '3\r\n 9 0 0\r\n 0 0 0\r\n 0 0 0\r\n'

# "&Vissza" clicked at once after the dialog, before anything has given the
# editor the keyboard back: the system activates it only once it is
# hidden.  Shown again, it still holds its grid.
xdotool windowraise "$matrix" mousemove --window "$matrix" $CLOSE_WIDE click 1
gone '^Csúcsmátrix$'
matrix=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor shown once more"
save_as "$matrix" $SAVE_WIDE "$work/matrix3-late"
expect_file "$work/matrix3-late.csm" '3\r\n 9 0 0\r\n 0 0 0\r\n 0 0 0\r\n'

# The list editor's point count 2: the matrix editor saves the upper-left
# block of its unchanged grid.
set_count "$list" $COUNT_POINTS 2
save_as "$matrix" $SAVE_WIDE "$work/matrix2"
expect_file "$work/matrix2.csm" '2\r\n 9 0\r\n 0 0\r\n'

# All three editors at once; "&Vége" ends the program all the same.
show_editor 'Éllista' $OPT_EDGES >/dev/null || fail "edge-list editor"
visible '^Csúcsmátrix$' && visible '^Csúcslista$' || fail "an editor was hidden"
quit
