/*
 * Runs expat over an XML text and passes the start and end of its elements to a handler, then
 * offers what graph formats built on XML need to collect nodes and edges. A Pass object travels
 * through expat's C callbacks as user data, and a problem found in one is stored there and thrown
 * by readXml after the parser has returned. Edges may name nodes that come later, so XmlEdges
 * keeps the open ones aside and settles them in graph(), which must be called after the last node
 * is added.
 */
#include "XmlReader.h"

#include "ExpatMessages.h"
#include "GraphFormat.h"
#include "HungarianNumbers.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

namespace grafok::formats {

namespace {

// expat takes the length of a piece as an int, so a large text is fed in pieces of 1,048,576
// bytes.
constexpr std::size_t kChunk = 1 << 20;

struct ParserDeleter
{
    void operator()(XML_ParserStruct *parser) const { XML_ParserFree(parser); }
};

// The state of one readXml call, shared by the callbacks. The parser and the handler are borrowed
// and must outlive it.
struct Pass
{
    XML_Parser parser = nullptr;
    XmlHandler *handler = nullptr;
    int depth = 0;
    // Character data since the last start or end tag, not all the text of an element.
    std::string text;
    bool textOverflow = false;
    // The first problem found. Once set, the element callbacks do nothing.
    std::optional<FormatError> failure;
    // Kept from element to element: no allocation for each.
    XmlHandler::Attributes attributes;
    // Any other exception (memory running out) must not cross expat's C
    // frames: kept, and thrown once the parser has returned.
    std::exception_ptr other;

    TextPlace place() const
    {
        // expat counts columns from 0, the messages from 1.
        return {std::int64_t(XML_GetCurrentLineNumber(parser)), std::int64_t(XML_GetCurrentColumnNumber(parser)) + 1};
    }

    // Keeps the first problem and stops the parser for good. expat may still deliver a few
    // callbacks after a stop, which is why onStart and onEnd test for a failure first.
    void fail(const std::string &problem)
    {
        if (!failure) {
            const TextPlace at = place();
            failure.emplace(at.line, at.column, problem);
        }
        XML_StopParser(parser, XML_FALSE);
    }
};

// With a namespace, expat names an element "uri localname".
std::string_view localName(const XML_Char *name)
{
    // The space is the separator given to XML_ParserCreateNS. Dropping what stands before it lets
    // elements match by local name, whatever their namespace.
    const char *space = std::strrchr(name, ' ');
    return space ? space + 1 : name;
}

void XMLCALL onStart(void *data, const XML_Char *name, const XML_Char **attributes)
{
    auto &pass = *static_cast<Pass *>(data);
    if (pass.failure)
        return;
    if (++pass.depth > kMaxNesting)
        return pass.fail("túl mély egymásba ágyazás: legfeljebb " + groupedNumber(kMaxNesting) + " szint");
    XmlHandler::Attributes &list = pass.attributes;
    list.clear();
    // expat passes names and values in turn, closed by a null pointer.
    for (const XML_Char **a = attributes; *a; a += 2) {
        const std::string_view value(a[1]);
        if (value.size() > kMaxIdBytes)
            return pass.fail("túl hosszú érték a(z) " + std::string(localName(a[0])) + " jellemzőben (legfeljebb "
                             + groupedNumber(kMaxIdBytes) + " bájt)");
        // These views point into expat's memory and hold only during the callback, so a handler
        // must copy what it wants to keep.
        list.emplace_back(localName(a[0]), value);
    }
    // Text before a child element is dropped: if an element holds "x", a child, then "y", its end
    // is reported with "y" alone.
    pass.text.clear();
    pass.textOverflow = false;
    try {
        pass.handler->start(localName(name), list, pass.place());
    } catch (const FormatError &error) {
        // Keeps the place the handler chose, which fail() would replace with the parser's present
        // one.
        pass.failure = error;
        XML_StopParser(pass.parser, XML_FALSE);
    } catch (...) {
        // The call to fail() below stops the parser and silences later callbacks; its message is
        // never shown, since readXml looks at `other` first.
        pass.other = std::current_exception();
        pass.fail("a fájl nem olvasható");
    }
}

void XMLCALL onEnd(void *data, const XML_Char *name)
{
    auto &pass = *static_cast<Pass *>(data);
    if (pass.failure)
        return;
    --pass.depth;
    try {
        // Overlong text is reported only here, when its element ends; if a child element starts
        // first, the text is discarded and nothing is refused.
        if (pass.textOverflow)
            throw FormatError(pass.place().line, pass.place().column,
                              "túl hosszú szöveg a(z) " + std::string(localName(name)) + " elemben");
        pass.handler->end(localName(name), pass.text, pass.place());
    } catch (const FormatError &error) {
        pass.failure = error;
        XML_StopParser(pass.parser, XML_FALSE);
    } catch (...) {
        pass.other = std::current_exception();
        pass.fail("a fájl nem olvasható");
    }
    pass.text.clear();
    pass.textOverflow = false;
}

void XMLCALL onText(void *data, const XML_Char *text, int length)
{
    // expat may deliver one run of text in several calls, for instance around line breaks or at
    // the end of a piece, so the parts are joined here.
    auto &pass = *static_cast<Pass *>(data);
    // Only short texts matter (a weight); a long one is kept from growing.
    if (pass.text.size() + std::size_t(length) > kMaxIdBytes)
        pass.textOverflow = true;
    else
        pass.text.append(text, std::size_t(length));
}

void XMLCALL onDoctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    // With declarations refused, only XML's predefined entities and character references can stand
    // in the text.
    static_cast<Pass *>(data)->fail("dokumentumtípus-deklaráció (DOCTYPE) nem lehet a fájlban");
}

void XMLCALL onEntity(void *data, const XML_Char *, int, const XML_Char *, int, const XML_Char *, const XML_Char *,
                      const XML_Char *, const XML_Char *)
{
    static_cast<Pass *>(data)->fail("entitás-deklaráció nem lehet a fájlban");
}

} // namespace

