#!/bin/bash
# Failures answered with "&OK": the program goes on with the state that the
# failed handler left, and later saves work.  Also a name that the open
# dialog refuses, which reaches no handler.
#   error_ok.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"

# A letter in a .csm file stops the load with the error dialog; after
# "&OK" the editor holds the file's count, the value read before the
# letter, and "0" from the letter on.
matrix=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor"
make_file "$work/letter.csm" '2\r\n 1 x\r\n 3 4\r\n'
open_file "$matrix" "$work/letter.csm"
answer_error OK
gone '^grafok$'
running || fail "program ended after OK"
save_as "$matrix" $SAVE_WIDE "$work/after-letter"
expect_file "$work/after-letter.csm" '2\r\n 1 0\r\n 0 0\r\n'

# A file that does not exist: the open dialog says so itself, in a box of
# its own title, and stays open; cancelled, it leaves the grid as it was.
open_dialogs() { xdotool search --onlyvisible --name '^Létező fájl megnyitása$' | wc -l; }
refused() { [ "$(open_dialogs)" = 2 ]; }
answered() { [ "$(open_dialogs)" = 1 ]; }
click "$matrix" $LOAD
dialog=$(window '^Létező fájl megnyitása$') || fail "open dialog not shown"
focused "$dialog" || fail "open dialog has no keyboard focus"
key ctrl+a
type_text "$work/missing.csm"
key Return
poll refused || fail "no refusal of a missing file"
refusal=$(xdotool search --onlyvisible --name '^Létező fájl megnyitása$' | grep -vx "$dialog")
focused "$refusal" || fail "the refusal has no keyboard focus"
key Return
poll answered || fail "the refusal stays"
activate "$dialog"
key Escape
gone '^Létező fájl megnyitása$'
no_error_dialog
save_as "$matrix" $SAVE_WIDE "$work/after-missing"
expect_file "$work/after-missing.csm" '2\r\n 1 0\r\n 0 0\r\n'

# The list editor raises the shared point count to 4 while the matrix grid
# has 2 points: the matrix editor's save meets a cell outside its grid.
list=$(show_editor 'Csúcslista' $OPT_LIST) || fail "list editor"
key ctrl+a
type_text 4
key Return
save_as "$matrix" $SAVE_WIDE "$work/outside"
answer_error OK
gone '^grafok$'
running || fail "program ended after OK"

# Both editors go on: the list saves its 4 points, and the matrix editor,
# given the count 4 itself, saves its new grid.
save_as "$list" $SAVE_LIST "$work/list4"
expect_file "$work/list4.csl" '4 5\r\n 0 0 0 0 0\r\n 0 0 0 0 0\r\n 0 0 0 0 0\r\n 0 0 0 0 0\r\n'
set_count "$matrix" $COUNT_MATRIX 4
save_as "$matrix" $SAVE_WIDE "$work/matrix4"
expect_file "$work/matrix4.csm" '4\r\n 0 0 0 0\r\n 0 0 0 0\r\n 0 0 0 0\r\n 0 0 0 0\r\n'

quit
