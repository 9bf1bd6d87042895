#!/usr/bin/python3
"""Files written by `grafok --convert` read by NetworkX, an independent
reader: the same points, edges and lengths as the graph typed in; and
NetworkX's own GML and Pajek files read by grafok with the numbers and
names NetworkX gave the points."""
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


def read_el(path):
    """The edges of a .el file as (from, to, length)."""
    with open(path) as f:
        numbers = f.read().split()
    count = int(numbers[0])
    return sorted(tuple(int(x) for x in numbers[1 + 3 * k:4 + 3 * k]) for k in range(count))


def networkx_files(folder, failures):
    """Points added as 1, 2, 3, 6, 4, 5: NetworkX's GML gives them ids
    0 .. 5 and the numbers as labels, its Pajek vertices 1 .. 6 in that
    order with the numbers as names; the edge 1 - 6 of length 14 must stay
    1 - 6.  Town names are kept, the points numbered in the file's order."""
    numbered = nx.Graph()
    for u, v, w in [(1, 2, 7), (1, 3, 9), (1, 6, 14), (2, 3, 10), (2, 4, 15), (3, 4, 11), (3, 6, 2),
                    (4, 5, 6), (5, 6, 9)]:
        numbered.add_edge(u, v, weight=w)
    expected = sorted((u, v, w) for a, b, w in numbered.edges(data="weight") for u, v in ((a, b), (b, a)))
    for extension, write in (("gml", nx.write_gml), ("net", nx.write_pajek)):
        source = os.path.join(folder, "networkx." + extension)
        write(numbered, source)
        target = os.path.join(folder, "networkx-" + extension + ".el")
        subprocess.run([GRAFOK, "--convert", source, target], check=True)
        if read_el(target) != expected:
            failures.append(f"networkx {extension}: edges {read_el(target)}, expected {expected}")
    towns = nx.relabel_nodes(numbered, dict(enumerate(["Budapest", "Győr", "Pécs", "Szeged", "Eger", "Tata"], 1)))
    order = {name: at + 1 for at, name in enumerate(towns.nodes)}
    for extension, write in (("gml", nx.write_gml), ("net", nx.write_pajek)):
        source = os.path.join(folder, "towns." + extension)
        write(towns, source)
        target = os.path.join(folder, "towns-" + extension + ".graphml")
        subprocess.run([GRAFOK, "--convert", source, target], check=True)
        back = nx.read_graphml(target)
        labels = {node: data.get("label") for node, data in back.nodes(data=True)}
        if labels != {str(number): name for name, number in order.items()}:
            failures.append(f"towns {extension}: labels {labels}")
        # NetworkX reads the names back as its points, ASCII GML too.
        for written, read in (("gml", nx.read_gml), ("net", nx.read_pajek)):
            again = os.path.join(folder, "towns-" + extension + "-again." + written)
            subprocess.run([GRAFOK, "--convert", source, again], check=True)
            if sorted(read(again).nodes) != sorted(order):
                failures.append(f"towns {extension} to {written}: points {sorted(read(again).nodes)}")


def main():
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        networkx_files(folder, failures)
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
