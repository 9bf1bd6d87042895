#!/bin/bash
# The graph behind the matrix editor's grid, from its context menu: the
# drawing opens beside the editor without taking the keyboard and follows a
# typed cell, its layouts in child processes of the program that end with
# it; Escape closes it and Ctrl+G brings it back; "Konvertálás fájlba"
# writes the other kinds, which load in their own editors.
#   drawing.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"
examples="$(cd "$(dirname "$0")/../../docs/examples" && pwd)"
cp "$examples"/graf.* "$work/"

ed=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor"
open_file "$ed" "$work/graf.csm"

# Waits up to a second for more windows than `$1`.
soon_more_windows()
{
    local tries=20
    until more_windows "$1"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

# The grid's context menu, then keys for its items.  With "k" first, the
# submenu of "Konvertálás fájlba" must show before the next keys; a menu
# still taking the keyboard when "k" came is opened once more.
context_menu()
{
    local window="$1" before attempt
    shift
    if [ "$1" != k ]; then
        open_menu "$window"
        key "$@"
        return
    fi
    shift
    for attempt in 1 2 3; do
        open_menu "$window"
        before=$(shown_windows)
        key k
        if soon_more_windows "$before"; then
            key "$@"
            return
        fi
        key Escape Escape
        sleep 0.2
    done
    fail "submenu not shown"
}

changed() { [ "$(snapshot "$1")" != "$2" ]; }

context_menu "$ed" g
drawing=$(drawing_window 'Csúcsmátrix')
focused "$ed" || fail "the drawing took the keyboard from the editor"
before=$(snapshot "$drawing")

# A loop at point 1, typed into the grid: the drawing follows.
set_cell "$ed" 1 1 9
poll changed "$drawing" "$before" || fail "drawing did not follow the typed cell"
focused "$ed" || fail "the redrawn drawing took the keyboard"
set_cell "$ed" 1 1 0
drawing_window 'Csúcsmátrix' >/dev/null

# The layouts are done: no process of the drawing is left working.
no_children() { [ -z "$(pgrep -P "$app")" ]; }
poll no_children || fail "a layout process outlived its picture"

# Escape closes the drawing; Ctrl+G on the grid brings it back.
activate "$drawing"
key Escape
gone 'Csúcsmátrix — rajz'
click "$ed" "$(cell_x 1)" "$(cell_y 1)"
key Escape ctrl+g
drawing=$(drawing_window 'Csúcsmátrix')
focused "$ed" || fail "the drawing brought back took the keyboard"

# Into an adjacency list (the submenu's first item) and an edge list.
context_menu "$ed" k Return
answer_file_dialog 'Fájlba mentés' "$work/conv"
expect_file "$work/conv.csl" '3 2\r\n 2 3\r\n 3 0\r\n 1 0\r\n'
context_menu "$ed" k Down Return
answer_file_dialog 'Fájlba mentés' "$work/conv"
expect_file "$work/conv.el" '4\r\n 1 2 7\r\n 1 3 2\r\n 2 3 4\r\n 3 1 5\r\n'

# Both load in their editors and save back unchanged.
list=$(show_editor 'Csúcslista' $OPT_LIST) || fail "list editor"
open_file "$list" "$work/conv.csl"
save_as "$list" $SAVE_LIST "$work/back.csl"
expect_file "$work/back.csl" '3 2\r\n 2 3\r\n 3 0\r\n 1 0\r\n'
edges=$(show_editor 'Éllista' $OPT_EDGES) || fail "edge-list editor"
open_file "$edges" "$work/conv.el"
save_as "$edges" $SAVE_EDGES "$work/back.el"
expect_file "$work/back.el" '4\r\n 1 2 7\r\n 1 3 2\r\n 2 3 4\r\n 3 1 5\r\n'
no_error_dialog

quit
