#pragma once

#include "GraphLayout.h"

#include <vector>

namespace grafok {

// Places each edge's length in a box of `sizes[k]` beside edge k: clear of
// every other box and every point, nearer its own edge than any other, on
// the left of the edge's direction (so the two edges between a pair of
// points carry theirs on different sides), as near the edge's middle as
// there is room.  A length with no such place is left out and counted in
// layout.labelsLeftOut.  The drawing grows and moves to hold the boxes.
// `edges` are the layout's edges' ends; no sizes: the graph has no lengths.
// Where no place is nearer its own edge than any other, a length still
// stands clear of every other line: returns how many stand so.
std::size_t placeLabels(GraphLayout &layout, const std::vector<LayoutEdge> &edges, const std::vector<LayoutSize> &sizes);

} // namespace grafok
