#!/bin/bash
# A failure answered with "Cancel" ends the program at once, with exit
# code 0, although editors are open and nothing was saved.
#   error_cancel.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"

edges=$(show_editor 'Éllista' $OPT_EDGES) || fail "edge-list editor"
make_file "$work/letter.el" '2\r\n 1 2 3\r\n 4 x 6\r\n'
open_file "$edges" "$work/letter.el"
answer_error Cancel
expect_exit 0
echo PASS
