#include "AllFormats.h"
#include "HungarianNumbers.h"
#include "PointIds.h"
#include "PointNames.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace grafok::formats {

namespace {

constexpr std::size_t kMaxStringBytes = 1 << 20;

struct GmlToken
{
    enum class Type { Key, Value, Open, Close, End };
    Type type = Type::End;
    std::string text;
    TextPlace place;
};

// GML's words: keys, numbers, strings in double quotes (which may span
// lines), brackets, and lines starting with # as comments.
class GmlScanner
{
public:
    explicit GmlScanner(std::string_view text)
        : m_text(text)
    {
    }

    GmlToken next()
    {
        skipBlanks();
        GmlToken token;
        token.place = m_place;
        if (m_pos >= m_text.size())
            return token;
        const char c = m_text[m_pos];
        if (c == '[' || c == ']') {
            token.type = c == '[' ? GmlToken::Type::Open : GmlToken::Type::Close;
            step();
            return token;
        }
        token.type = GmlToken::Type::Value;
        if (c == '"') {
            step();
            while (m_pos < m_text.size() && m_text[m_pos] != '"') {
                token.text += m_text[m_pos];
                step();
                if (token.text.size() > kMaxStringBytes)
                    throw FormatError(token.place.line, token.place.column, "túl hosszú szöveg");
            }
            if (m_pos >= m_text.size())
                throw FormatError(token.place.line, token.place.column, "lezáratlan idézőjel");
            step();
            return token;
        }
        while (m_pos < m_text.size() && !blank(m_text[m_pos]) && m_text[m_pos] != '[' && m_text[m_pos] != ']'
               && m_text[m_pos] != '"') {
            token.text += m_text[m_pos];
            step();
            if (token.text.size() > kMaxIdBytes)
                throw FormatError(token.place.line, token.place.column, "túl hosszú szó");
        }
        const char first = token.text[0];
        if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '_')
            token.type = GmlToken::Type::Key;
        return token;
    }

private:
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    void step()
    {
        if (m_text[m_pos] == '\n') {
            ++m_place.line;
            m_place.column = 1;
        } else {
            ++m_place.column;
        }
        ++m_pos;
    }

