#!/bin/bash
# `cmake --install` into a scratch root: exactly the program, its desktop
# entry and its icon land under the prefix, the entry names what was
# installed, and the installed program starts.
#   installed_tree.sh CMAKE BUILD-DIR
set -euo pipefail
cmake="$1"
build="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$root" "$cmake" --install "$build" --prefix /usr >/dev/null

expected="usr/bin/grafok
usr/share/applications/grafok.desktop
usr/share/icons/hicolor/scalable/apps/grafok.svg
usr/share/mime/packages/grafok.xml"
installed="$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)"
[ "$installed" = "$expected" ] || fail "installed files differ:
$installed"

program="$root/usr/bin/grafok"
[ -x "$program" ] || fail "grafok is not executable"
entry="$root/usr/share/applications/grafok.desktop"
value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Type)" = Application ] || fail "Type=$(value Type)"
[ "$(value Name)" = "Gráfok" ] || fail "Name=$(value Name)"
[ -n "$(value 'Comment\[hu\]')" ] || fail "no Hungarian comment"
[ "$(value Terminal)" = false ] || fail "Terminal=$(value Terminal)"
[ -x "$root/usr/bin/$(value Exec | cut -d' ' -f1)" ] || fail "Exec=$(value Exec) is not the installed program"
[ "$(value Exec | cut -d' ' -f2-)" = "%f" ] || fail "Exec=$(value Exec) takes no file"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$(value Icon).svg" ] || fail "Icon=$(value Icon) is not the installed icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate"
fi
# The file kinds: the entry opens them, and shared-mime-info knows them by
# their extension and their first bytes (also a .el beside Emacs Lisp).
[ "$(value MimeType)" = "application/x-grafok-csm;application/x-grafok-csl;application/x-grafok-el;" ] \
    || fail "MimeType=$(value MimeType)"
if command -v update-mime-database >/dev/null; then
    mime="$root/usr/share/mime"
    update-mime-database "$mime" || fail "update-mime-database"
    for kind in csm csl el; do
        grep -q "^application/x-grafok-$kind:\*\.$kind$" "$mime/globs" || fail "no glob for .$kind: $(cat "$mime/globs")"
        [ -f "$mime/application/x-grafok-$kind.xml" ] || fail "no type for .$kind"
    done
fi
python3 -c 'import sys, xml.etree.ElementTree as et
svg = et.parse(sys.argv[1]).getroot()
assert svg.tag == "{http://www.w3.org/2000/svg}svg", svg.tag' \
    "$root/usr/share/icons/hicolor/scalable/apps/grafok.svg" || fail "the icon is not an SVG document"

# The installed program, away from the build tree, stays up until stopped.
status=0
(cd "$root" && QT_QPA_PLATFORM=offscreen timeout 3 "$program" >/dev/null 2>&1) || status=$?
[ "$status" -eq 124 ] || fail "installed grafok ended at once with status $status"
echo PASS
