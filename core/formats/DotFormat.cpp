#include "AllFormats.h"
#include "DotReader.h"

namespace grafok::formats {

namespace {

class DotFormat : public GraphFormat
{
public:
    std::string name() const override { return "DOT (Graphviz)"; }
    std::vector<std::string> extensions() const override { return {"gv", "dot"}; }

    Graph read(std::string_view text) const override { return readDot(text); }

    std::string write(const Graph &graph, const WriteOptions &) const override
    {
        // The length as the label shown and as an attribute of our own:
        // Graphviz's weight would pull the points together in a layout.
        std::string out = "digraph G {\n  node [shape=circle];\n";
        for (std::int32_t i = 1; i <= graph.points; ++i)
            out += "  " + std::to_string(i) + ";\n";
        for (const Edge &edge : graph.edges) {
            const std::string length = std::to_string(edge.length);
            out += "  " + std::to_string(edge.from) + " -> " + std::to_string(edge.to) + " [label=\"" + length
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
