#pragma once

#include "Trace.h"

namespace grafok::algo {

// Each algorithm fills run.result (and run.warning when it refuses or finds
// what stops it), recording its steps through `recorder`.  The start point
// is checked before.
void runBfs(const Graph &graph, Recorder &recorder, Run &run);
void runDfs(const Graph &graph, Recorder &recorder, Run &run);
void runDijkstra(const Graph &graph, Recorder &recorder, Run &run);
void runBellmanFord(const Graph &graph, Recorder &recorder, Run &run);
void runFloydWarshall(const Graph &graph, Recorder &recorder, Run &run);
void runTopologicalOrder(const Graph &graph, Recorder &recorder, Run &run);
void runStrongComponents(const Graph &graph, Recorder &recorder, Run &run);
// On an undirected graph (its twins all there): a search from each point
// not reached yet, in order, numbering the components from 1.
void runConnectedComponents(const Graph &graph, Recorder &recorder, Run &run);
void runPrim(const Graph &graph, Recorder &recorder, Run &run);
void runKruskal(const Graph &graph, Recorder &recorder, Run &run);
void runBridges(const Graph &graph, Recorder &recorder, Run &run);
// Greedy colouring in the points' order or by decreasing degree (Welsh–Powell), by run.algorithm.
void runColouring(const Graph &graph, Recorder &recorder, Run &run);
void runDsatur(const Graph &graph, Recorder &recorder, Run &run);
// Along the edges or read as undirected, by run.algorithm.
void runEuler(const Graph &graph, Recorder &recorder, Run &run);
// From run.start to run.end, both checked before.
void runMaxFlow(const Graph &graph, Recorder &recorder, Run &run);
// A negative capacity: run.warning names its cell; true then.
bool capacityRefused(const Graph &graph, Recorder &recorder, Run &run);
void runMatching(const Graph &graph, Recorder &recorder, Run &run);

// The length cell of an edge: an edge list keeps it in the row's third
// column, the matrix in the edge's own cell.
inline int lengthColumn(const Graph &graph, const Edge &edge)
{
    return graph.kind == FileFormat::Kind::Edges ? 3 : edge.col;
}

// "2 → 3 → 4 → 2", "B → C → D → B": a cycle's points by their names (the
// first repeated last) for a warning, from the smallest; on an undirected
// graph "2 – 3 – 2".
std::string cycleText(const Graph &graph, const std::vector<std::int32_t> &points, std::string_view between = " → ");

struct Adjacency;
// Breadth-first search and Dijkstra on edges already in rows: from a Graph
// or straight from a grid's cells.
void searchBreadthFirst(const Adjacency &adjacency, Recorder &recorder, Run &run);
void searchNearestFirst(const Adjacency &adjacency, Recorder &recorder, Run &run);

// The steps a run of `algorithm` takes at most, about, on a graph of that
// size: above the step limit it is not recorded at all.
double estimatedSteps(Algorithm algorithm, std::int64_t points, std::int64_t edges);

// The most points Floyd–Warshall takes: it keeps points² distances and
// takes points³ steps.
constexpr std::int32_t kMaxAllPairsPoints = 2000;

} // namespace grafok::algo