    void skipBlanks()
    {
        for (;;) {
            while (m_pos < m_text.size() && blank(m_text[m_pos]))
                step();
            if (m_pos < m_text.size() && m_text[m_pos] == '#' && m_place.column == 1) {
                while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                    step();
                continue;
            }
            return;
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    TextPlace m_place;
};

// An edge as met: its points' indices where they were declared before it,
// otherwise its names, kept apart (`pending`) until the file has been read;
// whether the graph is directed may also come after it.  A few dozen
// bytes an edge, for files of ten million.
struct GmlEdge
{
    std::size_t from = 0;
    std::size_t to = 0;
    std::int32_t length = 1;
    std::uint32_t pending = kNotPending;
    TextPlace place;

    static constexpr std::uint32_t kNotPending = ~0u;
};

// A string's character entities, as NetworkX writes a quote or an
// ampersand in one.
std::string gmlUnescaped(const std::string &text)
{
    static const std::pair<const char *, char> kEntities[] = {
        {"&#34;", '"'}, {"&quot;", '"'}, {"&#38;", '&'}, {"&amp;", '&'}};
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        bool replaced = false;
        for (const auto &[entity, c] : kEntities) {
            if (text.compare(at, std::strlen(entity), entity) == 0) {
                out += c;
                at += std::strlen(entity) - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += text[at];
    }
    return out;
}

struct PendingNames
{
    GmlToken source;
    GmlToken target;
};

class GmlReader
{
public:
    explicit GmlReader(std::string_view text)
        : m_scanner(text)
    {
    }

    Graph read()
    {
        bool found = false;
        for (;;) {
            GmlToken key = m_scanner.next();
            if (key.type == GmlToken::Type::End)
                break;
            expect(key, GmlToken::Type::Key, "kulcsszó");
            GmlToken value = m_scanner.next();
            if (value.type == GmlToken::Type::Open) {
                if (key.text == "graph" && !found) {
                    found = true;
                    graphList();
                } else {
                    skipList(1);
                }
            } else if (value.type != GmlToken::Type::Value && value.type != GmlToken::Type::Key) {
                throw FormatError(value.place.line, value.place.column, "érték hiányzik");
            }
        }
        if (!found)
            throw FormatError(1, 1, "nincs graph [ … ] a fájlban");
        for (GmlEdge &edge : m_edges) {
            if (edge.pending != GmlEdge::kNotPending) {
                edge.from = declared(m_pending[edge.pending].source);
                edge.to = declared(m_pending[edge.pending].target);
            }
            m_ids.edge(edge.from, edge.to, edge.length, edge.place, !m_directed);
        }
        return m_ids.graph();
    }

private:
    static void expect(const GmlToken &token, GmlToken::Type type, const char *what)
    {
        if (token.type != type)
            throw FormatError(token.place.line, token.place.column,
                              std::string(what) + " kellene itt"
                                  + (token.text.empty() ? std::string() : ": „" + token.text.substr(0, 40) + "”"));
    }

    std::size_t declared(const GmlToken &id) const
    {
        const std::ptrdiff_t index = m_ids.find(id.text);
        if (index < 0)
            throw FormatError(id.place.line, id.place.column, "ismeretlen pont: " + id.text.substr(0, 40));
        return std::size_t(index);
    }

    // Reads key-value pairs up to the closing bracket; `take` sees the
    // scalar ones, lists deeper are skipped.
    template<typename Take>
    void pairs(int depth, Take take, const char *inside)
    {
        for (;;) {
            GmlToken key = m_scanner.next();
            if (key.type == GmlToken::Type::Close)
                return;
            if (key.type == GmlToken::Type::End)
                throw FormatError(key.place.line, key.place.column, std::string("hiányzik a ") + inside + " záró ]");
            expect(key, GmlToken::Type::Key, "kulcsszó");
            GmlToken value = m_scanner.next();
            if (value.type == GmlToken::Type::Open) {
                if (!take(key, value, depth + 1))
                    skipList(depth + 1);
            } else if (value.type == GmlToken::Type::Value || value.type == GmlToken::Type::Key) {
                take(key, value, 0);
            } else {
                throw FormatError(value.place.line, value.place.column, "érték hiányzik");
            }
        }
    }

    void graphList()
    {
        pairs(
            1,
            [&](const GmlToken &key, const GmlToken &value, int listDepth) {
                if (listDepth == 0) {
                    if (key.text == "directed")
                        m_directed = value.text != "0";
                    return true;
                }
                if (key.text == "node") {
                    std::optional<GmlToken> id;
                    std::string label;
                    pairs(listDepth, [&](const GmlToken &k, const GmlToken &v, int d) {
                        if (d == 0 && k.text == "id")
                            id = v;
                        else if (d == 0 && k.text == "label")
                            label = gmlUnescaped(v.text);
                        return false;
                    }, "node");
                    if (!id)
                        throw FormatError(key.place.line, key.place.column, "a pontnak nincs id értéke");
                    if (m_ids.find(id->text) >= 0)
                        throw FormatError(id->place.line, id->place.column, "ismétlődő pontazonosító: " + id->text);
                    m_ids.label(m_ids.point(id->text, id->place), std::move(label));
                    return true;
                }
                if (key.text == "edge") {
                    edgeList(key, listDepth);
                    return true;
                }
                return false;
            },
            "graph");
    }

    // An edge [ … ]: its length read at once, its points where they are
    // known already.
    void edgeList(const GmlToken &key, int listDepth)
    {
        std::optional<GmlToken> source, target, weight, value;
        pairs(listDepth, [&](const GmlToken &k, const GmlToken &v, int d) {
            if (d == 0 && k.text == "source")
                source = v;
            else if (d == 0 && k.text == "target")
                target = v;
            else if (d == 0 && k.text == "weight")
                weight = v;
            else if (d == 0 && k.text == "value")
                value = v;
            return false;
        }, "edge");
        if (std::int64_t(m_edges.size()) >= kMaxEdges)
            throw FormatError(key.place.line, key.place.column,
                              "túl sok él: legfeljebb " + groupedNumber(kMaxEdges) + " olvasható");
        if (!source || !target)
            throw FormatError(key.place.line, key.place.column, "az élnek nincs source vagy target értéke");
        GmlEdge edge;
        edge.place = key.place;
        const std::optional<GmlToken> &length = weight ? weight : value;
        if (length)
            edge.length = parseLength(length->text, length->place, std::to_string(length->place.line) + ". sor");
        const std::ptrdiff_t from = m_ids.find(source->text);
        const std::ptrdiff_t to = m_ids.find(target->text);
        if (from >= 0 && to >= 0) {
            edge.from = std::size_t(from);
            edge.to = std::size_t(to);
        } else {
            edge.pending = std::uint32_t(m_pending.size());
            m_pending.push_back({std::move(*source), std::move(*target)});
        }
        m_edges.push_back(edge);
    }

    void skipList(int depth)
    {
        if (depth > kMaxNesting) {
            throw FormatError(m_scanner.next().place.line, 1,
                              "túl mély egymásba ágyazás: legfeljebb " + groupedNumber(kMaxNesting) + " szint");
        }
        pairs(depth, [](const GmlToken &, const GmlToken &, int) { return false; }, "lista");
    }

    GmlScanner m_scanner;
    PointIds m_ids;
    bool m_directed = false;
    std::vector<GmlEdge> m_edges;
    std::vector<PendingNames> m_pending;
};

// A GML string holds no double quote: NetworkX writes it and the
// ampersand as character entities.
std::string gmlText(const std::string &text)
{
    std::string out;
    for (const char c : text)
        out += c == '"' ? std::string("&#34;") : c == '&' ? std::string("&#38;") : std::string(1, c);
    return out;
}

class GmlFormat : public GraphFormat
{
public:
    std::string name() const override { return "GML"; }
    std::vector<std::string> extensions() const override { return {"gml"}; }

    Graph read(std::string_view text) const override { return GmlReader(text).read(); }

    std::string write(const Graph &graph, const WriteOptions &) const override
    {
        std::string out = "graph [\n  directed 1\n";
        // Readers refuse a second edge between the same points unless told.
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        for (const Edge &edge : graph.edges)
            pairs.emplace_back(edge.from, edge.to);
        std::sort(pairs.begin(), pairs.end());
        if (std::adjacent_find(pairs.begin(), pairs.end()) != pairs.end())
            out += "  multigraph 1\n";
        for (std::int32_t i = 1; i <= graph.points; ++i)
            out += "  node [\n    id " + std::to_string(i) + "\n    label \"" + gmlText(pointName(graph, i)) + "\"\n  ]\n";
        for (const Edge &edge : graph.edges)
            out += "  edge [\n    source " + std::to_string(edge.from) + "\n    target " + std::to_string(edge.to)
                 + "\n    weight " + std::to_string(edge.length) + "\n  ]\n";
        out += "]\n";
        return out;
    }
};

} // namespace

const GraphFormat &gmlFormat()
{
    static const GmlFormat format;
    return format;
}

} // namespace grafok::formats
