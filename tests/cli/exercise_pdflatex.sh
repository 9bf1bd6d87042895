#!/bin/bash
# The sheets `grafok --exercise` writes, compiled by pdflatex with TikZ: a
# page an exercise on the sheet and at least one on its answers, the same
# code giving the same bytes, nothing written for a wrong invocation.
#   exercise_pdflatex.sh GRAFOK PDFLATEX
set -euo pipefail
grafok="$1"
pdflatex="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/compile_tex.sh"

pages() { sed -n 's/.*Output written on .* (\([0-9]*\) page.*/\1/p' "$1.out"; }
code() { grep -o '\\texttt{[0-9A-Z-]*}' "$1" | sed 's/\\texttt{\(.*\)}/\1/'; }

# A representation exercise and an algorithm of each kind of answer table.
for kind in csm-el bfs dijkstra floyd-warshall topo kruskal bridges dsatur maxflow euler matching; do
    "$grafok" --exercise "$kind" "$kind.tex" || fail "--exercise $kind"
    [ -s "$kind-megoldas.tex" ] || fail "$kind: no answers beside the sheet"
    compile_tex "$kind.tex"
    compile_tex "$kind-megoldas.tex"
    [ "$(pages "$kind.tex")" -ge 1 ] || fail "$kind: no page"
    # Its code gives the same two files, byte for byte.
    "$grafok" --exercise "$kind" --code "$(code "$kind.tex")" again.tex || fail "--code $kind"
    cmp -s "$kind.tex" again.tex || fail "$kind: the sheet differs for the same code"
    cmp -s "$kind-megoldas.tex" again-megoldas.tex || fail "$kind: the answers differ for the same code"
done
grep -q 'Név:' bfs.tex || fail "no line for the name"
grep -q 'A lépések:' dijkstra-megoldas.tex || fail "the answers without the steps"

# --letters: the points' heads, the drawing and the answers by letters, the
# grids' cells by their numbers; the same code with and without letters.
dcode="$(code dijkstra.tex)"
"$grafok" --exercise dijkstra --code "$dcode" --letters betu.tex || fail "--letters dijkstra"
grep -q 'az A pontból' betu.tex || fail "--letters: the start not by its letter"
grep -qF '\rule{0pt}{15pt}A & 0 &  \\' betu-megoldas.tex || fail "--letters: the answer's row of A"
grep -Eq '^\\rule\{0pt\}\{15pt\}[B-Z] & [0-9]+ & [A-Z] \\\\$' betu-megoldas.tex || fail "--letters: no predecessor by its letter"
grep -q '(p2) at .* {B};' betu.tex || fail "--letters: the drawing's point B"
compile_tex betu.tex
compile_tex betu-megoldas.tex
"$grafok" --exercise csm-csl --letters --count 1 betu.tex || fail "--letters csm-csl"
grep -qF '& \textbf{A} & \textbf{B} &' betu.tex || fail "--letters: the matrix's columns not by letters"
grep -Eq '^\\rule\{0pt\}\{15pt\}B( & [0-9]+)+ \\\\$' betu-megoldas.tex || fail "--letters: the list's row B without its numbers"
compile_tex betu-megoldas.tex

# Three exercises, each with its own code, each from a new page.
"$grafok" --exercise prim --count 3 harom.tex || fail "--count 3"
[ "$(code harom.tex | sort -u | wc -l)" = 3 ] || fail "--count 3: codes $(code harom.tex | tr '\n' ' ')"
compile_tex harom.tex
[ "$(pages harom.tex)" -ge 3 ] || fail "--count 3: $(pages harom.tex) pages"

# Wrong invocations: status 2, no file.
misuse() { # EXPECTED-WORDS ARGS...
    local words="$1" status=0
    shift
    "$grafok" --exercise "$@" 2>err.txt || status=$?
    [ "$status" = 2 ] || fail "--exercise $*: status $status"
    grep -q "$words" err.txt || fail "--exercise $*: $(cat err.txt)"
}
misuse "ismeretlen feladatfajta: bsf" bsf rossz.tex
misuse "a kimenet kiterjesztése .tex legyen" bfs rossz.pdf
misuse "nem bfs feladaté" bfs --code "$(code dijkstra.tex)" rossz.tex
misuse "nem feladatkód" bfs --code XXXX-XX rossz.tex
misuse "1 és 100 közti szám kell" bfs --count 0 rossz.tex
[ ! -e rossz.tex ] && [ ! -e rossz-megoldas.tex ] || fail "a file written for a wrong invocation"
echo PASS
