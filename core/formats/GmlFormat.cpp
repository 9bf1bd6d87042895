/*
 * Reads GML text into a Graph and writes a Graph as GML. GmlScanner cuts the text into tokens,
 * which GmlReader takes one at a time by recursive descent: pairs() walks a bracketed list and
 * hands its keys and values to a lambda. Points go into m_ids as they are met, while edges wait in
 * m_edges until the whole text has been read. The writer uses keys that this reader understands,
 * and gmlText and gmlUnescaped are counterparts, so UTF-8 names come back from a written file.
 */
#include "AllFormats.h"
#include "HungarianNumbers.h"
#include "PointIds.h"
#include "PointNames.h"
#include "WrittenGraph.h"

#include <algorithm>
#include <cstdlib>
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

    // Blanks go first, so the place is that of the token's first character, an opening quote
    // included. At the end of the text it returns End, the default type, however often it is
    // called.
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
        // c is neither blank, bracket nor quote here, so the loop takes at least one character and
        // text[0] below exists. A # inside a word is part of it.
        while (m_pos < m_text.size() && !blank(m_text[m_pos]) && m_text[m_pos] != '[' && m_text[m_pos] != ']'
               && m_text[m_pos] != '"') {
            token.text += m_text[m_pos];
            step();
            if (token.text.size() > kMaxIdBytes)
                throw FormatError(token.place.line, token.place.column, "túl hosszú szó");
        }
        // A bare word beginning with a letter or underscore is a Key even where a value stands, so
        // callers must accept both types as a scalar; a quoted word or -3.5 is a Value.
        const char first = token.text[0];
        if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '_')
            token.type = GmlToken::Type::Key;
        return token;
    }

private:
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // Call it only while m_pos is inside the text. Columns count bytes, so a two-byte letter such
    // as ő moves the column by two.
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
            // A # opens a comment only in column 1; after blanks on the same line it starts a
            // word. The loop then goes round again, since blanks or another comment may follow.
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
    // An index into GmlReader's m_pending; while it is set, from and to are still 0 and mean
    // nothing.
    std::uint32_t pending = kNotPending;
    TextPlace place;

    static constexpr std::uint32_t kNotPending = ~0u;
};

// The size of the code picks one to four bytes: the top bits go into the lead byte, six bits into
// each following one. The code must be at most 0x10FFFF. 337 (0x151) gives 0xC0 | 5 = 0xC5, then
// 0x80 | 0x11 = 0x91.
void appendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// A string's character entities, as NetworkX writes a quote, an ampersand
// or any letter beyond ASCII ("Gy&#337;r"): GML files are ASCII.
std::string gmlUnescaped(const std::string &text)
{
    static const std::pair<const char *, char32_t> kNamed[] = {
        {"quot", '"'}, {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}};
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t end = text[at] == '&' ? text.find(';', at) : std::string::npos;
        char32_t code = 0;
        // At most nine characters may stand between & and ;, so a lone ampersand is not paired
        // with a distant semicolon. The largest code, &#1114111;, has eight. What is not
        // recognised leaves code at 0, and the & is copied as it is.
        if (end != std::string::npos && end - at <= 10) {
            const std::string entity = text.substr(at + 1, end - at - 1);
            if (entity.size() > 1 && entity[0] == '#') {
                const bool hex = entity[1] == 'x' || entity[1] == 'X';
                const std::string digits = entity.substr(hex ? 2 : 1);
                char *stop = nullptr;
                const unsigned long value = digits.empty() ? 0 : std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
                if (stop && *stop == '\0' && value > 0 && value <= 0x10FFFF)
                    code = char32_t(value);
            }
            for (const auto &[name, c] : kNamed)
                if (entity == name)
                    code = c;
        }
        if (code == 0) {
            out += text[at];
            continue;
        }
        appendUtf8(out, code);
        // Goes on after the semicolon, so what an entity gave is not read again: &amp;lt; becomes
        // &lt; and not a bare less-than sign.
        at = end;
    }
    return out;
}

