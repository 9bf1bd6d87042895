"""What a user would pick instead of Gráfok, timed on the same files.

Usage: peers.py loadtxt FILE | savetxt FILE OUT
       peers.py igraph-bfs FILE [ATTEMPTS] | igraph-dijkstra FILE [ATTEMPTS]
       peers.py networkx-bfs FILE [ATTEMPTS] | networkx-dijkstra FILE [ATTEMPTS]
       peers.py igraph-read FILE FORMAT (graphml, gml, pajek)
       peers.py igraph-maxflow FILE [ATTEMPTS] | networkx-maxflow ...
       peers.py igraph-matching FILE [ATTEMPTS] | networkx-matching ...
       peers.py igraph-bridges FILE [ATTEMPTS] | networkx-bridges ...
Prints the seconds the library's call alone took (interpreter start-up,
reading the input and building a graph are not counted).  The graph peers
read an edge list (.el), search from point 1 ATTEMPTS times (1 unless
given) on the graph built once, and print the shortest time; the flow
goes from point 1 to the last one along the lengths as capacities, the
matching takes the first half of the points as one side (the file's edges
join the halves), the bridges and cut points read the graph as
undirected (NetworkX's without parallel edges, which a random graph of
this size hardly has) and time both calls.  igraph-read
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


def structure_peer(library, algorithm, rows, points, attempts):
    """The maximum flow, the matching, the bridges and cut points."""
    if library == "igraph":
        import igraph

        directed = algorithm == "maxflow"
        graph = igraph.Graph(n=points, edges=(rows[:, :2] - 1).tolist(), directed=directed)
        if algorithm == "maxflow":
            graph.es["c"] = rows[:, 2].tolist()
            return best_of(attempts, lambda: graph.maxflow_value(0, points - 1, capacity="c"))
        if algorithm == "matching":
            types = [point >= points // 2 for point in range(points)]
            return best_of(attempts, lambda: graph.maximum_bipartite_matching(types))
        return best_of(attempts, lambda: (graph.bridges(), graph.articulation_points()))
    import networkx

    if algorithm == "maxflow":
        # Its flows take no parallel edges: their capacities add up.
        graph = networkx.DiGraph()
        graph.add_nodes_from(range(1, points + 1))
        for source, target, capacity in rows.tolist():
            if graph.has_edge(source, target):
                graph[source][target]["capacity"] += capacity
            else:
                graph.add_edge(source, target, capacity=capacity)
        return best_of(attempts, lambda: networkx.maximum_flow_value(graph, 1, points))
    graph = networkx.Graph()
    graph.add_nodes_from(range(1, points + 1))
    graph.add_edges_from(rows[:, :2].tolist())
    if algorithm == "matching":
        side = range(1, points // 2 + 1)
        return best_of(attempts, lambda: networkx.bipartite.hopcroft_karp_matching(graph, side))
    return best_of(attempts, lambda: (list(networkx.bridges(graph)), list(networkx.articulation_points(graph))))


def graph_peer(what, path, attempts):
    rows = edge_rows(path)
    points = int(rows[:, :2].max())
    library, algorithm = what.split("-", 1)
    if algorithm in ("maxflow", "matching", "bridges"):
        return structure_peer(library, algorithm, rows, points, attempts)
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
