#pragma once

#include "Graph.h"

#include <cstdint>
#include <vector>

namespace grafok::algo {

// The edges of each point in compressed rows, in the order of
// Graph::edges (a stable counting sort by point), so that a point's
// neighbours come in the order its row of the grid holds them.
struct Adjacency
{
    std::vector<std::int64_t> first; // by point 1 .. n, and one past: first[n + 1]
    std::vector<std::int32_t> edge;  // index into Graph::edges
    std::vector<std::int32_t> target;
    std::vector<std::int32_t> length;

    std::int64_t begin(std::int32_t point) const { return first[std::size_t(point)]; }
    std::int64_t end(std::int32_t point) const { return first[std::size_t(point) + 1]; }
};

// The edges out of each point.
Adjacency outEdges(const Graph &graph);
// Each edge both ways (a loop once): an undirected reading.
Adjacency incidentEdges(const Graph &graph);

} // namespace grafok::algo
