#pragma once

#include "CellStore.h"
#include "Graph.h"
#include "GridFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace grafok {

// A grid as one of the three kinds keeps it: the counts of its file's first
// line and its data cells.
struct GridData
{
    FileFormat::Kind kind = FileFormat::Kind::Matrix;
    std::vector<std::int32_t> counts;
    CellStore cells;

    CellBlock block() const { return FileFormat{kind}.blockFor(counts); }
};

// The grid of `kind` for a graph:
// - matrix: n = the graph's points, the edge's length in cell (to, from);
//   an edge of length 0 (which would read as no edge) or a second edge
//   between the same two points is refused, naming its cell;
// - list: the slot count is the most edges leaving one point (at least 1),
//   each point's targets in the order met, the other slots 0; lengths go;
// - edge list: one row per edge in the order met.
// Throws GraphError, or GrafokError when the grid would be too large.
GridData gridOf(const Graph &graph, FileFormat::Kind kind);

// The kind named by a path's extension (.csm, .csl, .el).
std::optional<FileFormat::Kind> kindOfPath(const std::string &path);

// Reads a file of `kind` the way its editor's load does, into a grid of the
// file's own size.  Throws GrafokError with the load's messages.
GridData readGridFile(const std::string &path, FileFormat::Kind kind);

// Writes the counts and the block of cells as the editors' save does: the
// whole file replaced at once, only after every byte was written.  Throws
// GrafokError with the save's messages.
void writeGridFile(const std::string &path, const std::vector<std::int32_t> &counts, const CellStore &cells,
                   CellBlock block, const Progress &progress = {});
void writeGridFile(const std::string &path, const GridData &grid);

} // namespace grafok
