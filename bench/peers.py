"""What a user would pick instead of Gráfok, timed on the same files.

Usage: peers.py loadtxt FILE | savetxt FILE OUT
       peers.py igraph-bfs FILE [ATTEMPTS] | igraph-dijkstra FILE [ATTEMPTS]
       peers.py networkx-bfs FILE [ATTEMPTS] | networkx-dijkstra FILE [ATTEMPTS]
       peers.py igraph-read FILE FORMAT (graphml, gml, pajek)
Prints the seconds the library's call alone took (interpreter start-up,
reading the input and building a graph are not counted).  The graph peers
read an edge list (.el), search from point 1 ATTEMPTS times (1 unless
given) on the graph built once, and print the shortest time.  igraph-read
times igraph's reader of another tool's file, the graph built included.
"""
import sys
import time

import numpy


def edge_rows(path):
    return numpy.loadtxt(path, skiprows=1, dtype=numpy.int64, ndmin=2)


def best_of(attempts, call):
    times = []
    for _ in range(attempts):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return min(times)


def graph_peer(what, path, attempts):
    rows = edge_rows(path)
    points = int(rows[:, :2].max())
    library, algorithm = what.split("-", 1)
    if library == "igraph":
        import igraph

        graph = igraph.Graph(n=points, edges=(rows[:, :2] - 1).tolist(), directed=True)
        graph.es["w"] = rows[:, 2].tolist()
        if algorithm == "bfs":
            return best_of(attempts, lambda: graph.bfs(0))
        return best_of(attempts, lambda: graph.distances(0, weights="w"))
    import networkx

    graph = networkx.DiGraph() if algorithm == "bfs" else networkx.MultiDiGraph()
    graph.add_nodes_from(range(1, points + 1))
    graph.add_weighted_edges_from(rows.tolist(), weight="w")
    if algorithm == "bfs":
        return best_of(attempts, lambda: networkx.single_source_shortest_path_length(graph, 1))
    return best_of(attempts, lambda: networkx.single_source_dijkstra_path_length(graph, 1, weight="w"))


def main():
    what, path = sys.argv[1], sys.argv[2]
    if what == "loadtxt":
        start = time.perf_counter()
        numpy.loadtxt(path, skiprows=1, dtype=numpy.int32)
        print(time.perf_counter() - start)
    elif what == "savetxt":
        data = numpy.loadtxt(path, skiprows=1, dtype=numpy.int32, ndmin=2)
        start = time.perf_counter()
        numpy.savetxt(sys.argv[3], data, fmt="%d")
        print(time.perf_counter() - start)
    elif what == "igraph-read":
        import igraph

        start = time.perf_counter()
        igraph.Graph.Read(path, format=sys.argv[3])
        print(time.perf_counter() - start)
    elif what.startswith(("igraph-", "networkx-")):
        print(graph_peer(what, path, int(sys.argv[3]) if len(sys.argv) > 3 else 1))
    else:
        sys.exit("unknown peer " + what)


main()
