#pragma once

// The fuzz check of the algorithms, apart from Checks.h: only it needs
// grafok_algorithms.

#include <string>
#include <string_view>

namespace grafok::check {

// A small grid from the bytes: the first byte gives the kind (a third
// each) and the point count (1 .. 12), the second the start point, then a
// byte for each cell (a small number, negative now and then).  Read as a
// graph (a grid that is no graph is skipped), every algorithm runs from the
// start both recorded and not: the same result and warning; the recorded
// steps walked to the end and back give each step's state again, each step
// has a sentence, the cells read never fall; breadth-first search and
// Dijkstra straight from the cells give the Graph's result.
std::string algorithms(std::string_view bytes);

} // namespace grafok::check
