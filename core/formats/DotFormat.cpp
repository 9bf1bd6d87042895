#include "AllFormats.h"
#include "DotReader.h"
#include "PointIds.h"
#include "WrittenGraph.h"

#include <string>

namespace grafok::formats {

namespace {

class DotFormat : public GraphFormat
{
public:
    std::string name() const override { return "DOT (Graphviz)"; }
    std::vector<std::string> extensions() const override { return {"gv", "dot"}; }

    Graph read(std::string_view text) const override { return readDot(text); }

    std::string write(const Graph &graph, const WriteOptions &options) const override
    {
        const WrittenEdges written = writtenEdges(graph);
        const bool places = hasPlaces(graph);
        // The length as the label shown and as an attribute of our own:
        // Graphviz's weight would pull the points together in a layout.
        std::string out = written.undirected ? "graph G {\n" : "digraph G {\n";
        // Places pinned ("!") are kept by neato; the engine the picture
        // was drawn with otherwise.
        if (places)
            out += "  layout=neato;\n";
        else if (options.engine != LayoutEngine::Automatic)
            out += std::string("  layout=") + engineName(options.engine) + ";\n";
        out += "  node [shape=circle];\n";
        for (std::int32_t i = 1; i <= graph.points; ++i) {
            out += "  " + std::to_string(i);
            if (places) {
                // Graphviz's points, y upwards.
                const Graph::Place &at = graph.places[std::size_t(i - 1)];
                out += " [pos=\"" + placeNumber(at.x) + "," + placeNumber(-at.y) + "!\"]";
            }
            out += ";\n";
        }
        const char *const arrow = written.undirected ? " -- " : " -> ";
        for (const WrittenEdge &edge : written.edges) {
            const std::string length = std::to_string(edge.length);
            out += "  " + std::to_string(edge.from) + arrow + std::to_string(edge.to) + " [label=\"" + length
                 + "\", grafok_length=" + length + "];\n";
        }
        out += "}\n";
        return out;
    }
};

} // namespace

const GraphFormat &dotFormat()
{
    static const DotFormat format;
    return format;
}

} // namespace grafok::formats