// Returns normally only when the whole text was well formed and the handler raised nothing. By the
// time it throws, the handler may have received part of the file.
void readXml(std::string_view text, XmlHandler &handler)
{
    // No encoding is forced, so expat goes by the file's own declaration or byte order mark. The
    // owning pointer frees the parser on every throw below.
    const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreateNS(nullptr, ' '));
    if (!parser)
        throw std::bad_alloc();
    Pass pass;
    pass.parser = parser.get();
    pass.handler = &handler;
    XML_SetUserData(parser.get(), &pass);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
    XML_SetStartDoctypeDeclHandler(parser.get(), onDoctype);
    XML_SetEntityDeclHandler(parser.get(), onEntity);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    std::size_t done = 0;
    do {
        const std::size_t size = std::min(kChunk, text.size() - done);
        // The flag for the last piece makes expat report elements left open. Before that, a tag or
        // character cut by the end of a piece is carried over to the next call.
        const bool last = done + size == text.size();
        const XML_Status status = XML_Parse(parser.get(), text.data() + done, int(size), last);
        done += size;
        // The order matters: stopping the parser also makes XML_Parse return an error, so testing
        // the status first would replace the real problem with a message about an aborted parse.
        if (pass.other)
            std::rethrow_exception(pass.other);
        if (pass.failure)
            throw *pass.failure;
        if (status != XML_STATUS_OK) {
            const TextPlace at = pass.place();
            throw FormatError(at.line, at.column,
                              "hibás XML: " + expatMessage(XML_GetErrorCode(parser.get())));
        }
    } while (done < text.size());
    if (text.empty())
        throw FormatError(1, 1, "üres fájl");
}

std::size_t addXmlNode(PointIds &ids, const XmlHandler::Attributes &attributes, TextPlace place)
{
    const std::string_view *id = attribute(attributes, "id");
    if (!id)
        throw FormatError(place.line, place.column, "a <node> elemnek nincs id jellemzője");
    // point() would return the existing index for a repeated name without complaint, so the repeat
    // has to be caught before calling it.
    if (ids.find(*id) >= 0)
        throw FormatError(place.line, place.column, "ismétlődő pontazonosító: " + std::string(id->substr(0, 40)));
    return ids.point(*id, place);
}

