# Shared by the tests that compile what grafok writes with pdflatex, which
# source it after `set -euo pipefail` and with $pdflatex set: they work in
# a scratch folder of their own ($work, removed on exit), fail with `fail`,
# and compile with `compile_tex`.

fail() { echo "FAIL: $*" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# compile_tex TEX [PAGES]: pdflatex's log in TEX.out.  The test fails, with
# the log's end, where pdflatex stops on an error; and where it wrote no
# PDF, or (PAGES given) one of another number of pages.
compile_tex() {
    local tex="$1" pages="${2:-}" pdf="${1%.tex}.pdf"
    "$pdflatex" -interaction=nonstopmode -halt-on-error "$tex" >"$tex.out" 2>&1 || { tail -20 "$tex.out"; fail "pdflatex $tex"; }
    [ -s "$pdf" ] && grep -q "Output written on $pdf" "$tex.out" || fail "$tex: no pdf"
    [ -z "$pages" ] || grep -q "Output written on $pdf ($pages page" "$tex.out" \
        || fail "$tex: not $pages page(s): $(grep 'Output written' "$tex.out")"
}
