#pragma once

#include "Graph.h"

#include <string>
#include <vector>

namespace grafok {

// Where a drawing puts a graph: plain coordinates in points (1/72 inch),
// the origin at the top left and y growing downwards.
struct LayoutPoint
{
    double x = 0;
    double y = 0;
};

struct PointPlace
{
    LayoutPoint centre;
    double width = 0;
    double height = 0;
};

struct EdgePath
{
    // A cubic Bézier curve: a start point, then three points per piece.
    std::vector<LayoutPoint> curve;
    // The arrow's head runs from the curve's end to its tip.
    bool arrow = false;
    LayoutPoint arrowTip;
    LayoutPoint label; // the centre of the length's text
};

struct GraphLayout
{
    double width = 0;
    double height = 0;
    std::vector<PointPlace> points; // point i at index i - 1
    std::vector<EdgePath> edges;    // in the graph's edge order
};

// Lays the graph out with Graphviz's layered layout ("dot"): the same graph
// always gives the same layout.  Graphviz keeps global state and is not
// thread-safe, so every call goes through one lock; run it away from the
// user interface thread, it may take seconds for big graphs.  Throws
// std::runtime_error when Graphviz fails.
GraphLayout layOut(const Graph &graph);

} // namespace grafok