void XmlEdges::add(const PointIds &ids, const XmlHandler::Attributes &attributes, TextPlace place, bool undirected)
{
    const std::string_view *source = attribute(attributes, "source");
    const std::string_view *target = attribute(attributes, "target");
    if (!source || !target)
        throw FormatError(place.line, place.column, "az <edge> elemnek nincs source vagy target jellemzője");
    if (std::int64_t(m_edges.size()) >= kMaxEdges)
        throw FormatError(place.line, place.column, "túl sok él: legfeljebb " + groupedNumber(kMaxEdges) + " olvasható");
    const std::ptrdiff_t from = ids.find(*source);
    const std::ptrdiff_t to = ids.find(*target);
    // An unknown point is stored as 0 for now, because the fields are unsigned; graph() replaces
    // it. The length stays 1 unless setWeight() changes it.
    m_edges.push_back({std::uint32_t(std::max<std::ptrdiff_t>(from, 0)), std::uint32_t(std::max<std::ptrdiff_t>(to, 0)), 1,
                       0, undirected});
    if (from < 0 || to < 0) {
        Unsettled &later = unsettled(m_edges.back(), place);
        later.sourceLater = from < 0;
        later.targetLater = to < 0;
        // Copied, because the attribute views end with the callback. Edges between known points
        // need no such record.
        later.source = *source;
        later.target = *target;
    }
}

// The edge stores its record's position plus 1, with 0 for none, so an unknown point and a bad
// weight share one record. The reference returned holds only until another record is added.
XmlEdges::Unsettled &XmlEdges::unsettled(XmlEdge &edge, TextPlace place)
{
    if (edge.unsettled == 0) {
        m_unsettled.emplace_back();
        m_unsettled.back().place = place;
        edge.unsettled = std::uint32_t(m_unsettled.size());
    }
    return m_unsettled[edge.unsettled - 1];
}

// Applies to the edge added last, so add() must have run before. A weight that cannot be read is
// only noted, and a later good one clears it: "x" followed by "5" leaves length 5 and no error.
void XmlEdges::setWeight(std::string_view text, TextPlace place)
{
    XmlEdge &edge = m_edges.back();
    try {
        edge.length = parseLength(std::string(text), place, "");
        if (edge.unsettled != 0)
            m_unsettled[edge.unsettled - 1].badWeight = false;
    } catch (const FormatError &) {
        Unsettled &later = unsettled(edge, place);
        later.badWeight = true;
        later.weight = text;
        later.weightPlace = place;
    }
}

Graph XmlEdges::graph(PointIds &ids, int graphs, const char *weightElement)
{
    if (graphs == 0)
        throw FormatError(1, 1, "nincs <graph> elem a fájlban");
    // Goes in the order of the file, so the first edge with a problem is the one reported, its
    // weight before its points.
    for (XmlEdge &edge : m_edges) {
        if (edge.unsettled != 0) {
            const Unsettled &later = m_unsettled[edge.unsettled - 1];
            // This text has failed before and is parsed again only to throw, now with the
            // element's name and line in the message.
            if (later.badWeight)
                parseLength(later.weight, later.weightPlace,
                            std::string(weightElement) + " elem " + theOrdinal(later.weightPlace.line) + " sorban");
            const auto declared = [&ids, &later](bool pending, const std::string &id, std::uint32_t known) {
                if (!pending)
                    return std::size_t(known);
                const std::ptrdiff_t index = ids.find(id);
                if (index < 0)
                    throw FormatError(later.place.line, later.place.column, "ismeretlen pont: " + id.substr(0, 40));
                return std::size_t(index);
            };
            edge.source = std::uint32_t(declared(later.sourceLater, later.source, edge.source));
            edge.target = std::uint32_t(declared(later.targetLater, later.target, edge.target));
        }
        ids.edge(edge.source, edge.target, edge.length, {0, 0}, edge.undirected);
    }
    m_edges = {};
    m_unsettled = {};
    // Called with its default, points listed, since these files declare their nodes: ids 1, 2, 5
    // are renumbered 1 .. 3 and kept as names.
    return ids.graph();
}

// Works byte by byte, so UTF-8 letters pass unchanged and an ampersand it adds is not escaped
// again. With both kinds of quote replaced, the result fits in an attribute value as well as in
// text.
std::string xmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// Null means the attribute is missing, which differs from one that is present but empty. The
// pointer leads into the list and holds only while the list is unchanged.
const std::string_view *attribute(const XmlHandler::Attributes &attributes, std::string_view name)
{
    for (const auto &[key, value] : attributes)
        if (key == name)
            return &value;
    return nullptr;
}

} // namespace grafok::formats
