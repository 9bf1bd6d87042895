#!/bin/bash
# `cpack -G DEB` into a scratch folder: the package's name, version and
# Debian dependencies, and that it holds the program, its desktop entry and
# its icon under /usr and nothing else.
#   debian_package.sh CPACK BUILD-DIR VERSION
set -euo pipefail
cpack="$1"
build="$2"
version="$3"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
architecture="$(dpkg --print-architecture)"
deb="$out/grafok_${version}_${architecture}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = grafok ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
grep -q 'Gráfok' <<<"$(field Description)" || fail "the description does not name Gráfok"

# Every package the program needs at run time, each named once.
depends="$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ *(.*//')"
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libgvc6 libcgraph6 libexpat1 \
               qt6-qpa-plugins qt6-translations-l10n fonts-ebgaramond shared-mime-info; do
    [ "$(grep -cx "$package" <<<"$depends")" -eq 1 ] || fail "Depends lacks $package: $(field Depends)"
done

contents="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $6 }' | sort -k2)"
expected="-rwxr-xr-x ./usr/bin/grafok
-rw-r--r-- ./usr/share/applications/grafok.desktop
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/grafok.svg
-rw-r--r-- ./usr/share/mime/packages/grafok.xml"
[ "$contents" = "$expected" ] || fail "package contents differ:
$contents"
echo PASS
