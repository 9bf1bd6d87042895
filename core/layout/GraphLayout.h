#pragma once

#include "Graph.h"

#include <cstdint>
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

struct LayoutSize
{
    double width = 0;
    double height = 0;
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
    // The centre of the length's box, beside the edge; no box when the
    // graph has no lengths or no readable place was left for it.
    bool labelShown = false;
    LayoutPoint label;
};

// How the points are placed: Graphviz's engines by what they suit.
enum class LayoutEngine : std::uint8_t {
    Automatic, // by the graph's size: layered, spring, then large
    Layered,   // dot
    Spring,    // neato
    Large,     // sfdp
    Circular,  // circo
};

// The engine Automatic stands for with a graph of this size.
LayoutEngine engineFor(std::int32_t points, std::int64_t edges);
// Graphviz's name of an engine other than Automatic ("dot").
const char *engineName(LayoutEngine engine);

struct LayoutEdge
{
    std::int32_t from = 0;
    std::int32_t to = 0;
};

// What a layout needs to know, measured by whoever draws the result: the
// size of each point's circle and of each length's box (the text with its
// margins, in the drawing's own font), so that the places fit what is drawn.
struct LayoutRequest
{
    LayoutEngine engine = LayoutEngine::Automatic;
    std::int32_t points = 0;
    std::vector<double> diameters;   // point i at index i - 1
    std::vector<LayoutEdge> edges;
    std::vector<LayoutSize> labels;  // one per edge, or none without lengths
    // Where the points stood in the picture shown so far, if any: a
    // force-directed engine starts from there, so one edge more or less
    // does not reshuffle the drawing.  Empty, or one per point (NaN: new).
    std::vector<LayoutPoint> previous;
    // The graph is undirected: the automatic engine draws it with springs,
    // never in layers, which only a direction orders.
    bool undirected = false;
    // `previous` are places to keep (read from a file): Graphviz draws the
    // edges between them, new points go beside their neighbours, and the
    // whole is only spread out where circles would overlap.
    bool keepPrevious = false;
    // The points whose place the user chose: empty, or one per point (1:
    // pinned).  A pinned point stays at its place in `previous`, which it
    // must have; the others are placed around it.
    std::vector<std::uint8_t> pinned;
};

struct GraphLayout
{
    LayoutEngine engine = LayoutEngine::Layered; // the engine that ran
    double width = 0;
    double height = 0;
    std::vector<PointPlace> points; // point i at index i - 1
    std::vector<EdgePath> edges;    // in the graph's edge order
    std::int64_t labelsLeftOut = 0;  // lengths with no readable place
};

// Lays the request out with Graphviz and places the lengths beside their
// edges.  The same request always gives the same layout.  Graphviz keeps
// global state, is not thread-safe and cannot be interrupted: call this in
// a process of its own (the drawing's child) or on one thread only.
// Throws std::runtime_error when Graphviz fails.
GraphLayout layOut(const LayoutRequest &request);

} // namespace grafok
