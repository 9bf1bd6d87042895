#!/bin/bash
# The adjacency-list editor as a user drives it: its option in the main
# window, the point count and the slot count typed and confirmed with
# Enter, slots typed, ">F" through the save dialog (once cancelled) and
# "F>" through the open dialog, and "&Vége".
#   list.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"

ed=$(show_editor 'Csúcslista' $OPT_LIST) || fail "list editor"
key ctrl+a
type_text 3
key Return
set_count "$ed" $COUNT_SLOTS 2

set_cell "$ed" 1 1 2 Right
type_text 3
key Return
set_cell "$ed" 1 2 3
set_cell "$ed" 2 3 1 Tab

save_as "$ed" $SAVE_LIST "$work/typed"
expect_file "$work/typed.csl" '3 2\r\n 2 3\r\n 3 0\r\n 0 1\r\n'

# Escape cancels the save dialog: no file is written.
click "$ed" $SAVE_LIST
dialog=$(window '^Fájlba mentés$') || fail "save dialog not shown"
focused "$dialog" || fail "save dialog has no keyboard focus"
key Escape
gone '^Fájlba mentés$'

# The slot count 0 keeps the point rows, each saved as an empty line.
set_count "$ed" $COUNT_SLOTS 0
save_as "$ed" $SAVE_LIST "$work/noslots"
expect_file "$work/noslots.csl" '3 0\r\n\r\n\r\n\r\n'
[ "$(ls "$work")" = "$(printf 'noslots.csl\ntyped.csl')" ] || fail "files written: $(ls "$work")"

# A load takes both counts from the file; a point line with fewer values
# than slots goes on in the next line, values beyond the slots are skipped.
make_file "$work/four.csl" '4 3\r\n 2 3 4 99\r\n 1\r\n 4 0\r\n 1 2 0\r\n 0 0 0\r\n'
open_file "$ed" "$work/four.csl"
save_as "$ed" $SAVE_LIST "$work/again"
expect_file "$work/again.csl" '4 3\r\n 2 3 4\r\n 1 4 0\r\n 1 2 0\r\n 0 0 0\r\n'
no_error_dialog

quit
