#!/bin/bash
# Buttons clicked at a user's pace (the mouse button held 150 ms) while a
# count field holds an invalid count: the field stays red, the button does
# its work, and afterwards the field has the keyboard again, so a valid
# count typed at once is taken.
#   held_click.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"

# Typed into the field that has the keyboard: a valid count turns it white.
count_taken()
{
    key ctrl+a
    type_text "$2"
    key Return
    expect_colour "$1" $FIELD_MATRIX "$WHITE"
}

# An empty file leaves the point count 0, red, with the keyboard.
ed=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor"
make_file "$work/empty.csm" ''
open_file "$ed" "$work/empty.csm"
expect_colour "$ed" $FIELD_MATRIX "$RED"

# "F>" opens its dialog; cancelled, the field is still red and takes the
# next count.
hold_click "$ed" $LOAD
dialog=$(window '^Létező fájl megnyitása$') || fail "F> showed no dialog"
focused "$dialog" || fail "open dialog has no keyboard focus"
key Escape
gone '^Létező fájl megnyitása$'
expect_colour "$ed" $FIELD_MATRIX "$RED"
activate "$ed"
count_taken "$ed" 2

# ">F" with the count 1: the dialog saves the grid of the last valid count.
set_count "$ed" $COUNT_MATRIX 1
expect_colour "$ed" $FIELD_MATRIX "$RED"
hold_click "$ed" $SAVE_WIDE
answer_file_dialog 'Fájlba mentés' "$work/two"
expect_file "$work/two.csm" '2\r\n 0 0\r\n 0 0\r\n'
expect_colour "$ed" $FIELD_MATRIX "$RED"
activate "$ed"
count_taken "$ed" 3

# "&Vissza" hides the editor; shown again, the red field has the keyboard.
set_count "$ed" $COUNT_MATRIX x
hold_click "$ed" $CLOSE_WIDE
gone '^Csúcsmátrix$'
ed=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor shown again"
expect_colour "$ed" $FIELD_MATRIX "$RED"
count_taken "$ed" 2

# The slot count of the list editor and the edge count: their "F>" loads.
make_file "$work/two.csl" '2 1\r\n 2\r\n 1\r\n'
list=$(show_editor 'Csúcslista' $OPT_LIST) || fail "list editor"
set_count "$list" $COUNT_SLOTS x
hold_click "$list" $LOAD
answer_file_dialog 'Létező fájl megnyitása' "$work/two.csl"
save_as "$list" $SAVE_LIST "$work/list-again"
expect_file "$work/list-again.csl" '2 1\r\n 2\r\n 1\r\n'

make_file "$work/one.el" '1\r\n 1 2 7\r\n'
edges=$(show_editor 'Éllista' $OPT_EDGES) || fail "edge-list editor"
set_count "$edges" $COUNT_EDGES x
hold_click "$edges" $LOAD
answer_file_dialog 'Létező fájl megnyitása' "$work/one.el"
save_as "$edges" $SAVE_EDGES "$work/edges-again"
expect_file "$work/edges-again.el" '1\r\n 1 2 7\r\n'
no_error_dialog

quit
