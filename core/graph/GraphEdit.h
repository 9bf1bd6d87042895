#pragma once

#include "CellStore.h"
#include "FileFormat.h"
#include "GridChange.h"

#include <cstdint>
#include <string>
#include <vector>

namespace grafok {

// One change of the graph a grid stands for, as the grid of its kind takes
// it, planned on the grid as it is and made by applying `change`:
// - a new point: a matrix grows by a row and a column of "0", a list by a
//   row of "0" slots; an edge list holds no point without edges and refuses;
// - a new edge from -> to, of length 1: the matrix's cell of row `from`,
//   column `to` (refused when it holds an edge already: the matrix holds one
//   a direction), the first free slot of the list's row `from` (a slot
//   column more for every row when the row is full), a row at the end of
//   the edge list, where `from` and `to` may be past the last point (by
//   two at most: an edge between two points new in the drawing);
// - a removed edge: the matrix's cell back to "0", the list's slot taken out
//   with the row's later slots moved left, the edge list's row taken out;
// - a removed point: the matrix's row and column taken out, the list's row
//   and every slot naming it, the edge list's rows naming it; the later
//   points are numbered one lower;
// - a length: the matrix's cell or the edge row's "hossz" (a list holds none).
// With `undirected`, an edge's twin (Twins.h) comes and goes with it and
// takes its length.  A grid that is no graph takes no change.
struct GraphEdit
{
    std::string refusal; // the Hungarian reason, empty when the change can be made
    GridChange change;
    std::vector<std::int32_t> counts; // the editor's counts after the change, in file order
    // The new edge's cell (the matrix entry, the list slot, the edge row's
    // "tól" cell), or 0, 0.
    int col = 0;
    int row = 0;

    bool possible() const { return refusal.empty(); }
};

// Why a grid takes no change: the first cell that keeps it from standing
// for a graph, "" when there is none.
std::string editRefusal(const CellStore &cells, FileFormat::Kind kind);

GraphEdit planNewPoint(const CellStore &cells, FileFormat::Kind kind);
GraphEdit planNewEdge(const CellStore &cells, FileFormat::Kind kind, std::int32_t from, std::int32_t to, bool undirected);
// The edge read from cell (col, row): in an edge list, any cell of its row.
GraphEdit planEdgeRemoval(const CellStore &cells, FileFormat::Kind kind, int col, int row, bool undirected);
GraphEdit planPointRemoval(const CellStore &cells, FileFormat::Kind kind, std::int32_t point);
GraphEdit planLength(const CellStore &cells, FileFormat::Kind kind, int col, int row, std::int32_t length,
                     bool undirected);
// An edge list's row of "0 0 0" after row `below` (0: on top), for the edge
// the user then types.
GraphEdit planEdgeRow(const CellStore &cells, int below);

} // namespace grafok
