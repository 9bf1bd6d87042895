#pragma once

#include "Graph.h"

#include <string_view>

namespace grafok::formats {

// Reads a graph of the DOT language as Graphviz's own reader does: the
// same files taken and refused, the same points in the same order, the
// same edges with the same attributes (subgraphs, edge defaults and their
// scopes, edge chains and subgraphs as edge ends, `strict` and edge keys).
// An edge's length is its grafok_length, else its weight, else a label that
// is an integer, else 1.  Throws FormatError naming the line and column.
Graph readDot(std::string_view text);

} // namespace grafok::formats
