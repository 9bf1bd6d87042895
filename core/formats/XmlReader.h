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
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    virtual ~XmlHandler() = default;
    // Each may throw FormatError to end the read; `place` is where the
    // element's tag starts.
    virtual void start(const std::string &name, const Attributes &attributes, TextPlace place) = 0;
    // `text` is the element's own text when it held no element.
    virtual void end(const std::string &name, const std::string &text, TextPlace place) = 0;
};

// Throws FormatError naming the line and column, for the handler's errors
// too.
void readXml(std::string_view text, XmlHandler &handler);

// Text as an XML attribute value or element text holds it.
std::string xmlEscaped(const std::string &text);

// The value of `name` among the attributes, or null.
const std::string *attribute(const XmlHandler::Attributes &attributes, const char *name);

// An <edge> of GraphML or GEXF as read: its points are numbered once the
// whole file is in, since they may be declared after it.
struct XmlEdge
{
    std::string source;
    std::string target;
    bool undirected = false;
    bool hasWeight = false;
    std::string weight;
    TextPlace place;
};

// Adds the point a <node> element at `place` declares, giving its index.
// Throws FormatError without its id, for an id declared before, or past
// PointIds' bounds.
std::size_t addXmlNode(PointIds &ids, const XmlHandler::Attributes &attributes, TextPlace place);
// Adds the edge an <edge> element at `place` starts.  Throws FormatError
// without its source or target, or past kMaxEdges.
XmlEdge &addXmlEdge(std::vector<XmlEdge> &edges, const XmlHandler::Attributes &attributes, TextPlace place,
                    bool undirected);
// The graph of `ids` with `edges` joined in, a missing weight read as 1.
// Throws FormatError when the file held no <graph> (`graphs` is 0), naming
// an edge's unknown point, or naming `weightElement` ("<data>") where a
// weight is no 32-bit integer.
Graph xmlGraph(PointIds &ids, const std::vector<XmlEdge> &edges, int graphs, const char *weightElement);

} // namespace grafok::formats
