# Shared by the end-to-end scenarios, which source it: a private Xvfb
# server without a window manager, Gráfok running on it, and the user's
# mouse and keyboard through xdotool.
#
# A scenario calls `start PATH-TO-GRAFOK` first; afterwards $work is the
# program's working folder (where its file dialogs start), $main the main
# window and $app the program's process id.  Every wait has a time limit
# ($E2E_WAIT seconds); a scenario that fails prints why, the program's
# output and, with $E2E_KEEP set, keeps its folder and a screenshot.

set -euo pipefail
export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=xcb

E2E_WAIT=${E2E_WAIT:-15}

# Window-relative points of the controls, as drawn: the .ui layouts with
# the shifts of fitCaptions() where a caption did not fit.  After a layout
# change, take a screenshot (E2E_KEEP=1 keeps one of a failure) and measure
# again.
OPT_MATRIX="56 74"    # main window, "Szerkesztendő": "Csúcsmátrix"
OPT_EDGES="56 104"    # "Éllista"
OPT_LIST="56 134"     # "Csúcslista"
VEGE="222 175"        # "&Vége"
LOAD="27 32"          # "F>" in every editor
SAVE_WIDE="283 32"    # ">F" of the matrix editor
SAVE_LIST="412 32"    # ">F" of the list editor, pushed right by its count fields
CLOSE_WIDE="264 200"  # "&Vissza" of the matrix and list editors
SAVE_EDGES="216 32"   # ">F" of the edge-list editor
CLOSE_EDGES="198 200" # "&Vissza" of the edge-list editor
COUNT_MATRIX="147 34" # "Pontszám:" of the matrix editor
COUNT_POINTS="140 34" # "Pontszám:" of the list editor
COUNT_SLOTS="340 34"  # "Max.élszám:" of the list editor
COUNT_EDGES="130 34"  # "Élszám:" of the edge-list editor
FIELD_MATRIX="160 34" # a point of the matrix editor's count field beyond its text
RED="255 0 0"         # a count field marked invalid
WHITE="255 255 255"   # a count field in its normal colour

fail()
{
    echo "FAIL: $*" >&2
    if [ -n "${work:-}" ] && [ -f "$work/.grafok.log" ] && [ -s "$work/.grafok.log" ]; then
        echo "--- grafok's output:" >&2
        cat "$work/.grafok.log" >&2
    fi
    if [ -n "${E2E_KEEP:-}" ] && command -v xwd >/dev/null; then
        xwd -root -silent >"$work/.failure.xwd" 2>/dev/null || true
        echo "kept $work (screenshot .failure.xwd)" >&2
    fi
    exit 1
}

cleanup()
{
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    if [ -n "${work:-}" ] && [ -z "${E2E_KEEP:-}" ]; then
        rm -rf "$work"
    fi
}

# Polls `$@` every 0.05 s until it succeeds; false after $E2E_WAIT seconds.
poll()
{
    local tries=$((E2E_WAIT * 20))
    while ! "$@" 2>/dev/null; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

# Starts Xvfb on the first free display and Gráfok on it, in a fresh folder;
# waits for the main window.
start()
{
    local grafok="$1"
    work="$(mktemp -d /tmp/grafok-e2e.XXXXXX)"
    trap cleanup EXIT
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/.display" >/dev/null 2>&1 &
    xvfb=$!
    poll test -s "$work/.display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/.display")"
    mkdir -m 700 "$work/.runtime"
    export XDG_RUNTIME_DIR="$work/.runtime"
    cd "$work"
    "$grafok" >"$work/.grafok.log" 2>&1 &
    app=$!
    main=$(window '^Gráfok$') || fail "main window not shown"
}

# Waits for a visible window whose title matches the pattern; prints its id.
# A search walks every window and stops at an X error when one goes away
# under it (a menu closing, a tooltip), so each look is one search, and a
# failed look is looked at again.
window()
{
    local found
    first_match() { found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [ -n "$found" ]; }
    poll first_match "$1" || return 1
    echo "$found"
}

visible() { xdotool search --onlyvisible --name "$1" >/dev/null; }
hidden() { ! visible "$1"; }

# Waits until no visible window's title matches the pattern.
gone() { poll hidden "$1" || fail "window '$1' still shown"; }

# Waits until the window has the keyboard: keys typed before would go to
# the window that had it before.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
focused() { poll has_focus "$1"; }

# Brings the window to the front and, when it does not have the keyboard,
# activates it by a click on a point that holds no control (its top-left
# corner), as a user would after a dialog has closed: without a window
# manager nothing gives the keyboard back to the window below a dialog.
activate()
{
    xdotool windowraise "$1"
    has_focus "$1" && return 0
    xdotool mousemove --window "$1" 5 5 click 1
    focused "$1" || fail "window $1 did not take the keyboard focus"
}

