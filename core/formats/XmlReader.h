#pragma once

#include "PointIds.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace grafok::formats {

// A safe pass over an XML document with expat: a document type
// declaration (and with it every entity of one's own, internal or
// external) is refused before anything is expanded, elements nest at most
// kMaxNesting deep, and an attribute value or a text gathered past
// kMaxIdBytes is refused.  Names come without their namespace.
class XmlHandler
{
public:
    // Views into the parser's buffers, valid during the call only.
    using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;

    virtual ~XmlHandler() = default;
    // Each may throw FormatError to end the read; `place` is where the
    // element's tag starts.
    virtual void start(std::string_view name, const Attributes &attributes, TextPlace place) = 0;
    // `text` is the element's own text when it held no element.
    virtual void end(std::string_view name, std::string_view text, TextPlace place) = 0;
};

// Throws FormatError naming the line and column, for the handler's errors
// too.
void readXml(std::string_view text, XmlHandler &handler);

// Text as an XML attribute value or element text holds it.
std::string xmlEscaped(std::string_view text);

// The value of `name` among the attributes, or null.
const std::string_view *attribute(const XmlHandler::Attributes &attributes, std::string_view name);

// Adds the point a <node> element at `place` declares, giving its index.
// Throws FormatError without its id, for an id declared before, or past
// PointIds' bounds.
std::size_t addXmlNode(PointIds &ids, const XmlHandler::Attributes &attributes, TextPlace place);

// The <edge>s of GraphML or GEXF as read, twenty bytes each: their points
// found at once where declared before them, their weights read at once;
// the rest (a point declared later, a bad weight) kept aside with its
// place and settled once the whole file is in.
class XmlEdges
{
public:
    // Adds the edge an <edge> element at `place` starts.  Throws
    // FormatError without its source or target, or past kMaxEdges.
    void add(const PointIds &ids, const XmlHandler::Attributes &attributes, TextPlace place, bool undirected);
    // The last edge's weight, given at `place`.
    void setWeight(std::string_view text, TextPlace place);
    // The graph of `ids` with the edges joined in, a missing weight read as
    // 1.  Throws FormatError when the file held no <graph> (`graphs` is
    // 0), naming an edge's unknown point, or naming `weightElement`
    // ("<data>") where a weight is no 32-bit integer.
    Graph graph(PointIds &ids, int graphs, const char *weightElement);

private:
    struct XmlEdge
    {
        std::uint32_t source;
        std::uint32_t target;
        std::int32_t length;
        // 1 + index into m_unsettled, or 0.
        std::uint32_t unsettled;
        bool undirected;
    };

    struct Unsettled
    {
        std::string source;
        std::string target;
        std::string weight;
        TextPlace place;
        TextPlace weightPlace;
        bool sourceLater = false;
        bool targetLater = false;
        bool badWeight = false;
    };

    Unsettled &unsettled(XmlEdge &edge, TextPlace place);

    std::vector<XmlEdge> m_edges;
    std::vector<Unsettled> m_unsettled;
};

} // namespace grafok::formats
