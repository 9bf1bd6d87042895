#!/bin/bash
# Big grids through the real windows: a matrix of 1600 points (ten
# megabytes) and an edge list of 300,000 edges loaded and saved back byte
# for byte, the matrix scrolled to its last cell and back, copied whole to
# the X clipboard as text, and pasted back into the grid wiped to zeros:
# from the program's own copy, then from the text as another program would
# offer it.
#   big.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"

same_file() { [ -f "$1" ] && cmp -s "$1" "$2"; }
expect_same() { poll same_file "$1" "$2" || fail "$1 differs from $2"; }
clipboard_sum() { xclip -o -selection clipboard 2>/dev/null | md5sum; }
has_clipboard_sum() { [ "$(clipboard_sum)" = "$1" ]; }

# Files as a save writes them, so that a save gives the same bytes.
n=1600
awk -v n=$n 'BEGIN { srand(15); printf "%d\r\n", n
    for (i = 0; i < n; i++) { line = ""; for (j = 0; j < n; j++) line = line " " int(rand() * 1000); printf "%s\r\n", line } }' \
    >"$work/big.csm"
awk -v m=300000 'BEGIN { srand(16); printf "%d\r\n", m
    for (i = 0; i < m; i++) printf " %d %d %d\r\n", 1 + int(rand() * 50000), 1 + int(rand() * 50000), int(rand() * 100000) }' \
    >"$work/big.el"
# The copy's text: the rows as tab-separated lines.
sed -e '1d' -e 's/^ //' -e 's/ /\t/g' -e 's/\r$//' "$work/big.csm" >"$work/big.txt"
text_sum=$(md5sum <"$work/big.txt")

ed=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor"
open_file "$ed" "$work/big.csm"
save_as "$ed" $SAVE_WIDE "$work/saved"
expect_same "$work/saved.csm" "$work/big.csm"

# Scrolled to the last cell and back, then all of it copied.
click "$ed" "$(cell_x 3)" "$(cell_y 3)"
key ctrl+End ctrl+Home ctrl+a ctrl+c
poll has_clipboard_sum "$text_sum" || fail "the clipboard does not hold the grid's text"

# The same count confirmed again wipes the grid; the copy pasted at the
# first cell brings it back.
set_count "$ed" $FIELD_MATRIX $n
click "$ed" "$(cell_x 3)" "$(cell_y 3)"
key ctrl+Home ctrl+v
save_as "$ed" $SAVE_WIDE "$work/pasted"
expect_same "$work/pasted.csm" "$work/big.csm"

# Once more with the text from another program.
xclip -selection clipboard <"$work/big.txt" 2>/dev/null
poll has_clipboard_sum "$text_sum" || fail "xclip did not take the clipboard"
set_count "$ed" $FIELD_MATRIX $n
click "$ed" "$(cell_x 3)" "$(cell_y 3)"
key ctrl+Home ctrl+v
save_as "$ed" $SAVE_WIDE "$work/pasted-text"
expect_same "$work/pasted-text.csm" "$work/big.csm"

edges=$(show_editor 'Éllista' $OPT_EDGES) || fail "edge-list editor"
open_file "$edges" "$work/big.el"
save_as "$edges" $SAVE_EDGES "$work/saved"
expect_same "$work/saved.el" "$work/big.el"
no_error_dialog

quit