# Clicks at a point of a window, brought to the front and active first.  A
# window manager activates a window on the button press; without one the
# activation can come after the release, and a button that hides its window
# ("&Vissza") would hand the keyboard to the next control of a window
# already hidden.
click()
{
    activate "$1"
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Clicks at a point of a window as a user does, the mouse button held down
# for 150 ms.
hold_click()
{
    activate "$1"
    xdotool mousemove --window "$1" "$2" "$3" mousedown 1
    sleep 0.15
    xdotool mouseup 1
}

# Shows an editor through its option in the main window; prints its id.
show_editor()
{
    local title="$1" x="$2" y="$3" editor
    click "$main" "$x" "$y"
    editor=$(window "^$title\$") || fail "editor '$title' not shown"
    focused "$editor" || fail "editor '$title' has no keyboard focus"
    echo "$editor"
}

# Types text into the window that has the keyboard; keys are xdotool names.
type_text() { xdotool type --delay 15 -- "$1"; }
key() { xdotool key --clearmodifiers "$@"; }

# The centre of data cell (column, row) of an editor's grid, counted from 1,
# while the row numbers have one digit and the grid is not scrolled.
cell_x() { echo $((89 + 30 * ($1 - 1))); }
cell_y() { echo $((79 + 20 * ($1 - 1))); }

# Menus are windows of their own: one more is shown once a menu is up.
shown_windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
more_windows() { [ "$(shown_windows)" -gt "$1" ]; }

# Opens the grid's context menu at a cell and waits until it is shown.
open_menu()
{
    local before
    click "$1" "$(cell_x 1)" "$(cell_y 1)"
    before=$(shown_windows)
    xdotool mousemove --window "$1" "$(cell_x 1)" "$(cell_y 1)" click 3
    poll more_windows "$before" || fail "context menu not shown"
}

# Clicks data cell (column, row), which selects it, and types over its text
# (the first key opens the cell's editor in place of the text); ends with
# the given key (Return, an arrow key or Tab).  A click on the current cell
# opens it for editing a moment later unless a key is typed first.
set_cell()
{
    local window="$1" col="$2" row="$3" text="$4" end="${5:-Return}"
    click "$window" "$(cell_x "$col")" "$(cell_y "$row")"
    type_text "$text"
    key "$end"
}

# Replaces a count field's text and confirms it with the given key.
set_count()
{
    local window="$1" x="$2" y="$3" text="$4" end="${5:-Return}"
    click "$window" "$x" "$y"
    key ctrl+a
    type_text "$text"
    key "$end"
}

# The colour of a point of a window as "R G B" (0-255), read from xwd's
# dump of the window.
pixel()
{
    xwd -silent -id "$1" | /usr/bin/python3 -c '
import struct, sys
x, y = int(sys.argv[1]), int(sys.argv[2])
data = sys.stdin.buffer.read()
h = struct.unpack(">25I", data[:100])
size, byte_order, bpp, line, ncolors = h[0], h[7], h[11], h[12], h[19]
masks = h[14:17]
at = size + 12 * ncolors + y * line + x * bpp // 8
value = int.from_bytes(data[at:at + bpp // 8], "little" if byte_order == 0 else "big")
def channel(mask):
    shift = (mask & -mask).bit_length() - 1
    return (value & mask) >> shift
print(*(channel(m) for m in masks))
' "$2" "$3"
}

# Waits until a point of a window has the colour "R G B".
has_colour() { [ "$(pixel "$1" "$2" "$3")" = "$4" ]; }
expect_colour()
{
    poll has_colour "$@" || fail "point $2,$3 of window $1 is $(pixel "$1" "$2" "$3"), not $4"
}

# Answers the open or save dialog with a typed path (absolute, or relative
# to the folder the dialog shows) and Enter.
answer_file_dialog()
{
    local title="$1" path="$2" dialog
    dialog=$(window "^$title\$") || fail "dialog '$title' not shown"
    focused "$dialog" || fail "dialog '$title' has no keyboard focus"
    key ctrl+a
    type_text "$path"
    key Return
    gone "^$title\$"
}

# ">F" or "F>" of an editor, then the dialog answered with a path.
save_as() { click "$1" "$2" "$3"; answer_file_dialog 'Fájlba mentés' "$4"; }
open_file() { click "$1" $LOAD; answer_file_dialog 'Létező fájl megnyitása' "$2"; }

# Waits until the file holds exactly the bytes that printf makes of the
# format (the save writes it after its dialog has closed).
has_bytes() { [ -f "$1" ] && cmp -s "$1" <(printf "$2"); }
expect_file()
{
    local path="$1" format="$2"
    poll has_bytes "$path" "$format" && return 0
    if [ -f "$path" ]; then
        fail "$path differs; expected:
$(printf "$format" | od -c)
got:
$(od -c "$path")"
    fi
    fail "$path not written"
}

# Writes a file of the given printf format for a load.
make_file() { printf "$2" >"$1"; }

# The error dialog (captioned with the executable's name) answered by a
# click on one of its buttons: "&OK" or "Cancel", right-aligned at its
# bottom edge.
answer_error()
{
    local button="$1" dialog WINDOW X Y WIDTH HEIGHT SCREEN
    dialog=$(window '^grafok$') || fail "error dialog not shown"
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    case "$button" in
    OK) click "$dialog" $((WIDTH - 138)) $((HEIGHT - 24)) ;;
    Cancel) click "$dialog" $((WIDTH - 52)) $((HEIGHT - 24)) ;;
    esac
}

# A digest of what a window shows.
snapshot() { xwd -silent -id "$1" | md5sum; }
# The window's picture stays the same for a moment.
settled() { local a b; a=$(snapshot "$1"); sleep 0.3; b=$(snapshot "$1"); [ "$a" = "$b" ]; }

# Waits for an editor's drawing window and for its picture to be drawn;
# prints its id.
drawing_window()
{
    local drawing
    drawing=$(window "^$1 — rajz\$") || fail "drawing of $1 not shown"
    poll settled "$drawing" || fail "drawing of $1 does not settle"
    echo "$drawing"
}

no_error_dialog() { hidden '^grafok$' || fail "unexpected error dialog"; }

running() { kill -0 "$app" 2>/dev/null; }
ended() { ! running; }

# Waits for the program to end and checks its exit code.
expect_exit()
{
    local code=0
    poll ended || fail "program still running"
    wait "$app" || code=$?
    app=
    [ "$code" = "$1" ] || fail "exit code $code, expected $1"
}

# "&Vége" in the main window ends the program with exit code 0.
quit()
{
    click "$main" $VEGE
    expect_exit 0
    echo PASS
}