// Whole tokens, not just the names, so that an unknown point can be reported where the edge names
// it.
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

    // Walks the top level without pairs(), as it ends with the text and not with a bracket.
    // Scalars here are passed over, and only the first graph list is read; a later one is skipped,
    // but its brackets must still match.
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
        // Only now are all the points known. Edges are handed over in file order, pending or not,
        // with the final m_directed, so a directed key after the edges still counts.
        for (GmlEdge &edge : m_edges) {
            if (edge.pending != GmlEdge::kNotPending) {
                edge.from = declared(m_pending[edge.pending].source);
                edge.to = declared(m_pending[edge.pending].target);
            }
            m_ids.edge(edge.from, edge.to, edge.length, edge.place, !m_directed);
        }
        m_ids.declareUndirected(!m_directed);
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
        // Enter with the opening bracket already taken; it returns once the matching closing one
        // is. take gets depth 0 for a scalar, where its answer is ignored, and the list's own
        // depth for a list. There true means that it has read the list to its closing bracket,
        // false that it has taken no token of it; a wrong answer would put the scanner out of step
        // with the brackets.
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
        // Depth 1 is the graph's own list, so a node's pairs run at 2 and its graphics at 3. No
        // list may have depth 0, which marks a scalar.
        pairs(
            1,
            [&](const GmlToken &key, const GmlToken &value, int listDepth) {
                if (listDepth == 0) {
                    // Anything but 0 means directed; without the key the graph stays undirected.
                    if (key.text == "directed")
                        m_directed = value.text != "0";
                    return true;
                }
                if (key.text == "node") {
                    std::optional<GmlToken> id;
                    // NetworkX writes a point's name as its label, igraph as its name.
                    std::string label, name;
                    std::optional<Graph::Place> at;
                    pairs(listDepth, [&](const GmlToken &k, const GmlToken &v, int d) {
                        if (d == 0 && k.text == "id")
                            id = v;
                        else if (d == 0 && k.text == "label")
                            label = gmlUnescaped(v.text);
                        else if (d == 0 && k.text == "name")
                            name = gmlUnescaped(v.text);
                        if (d == 0 || k.text != "graphics")
                            return false;
                        at = graphicsList(d);
                        return true;
                    }, "node");
                    if (!id)
                        throw FormatError(key.place.line, key.place.column, "a pontnak nincs id értéke");
                    // Asked before point() registers the id, since afterwards a first use would be
                    // found too. Ids are looked up by text alone, so a quoted "7" clashes with a
                    // bare 7.
                    if (m_ids.find(id->text) >= 0)
                        throw FormatError(id->place.line, id->place.column, "ismétlődő pontazonosító: " + id->text);
                    const std::size_t index = m_ids.point(id->text, id->place);
                    // A label wins over a name whatever their order in the file; an empty label
                    // counts as none.
                    m_ids.label(index, std::move(label.empty() ? name : label));
                    if (at)
                        m_ids.place(index, *at);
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

    // A node's graphics [ x y … ], as yEd writes it: the centre, y
    // downwards.
    std::optional<Graph::Place> graphicsList(int depth)
    {
        // Both must be present and parse as numbers; otherwise the point gets no place and the
        // file is still read. y keeps its sign, unlike in GEXF.
        std::optional<double> x, y;
        pairs(depth, [&](const GmlToken &k, const GmlToken &v, int d) {
            double value = 0;
            if (d == 0 && (k.text == "x" || k.text == "y") && parsePlace(v.text, value))
                (k.text == "x" ? x : y) = value;
            return false;
        }, "graphics");
        if (!x || !y)
            return std::nullopt;
        return Graph::Place{*x, *y};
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
        // Counts the edges already stored, so edge number kMaxEdges is still taken and the next
        // one refused. It bounds m_pending as well, which grows by one an edge at most.
        if (std::int64_t(m_edges.size()) >= kMaxEdges)
            throw FormatError(key.place.line, key.place.column,
                              "túl sok él: legfeljebb " + groupedNumber(kMaxEdges) + " olvasható");
        if (!source || !target)
            throw FormatError(key.place.line, key.place.column, "az élnek nincs source vagy target értéke");
        GmlEdge edge;
        edge.place = key.place;
        // weight goes before value: weight 5 with value 9 gives 5, value 9 alone gives 9, and
        // neither leaves the length at 1.
        const std::optional<GmlToken> &length = weight ? weight : value;
        if (length)
            edge.length = parseLength(length->text, length->place, std::to_string(length->place.line) + ". sor");
        // One unknown point is enough to make the edge pending, and then both names are kept, as
        // read() looks up the two together.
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
        // Each list inside another costs a further call of skipList and pairs, so the limit keeps
        // deep nesting from using up the stack. The next token is read only for its line.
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

// A GML string in ASCII, as NetworkX reads it: a quote, an ampersand and
// every character beyond ASCII as a character entity.
std::string gmlText(const std::string &text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        // The lead byte tells the character's length in UTF-8, and the mask below keeps its
        // payload. For ő, 0xC5 gives length 2 and payload 5; then 5 << 6 | 0x11 = 337, written
        // &#337;.
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (length == 1) {
            // A raw quote would end the string, and a raw ampersand would let a name such as &lt;
            // be read back as an entity.
            out += c == '"' ? std::string("&#34;") : c == '&' ? std::string("&#38;") : std::string(1, char(c));
        } else {
            char32_t code = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
            for (std::size_t k = 1; k < length && at + k < text.size(); ++k)
                code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
            out += "&#" + std::to_string(std::uint32_t(code)) + ";";
        }
        at += length;
    }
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
        const WrittenEdges written = writtenEdges(graph);
        const bool places = hasPlaces(graph);
        std::string out = std::string("graph [\n  directed ") + (written.undirected ? "0" : "1") + "\n";
        // Readers refuse a second edge between the same points unless told;
        // in an undirected graph, either way round.
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        // Undirected ends are put in ascending order, so 1–2 and 2–1 both become (1, 2) and stand
        // side by side after sorting; directed, they stay different. A copy is sorted because
        // written.edges sets the order of the edges below.
        for (const WrittenEdge &edge : written.edges)
            pairs.emplace_back(written.undirected ? std::min(edge.from, edge.to) : edge.from,
                               written.undirected ? std::max(edge.from, edge.to) : edge.to);
        std::sort(pairs.begin(), pairs.end());
        if (std::adjacent_find(pairs.begin(), pairs.end()) != pairs.end())
            out += "  multigraph 1\n";
        for (std::int32_t i = 1; i <= graph.points; ++i) {
            out += "  node [\n    id " + std::to_string(i) + "\n    label \"" + gmlText(pointName(graph, i)) + "\"\n";
            if (places) {
                const Graph::Place &at = graph.places[std::size_t(i - 1)];
                out += "    graphics [\n      x " + placeNumber(at.x) + "\n      y " + placeNumber(at.y)
                     + "\n      w 25.0\n      h 25.0\n      type \"ellipse\"\n    ]\n";
            }
            out += "  ]\n";
        }
        for (const WrittenEdge &edge : written.edges)
            out += "  edge [\n    source " + std::to_string(edge.from) + "\n    target " + std::to_string(edge.to)
                 + "\n    weight " + std::to_string(edge.length) + "\n  ]\n";
        out += "]\n";
        return out;
    }
};

} // namespace

const GraphFormat &gmlFormat()
{
    // One instance serves all callers; it has no fields, so they share no state through it.
    static const GmlFormat format;
    return format;
}

} // namespace grafok::formats
