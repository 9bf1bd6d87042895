#!/bin/bash
# The maximum flow stepped on the README's example in the matrix editor,
# from point 1 to point 3: the algorithm and the sink chosen with the keys,
# the run started and stepped; the state table (Ctrl+C on it) read at the
# first augmenting path and at the end, where it shows the minimum cut's
# sides.
#   maxflow.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"
examples="$(cd "$(dirname "$0")/../../docs/examples" && pwd)"
cp "$examples"/graf.csm "$work/"

clipboard() { xclip -o -selection clipboard; }
has_clipboard() { [ "$(clipboard | od -c)" = "$(printf "$1" | od -c)" ]; }
shown_windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
more_windows() { [ "$(shown_windows)" -gt "$1" ]; }

ed=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor"
open_file "$ed" "$work/graf.csm"

click "$ed" "$(cell_x 1)" "$(cell_y 1)"
before=$(shown_windows)
xdotool mousemove --window "$ed" "$(cell_x 1)" "$(cell_y 1)" click 3
poll more_windows "$before" || fail "context menu not shown"
key a
alg=$(window '^Csúcsmátrix — algoritmus$') || fail "algorithm window not shown"
focused "$alg" || fail "the algorithm window has no keyboard focus"

run_ready() { key alt+t ctrl+c; sleep 0.1; [ "$(clipboard | grep -c .)" -eq 4 ]; }

# The maximum flow is the list's last entry, after sixteen others; its
# source is the start point (1), its sink typed into "Nyelő".
for _ in $(seq 16); do key Down; done
key alt+n ctrl+a
type_text 3
key alt+i
poll run_ready || fail "the run did not start: $(clipboard | od -c | head -8)"
key Right Right Right Right Right

# Step 5: the first augmenting path, 1 → 3, found by the search: 1 taken
# from the queue, 2 and 3 reached from it.
table='pont\tvágás oldala\telőző\tállapot\n1\t\t\tkész\n2\t\t1\telérve\n3\t\t1\telérve\n'
key alt+t ctrl+c
poll has_clipboard "$table" || fail "state table at step 5: $(clipboard | od -c | head -12)"

# The end: no path left, 1 and 2 still reached from the source: the cut.
key End
table='pont\tvágás oldala\telőző\tállapot\n1\tforrás oldala\t\tkész\n2\tforrás oldala\t1\tkész\n3\tnyelő oldala\t\tnem látott\n'
key alt+t ctrl+c
poll has_clipboard "$table" || fail "state table at the end: $(clipboard | od -c | head -16)"
no_error_dialog

quit
