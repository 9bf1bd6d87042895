#!/bin/bash
# Dijkstra stepped on the README's example in the matrix editor: the
# algorithm window opens from the grid's context menu, the keys choose the
# algorithm, start the run and step it; after five steps the state table
# (Ctrl+C on it) and the grid's selection (Ctrl+C in the grid) show the
# point taken from the priority queue and the matrix row read for its edges.
#   algorithm.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"
examples="$(cd "$(dirname "$0")/../../docs/examples" && pwd)"
cp "$examples"/graf.* "$work/"

clipboard() { xclip -o -selection clipboard; }
has_clipboard() { [ "$(clipboard | od -c)" = "$(printf "$1" | od -c)" ]; }

ed=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor"
open_file "$ed" "$work/graf.csm"

# "Algoritmus…" from the grid's context menu.
open_menu "$ed"
key a
alg=$(window '^Csúcsmátrix — algoritmus$') || fail "algorithm window not shown"
focused "$alg" || fail "the algorithm window has no keyboard focus"

# The run is there once its state table (Ctrl+C on it) lists the three
# points; until then the step keys have nothing to step.
run_ready() { key alt+t ctrl+c; sleep 0.1; [ "$(clipboard | grep -c .)" -eq 4 ]; }

# The algorithm's list has the focus: breadth-first search, depth-first
# search, Dijkstra.  Alt+I starts the run from point 1.
key Down Down alt+i
poll run_ready || fail "the run did not start: $(clipboard | od -c | head -8)"
key Right Right Right Right Right

# Step 5: point 3 leaves the priority queue, its distance final; point 2
# waits with 7.
table='pont\ttávolság\telőző\tállapot\n1\t0\t\tkész\n2\t7\t1\telérve\n3\t2\t1\tkész\n'
key alt+t ctrl+c
poll has_clipboard "$table" || fail "state table: $(clipboard | od -c | head -12)"

# Its edges are looked for in row 3 of the matrix, read whole.
activate "$ed"
key ctrl+c
poll has_clipboard '5\t0\t0\n' || fail "grid's selection: $(clipboard | od -c)"
no_error_dialog

quit
