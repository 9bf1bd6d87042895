#pragma once

#include "Graph.h"
#include "HugePageAllocator.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace grafok::algo {

// The edges of each point in compressed rows, in the order of
// Graph::edges (a stable counting sort by point), so that a point's
// neighbours come in the order its row of the grid holds them.
// A grid holds at most kMaxDataCells cells, so the offsets fit 32 bits:
// on a big graph every byte not written is a page not faulted in.
struct Adjacency
{
    std::int32_t points = 0;
    BigVector<std::uint32_t> first; // by point 1 .. n, and one past: first[n + 1]
    BigVector<std::int32_t> edge;   // index into Graph::edges; empty when built straight from cells
    BigVector<std::int32_t> target;
    BigVector<std::int32_t> length; // empty when not asked for

    std::int64_t edgeAt(std::int64_t at) const { return edge.empty() ? -1 : edge[std::size_t(at)]; }
    std::int64_t begin(std::int32_t point) const { return first[std::size_t(point)]; }
    std::int64_t end(std::int32_t point) const { return first[std::size_t(point) + 1]; }
};

// A point on a depth-first search's stack, and the next of its edges to try.
struct SearchFrame
{
    std::int32_t point = 0;
    std::int64_t next = 0;
};

// An edge as a search meets it: the search stands at `from`.
struct MetEdge
{
    std::int32_t from = 0;
    std::int32_t target = 0;
    std::int64_t edge = -1;
};

// The edge `frame` tries next, the frame moved past it; nothing when its
// point has no edge left.
inline std::optional<MetEdge> nextEdge(const Adjacency &adjacency, SearchFrame &frame)
{
    if (frame.next >= adjacency.end(frame.point))
        return std::nullopt;
    const auto at = std::size_t(frame.next++);
    return MetEdge{frame.point, adjacency.target[at], adjacency.edgeAt(std::int64_t(at))};
}

// The edges out of each point.
Adjacency outEdges(const Graph &graph);
// The same straight from a grid of plain integers, without the edges'
// indices, lengths only when asked for: nothing when the grid needs
// readGraph's care (a text, a point out of range, a negative length when
// `nonNegative`), which then says what is wrong.
std::optional<Adjacency> outEdgesOfCells(const CellStore &cells, FileFormat::Kind kind, bool lengths,
                                         bool nonNegative);
// Each edge both ways (a loop once): an undirected reading.
Adjacency incidentEdges(const Graph &graph);
// Whether every edge u -> v has its twin v -> u of the same length (a loop
// is its own), one for one, as edgesWithoutTwin() pairs them: an adjacency
// without lengths has all its edges of one length.
bool everyEdgeHasItsTwin(const Adjacency &adjacency);

// The graph read as undirected by the algorithms that count edges, not
// lengths (bridges, the undirected Euler trail): two opposite edges i -> j
// and j -> i, whatever their lengths, are one edge, as a symmetric matrix
// holds an undirected graph; they pair in reading order, as the drawing's
// undirected view pairs them.  A loop, or a second edge between the same
// points the same way, is an edge of its own.  On an undirected graph
// (Graph::undirected) only twins of the same length pair, as its check
// of symmetry pairs them.
struct EdgePairs
{
    std::vector<std::int64_t> partner; // by edge: the other edge of its pair, -1: none

    // The second of a pair, which the undirected reading leaves out.
    bool isSecond(std::int64_t edge) const
    {
        return partner[std::size_t(edge)] >= 0 && partner[std::size_t(edge)] < edge;
    }
};
EdgePairs pairedEdges(const Graph &graph);
// Each edge both ways (a loop once), the second of each pair left out.
Adjacency incidentEdges(const Graph &graph, const EdgePairs &pairs);
// The edges at each point as an algorithm that reads every graph as
// undirected takes them: on an undirected graph (Graph::undirected) a pair
// of twins is one edge, met once from either end; on a directed one each
// edge is, as incidentEdges(graph) gives them.
Adjacency edgesAtPoints(const Graph &graph);

} // namespace grafok::algo
