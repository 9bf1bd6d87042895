#include "AllFormats.h"
#include "GraphLayout.h"
#include "HungarianNumbers.h"
#include "LayoutProcess.h"

#include <algorithm>
#include <charconv>

namespace grafok::formats {

namespace {

// A coordinate in TikZ's points, y growing upwards; never the user's
// locale's decimal comma.
std::string number(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}

std::string at(const LayoutPoint &point)
{
    return "(" + number(point.x) + "," + number(-point.y) + ")";
}

// A layout's request with the sizes the picture draws: circles of 25 pt as
// in the drawing, lengths in \small, about 5.5 pt a character and 12 pt
// high with the node's separation.
LayoutRequest requestFor(const Graph &graph)
{
    LayoutRequest request;
    request.points = graph.points;
    request.diameters.assign(std::size_t(std::max(graph.points, 0)), 25.0);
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

std::string picture(const Graph &graph, const GraphLayout &layout)
{
    std::string out = "\\begin{tikzpicture}[x=1pt, y=1pt,\n"
                      "    point/.style={circle, draw, fill=white, minimum size=18pt, inner sep=1pt},\n"
                      "    length/.style={fill=white, inner sep=1pt, font=\\small}]\n";
    const bool curves = layout.edges.size() == graph.edges.size();
    const auto centre = [&](std::int32_t p) {
        const std::size_t index = std::size_t(p - 1);
        return index < layout.points.size() ? layout.points[index].centre : LayoutPoint{p * 40.0, 0};
    };
    for (std::size_t i = 0; i < graph.edges.size(); ++i) {
        const Edge &edge = graph.edges[i];
        if (!curves || layout.edges[i].curve.empty()) {
            out += "  \\draw[->] " + at(centre(edge.from)) + " -- " + at(centre(edge.to)) + ";\n";
            continue;
        }
        const EdgePath &path = layout.edges[i];
        out += "  \\draw[->] " + at(path.curve[0]);
        for (std::size_t k = 1; k + 2 < path.curve.size(); k += 3)
            out += " .. controls " + at(path.curve[k]) + " and " + at(path.curve[k + 1]) + " .. " + at(path.curve[k + 2]);
        if (path.arrow)
            out += " -- " + at(path.arrowTip);
        out += ";\n";
        if (graph.hasLengths && path.labelShown) {
            const std::string length = std::to_string(edge.length);
            out += "  \\node[length] at " + at(path.label) + " {" + (edge.length < 0 ? "$" + length + "$" : length) + "};\n";
        }
    }
    for (std::int32_t p = 1; p <= graph.points; ++p) {
        // As big as the drawing's, so the edges end at the circle.
        const std::size_t index = std::size_t(p - 1);
        const std::string size = index < layout.points.size() && layout.points[index].width > 0
            ? ", minimum size=" + number(std::min(layout.points[index].width, layout.points[index].height)) + "pt"
            : std::string();
        out += "  \\node[point" + size + "] (p" + std::to_string(p) + ") at " + at(centre(p)) + " {" + std::to_string(p)
             + "};\n";
    }
    out += "\\end{tikzpicture}\n";
    return out;
}

// pdflatex holds a page whole until it ships it out, in its 5,000,000
// words of main memory, about 1,850,000 of them taken by TikZ itself: a
// point takes about 390 more, an edge with its length 170 to 480 (longer
// curves more).  Up to this many points and edges together the picture
// compiles with room to spare; 2,000 points and 10,000 edges stop at "TeX
// capacity exceeded".
constexpr std::int64_t kMaxTikzItems = 5000;

// Why the graph is too big for a picture pdflatex compiles, or "".
std::string pdflatexRefusal(const Graph &graph)
{
    const std::int64_t items = std::int64_t(graph.points) + std::int64_t(graph.edges.size());
    if (items <= kMaxTikzItems)
        return std::string();
    return "A gráf túl nagy a TikZ-ábrához: " + groupedNumber(graph.points) + " pont és "
        + groupedNumber(std::int64_t(graph.edges.size())) + " él.\nLegfeljebb " + groupedNumber(kMaxTikzItems)
        + " pont és él együtt fér el a pdflatex memóriájában egy oldalon.";
}

class TikzFormat : public GraphFormat
{
public:
    std::string name() const override { return "TikZ (LaTeX)"; }
    std::vector<std::string> extensions() const override { return {"tex"}; }
    bool reads() const override { return false; }

    Graph read(std::string_view) const override { throw FormatError(0, 0, "TikZ-ábra nem olvasható be"); }

    std::string write(const Graph &graph, const WriteOptions &options) const override
    {
        if (const std::string refusal = pdflatexRefusal(graph); !refusal.empty())
            throw GrafokError(refusal);
        GraphLayout layout;
        if (options.layout) {
            layout = *options.layout;
        } else if (graph.points > 0) {
            // The drawing window's limits: Graphviz takes too long beyond.
            if (const std::string refusal = drawingRefusal(graph); !refusal.empty())
                throw GrafokError(refusal);
            layout = layOutApart(requestFor(graph));
        }
        std::string body = picture(graph, layout);
        if (options.pictureOnly)
            return "% Gráfok: " + std::to_string(graph.points) + " pont, " + std::to_string(graph.edges.size())
                 + " él; a \\usepackage{tikz} után illeszthető be.\n" + body;
        // A page of the picture's own size with a small border, measured by
        // pdfTeX itself: no package beyond TikZ (the standalone class is an
        // extra of TeX Live).
        return "\\documentclass{article}\n\\usepackage{tikz}\n\\begin{document}\n\\setbox0=\\hbox{%\n" + body
             + "}%\n\\pdfpagewidth=\\dimexpr\\wd0+12pt\\relax\n\\pdfpageheight=\\dimexpr\\ht0+\\dp0+12pt\\relax\n"
               "\\shipout\\vbox{\\kern-1in\\kern6pt\\hbox{\\kern-1in\\kern6pt\\box0}}\n\\end{document}\n";
    }
};

} // namespace

const GraphFormat &tikzFormat()
{
    static const TikzFormat format;
    return format;
}

} // namespace grafok::formats
