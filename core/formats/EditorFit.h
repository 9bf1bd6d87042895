#pragma once

#include "Conversion.h"

#include <string>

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

} // namespace grafok::formats
