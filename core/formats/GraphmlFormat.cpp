#include "AllFormats.h"
#include "PointNames.h"
#include "WrittenGraph.h"
#include "XmlReader.h"

#include <cmath>
#include <set>

namespace grafok::formats {

namespace {

// Reads the first <graph>: its points, and its edges with the data whose
// <key> is named "weight".  Nested graphs (groups) add their points.
class GraphmlHandler : public XmlHandler
{
public:
    void start(std::string_view name, const Attributes &attributes, TextPlace place) override
    {
        if (name == "key") {
            const std::string_view *id = attribute(attributes, "id");
            const std::string_view *attrName = attribute(attributes, "attr.name");
            const std::string_view *domain = attribute(attributes, "for");
            if (id && (!domain || *domain == "edge" || *domain == "all")
                && (attrName ? *attrName == "weight" : *id == "weight")) {
                m_weightKeys.emplace(*id);
                m_inWeightKey = *id;
            }
            // yEd and Gephi keep a point's name in a node key of its own.
            if (id && attrName && (!domain || *domain == "node" || *domain == "all")
                && (*attrName == "label" || *attrName == "name"))
                m_labelKeys.emplace(*id);
            if (id && (!domain || *domain == "node" || *domain == "all") && attrName
                && (*attrName == "x" || *attrName == "y"))
                (*attrName == "x" ? m_xKeys : m_yKeys).emplace(*id);
        } else if (name == "graph") {
            ++m_graphDepth;
            if (m_graphs++ == 0) {
                const std::string_view *direction = attribute(attributes, "edgedefault");
                m_undirected = direction && *direction == "undirected";
            }
        } else if (m_graphDepth == 0 || m_firstGraphRead) {
            return;
        } else if (name == "node") {
            m_node = std::ptrdiff_t(addXmlNode(m_ids, attributes, place));
            m_x = m_y = std::nan("");
            m_corner = {std::nan(""), std::nan("")};
        } else if (name == "Geometry" && m_node >= 0) {
            // yEd's box of the point: its corner and size.
            double x = 0, y = 0, width = 0, height = 0;
            const auto read = [&](const char *key, double &value) {
                const std::string_view *text = attribute(attributes, key);
                return text && parsePlace(*text, value);
            };
            if (read("x", x) && read("y", y)) {
                read("width", width);
                read("height", height);
                m_corner = {x + width / 2, y + height / 2};
            }
        } else if (name == "data" && m_node >= 0) {
            const std::string_view *key = attribute(attributes, "key");
            const std::string id = key ? std::string(*key) : std::string();
            m_placeData = !key ? 0 : m_xKeys.count(id) ? 1 : m_yKeys.count(id) ? 2 : 0;
            m_labelData = key && m_labelKeys.count(id) > 0;
        } else if (name == "edge") {
            const std::string_view *directed = attribute(attributes, "directed");
            m_edges.add(m_ids, attributes, place, directed ? *directed == "false" : m_undirected);
            // The weight key's default stands for a missing <data>.
            if (!m_defaultWeight.empty())
                m_edges.setWeight(m_defaultWeight, place);
            m_inEdge = true;
        } else if (name == "data" && m_inEdge) {
            const std::string_view *key = attribute(attributes, "key");
            m_weightData = key && m_weightKeys.count(std::string(*key)) > 0;
            m_dataPlace = place;
        }
    }

    void end(std::string_view name, std::string_view text, TextPlace) override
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
        } else if (name == "edge") {
            m_inEdge = false;
        } else if (name == "node" && m_node >= 0) {
            // The point's own x and y first, else the centre of yEd's box.
            if (!std::isnan(m_x) && !std::isnan(m_y))
                m_ids.place(std::size_t(m_node), {m_x, m_y});
            else if (!std::isnan(m_corner.x))
                m_ids.place(std::size_t(m_node), m_corner);
            m_node = -1;
        } else if (name == "data" && m_labelData) {
            // A <node> inside the <data> (GraphML nests graphs) has ended
            // the point whose label this was.
            if (m_node >= 0)
                m_ids.label(std::size_t(m_node), std::string(text));
            m_labelData = false;
        } else if (name == "data" && m_placeData != 0) {
            double value = 0;
            if (parsePlace(text, value))
                (m_placeData == 1 ? m_x : m_y) = value;
            m_placeData = 0;
        } else if (name == "data" && m_inEdge && m_weightData) {
            m_edges.setWeight(text, m_dataPlace);
            m_weightData = false;
        }
    }

