#include "AllFormats.h"
#include "PointNames.h"
#include "XmlReader.h"

#include <set>

namespace grafok::formats {

namespace {

// Reads the first <graph>: its points, and its edges with the data whose
// <key> is named "weight".  Nested graphs (groups) add their points.
class GraphmlHandler : public XmlHandler
{
public:
    void start(const std::string &name, const Attributes &attributes, TextPlace place) override
    {
        if (name == "key") {
            const std::string *id = attribute(attributes, "id");
            const std::string *attrName = attribute(attributes, "attr.name");
            const std::string *domain = attribute(attributes, "for");
            if (id && (!domain || *domain == "edge" || *domain == "all")
                && (attrName ? *attrName == "weight" : *id == "weight")) {
                m_weightKeys.insert(*id);
                m_inWeightKey = *id;
            }
            // yEd and Gephi keep a point's name in a node key of its own.
            if (id && attrName && (!domain || *domain == "node" || *domain == "all")
                && (*attrName == "label" || *attrName == "name"))
                m_labelKeys.insert(*id);
        } else if (name == "graph") {
            ++m_graphDepth;
            if (m_graphs++ == 0) {
                const std::string *direction = attribute(attributes, "edgedefault");
                m_undirected = direction && *direction == "undirected";
            }
        } else if (m_graphDepth == 0 || m_firstGraphRead) {
            return;
        } else if (name == "node") {
            m_node = addXmlNode(m_ids, attributes, place);
            m_inNode = true;
        } else if (name == "edge") {
            const std::string *directed = attribute(attributes, "directed");
            XmlEdge &edge = addXmlEdge(m_edges, attributes, place, directed ? *directed == "false" : m_undirected);
            // The weight key's default stands for a missing <data>.
            if (!m_defaultWeight.empty()) {
                edge.weight = m_defaultWeight;
                edge.hasWeight = true;
            }
            m_inEdge = true;
        } else if (name == "data" && m_inNode && !m_inEdge) {
            const std::string *key = attribute(attributes, "key");
            m_labelData = key && m_labelKeys.count(*key) > 0;
        } else if (name == "data" && m_inEdge) {
            const std::string *key = attribute(attributes, "key");
            m_weightData = key && m_weightKeys.count(*key) > 0;
            m_dataPlace = place;
        }
    }

    void end(const std::string &name, const std::string &text, TextPlace) override
    {
        if (name == "graph") {
            // Graphs inside the first one's nodes belong to it; a second
            // graph of the document is not read.
            if (--m_graphDepth == 0)
                m_firstGraphRead = true;
        } else if (name == "key") {
            m_inWeightKey.clear();
        } else if (name == "default" && !m_inWeightKey.empty()) {
            m_defaultWeight = text;
        } else if (name == "node") {
            m_inNode = false;
        } else if (name == "data" && m_labelData) {
            m_ids.label(m_node, text);
            m_labelData = false;
        } else if (name == "edge") {
            m_inEdge = false;
        } else if (name == "data" && m_inEdge && m_weightData) {
            XmlEdge &edge = m_edges.back();
            edge.weight = text;
            edge.hasWeight = true;
            edge.place = m_dataPlace;
            m_weightData = false;
        }
    }

    Graph graph() { return xmlGraph(m_ids, m_edges, m_graphs, "<data>"); }

private:
    PointIds m_ids;
    std::set<std::string> m_weightKeys;
    std::set<std::string> m_labelKeys;
    std::size_t m_node = 0; // the <node> being read
    bool m_inNode = false;
    bool m_labelData = false;
    std::vector<XmlEdge> m_edges;
    int m_graphs = 0;
    int m_graphDepth = 0;
    bool m_undirected = false;
    bool m_inEdge = false;
    bool m_weightData = false;
    bool m_firstGraphRead = false;
    std::string m_inWeightKey;
    std::string m_defaultWeight;
    TextPlace m_dataPlace;
};

class GraphmlFormat : public GraphFormat
{
public:
    std::string name() const override { return "GraphML"; }
    std::vector<std::string> extensions() const override { return {"graphml"}; }

    Graph read(std::string_view text) const override
    {
        GraphmlHandler handler;
        readXml(text, handler);
        return handler.graph();
    }

    std::string write(const Graph &graph, const WriteOptions &) const override
    {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\"\n"
                          "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                          "    xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
                          "http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd\">\n"
                          "  <key id=\"weight\" for=\"edge\" attr.name=\"weight\" attr.type=\"int\">\n"
                          "    <default>1</default>\n"
                          "  </key>\n";
        // The points' names, where they have any, as yEd and NetworkX read them.
        const bool named = !graph.names.empty();
        if (named)
            out += "  <key id=\"label\" for=\"node\" attr.name=\"label\" attr.type=\"string\"/>\n";
        out += "  <graph id=\"G\" edgedefault=\"directed\">\n";
        for (std::int32_t i = 1; i <= graph.points; ++i)
            out += named ? "    <node id=\"" + std::to_string(i) + "\"><data key=\"label\">"
                               + xmlEscaped(pointName(graph, i)) + "</data></node>\n"
                         : "    <node id=\"" + std::to_string(i) + "\"/>\n";
        int id = 0;
        for (const Edge &edge : graph.edges)
            out += "    <edge id=\"e" + std::to_string(++id) + "\" source=\"" + std::to_string(edge.from) + "\" target=\""
                 + std::to_string(edge.to) + "\"><data key=\"weight\">" + std::to_string(edge.length)
                 + "</data></edge>\n";
        out += "  </graph>\n</graphml>\n";
        return out;
    }
};

} // namespace

const GraphFormat &graphmlFormat()
{
    static const GraphmlFormat format;
    return format;
}

} // namespace grafok::formats
