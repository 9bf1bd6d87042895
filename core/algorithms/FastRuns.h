#pragma once

#include "Trace.h"

// The runs without steps (`--run` without `--steps`, a graph past the step
// limit) take faster algorithms than the textbook ones the window steps
// through, with the same result as the command line prints it: Dinic's
// blocking flows for the maximum flow, Hopcroft–Karp for the matching, and
// one iterative low-link search over a compact array of arcs for the
// bridges and cut points.  Nothing is recorded; the stop and the progress
// are looked at as the textbook runs look at them.
namespace grafok::algo {

struct Adjacency;

// The same flow value and the same minimum cut (the points the source
// reaches in the residual network: every maximum flow leaves the same
// ones), a maximum flow on the edges that may share it out otherwise.
// A negative capacity is refused as the stepped run refuses it.
void runFastMaxFlow(const Graph &graph, Recorder &recorder, Run &run);

// The same bridges and cut points, and the same discovery times and
// predecessors: the search takes the edges in the same order.
void runFastBridges(const Graph &graph, Recorder &recorder, Run &run);

// A largest matching between the sides result.side holds (1 and 2), by
// Hopcroft–Karp: result.mate and result.matchingEdges (in the grid's
// order) filled; false when the run stopped.
bool matchHopcroftKarp(const Adjacency &adjacency, Recorder &recorder, Result &result);

} // namespace grafok::algo
