#!/usr/bin/python3
"""An undirected graph written by `grafok --convert --undirected --layout`
and read by the other tools themselves: NetworkX reads the GraphML, GEXF,
GML and Pajek files, Graphviz the DOT file.  Each must see an undirected
graph with each pair once and its length, and every format that holds
places the same places, Graphviz up to where it puts the picture."""
import os
import subprocess
import sys
import tempfile

import networkx as nx

GRAFOK = sys.argv[1]
# A symmetric matrix: the pairs 1-2 (3), 1-4 (1), 2-3 (2), 3-5 (-4), and
# the loop at 5 (6).
MATRIX = [
    [0, 3, 0, 1, 0],
    [3, 0, 2, 0, 0],
    [0, 2, 0, 0, -4],
    [1, 0, 0, 0, 0],
    [0, 0, -4, 0, 6],
]
PAIRS = sorted([("1", "2", 3), ("1", "4", 1), ("2", "3", 2), ("3", "5", -4), ("5", "5", 6)])


def pairs_of(graph):
    return sorted((min(str(u), str(v), key=int), max(str(u), str(v), key=int), int(d["weight"]))
                  for u, v, d in graph.edges(data=True))


# Each reader's place of a node, y downwards as the program keeps it.
PLACES = {
    "graphml": lambda d: (d["x"], d["y"]),
    "gexf": lambda d: (d["viz"]["position"]["x"], -d["viz"]["position"]["y"]),
    "gml": lambda d: (d["graphics"]["x"], d["graphics"]["y"]),
}
READERS = {"graphml": nx.read_graphml, "gexf": nx.read_gexf, "gml": nx.read_gml, "net": nx.read_pajek}


def graphviz_places(path):
    """Graphviz's own reading of the pinned places, in points, y downwards."""
    plain = subprocess.run(["neato", "-n2", "-Tplain", path], check=True, capture_output=True, text=True).stdout
    places = {}
    for line in plain.splitlines():
        words = line.split()
        if words[0] == "node":
            places[words[1]] = (float(words[2]) * 72, -float(words[3]) * 72)
    return places


def same_up_to_shift(a, b):
    """The same places, moved as a whole; Graphviz writes them to 1/10000 inch."""
    (ax, ay), (bx, by) = a["1"], b["1"]
    return sorted(a) == sorted(b) and all(
        abs((a[p][0] - ax) - (b[p][0] - bx)) < 0.05 and abs((a[p][1] - ay) - (b[p][1] - by)) < 0.05 for p in a)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "graf.csm")
        with open(source, "w") as f:
            f.write("5\r\n" + "".join(" " + " ".join(map(str, row)) + "\r\n" for row in MATRIX))
        places = {}
        for extension in ["graphml", "gexf", "gml", "net", "gv"]:
            path = os.path.join(folder, "graf." + extension)
            subprocess.run([GRAFOK, "--convert", "--undirected", "--layout", "rugós", source, path], check=True)
            if extension == "gv":
                canon = subprocess.run(["dot", "-Tcanon", path], check=True, capture_output=True, text=True).stdout
                if not canon.startswith("graph G {") or canon.count(" -- ") != len(PAIRS):
                    failures.append(f"gv: Graphviz read {canon!r}")
                places["gv"] = graphviz_places(path)
                continue
            graph = READERS[extension](path)
            if graph.is_directed():
                failures.append(f"{extension}: read as directed")
            if pairs_of(graph) != PAIRS:
                failures.append(f"{extension}: edges {pairs_of(graph)}, expected {PAIRS}")
            if extension in PLACES:
                places[extension] = {str(p): tuple(map(float, PLACES[extension](d)))
                                     for p, d in graph.nodes(data=True)}
        if sorted(places["graphml"]) != ["1", "2", "3", "4", "5"]:
            failures.append(f"graphml: places {places['graphml']}")
        for extension, found in places.items():
            if extension != "gv" and found != places["graphml"]:
                failures.append(f"{extension}: places {found}, GraphML's {places['graphml']}")
        if not same_up_to_shift(places["gv"], places["graphml"]):
            failures.append(f"gv: Graphviz's places {places['gv']}, GraphML's {places['graphml']}")
        # Imported again, and out once more: the same places.
        again = os.path.join(folder, "again.gml")
        subprocess.run([GRAFOK, "--convert", os.path.join(folder, "graf.gexf"), again], check=True)
        back = nx.read_gml(again)
        found = {str(p): tuple(map(float, PLACES["gml"](d))) for p, d in back.nodes(data=True)}
        if found != places["graphml"] or back.is_directed():
            failures.append(f"gexf to gml: places {found}, directed {back.is_directed()}")
    for failure in failures:
        print(failure)
    print(f"networkx {nx.__version__}: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
