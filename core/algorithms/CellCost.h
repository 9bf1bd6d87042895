#pragma once

#include "Algorithms.h"

#include <cstdint>
#include <vector>

namespace grafok::algo {

// What a step reads of the grid.
enum class Reading : std::uint8_t {
    None,
    EdgeCell,      // the examined edge's cell, already read by its scan
    OutNeighbours, // the edges out of a point
    AllNeighbours, // the edges out of and into a point (an undirected reading)
    Pass,          // every edge once
};

// The price of a reading in cells, by the representation (see
// Replay::cellsReadSoFar): a matrix row is n cells; a list row its slots up
// to its last used one; an edge list finds a point's edges only by reading
// every row's "tól" cell (and "ig" for the edges into it), and a pass reads
// every row's three cells.
class CellCost
{
public:
    explicit CellCost(const Graph &graph);

    std::int64_t costAt(Reading reading, std::int32_t point) const;
    std::vector<CellRun> cells(Reading reading, std::int32_t point, std::int64_t edge) const;

private:
    std::int64_t cost(Reading reading) const;

    const Graph &m_graph;
    std::vector<int> m_lastSlot; // list: by row
    std::int64_t m_listCells = 0;
};

} // namespace grafok::algo
