#!/bin/bash
# The one-page handout `grafok --handout` writes, compiled by pdflatex: one
# page for the README's example, with a result table, and for a graph of
# 20 points; a graph past the page's bound is refused with its message.
#   handout_pdflatex.sh GRAFOK PDFLATEX PDFTOTEXT
set -euo pipefail
grafok="$1"
pdflatex="$2"
pdftotext="${3:-}"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/compile_tex.sh"

# The README's example: lengths, a loop and a long edge.
printf '8\r\n 1 2 4\r\n 1 3 1\r\n 3 2 2\r\n 2 4 5\r\n 3 4 8\r\n 4 5 3\r\n 3 5 10\r\n 5 5 1\r\n' > graf.el
"$grafok" --handout graf.el graf.tex --run dijkstra || fail "--handout graf.el"
compile_tex graf.tex 1
if [ -n "$pdftotext" ]; then
    # Computer Modern's accents come out as combining marks: composed here.
    "$pdftotext" -layout graf.pdf - \
        | python3 -c 'import sys, unicodedata; print(unicodedata.normalize("NFC", sys.stdin.read()))' > graf.txt
    for heading in Csúcsmátrix Csúcslista Éllista "Dijkstra-algoritmus: eredmény"; do
        grep -q "$heading" graf.txt || fail "graf.pdf: no \"$heading\""
    done
    # Row 3 of the matrix (3 → 2 of length 2, 3 → 4 of 8, 3 → 5 of 10) and
    # the edge list's 3 5 10.
    grep -Eq '(^|[^0-9])3 +0 +2 +0 +8 +10( |$)' graf.txt || fail "graf.pdf: the matrix's row 3 is missing"
    grep -Eq '(^|[^0-9])3 +5 +10( |$)' graf.txt || fail "graf.pdf: the edge 3 5 10 is missing"
fi

# Points named by the file (accents, TeX's special characters): the names
# head the rows and columns and the page still compiles.
printf 'graph [\n directed 1\n node [ id 0 label "Győr" ]\n node [ id 1 label "A_b&c" ]\n node [ id 2 label "Pécs" ]\n edge [ source 0 target 1 value 3 ]\n edge [ source 1 target 2 value 4 ]\n]\n' > nevek.gml
"$grafok" --handout nevek.gml nevek.tex --run dijkstra || fail "--handout nevek.gml"
grep -qF '\textbf{A\_b\&c} & 0 & 0 & 4 \\' nevek.tex || fail "nevek.tex: the matrix's rows not headed by the names"
grep -qF '(kezdőpont: Győr)' nevek.tex || fail "nevek.tex: the start not by its name"
compile_tex nevek.tex

# 20 points on a ring with chords: the tables shrink to fit, still one page.
{ printf '40\r\n'; for k in $(seq 20); do printf ' %d %d %d\r\n' "$k" $(( k % 20 + 1 )) "$k"; \
  printf ' %d %d %d\r\n' "$k" $(( (k + 6) % 20 + 1 )) $(( 100 + k )); done; } > kor.el
"$grafok" --handout kor.el kor.tex || fail "--handout kor.el"
compile_tex kor.tex 1

# The bound itself, 24 points and 72 edges (a ring and two rounds of
# chords): still one page.
{ printf '72\r\n'; for offset in 1 2 7; do for k in $(seq 24); do \
  printf ' %d %d %d\r\n' "$k" $(( (k - 1 + offset) % 24 + 1 )) $(( 10 * offset + k )); done; done; } > korlat.el
"$grafok" --handout korlat.el korlat.tex || fail "--handout korlat.el"
compile_tex korlat.tex 1

# A run that ends on a warning: the warning in place of the table, and
# on standard error; the page still compiles.
printf '3\r\n 1 2 -1\r\n 2 3 -1\r\n 3 1 -1\r\n' > negativ.el
"$grafok" --handout negativ.el negativ.tex --run bellman-ford 2>negativ.err || fail "--handout --run bellman-ford"
grep -q "Negatív kör" negativ.err || fail "no warning on standard error"
grep -q "Negatív kör" negativ.tex || fail "no warning on the page"
compile_tex negativ.tex 1
# Misused: one file only, or an unknown algorithm.
for args in "graf.el" "graf.el x.tex --run nincs"; do
    status=0; "$grafok" --handout $args 2>/dev/null || status=$?
    [ "$status" = 2 ] || fail "--handout $args: status $status"
done

# 25 points: refused with the bound, and no file.
{ printf '25\r\n'; for k in $(seq 25); do printf ' %d %d 1\r\n' "$k" $(( k % 25 + 1 )); done; } > nagy.el
status=0; "$grafok" --handout nagy.el nagy.tex 2>nagy.err || status=$?
[ "$status" = 1 ] || fail "too big: status $status"
grep -q "túl nagy a kiosztóhoz" nagy.err || fail "refusal without its message: $(cat nagy.err)"
grep -q "legfeljebb 24 pont" nagy.err || fail "refusal without the bound: $(cat nagy.err)"
[ ! -e nagy.tex ] || fail "nagy.tex left behind"
echo PASS
