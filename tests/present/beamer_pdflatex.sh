#!/bin/bash
# The slides `grafok --run ALGORITHM --beamer` writes, compiled by pdflatex
# with Beamer and TikZ (texlive-latex-recommended, texlive-pictures): a page
# for the title, each step or round, and the result.
#   beamer_pdflatex.sh GRAFOK PDFLATEX
set -euo pipefail
grafok="$1"
pdflatex="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/compile_tex.sh"

# The README's example: a small graph with lengths, a loop and a negative edge.
printf '8\r\n 1 2 4\r\n 1 3 1\r\n 3 2 2\r\n 2 4 5\r\n 3 4 8\r\n 4 5 3\r\n 3 5 10\r\n 5 5 1\r\n' > graf.el
steps() { "$grafok" --run "$1" --steps graf.el | tail -n +2 | wc -l; }

frames() { grep -c '^\\begin{frame}' "$1"; }

# Every kind of run; the Euler trail's ends on its warning, shown on the
# last frame.
for algorithm in dijkstra bfs dfs prim kruskal floyd-warshall scc bridges dsatur euler matching maxflow; do
    "$grafok" --run "$algorithm" --beamer "$algorithm.tex" graf.el 2>"$algorithm.err" || fail "--beamer $algorithm"
    compile_tex "$algorithm.tex" "$(frames "$algorithm.tex")"
done
[ "$(frames dijkstra.tex)" = $(( $(steps dijkstra) + 2 )) ] || fail "dijkstra: not a frame a step"
grep -q "Nincs Euler-út" euler.err || fail "euler: no warning"
# Bellman–Ford by rounds: fewer pages than steps.
"$grafok" --run bellman-ford --rounds --beamer rounds.tex graf.el || fail "--rounds"
[ "$(frames rounds.tex)" -lt $(( $(steps bellman-ford) + 2 )) ] || fail "rounds: $(frames rounds.tex) frames"
compile_tex rounds.tex "$(frames rounds.tex)"

# A run too long for a document is refused, naming the limit, and no file.
{ printf '1100\r\n'; for k in $(seq 1100); do printf ' 1 2 %d\r\n' "$k"; done; } > long.el
if "$grafok" --run dijkstra --beamer long.tex long.el 2>long.err; then fail "a run beyond the limit was written"; fi
grep -q "Legfeljebb 1000 dia" long.err || fail "refusal without the limit: $(cat long.err)"
[ ! -e long.tex ] || fail "long.tex left behind"
# --rounds only where there are rounds.
status=0; "$grafok" --run dijkstra --rounds --beamer x.tex graf.el 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "--rounds with dijkstra: status $status"
echo PASS
