#include "AllFormats.h"
#include "PointNames.h"
#include "XmlReader.h"

namespace grafok::formats {

namespace {

// Reads the first <graph>'s nodes and edges; an edge's weight is its
// weight attribute.  Names are read without their namespace, so 1.2draft,
// 1.3 and a file of no namespace read alike.
class GexfHandler : public XmlHandler
{
public:
    void start(const std::string &name, const Attributes &attributes, TextPlace place) override
    {
        if (name == "graph") {
            if (m_graphs++ == 0) {
                const std::string *type = attribute(attributes, "defaultedgetype");
                m_undirected = type && *type != "directed";
            }
            ++m_graphDepth;
            return;
        }
        if (m_graphDepth == 0 || m_graphs > 1)
            return;
        if (name == "node" && m_edgeDepth == 0) {
            const std::size_t point = addXmlNode(m_ids, attributes, place);
            if (const std::string *label = attribute(attributes, "label"))
                m_ids.label(point, *label);
        } else if (name == "edge") {
            ++m_edgeDepth;
            const std::string *type = attribute(attributes, "type");
            XmlEdge &edge = addXmlEdge(m_edges, attributes, place, type ? *type != "directed" : m_undirected);
            if (const std::string *weight = attribute(attributes, "weight")) {
                edge.hasWeight = true;
                edge.weight = *weight;
            }
        }
    }

    void end(const std::string &name, const std::string &, TextPlace) override
    {
        if (name == "graph")
            --m_graphDepth;
        else if (name == "edge")
            --m_edgeDepth;
    }

    Graph graph() { return xmlGraph(m_ids, m_edges, m_graphs, "<edge>"); }

private:
    PointIds m_ids;
    std::vector<XmlEdge> m_edges;
    int m_graphs = 0;
    int m_graphDepth = 0;
    int m_edgeDepth = 0;
    bool m_undirected = false;
};

class GexfFormat : public GraphFormat
{
public:
    std::string name() const override { return "GEXF"; }
    std::vector<std::string> extensions() const override { return {"gexf"}; }

    Graph read(std::string_view text) const override
    {
        GexfHandler handler;
        readXml(text, handler);
        return handler.graph();
    }

    std::string write(const Graph &graph, const WriteOptions &) const override
    {
        // 1.2draft, the version Gephi and every NetworkX read: Debian 12's
        // NetworkX 2.8 finds no <graph> in a 1.3 file (another namespace).
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<gexf xmlns=\"http://www.gexf.net/1.2draft\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                          "    xsi:schemaLocation=\"http://www.gexf.net/1.2draft http://www.gexf.net/1.2draft/gexf.xsd\"\n"
                          "    version=\"1.2\">\n"
                          "  <graph mode=\"static\" defaultedgetype=\"directed\">\n"
                          "    <nodes>\n";
        for (std::int32_t i = 1; i <= graph.points; ++i)
            out += "      <node id=\"" + std::to_string(i) + "\" label=\"" + xmlEscaped(pointName(graph, i)) + "\"/>\n";
        out += "    </nodes>\n    <edges>\n";
        int id = 0;
        for (const Edge &edge : graph.edges)
            out += "      <edge id=\"" + std::to_string(id++) + "\" source=\"" + std::to_string(edge.from)
                 + "\" target=\"" + std::to_string(edge.to) + "\" weight=\"" + std::to_string(edge.length) + "\"/>\n";
        out += "    </edges>\n  </graph>\n</gexf>\n";
        return out;
    }
};

} // namespace

const GraphFormat &gexfFormat()
{
    static const GexfFormat format;
    return format;
}

} // namespace grafok::formats
