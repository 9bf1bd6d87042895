#pragma once

#include "Graph.h"
#include "GraphLayout.h"

#include <cstdint>
#include <string>
#include <vector>

// The TikZ drawing of a laid-out graph, shared by the TikZ file and the
// slides of a run: the edges with their lengths, then the points on top,
// named p1 .. pn so that a label can be placed beside one.
namespace grafok::formats {

struct TikzDrawingOptions
{
    // Each point's node takes the style "p<k>" and each edge "e<k>" (from
    // 0, as in Graph::edges) where one is defined, so that a frame of a run
    // colours the same drawing its own way.
    bool styleHooks = false;
    // One per edge: 1 where it stands for an undirected pair, drawn as a
    // line without an arrow; empty: every edge has its arrow.
    std::vector<std::uint8_t> undirected;
};

// The layout's request with the sizes the picture draws: circles of 25 pt
// as in the drawing, lengths in \small; the graph's nature and places
// (kept as they are) go with it.
LayoutRequest tikzRequestFor(const Graph &graph, LayoutEngine engine = LayoutEngine::Automatic);

// The \draw and \node lines, without the tikzpicture around them; the
// styles "point" and "length" come from the picture.
std::string tikzDrawing(const Graph &graph, const GraphLayout &layout, const TikzDrawingOptions &options = {});

// The tikzpicture of the drawing, points as plain circles: the TikZ
// file's and the handout's.
std::string tikzPicture(const Graph &graph, const GraphLayout &layout, const TikzDrawingOptions &options = {});

// Where the points stand in a picture: `given` (the drawing window's), or
// laid out as the TikZ file lays them out; throws GrafokError with
// drawingRefusal's message for a graph too big to lay out.
GraphLayout tikzLayout(const Graph &graph, const GraphLayout *given, LayoutEngine engine = LayoutEngine::Automatic);

// Why the graph is too big for a picture pdflatex compiles on one page,
// or "".
std::string tikzRefusal(const Graph &graph);

// A coordinate of the layout in TikZ's points, y growing upwards: "(3.5,-7.0)".
std::string tikzAt(const LayoutPoint &point);
// A number as TikZ reads it, one decimal, never the locale's comma.
std::string tikzNumber(double value);

} // namespace grafok::formats
