#!/usr/bin/python3
"""Files written by `grafok --convert` read by NetworkX, an independent
reader: the same points, edges and lengths as the graph typed in."""
import csv
import os
import subprocess
import sys
import tempfile

import networkx as nx

GRAFOK = sys.argv[1]
MAX, MIN = 2147483647, -2147483648
# A matrix of 5 points: row i holds the edges from i; point 5 has none.
MATRIX = [
    [0, 5, MIN, 0, 0],
    [0, 3, -7, 0, 0],
    [MAX, 4, 0, 1, 0],
    [0, 0, 0, 0, 0],
    [0, 0, 0, 0, 0],
]
EDGES = sorted((str(i + 1), str(j + 1), w) for i, row in enumerate(MATRIX) for j, w in enumerate(row) if w)
POINTS = sorted(str(i) for i in range(1, 6))


def read_csv(path):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    assert rows[0] == ["source", "target", "weight"], rows[0]
    return nx.parse_edgelist([" ".join(r) for r in rows[1:]], nodetype=str, data=[("weight", int)],
                             create_using=nx.MultiDiGraph)


READERS = {
    "graphml": nx.read_graphml,
    "gexf": nx.read_gexf,
    "gml": nx.read_gml,
    "net": nx.read_pajek,
    "csv": read_csv,
}


def main():
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "graf.csm")
        with open(source, "w") as f:
            f.write("5\r\n" + "".join(" " + " ".join(map(str, row)) + "\r\n" for row in MATRIX))
        for extension, read in READERS.items():
            path = os.path.join(folder, "graf." + extension)
            subprocess.run([GRAFOK, "--convert", source, path], check=True)
            graph = read(path)
            if not graph.is_directed():
                failures.append(f"{extension}: read as undirected")
            points = sorted(map(str, graph.nodes))
            expected_points = POINTS if extension != "csv" else sorted({p for e in EDGES for p in e[:2]})
            if points != expected_points:
                failures.append(f"{extension}: points {points}")
            edges = []
            for u, v, data in graph.edges(data=True):
                weight = data.get("weight")
                if weight is None or weight != int(weight):
                    failures.append(f"{extension}: edge {u}->{v} weight {weight!r}")
                    continue
                edges.append((str(u), str(v), int(weight)))
            if sorted(edges) != EDGES:
                failures.append(f"{extension}: edges {sorted(edges)}, expected {EDGES}")
    for failure in failures:
        print(failure)
    print(f"networkx {nx.__version__}: {len(READERS)} formats, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
