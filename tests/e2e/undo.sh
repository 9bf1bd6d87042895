#!/bin/bash
# Undo and redo as a user reaches them: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y on
# the matrix's grid, over typed cells and over a load; each state is saved
# and compared.
#   undo.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"

ed=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor"
key ctrl+a
type_text 3
key Tab

# Two typed cells; the second is taken back, put again and taken back.
set_cell "$ed" 1 1 5
set_cell "$ed" 2 2 6
key ctrl+z
key ctrl+shift+z
key ctrl+z
save_as "$ed" $SAVE_WIDE "$work/typed"
expect_file "$work/typed.csm" '3\r\n 5 0 0\r\n 0 0 0\r\n 0 0 0\r\n'

# A load is one step: undone, the typed grid of three points is back;
# redone, the file's grid.
make_file "$work/two.csm" '2\r\n 1 2\r\n 3 4\r\n'
open_file "$ed" "$work/two.csm"
click "$ed" "$(cell_x 1)" "$(cell_y 1)"
key ctrl+z
save_as "$ed" $SAVE_WIDE "$work/undone"
expect_file "$work/undone.csm" '3\r\n 5 0 0\r\n 0 0 0\r\n 0 0 0\r\n'
click "$ed" "$(cell_x 1)" "$(cell_y 1)"
key ctrl+y
save_as "$ed" $SAVE_WIDE "$work/redone"
expect_file "$work/redone.csm" '2\r\n 1 2\r\n 3 4\r\n'
no_error_dialog

quit
