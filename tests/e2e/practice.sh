#!/bin/bash
# A matrix written as an edge list in the practice window: the README's
# example in the matrix editor, Ctrl+E on its grid, "Éllista" chosen with
# the keys, the rows typed cell by cell with the last one reversed;
# "Ellenőrzés" names that row's mistake (the list of mistakes copied with
# Ctrl+C) and marks its cells red.
#   practice.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"
examples="$(cd "$(dirname "$0")/../../docs/examples" && pwd)"
cp "$examples"/graf.csm "$work/"

clipboard() { xclip -o -selection clipboard; }
has_clipboard() { [ "$(clipboard | od -c)" = "$(printf "$1" | od -c)" ]; }

ed=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor"
open_file "$ed" "$work/graf.csm"
click "$ed" "$(cell_x 1)" "$(cell_y 1)"
key ctrl+e
practice=$(window '^Csúcsmátrix — gyakorlás$') || fail "practice window not shown"
activate "$practice"

# Alt+F: the exercise's choice; its second entry is the edge list.  Alt+V:
# the answer's grid, four empty rows of "tól", "ig", "hossz".
key alt+f Down
key alt+v ctrl+Home
# Enter goes a row down: a column at a time, the last row 1 → 3 instead of
# 3 → 1.
for column in "1 1 2 1" "2 3 3 3" "7 2 4 5"; do
    for value in $column; do
        type_text "$value"
        key Return
    done
    key Right Up Up Up
done

# Alt+E: "Ellenőrzés" (the button clicked a moment later, as it shows the
# press); Alt+H the mistakes, Ctrl+C copies them once they are there.
copied() { key ctrl+c; sleep 0.1; has_clipboard "$1"; }
key alt+e
key alt+h
poll copied '4. sor, 1. oszlop: fordított sor: a 3 → 1 él sorában a „tól” oszlopba 3, az „ig” oszlopba 1 való.\n' \
    || fail "mistakes: $(clipboard)"
# The row's "tól" and "ig" cells red, its length not.
expect_colour "$practice" 421 190 "255 150 150"
expect_colour "$practice" 447 190 "255 150 150"
[ "$(pixel "$practice" 490 190)" != "255 150 150" ] || fail "the length marked red"
no_error_dialog

quit
