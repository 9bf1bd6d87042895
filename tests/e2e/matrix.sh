#!/bin/bash
# The adjacency-matrix editor as a user drives it: its option in the main
# window, the point count typed and left with Tab, cells typed with Enter,
# an invalid count marked red, ">F" through the save
# dialog, "F>" through the open dialog, and "&Vége".
#   matrix.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"

# The already selected "Csúcsmátrix" shows the editor; its count field has
# the keyboard.  Tab leaves the field for the grid, which confirms 3.
ed=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor"
key ctrl+a
type_text 3
key Tab

# A typed cell is left with Enter, which moves one row down; typing opens
# that cell over its "0"; Tab leaves the grid for the buttons.
set_cell "$ed" 2 1 7
type_text -4
key Return
set_cell "$ed" 3 3 12 Tab

save_as "$ed" $SAVE_WIDE "$work/typed"
expect_file "$work/typed.csm" '3\r\n 0 7 0\r\n 0 -4 0\r\n 0 0 12\r\n'

# The count 1 is refused: the field turns red and keeps the keyboard, so
# the next count is typed straight into it.  The hexadecimal count 2 is
# valid: the field is white again and every cell is reset to "0".
set_count "$ed" $COUNT_MATRIX 1
expect_colour "$ed" $FIELD_MATRIX "$RED"
key ctrl+a
type_text '$2'
key Return
expect_colour "$ed" $FIELD_MATRIX "$WHITE"
save_as "$ed" $SAVE_WIDE "$work/reset"
expect_file "$work/reset.csm" '2\r\n 0 0\r\n 0 0\r\n'

# A load resizes the grid to the file's count; saved again, the file comes
# back unchanged, except that 007 and +8 are read as plain numbers.
make_file "$work/four.csm" '4\r\n 1 2 3 4\r\n 5 6 007 +8\r\n 9 10 11 12\r\n -13 14 15 16\r\n'
open_file "$ed" "$work/four.csm"
save_as "$ed" $SAVE_WIDE "$work/again"
expect_file "$work/again.csm" '4\r\n 1 2 3 4\r\n 5 6 7 8\r\n 9 10 11 12\r\n -13 14 15 16\r\n'
no_error_dialog

quit
