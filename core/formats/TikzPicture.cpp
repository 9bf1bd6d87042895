#include "TikzPicture.h"

#include "GrafokError.h"
#include "HungarianNumbers.h"
#include "LatexText.h"
#include "LayoutProcess.h"
#include "PointNames.h"

#include <algorithm>
#include <charconv>

namespace grafok::formats {

std::string tikzNumber(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}

std::string tikzAt(const LayoutPoint &point)
{
    return "(" + tikzNumber(point.x) + "," + tikzNumber(-point.y) + ")";
}

// About 5.5 pt a character and 12 pt high with the node's separation.
LayoutRequest tikzRequestFor(const Graph &graph, LayoutEngine engine)
{
    LayoutRequest request;
    request.engine = engine;
    request.undirected = graph.undirected;
    request.points = graph.points;
    if (graph.points > 0 && graph.places.size() == std::size_t(graph.points)) {
        request.keepPrevious = true;
        for (const Graph::Place &at : graph.places)
            request.previous.push_back({at.x, at.y});
    }
    request.diameters.assign(std::size_t(std::max(graph.points, 0)), 25.0);
    // A name longer than a number or two widens its circle.
    for (std::size_t i = 0; i < graph.names.size() && i < request.diameters.size(); ++i) {
        const std::string &name = graph.names[i];
        const auto characters = std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xC0) != 0x80; });
        request.diameters[i] = std::max(25.0, 5.5 * double(characters) + 8);
    }
    request.edges.reserve(graph.edges.size());
    for (const Edge &edge : graph.edges)
        request.edges.push_back({edge.from, edge.to});
    if (graph.hasLengths) {
        request.labels.reserve(graph.edges.size());
        for (const Edge &edge : graph.edges)
            request.labels.push_back({5.5 * double(std::to_string(edge.length).size()) + 4, 12});
    }
    return request;
}

namespace {

std::string edgeStyle(std::size_t index, const TikzDrawingOptions &options)
{
    const bool undirected = index < options.undirected.size() && options.undirected[index] != 0;
    const std::string arrow = undirected ? "-" : "->";
    // "line" gives every edge of a run's frame the drawing's pen.
    return options.styleHooks ? "[" + arrow + ", line, e" + std::to_string(index) + "/.try]" : "[" + arrow + "]";
}

std::string pointStyle(std::int32_t point, const TikzDrawingOptions &options)
{
    return options.styleHooks ? ", p" + std::to_string(point) + "/.try" : std::string();
}

} // namespace

std::string tikzDrawing(const Graph &graph, const GraphLayout &layout, const TikzDrawingOptions &options)
{
    std::string out;
    const bool curves = layout.edges.size() == graph.edges.size();
    const auto centre = [&](std::int32_t p) {
        const std::size_t index = std::size_t(p - 1);
        return index < layout.points.size() ? layout.points[index].centre : LayoutPoint{p * 40.0, 0};
    };
    for (std::size_t i = 0; i < graph.edges.size(); ++i) {
        const Edge &edge = graph.edges[i];
        const std::string draw = "  \\draw" + edgeStyle(i, options) + " ";
        if (!curves || layout.edges[i].curve.empty()) {
            out += draw + tikzAt(centre(edge.from)) + " -- " + tikzAt(centre(edge.to)) + ";\n";
            continue;
        }
        const EdgePath &path = layout.edges[i];
        out += draw + tikzAt(path.curve[0]);
        for (std::size_t k = 1; k + 2 < path.curve.size(); k += 3)
            out += " .. controls " + tikzAt(path.curve[k]) + " and " + tikzAt(path.curve[k + 1]) + " .. "
                 + tikzAt(path.curve[k + 2]);
        if (path.arrow)
            out += " -- " + tikzAt(path.arrowTip);
        out += ";\n";
        if (graph.hasLengths && path.labelShown) {
            const std::string length = std::to_string(edge.length);
            out += "  \\node[length] at " + tikzAt(path.label) + " {" + (edge.length < 0 ? "$" + length + "$" : length)
                 + "};\n";
        }
    }
    for (std::int32_t p = 1; p <= graph.points; ++p) {
        // As big as the drawing's, so the edges end at the circle.
        const std::size_t index = std::size_t(p - 1);
        const std::string size = index < layout.points.size() && layout.points[index].width > 0
            ? ", minimum size="
                + tikzNumber(std::min(layout.points[index].width, layout.points[index].height)) + "pt"
            : std::string();
        out += "  \\node[point" + size + pointStyle(p, options) + "] (p" + std::to_string(p) + ") at "
             + tikzAt(centre(p)) + " {" + latexText(pointName(graph, p)) + "};\n";
    }
    return out;
}

std::string tikzPicture(const Graph &graph, const GraphLayout &layout, const TikzDrawingOptions &options)
{
    return "\\begin{tikzpicture}[x=1pt, y=1pt,\n"
           "    point/.style={circle, draw, fill=white, minimum size=18pt, inner sep=1pt},\n"
           "    length/.style={fill=white, inner sep=1pt, font=\\small}]\n"
        + tikzDrawing(graph, layout, options) + "\\end{tikzpicture}\n";
}

GraphLayout tikzLayout(const Graph &graph, const GraphLayout *given, LayoutEngine engine)
{
    if (given)
        return *given;
    if (graph.points == 0)
        return {};
    // The drawing window's limits: Graphviz takes too long beyond.
    if (const std::string refusal = drawingRefusal(graph); !refusal.empty())
        throw GrafokError(refusal);
    return layOutApart(tikzRequestFor(graph, engine));
}

// pdflatex holds a page whole until it ships it out, in its 5,000,000
// words of main memory, about 1,850,000 of them taken by TikZ itself: a
// point takes about 390 more, an edge with its length 170 to 480 (longer
// curves more).  Up to this many points and edges together the picture
// compiles with room to spare; 2,000 points and 10,000 edges stop at "TeX
// capacity exceeded".
constexpr std::int64_t kMaxTikzItems = 5000;

std::string tikzRefusal(const Graph &graph)
{
    const std::int64_t items = std::int64_t(graph.points) + std::int64_t(graph.edges.size());
    if (items <= kMaxTikzItems)
        return std::string();
    return "A gráf túl nagy a TikZ-ábrához: " + groupedNumber(graph.points) + " pont és "
        + groupedNumber(std::int64_t(graph.edges.size())) + " él.\nLegfeljebb " + groupedNumber(kMaxTikzItems)
        + " pont és él együtt fér el a pdflatex memóriájában egy oldalon.";
}

} // namespace grafok::formats
