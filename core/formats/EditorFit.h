#pragma once

#include "Conversion.h"

#include <optional>
#include <string>
#include <string_view>

namespace grafok::formats {

// Why the editor of the grid's kind would refuse the grid's counts (a
// matrix or a list needs two points or more), in Hungarian with the
// numbers, or "" when it takes them: a conversion writes no file that its
// editor cannot open, and an import fills no grid its count field refuses.
std::string editorRefusal(const GridData &grid);

// The grid of `kind` for a graph read from another tool's file, refused
// (GrafokError) when the editor could not hold it; a refused edge is named
// by its place among the file's edges and its points.
GridData editorGridOf(const Graph &graph, FileFormat::Kind kind);

// Where the text of a grid file's cell (col, row) stands: a file's row
// starts on a new line after the counts' line and may run on over further
// lines, as the load reads it.  A cell past the file's end is placed at
// its end.  Lines and columns count from 1, columns in bytes.
struct CellPlace
{
    std::int64_t line = 1;
    std::int64_t column = 1;
};
CellPlace cellPlace(std::string_view text, FileFormat::Kind kind, int col, int row);

// Where the first text that the load reads as a value and that is no
// integer by the number rule stands (the load's "Invalid input" names no
// place), or nothing.
std::optional<CellPlace> invalidValuePlace(std::string_view text, FileFormat::Kind kind);

} // namespace grafok::formats
