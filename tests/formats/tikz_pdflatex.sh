#!/bin/bash
# The TikZ that `grafok --convert` writes, compiled by pdflatex: the whole
# document, and the picture alone inside a document of the user's.
#   tikz_pdflatex.sh GRAFOK PDFLATEX
set -euo pipefail
grafok="$1"
pdflatex="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/compile_tex.sh"

# Loops, two ways, parallel edges, negative and extreme lengths.
printf '6\r\n 1 2 7\r\n 2 1 -3\r\n 2 2 4\r\n 3 1 2147483647\r\n 1 3 -2147483648\r\n 1 2 1\r\n' > graf.el
"$grafok" --convert graf.el graf.tex || fail "convert"
"$grafok" --convert --tikz-body graf.el picture.tex || fail "convert --tikz-body"
printf '\\documentclass{article}\n\\usepackage{tikz}\n\\begin{document}\nA gráf:\n\n\\input{picture}\n\\end{document}\n' > document.tex

for tex in graf document; do
    compile_tex "$tex.tex" 1
done
# Points with names, TeX's special characters and Hungarian letters in them.
printf 'graph [ directed 1 node [ id 0 label "Gy&#337;r" ] node [ id 1 label "A & B_1 {x} 50%%" ]
node [ id 2 label "P&#233;cs" ] edge [ source 0 target 1 weight 3 ] edge [ source 1 target 2 ] ]\n' > nevek.gml
"$grafok" --convert nevek.gml nevek.tex || fail "convert nevek.gml"
grep -q '{Győr}' nevek.tex || fail "nevek.tex names no Győr"
compile_tex nevek.tex
# The largest picture written: 2,500 points and 2,500 edges between far
# points (the longest curves), 7-digit negative lengths, within pdflatex's
# memory; one edge more is refused, naming the limit.
awk 'BEGIN { srand(7); printf "2500\r\n"; for (k = 0; k < 2500; ++k)
             printf " %d %d %d\r\n", 1 + int(rand() * 2500), 1 + int(rand() * 2500), -1000000 - k }' > largest.el
"$grafok" --convert largest.el largest.tex || fail "convert largest"
compile_tex largest.tex
{ cat largest.el; printf ' 1 2 3\r\n'; } | sed '1s/.*/2501\r/' > beyond.el
if "$grafok" --convert beyond.el beyond.tex 2>beyond.err; then fail "a picture beyond the limit was written"; fi
grep -q "Legfeljebb 5000 pont és él együtt" beyond.err || fail "refusal without the limit: $(cat beyond.err)"
[ ! -e beyond.tex ] || fail "beyond.tex left behind"

echo PASS
