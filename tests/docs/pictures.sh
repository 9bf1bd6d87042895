#!/bin/bash
# Runs scripts/screenshots.sh into a scratch folder and checks its seven
# pictures: PNG files of about a window's size that show more than a blank.
#   pictures.sh PATH-TO-GRAFOK
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

GRAFOK="$1" "$here/../../scripts/screenshots.sh" "$out" >/dev/null
for picture in main-window matrix-editor list-editor edge-editor drawing algorithm algorithm-drawing; do
    file="$out/$picture.png"
    [ -f "$file" ] || fail "$picture.png missing"
    [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$picture.png is not a PNG"
    read -r width height < <(pngtopnm "$file" | pnmfile -size) || fail "$picture.png does not decode"
    [ "$width" -ge 200 ] && [ "$width" -le 800 ] && [ "$height" -ge 150 ] && [ "$height" -le 600 ] \
        || fail "$picture.png is ${width}x$height"
    colours="$(pngtopnm "$file" | ppmtoppm | ppmhist -noheader | wc -l)"
    [ "$colours" -ge 8 ] || fail "$picture.png holds $colours colours only"
done
echo PASS
