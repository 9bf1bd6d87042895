#!/bin/bash
# A matrix drawn with the mouse in its drawing window: the two points of a
# freshly confirmed grid removed (a click and Delete), three points made by
# double-clicks on the empty canvas, three edges by Shift + drag from a
# point to another, the first one's length typed in place; the saved file
# holds the drawn graph, and Ctrl+Z in the drawing takes the last edge back.
#   draw_matrix.sh PATH-TO-GRAFOK
. "$(dirname "$0")/lib.sh"
start "$1"

# The centres of the points shown in a window, as "x y" lines from left to
# right: the regions of the points' fill colour, read from xwd's dump.  The
# picture under way is veiled, its fill paler: no point is found in it.
point_centres()
{
    xwd -silent -id "$1" | /usr/bin/python3 -c '
import struct, sys
data = sys.stdin.buffer.read()
h = struct.unpack(">25I", data[:100])
size, byte_order, bpp, line, ncolors = h[0], h[7], h[11], h[12], h[19]
width, height, masks = h[4], h[5], h[14:17]
base, step = size + 12 * ncolors, bpp // 8
fill = 0
for mask, value in zip(masks, (0xf4, 0xf1, 0xe8)):
    fill |= value << ((mask & -mask).bit_length() - 1)
every = masks[0] | masks[1] | masks[2]
order = "little" if byte_order == 0 else "big"
inside = bytearray(width * height)
for y in range(height):
    row = data[base + y * line:base + y * line + width * step]
    for x in range(width):
        if int.from_bytes(row[x * step:(x + 1) * step], order) & every == fill:
            inside[y * width + x] = 1
found = []
for first in range(width * height):
    if not inside[first]:
        continue
    inside[first] = 0
    todo, count, sum_x, sum_y = [first], 0, 0, 0
    while todo:
        at = todo.pop()
        x, y = at % width, at // width
        count, sum_x, sum_y = count + 1, sum_x + x, sum_y + y
        for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
            if 0 <= nx < width and 0 <= ny < height and inside[ny * width + nx]:
                inside[ny * width + nx] = 0
                todo.append(ny * width + nx)
    found.append((count, sum_x // count, sum_y // count))
# A point, not the inside of its number (of a 4) nor a stray pixel.
largest = max((count for count, _, _ in found), default=0)
for x, y in sorted((x, y) for count, x, y in found if count * 4 >= largest):
    print(x, y)
'
}

# The drawing is done: no layout process is at work, and the picture stays
# the same between two looks with none at work before either.
no_layout() { [ -z "$(pgrep -P "$app")" ]; }
done_drawing() { no_layout && settled "$drawing" && no_layout; }
changed() { [ "$(snapshot "$drawing")" != "$1" ]; }

# After a gesture: waits for the picture to change from `$1` and to be
# done, then reads the points into $centres; `$2` of them expected.
shows_points()
{
    centres=$(point_centres "$drawing")
    [ "$(printf '%s' "$centres" | grep -c .)" = "$1" ]
}
redrawn()
{
    local before="$1" points="$2"
    poll changed "$before" || fail "the drawing did not change"
    poll done_drawing || fail "the drawing does not settle"
    shows_points "$points" || fail "$(printf '%s' "$centres" | grep -c .) points shown, not $points"
}
# The centre of the n-th point from the left, as "x y".
centre() { printf '%s\n' "$centres" | sed -n "${1}p"; }

# Gives the drawing the keyboard by a click on an empty place of its canvas
# (its bottom-left corner): the window's corner holds its zoom button.
activate_drawing()
{
    xdotool windowraise "$drawing"
    has_focus "$drawing" && return 0
    xdotool mousemove --window "$drawing" 15 340 click 1
    focused "$drawing" || fail "the drawing did not take the keyboard focus"
}

double_click() { xdotool mousemove --window "$drawing" "$1" "$2" click --repeat 2 --delay 80 1; }
shift_drag()
{
    local from=($1) to=($2)
    xdotool mousemove --window "$drawing" "${from[0]}" "${from[1]}" keydown shift mousedown 1 \
        mousemove --window "$drawing" $(((from[0] + to[0]) / 2)) $(((from[1] + to[1]) / 2)) \
        mousemove --window "$drawing" "${to[0]}" "${to[1]}" mouseup 1 keyup shift
}

ed=$(show_editor 'Csúcsmátrix' $OPT_MATRIX) || fail "matrix editor"
key ctrl+a
type_text 2
key Return
click "$ed" "$(cell_x 1)" "$(cell_y 1)"
key Escape ctrl+g
drawing=$(drawing_window 'Csúcsmátrix')
# Below the editor and wholly on the screen: xwd reads only what is shown.
xdotool windowsize "$drawing" 900 360 windowmove "$drawing" 60 390
activate_drawing
poll done_drawing || fail "the drawing does not settle"
# Out of the window's fit, a step at a time: the points stay small
# whatever the drawing grows to, with room around them.
for zoom in 1 2 3; do
    before=$(snapshot "$drawing")
    key ctrl+minus
    redrawn "$before" 2
done

# The grid's two points pinned where they stand, each moved down a little
# by a plain drag: from here on no point moves but with the whole picture.
for point in 1 2; do
    read -r x y <<<"$(centre "$point")"
    before=$(snapshot "$drawing")
    xdotool mousemove --window "$drawing" "$x" "$y" mousedown 1 mousemove --window "$drawing" "$x" $((y + 20)) \
        mousemove --window "$drawing" "$x" $((y + 40)) mouseup 1
    redrawn "$before" 2
done

# Three points: left of the grid's, right of them, above them.
new_point()
{
    before=$(snapshot "$drawing")
    double_click "$1" "$2"
    redrawn "$before" "$3"
}
read -r x1 y1 <<<"$(centre 1)"
new_point $((x1 - 150)) $((y1 - 40)) 3
read -r x2 y2 <<<"$(centre 3)"
new_point $((x2 + 150)) $((y2 - 40)) 4
read -r x1 y1 <<<"$(centre 2)"
read -r x2 y2 <<<"$(centre 3)"
new_point $(((x1 + x2) / 2)) $((y1 - 110)) 5
# Point 3 is the leftmost, 4 the rightmost, 5 the highest.
three=$(centre 1) four=$(centre 5)
five=$(printf '%s\n' "$centres" | sort -n -k2 | head -n1)

# Edges 3 -> 4 of length 7 (typed where it opened), 4 -> 5 and 5 -> 3 of
# the length they come with (Escape keeps 1).
edge()
{
    local from="$1" to="$2" typed="${3:-}"
    before=$(snapshot "$drawing")
    shift_drag "$from" "$to"
    if [ -n "$typed" ]; then
        key ctrl+a
        type_text "$typed"
        key Return
    else
        key Escape
    fi
    redrawn "$before" 5
}
edge "$three" "$four" 7
edge "$four" "$five"
edge "$five" "$three"
no_error_dialog
save_as "$ed" $SAVE_WIDE "$work/drawn"
expect_file "$work/drawn.csm" '5\r\n 0 0 0 0 0\r\n 0 0 0 0 0\r\n 0 0 0 7 0\r\n 0 0 0 0 1\r\n 0 0 1 0 0\r\n'

# Ctrl+Z in the drawing: the last edge is gone from the grid.
activate_drawing
before=$(snapshot "$drawing")
key ctrl+z
redrawn "$before" 5
save_as "$ed" $SAVE_WIDE "$work/undone"
expect_file "$work/undone.csm" '5\r\n 0 0 0 0 0\r\n 0 0 0 0 0\r\n 0 0 0 7 0\r\n 0 0 0 0 1\r\n 0 0 0 0 0\r\n'
no_error_dialog

quit