    Graph graph()
    {
        m_ids.declareUndirected(m_undirected);
        return m_edges.graph(m_ids, m_graphs, "<data>");
    }

private:
    PointIds m_ids;
    std::set<std::string> m_weightKeys;
    std::set<std::string> m_labelKeys;
    std::set<std::string> m_xKeys, m_yKeys;
    std::ptrdiff_t m_node = -1; // the index of the <node> being read
    int m_placeData = 0;        // 1: its x is being read, 2: its y
    bool m_labelData = false;   // its name is being read
    double m_x = 0, m_y = 0; // its x and y data
    Graph::Place m_corner;   // the centre of its yEd box
    XmlEdges m_edges;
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
        const bool places = hasPlaces(graph);
        const WrittenEdges written = writtenEdges(graph);
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\"\n"
                          "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n";
        if (places)
            out += "    xmlns:y=\"http://www.yworks.com/xml/graphml\"\n";
        out += "    xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
               "http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd\">\n"
               "  <key id=\"weight\" for=\"edge\" attr.name=\"weight\" attr.type=\"int\">\n"
               "    <default>1</default>\n"
               "  </key>\n";
        // The points' names, where they have any, as yEd and NetworkX read them.
        const bool named = !graph.names.empty();
        if (named)
            out += "  <key id=\"label\" for=\"node\" attr.name=\"label\" attr.type=\"string\"/>\n";
        if (places)
            out += "  <key id=\"shape\" for=\"node\" yfiles.type=\"nodegraphics\"/>\n"
                   "  <key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"double\"/>\n"
                   "  <key id=\"y\" for=\"node\" attr.name=\"y\" attr.type=\"double\"/>\n";
        out += std::string("  <graph id=\"G\" edgedefault=\"") + (written.undirected ? "undirected" : "directed")
             + "\">\n";
        for (std::int32_t i = 1; i <= graph.points; ++i) {
            out += "    <node id=\"" + std::to_string(i) + "\"";
            if (!named && !places) {
                out += "/>\n";
                continue;
            }
            out += ">";
            if (named)
                out += "<data key=\"label\">" + xmlEscaped(pointName(graph, i)) + "</data>";
            if (places)
                out += placeData(graph.places[std::size_t(i - 1)]);
            out += "</node>\n";
        }
        int id = 0;
        for (const WrittenEdge &edge : written.edges)
            out += "    <edge id=\"e" + std::to_string(++id) + "\" source=\"" + std::to_string(edge.from)
                 + "\" target=\"" + std::to_string(edge.to) + "\""
                 + "><data key=\"weight\">"
                 + std::to_string(edge.length) + "</data></edge>\n";
        out += "  </graph>\n</graphml>\n";
        return out;
    }

private:
    // yEd's box first, then the centre as plain data: NetworkX reads both
    // into the same x and y, the later one kept.
    static std::string placeData(const Graph::Place &at)
    {
        constexpr double kSize = 25; // the drawing's circle
        return "<data key=\"shape\"><y:ShapeNode><y:Geometry x=\"" + placeNumber(at.x - kSize / 2) + "\" y=\""
             + placeNumber(at.y - kSize / 2) + "\" width=\"25\" height=\"25\"/><y:Shape type=\"ellipse\"/>"
               "</y:ShapeNode></data><data key=\"x\">" + placeNumber(at.x) + "</data><data key=\"y\">"
             + placeNumber(at.y) + "</data>";
    }
};

} // namespace

const GraphFormat &graphmlFormat()
{
    static const GraphmlFormat format;
    return format;
}

} // namespace grafok::formats
