/*
 * Reads a graph out of GEXF text and writes one back. For reading, readXml calls the handler's
 * start and end as elements open and close; points gather in m_ids, edges in m_edges, and graph()
 * joins the two, so it must wait until readXml has returned. Writing makes one pass over the
 * points and one over the edges, appending to a single string. The y axis points up in the file
 * and down in a Graph, so both directions change its sign.
 */
#include "AllFormats.h"
#include "PointNames.h"
#include "WrittenGraph.h"
#include "XmlReader.h"

namespace grafok::formats {

namespace {

// Reads the first <graph>'s nodes and edges; an edge's weight is its
// weight attribute.  Names are read without their namespace, so 1.2draft,
// 1.3 and a file of no namespace read alike.
class GexfHandler : public XmlHandler
{
public:
    void start(std::string_view name, const Attributes &attributes, TextPlace place) override
    {
        if (name == "graph") {
            if (m_graphs++ == 0) {
                const std::string_view *type = attribute(attributes, "defaultedgetype");
                m_undirected = type && *type != "directed";
            }
            ++m_graphDepth;
            return;
        }
        // Nothing outside a graph element is read, nor anything once a second one has begun,
        // nested or not, since m_graphs never goes down.
        if (m_graphDepth == 0 || m_graphs > 1)
            return;
        if (name == "node" && m_edgeDepth == 0) {
            m_node = std::ptrdiff_t(addXmlNode(m_ids, attributes, place));
            if (const std::string_view *label = attribute(attributes, "label"))
                m_ids.label(std::size_t(m_node), std::string(*label));
        } else if (name == "position" && m_node >= 0) {
            // Gephi's y grows upwards.
            double x = 0, y = 0;
            // A position counts only if x and y are both there and both parse; otherwise the point
            // gets no place from it. A y of 10 becomes -10.
            const std::string_view *xText = attribute(attributes, "x");
            const std::string_view *yText = attribute(attributes, "y");
            if (xText && yText && parsePlace(*xText, x) && parsePlace(*yText, y))
                m_ids.place(std::size_t(m_node), {x, -y});
        } else if (name == "edge") {
            ++m_edgeDepth;
            // An edge's own type goes before the graph's default; "mutual" counts as undirected,
            // like any value but "directed". add must come before setWeight, which is not told the
            // edge.
            const std::string_view *type = attribute(attributes, "type");
            m_edges.add(m_ids, attributes, place, type ? *type != "directed" : m_undirected);
            if (const std::string_view *weight = attribute(attributes, "weight"))
                m_edges.setWeight(*weight, place);
        }
    }

    void end(std::string_view name, std::string_view, TextPlace) override
    {
        if (name == "graph")
            --m_graphDepth;
        else if (name == "node")
            m_node = -1;
        else if (name == "edge")
            --m_edgeDepth;
    }

    Graph graph()
    {
        // The default has to be known to m_ids before the graph is put together from it.
        m_ids.declareUndirected(m_undirected);
        return m_edges.graph(m_ids, m_graphs, "<edge>");
    }

private:
    PointIds m_ids;
    std::ptrdiff_t m_node = -1; // the index of the <node> being read
    XmlEdges m_edges;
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
        const bool places = hasPlaces(graph);
        const WrittenEdges written = writtenEdges(graph);
        // 1.2draft, the version Gephi and every NetworkX read: Debian 12's
        // NetworkX 2.8 finds no <graph> in a 1.3 file (another namespace).
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<gexf xmlns=\"http://www.gexf.net/1.2draft\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n";
        // Only viz:position uses this prefix, but without the declaration a namespace-aware reader
        // would refuse the file.
        if (places)
            out += "    xmlns:viz=\"http://www.gexf.net/1.2draft/viz\"\n";
        out += "    xsi:schemaLocation=\"http://www.gexf.net/1.2draft http://www.gexf.net/1.2draft/gexf.xsd\"\n"
               "    version=\"1.2\">\n";
        out += std::string("  <graph mode=\"static\" defaultedgetype=\"")
             + (written.undirected ? "undirected" : "directed") + "\">\n    <nodes>\n";
        for (std::int32_t i = 1; i <= graph.points; ++i) {
            out += "      <node id=\"" + std::to_string(i) + "\" label=\"" + xmlEscaped(pointName(graph, i)) + "\"";
            if (!places) {
                out += "/>\n";
                continue;
            }
            // As Gephi writes it, its y upwards.
            const Graph::Place &at = graph.places[std::size_t(i - 1)];
            out += ">\n        <viz:position x=\"" + placeNumber(at.x) + "\" y=\"" + placeNumber(-at.y)
                 + "\" z=\"0.0\"/>\n      </node>\n";
        }
        out += "    </nodes>\n    <edges>\n";
        int id = 0;
        // No edge carries a type, as defaultedgetype above speaks for them all. The ends are the
        // point numbers written as node ids; the edges' own ids count from 0.
        for (const WrittenEdge &edge : written.edges)
            out += "      <edge id=\"" + std::to_string(id++) + "\" source=\"" + std::to_string(edge.from)
                 + "\" target=\"" + std::to_string(edge.to) + "\""
                 + " weight=\""
                 + std::to_string(edge.length) + "\"/>\n";
        out += "    </edges>\n  </graph>\n</gexf>\n";
        return out;
    }
};

} // namespace

const GraphFormat &gexfFormat()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static const GexfFormat format;
    return format;
}

} // namespace grafok::formats
