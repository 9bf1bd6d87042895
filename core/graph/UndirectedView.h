#pragma once

#include "Graph.h"

#include <cstdint>
#include <vector>

namespace grafok {

// A graph as a drawing of an undirected graph shows it: two opposite edges
// of the same length, i -> j and j -> i, are one edge without direction,
// kept where the first of the two was read.  Other edges, loops among them,
// stay as they are.
struct UndirectedView
{
    Graph graph;
    std::vector<std::uint8_t> undirected; // one per edge of `graph`: 1 for a merged pair
};

UndirectedView undirectedView(const Graph &graph);

} // namespace grafok
