#pragma once

#include "GraphLayout.h"

#include <vector>

namespace grafok {

// A picture drawn at once from places already known, before Graphviz has
// had its say: straight edges from circle to circle, a loop as a small arc
// above its point, each length at its edge's middle.  What the drawing
// shows the moment the user changes the graph, and how a dragged point's
// edges follow it.

// The edge from `from` to `to` (the same place for a loop), with its
// arrow's head when `arrow`.
EdgePath straightEdge(const PointPlace &from, const PointPlace &to, bool arrow);

// `points` points at `centres` (index i - 1; NaN or missing: a place of
// their own in a row beneath the others) sized `diameters`, and `edges`
// between them; `labelled`: the lengths shown.  The size holds them all.
GraphLayout straightLayout(const std::vector<LayoutPoint> &centres, const std::vector<double> &diameters,
                           const std::vector<LayoutEdge> &edges, bool labelled);

} // namespace grafok
