#include "XmlReader.h"

#include "ExpatMessages.h"
#include "GraphFormat.h"
#include "HungarianNumbers.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <memory>
#include <optional>

namespace grafok::formats {

namespace {

constexpr std::size_t kChunk = 1 << 20;

struct ParserDeleter
{
    void operator()(XML_ParserStruct *parser) const { XML_ParserFree(parser); }
};

struct Pass
{
    XML_Parser parser = nullptr;
    XmlHandler *handler = nullptr;
    int depth = 0;
    std::string text;
    bool textOverflow = false;
    std::optional<FormatError> failure;
    // Any other exception (memory running out) must not cross expat's C
    // frames: kept, and thrown once the parser has returned.
    std::exception_ptr other;

    TextPlace place() const
    {
        return {std::int64_t(XML_GetCurrentLineNumber(parser)), std::int64_t(XML_GetCurrentColumnNumber(parser)) + 1};
    }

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
std::string localName(const XML_Char *name)
{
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
    XmlHandler::Attributes list;
    for (const XML_Char **a = attributes; *a; a += 2) {
        if (std::strlen(a[1]) > kMaxIdBytes)
            return pass.fail("túl hosszú érték a(z) " + localName(a[0]) + " jellemzőben (legfeljebb "
                             + groupedNumber(kMaxIdBytes) + " bájt)");
        list.emplace_back(localName(a[0]), a[1]);
    }
    pass.text.clear();
    pass.textOverflow = false;
    try {
        pass.handler->start(localName(name), list, pass.place());
    } catch (const FormatError &error) {
        pass.failure = error;
        XML_StopParser(pass.parser, XML_FALSE);
    } catch (...) {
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
        if (pass.textOverflow)
            throw FormatError(pass.place().line, pass.place().column,
                              "túl hosszú szöveg a(z) " + localName(name) + " elemben");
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
    auto &pass = *static_cast<Pass *>(data);
    // Only short texts matter (a weight); a long one is kept from growing.
    if (pass.text.size() + std::size_t(length) > kMaxIdBytes)
        pass.textOverflow = true;
    else
        pass.text.append(text, std::size_t(length));
}

void XMLCALL onDoctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    static_cast<Pass *>(data)->fail("dokumentumtípus-deklaráció (DOCTYPE) nem lehet a fájlban");
}

void XMLCALL onEntity(void *data, const XML_Char *, int, const XML_Char *, int, const XML_Char *, const XML_Char *,
                      const XML_Char *, const XML_Char *)
{
    static_cast<Pass *>(data)->fail("entitás-deklaráció nem lehet a fájlban");
}

} // namespace

void readXml(std::string_view text, XmlHandler &handler)
{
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
        const bool last = done + size == text.size();
        const XML_Status status = XML_Parse(parser.get(), text.data() + done, int(size), last);
        done += size;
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
    const std::string *id = attribute(attributes, "id");
    if (!id)
        throw FormatError(place.line, place.column, "a <node> elemnek nincs id jellemzője");
    if (ids.find(*id) >= 0)
        throw FormatError(place.line, place.column, "ismétlődő pontazonosító: " + id->substr(0, 40));
    return ids.point(*id, place);
}

XmlEdge &addXmlEdge(std::vector<XmlEdge> &edges, const XmlHandler::Attributes &attributes, TextPlace place,
                    bool undirected)
{
    const std::string *source = attribute(attributes, "source");
    const std::string *target = attribute(attributes, "target");
    if (!source || !target)
        throw FormatError(place.line, place.column, "az <edge> elemnek nincs source vagy target jellemzője");
    if (std::int64_t(edges.size()) >= kMaxEdges)
        throw FormatError(place.line, place.column, "túl sok él: legfeljebb " + groupedNumber(kMaxEdges) + " olvasható");
    edges.push_back({*source, *target, undirected, false, {}, place});
    return edges.back();
}

Graph xmlGraph(PointIds &ids, const std::vector<XmlEdge> &edges, int graphs, const char *weightElement)
{
    if (graphs == 0)
        throw FormatError(1, 1, "nincs <graph> elem a fájlban");
    for (const XmlEdge &edge : edges) {
        const auto declared = [&ids, &edge](const std::string &id) {
            const std::ptrdiff_t index = ids.find(id);
            if (index < 0)
                throw FormatError(edge.place.line, edge.place.column, "ismeretlen pont: " + id.substr(0, 40));
            return std::size_t(index);
        };
        const std::int32_t length = edge.hasWeight
            ? parseLength(edge.weight, edge.place,
                          std::string(weightElement) + " elem " + theOrdinal(edge.place.line) + " sorban")
            : 1;
        ids.edge(declared(edge.source), declared(edge.target), length, edge.place, edge.undirected);
    }
    return ids.graph();
}

std::string xmlEscaped(const std::string &text)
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

const std::string *attribute(const XmlHandler::Attributes &attributes, const char *name)
{
    for (const auto &[key, value] : attributes)
        if (key == name)
            return &value;
    return nullptr;
}

} // namespace grafok::formats
