#pragma once

#include "Graph.h"

#include <boost/graph/compressed_sparse_row_graph.hpp>

#include <cstdint>

namespace grafok::algo {

// An edge's place in Graph::edges, which the records name it by.
struct EdgeIndex
{
    std::int32_t index = -1;
};

// The graph as the Boost Graph Library's searches walk it: each point's
// out-edges in the order of Graph::edges, so that its neighbours come in
// the order its row of the grid holds them.  Point 0 is there unused.
using OutEdgeGraph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, EdgeIndex,
                                                        boost::no_property, std::uint32_t, std::uint32_t>;
using OutEdge = boost::graph_traits<OutEdgeGraph>::edge_descriptor;

OutEdgeGraph outEdgeGraph(const Graph &graph);

// Thrown by a visitor to leave the library's loop: a stop, or an end the
// algorithm itself does not know of.
struct SearchEnded
{
};

} // namespace grafok::algo
