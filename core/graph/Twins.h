#pragma once

#include "Conversion.h"
#include "Graph.h"
#include "GridText.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace grafok {

// An undirected graph kept in a directed grid: every edge i -> j has its
// twin, an edge j -> i of the same length.  A loop is its own twin.  In the
// matrix the twin of cell (j, i) is its mirror image (i, j) (mirrorCells()
// writes it); in the list the twin of row i's slot holding j is a slot of
// row j holding i; in the edge list the twin of the row (i, j, l) is a row
// (j, i, l).  Repeated edges pair one by one, as undirectedView() pairs them.

// The edges of `graph` that have no twin, in reading order: their cells are
// the ones to point out.
std::vector<Edge> edgesWithoutTwin(const Graph &graph);

// The cells that show `edge` on the grid of `kind`: the matrix entry, the
// list slot, or the three cells of the edge row.
std::vector<CellRect> edgeCells(const Edge &edge, FileFormat::Kind kind);

// One cell set to an integer.
struct CellWrite
{
    int col = 0;
    int row = 0;
    std::int32_t value = 0;

    bool operator==(const CellWrite &other) const
    {
        return col == other.col && row == other.row && value == other.value;
    }
};

// The twins an edit of a list or an edge list brings along.
struct TwinFollow
{
    std::vector<CellWrite> writes; // in order; each cell at most once
    std::vector<Edge> unplaced;    // twins that found no free slot or row
};

// A cell's text before the edit, or nothing where the edit did not write.
using TextBefore = std::function<std::optional<std::string>(int col, int row)>;

// Undirected entry in a list or an edge list: the edit wrote the cells of
// `edited` (the grid `cells` holds them already) over the texts `before`
// tells.  Each list slot or edge row it touched leads: an edge it lost takes
// one twin away (a twin slot set to 0, a twin row to 0 0 0), an edge it
// gained gets its twin in the first free slot of the target's row (one
// holding 0), or the first unused edge row (from and to 0) after its own,
// else before it.  Cells the edit wrote are never written again.  Cells that
// are no integer count as no edge.  A matrix needs none of this: it gives
// no writes.
TwinFollow followTwins(const CellStore &cells, FileFormat::Kind kind, const std::vector<CellRect> &edited,
                       const TextBefore &before);

// "Szimmetrikussá tétel": the grid with every missing twin added, as its
// editor loads it.  A matrix cell whose mirror holds another length is left
// as it is (two lengths for one edge cannot both stay); a list gets the slots
// it lacks as new columns, an edge list its rows at the end, where no free
// one is left.  Throws GraphError where the grid is no graph.
GridData withTwins(const CellStore &cells, FileFormat::Kind kind);

} // namespace grafok
