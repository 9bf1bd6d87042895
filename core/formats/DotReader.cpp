#include "DotReader.h"

#include "DotLexer.h"
#include "GraphFormat.h"
#include "HungarianNumbers.h"
#include "PointIds.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

namespace grafok::formats {

namespace {

using dot::Kind;
using dot::Lexer;
using dot::Token;
using dot::isDigit;
using dot::shortened;

// The attributes a length is read from, in the order they count.
enum Attribute : std::uint8_t { GrafokLength, Weight, Label, Key, OtherAttribute };
constexpr int kLengthAttributes = 3;
const char *const kAttributeNames[kLengthAttributes] = {"grafok_length", "weight", "label"};

Attribute attributeOf(std::string_view name)
{
    for (int a = 0; a < kLengthAttributes; ++a)
        if (name == kAttributeNames[a])
            return Attribute(a);
    return name == "key" ? Key : OtherAttribute;
}

// An attribute's value in 32 bits: 0 for none (or empty), a short integer
// in place, anything else an index into the reader's table of texts.
using Slot = std::uint32_t;
constexpr Slot kInPlace = 1u << 31;
constexpr std::int64_t kInPlaceBias = 1 << 30;

// A graph or subgraph: its edge defaults, the points named in it (its
// named subgraphs' too, gathered when it stands as an edge end) and its
// named subgraphs, which a later `subgraph name { }` in it reopens.  An
// anonymous subgraph cannot be reopened: once read, its points (its own
// subgraphs' too) are its parent's, and it lives only as long as the
// statement it stands in.
struct Scope
{
    Scope *parent = nullptr;
    std::array<Slot, kLengthAttributes> defaults{};
    std::array<bool, kLengthAttributes> hasDefault{};
    std::vector<std::uint32_t> points;
    std::unordered_map<std::string, std::unique_ptr<Scope>> named;
};

// A name, a numeral or a string (strings joined by '+'), as one ID: its
// text in the file, or in the storage its reader gave (an escaped or joined
// string).
struct Id
{
    std::string_view text;
    TextPlace contentPlace;
    std::string_view view() const { return text; }
};

class DotParser
{
public:
    explicit DotParser(std::string_view text)
        : m_lexer(text)
        , m_workBudget((std::int64_t(1) << 20) + std::int64_t(text.size()))
        , m_workLeft(m_workBudget)
    {
        m_root.hasDefault.fill(true);
    }

    Graph read()
    {
        advance();
        if (m_token.kind == Kind::End)
            throw FormatError(m_token.place.line, m_token.place.column, "nincs gráf a fájlban");
        if (m_token.kind == Kind::Strict) {
            m_strict = true;
            advance();
        }
        if (m_token.kind != Kind::Graph && m_token.kind != Kind::Digraph)
            unexpected();
        m_undirected = m_token.kind == Kind::Graph;
        m_lexer.setDirected(!m_undirected);
        advance();
        if (startsId())
            id();
        expect('{');
        statements(m_root, 1);
        if (!isChar('}'))
            unexpected();
        m_lexer.expectEnd();
        return graph();
    }

private:
    struct Item
    {
        std::size_t begin = 0;
        std::size_t end = 0;
        Scope *subgraph = nullptr;
    };

    void advance() { m_lexer.next(m_token); }
    bool isChar(char c) const { return m_token.kind == Kind::Char && m_token.c == c; }
    bool startsId() const
    {
        return m_token.kind == Kind::Atom || m_token.kind == Kind::Quoted || m_token.kind == Kind::Html;
    }

    [[noreturn]] void unexpected() const
    {
        const TextPlace at = m_token.place;
        if (m_token.kind == Kind::End)
            throw FormatError(at.line, at.column, "hibás DOT-szöveg: a fájl a gráf vége előtt véget ér");
        throw FormatError(at.line, at.column, "hibás DOT-szöveg a(z) „" + shortened(m_token.source) + "” előtt");
    }

    void expect(char c)
    {
        if (!isChar(c))
            unexpected();
        advance();
    }

    Id id(std::string &storage)
    {
        if (!startsId())
            unexpected();
        Id result{m_token.text, m_token.contentPlace};
        const bool quoted = m_token.kind != Kind::Atom;
        if (m_token.owned) {
            storage.assign(m_token.text);
            result.text = storage;
        }
        advance();
        while (quoted && isChar('+')) {
            advance();
            if (m_token.kind != Kind::Quoted && m_token.kind != Kind::Html)
                unexpected();
            if (result.text.data() != storage.data())
                storage.assign(result.text);
            storage += m_token.text;
            result.text = storage;
            advance();
        }
        return result;
    }

    Id id() { return id(m_scratch); }

    void statements(Scope &scope, int depth)
    {
        while (!isChar('}')) {
            if (m_token.kind == Kind::End)
                unexpected();
            statement(scope, depth);
            if (isChar(';'))
                advance();
        }
    }

    void statement(Scope &scope, int depth)
    {
        if (m_token.kind == Kind::Graph || m_token.kind == Kind::Node || m_token.kind == Kind::Edge) {
            const Kind kind = m_token.kind;
            advance();
            if (startsId()) {
                id();
                expect('=');
            }
            if (!isChar('['))
                unexpected();
            attributes();
            if (kind == Kind::Edge)
                setDefaults(scope);
            return;
        }
        const std::size_t pointsMark = m_itemPoints.size();
        const std::size_t itemsMark = m_items.size();
        const std::size_t anonymousMark = m_anonymous.size();
        const TextPlace place = m_token.place;
        if (startsId()) {
            const Id first = id(m_first);
            if (isChar('=')) {
                advance();
                id();
                return;
            }
            nodeList(scope, &first);
        } else {
            simple(scope, depth);
        }
        while (m_token.kind == Kind::EdgeOp) {
            advance();
            simple(scope, depth);
        }
        m_attributes.clear();
        m_hasKey = false;
        m_hasPos = false;
        if (isChar('['))
            attributes();
        if (m_hasPos && m_items.size() == itemsMark + 1 && !m_items[itemsMark].subgraph)
            placePoints(m_items[itemsMark]);
        for (std::size_t i = itemsMark; i + 1 < m_items.size(); ++i)
            edges(scope, m_items[i], m_items[i + 1], place);
        m_items.resize(itemsMark);
        m_itemPoints.resize(pointsMark);
        m_anonymous.resize(anonymousMark);
    }

    void simple(Scope &scope, int depth)
    {
        if (startsId())
            return nodeList(scope, nullptr);
        if (m_token.kind != Kind::Subgraph && !isChar('{'))
            unexpected();
        m_items.push_back({0, 0, &subgraph(scope, depth)});
    }

    // a, b:port, "c":port:compass
    void nodeList(Scope &scope, const Id *first)
    {
        Item item;
        item.begin = m_itemPoints.size();
        for (bool more = true; more;) {
            const Id name = first ? *first : id();
            first = nullptr;
            const auto point = std::uint32_t(m_ids.point(name.view(), name.contentPlace));
            m_itemPoints.push_back(point);
            addPoint(scope, point);
            for (int part = 0; part < 2 && isChar(':'); ++part) {
                advance();
                id();
            }
            more = isChar(',');
            if (more)
                advance();
        }
        item.end = m_itemPoints.size();
        m_items.push_back(item);
    }

    Scope &subgraph(Scope &scope, int depth)
    {
        Scope *child = nullptr;
        if (m_token.kind == Kind::Subgraph) {
            advance();
            if (startsId()) {
                const Id name = id();
                std::unique_ptr<Scope> &slot = scope.named[std::string(name.view())];
                if (!slot)
                    slot = std::make_unique<Scope>();
                child = slot.get();
            }
        }
        const bool anonymous = !child;
        if (anonymous) {
            m_anonymous.push_back(std::make_unique<Scope>());
            child = m_anonymous.back().get();
        }
        child->parent = &scope;
        if (!isChar('{'))
            unexpected();
        if (depth + 1 > kMaxNesting)
            throw FormatError(m_token.place.line, m_token.place.column,
                              "túl mély egymásba ágyazás: legfeljebb " + groupedNumber(kMaxNesting) + " szint");
        advance();
        statements(*child, depth + 1);
        advance();
        if (anonymous) {
            std::vector<std::uint32_t> all;
            gather(*child, all);
            child->points = std::move(all);
            child->named.clear();
            if (&scope != &m_root)
                scope.points.insert(scope.points.end(), child->points.begin(), child->points.end());
        }
        return *child;
    }

    // A node's pos="x,y" (a "!" after it pins it), in Graphviz's points
    // with y upwards, as the program writes it and neato lays it out; a
    // pos that is not a place is no place.
    void placePoints(const Item &item)
    {
        std::string_view text = m_pos;
        if (!text.empty() && text.back() == '!')
            text.remove_suffix(1);
        const std::size_t comma = text.find(',');
        double x = 0, y = 0;
        if (comma == std::string_view::npos || !parsePlace(text.substr(0, comma), x)
            || !parsePlace(text.substr(comma + 1), y))
            return;
        for (std::size_t i = item.begin; i < item.end; ++i)
            m_ids.place(m_itemPoints[i], {x, -y});
    }

    void addPoint(Scope &scope, std::uint32_t point)
    {
        if (&scope != &m_root)
            scope.points.push_back(point);
    }

    // [name = value, ...] [...]: the length attributes and the key kept.
    void attributes()
    {
        m_attributes.clear();
        m_hasKey = false;
        m_hasPos = false;
        while (isChar('[')) {
            advance();
            while (!isChar(']')) {
                const std::string name(id().view());
                const Attribute attribute = attributeOf(name);
                expect('=');
                const Id value = id();
                if (attribute == Key) {
                    m_key = std::string(value.view());
                    m_hasKey = true;
                } else if (attribute == OtherAttribute && name == "pos") {
                    m_pos = std::string(value.view());
                    m_hasPos = true;
                } else if (attribute != OtherAttribute) {
                    m_attributes.emplace_back(attribute, slotOf(attribute, value.view(), value.contentPlace));
                }
                if (isChar(';') || isChar(','))
                    advance();
            }
            advance();
        }
    }

    void setDefaults(Scope &scope)
    {
        for (const auto &[attribute, slot] : m_attributes) {
            scope.defaults[attribute] = slot;
            scope.hasDefault[attribute] = true;
        }
        m_attributes.clear();
    }

    Slot slotOf(Attribute attribute, std::string_view text, TextPlace place)
    {
        if (text.empty())
            return 0;
        const bool negative = text[0] == '-';
        if (text.size() - negative >= 1 && text.size() - negative <= 9
            && std::all_of(text.begin() + negative, text.end(), [](char c) { return isDigit(c); })) {
            std::int64_t value = 0;
            for (const char c : text.substr(negative))
                value = value * 10 + (c - '0');
            return kInPlace | Slot((negative ? -value : value) + kInPlaceBias);
        }
        auto [found, added] = m_texts[attribute].try_emplace(std::string(text), Slot(m_values.size() + 1));
        if (added) {
            Value value{found->first, place, false, 1};
            try {
                value.length = parseLength(value.text, place, "");
                value.isLength = true;
            } catch (const FormatError &) {
            }
            m_values.push_back(std::move(value));
        }
        return found->second;
    }

    // The points an item stands for: a node list's in its order, a
    // subgraph's (its own subgraphs' too) in the order the file first
    // named them, as Graphviz goes through a subgraph.
    std::vector<std::uint32_t> &pointsOf(const Item &item, std::vector<std::uint32_t> &buffer, TextPlace place)
    {
        buffer.assign(m_itemPoints.begin() + std::ptrdiff_t(item.begin), m_itemPoints.begin() + std::ptrdiff_t(item.end));
        if (item.subgraph) {
            gather(*item.subgraph, buffer);
            spend(std::int64_t(buffer.size()), place);
            std::sort(buffer.begin(), buffer.end());
            buffer.erase(std::unique(buffer.begin(), buffer.end()), buffer.end());
        }
        return buffer;
    }

    static void gather(const Scope &scope, std::vector<std::uint32_t> &buffer)
    {
        buffer.insert(buffer.end(), scope.points.begin(), scope.points.end());
        for (const auto &[name, child] : scope.named)
            gather(*child, buffer);
    }

    void spend(std::int64_t work, TextPlace place)
    {
        m_workLeft -= work;
        if (m_workLeft < 0)
            throw FormatError(place.line, place.column,
                              "túl sok él a fájl méretéhez képest (a részgráfok pontjai összeszorozva): ebből a fájlból legfeljebb "
                                  + groupedNumber(m_workBudget) + " él olvasható");
    }

    void edges(Scope &scope, const Item &tails, const Item &heads, TextPlace place)
    {
        const std::vector<std::uint32_t> &from = pointsOf(tails, m_tails, place);
        const std::vector<std::uint32_t> &to = pointsOf(heads, m_heads, place);
        spend(std::int64_t(from.size()) * std::int64_t(to.size()), place);
        for (const std::uint32_t tail : from)
            for (const std::uint32_t head : to)
                edge(scope, tail, head, place);
    }

    static std::uint64_t pairOf(std::uint32_t tail, std::uint32_t head)
    {
        return std::uint64_t(tail) << 32 | head;
    }

    // One edge as Graphviz makes it: a new one, or in a strict graph (or
    // under the same key) the one already there, which takes the
    // statement's attributes.
    void edge(Scope &scope, std::uint32_t tail, std::uint32_t head, TextPlace place)
    {
        std::size_t index = m_edges.size();
        const auto known = [&](auto &table, auto key, auto reversed) {
            auto found = table.find(key);
            if (found == table.end() && m_undirected)
                found = table.find(reversed);
            if (found != table.end())
                index = found->second;
        };
        if (m_hasKey) {
            known(m_keyed, std::tuple{tail, head, m_key}, std::tuple{head, tail, m_key});
            if (index == m_edges.size() && m_strict && m_pairs.count(pairOf(tail, head)) > 0)
                return;
        } else if (m_strict) {
            known(m_pairs, pairOf(tail, head), pairOf(head, tail));
        }
        if (index == m_edges.size()) {
            m_edgeCount += m_undirected && tail != head ? 2 : 1;
            if (m_edgeCount > kMaxEdges)
                throw FormatError(place.line, place.column,
                                  "túl sok él: legfeljebb " + groupedNumber(kMaxEdges) + " olvasható");
            DotEdge made{tail, head, {}};
            for (int a = 0; a < kLengthAttributes; ++a) {
                const Scope *s = &scope;
                while (!s->hasDefault[a])
                    s = s->parent;
                made.slots[a] = s->defaults[a];
            }
            m_edges.push_back(made);
            if (m_strict)
                m_pairs.emplace(pairOf(tail, head), index);
            if (m_hasKey)
                m_keyed.emplace(std::tuple{tail, head, m_key}, index);
        }
        for (const auto &[attribute, slot] : m_attributes)
            m_edges[index].slots[attribute] = slot;
    }

    // Our own attribute first, then the weight other tools write (NetworkX
    // through pydot), then a label that is an integer; otherwise 1.
    std::int32_t lengthOf(const std::array<Slot, kLengthAttributes> &slots) const
    {
        for (int a = 0; a < kLengthAttributes; ++a) {
            const Slot slot = slots[a];
            if (slot == 0)
                continue;
            if (slot & kInPlace)
                return std::int32_t(std::int64_t(slot & ~kInPlace) - kInPlaceBias);
            const Value &value = m_values[slot - 1];
            if (value.isLength)
                return value.length;
            if (a != Label)
                parseLength(value.text, value.place, std::string("a ") + kAttributeNames[a] + " jellemző");
        }
        return 1;
    }

    Graph graph()
    {
        for (const DotEdge &edge : m_edges)
            m_ids.edge(edge.tail, edge.head, lengthOf(edge.slots), {0, 0}, m_undirected);
        m_edges = {};
        m_ids.declareUndirected(m_undirected);
        return m_ids.graph();
    }

    struct DotEdge
    {
        std::uint32_t tail;
        std::uint32_t head;
        std::array<Slot, kLengthAttributes> slots;
    };

    struct Value
    {
        std::string text;
        TextPlace place;
        bool isLength;
        std::int32_t length;
    };

    Lexer m_lexer;
    Token m_token;
    bool m_strict = false;
    bool m_undirected = false;
    Scope m_root;
    PointIds m_ids;
    // Edges made of subgraphs' points multiply: a few bytes may stand for
    // millions.  A million edges (and points gathered for them) are
    // taken from any file, beyond that as many as the file has bytes.
    std::int64_t m_workBudget;
    std::int64_t m_workLeft;
    std::int64_t m_edgeCount = 0;
    std::vector<DotEdge> m_edges;
    // The statement being read: its items' points, its items (a nested
    // statement adds after them and takes its own off again), its
    // attributes and key.
    std::vector<std::uint32_t> m_itemPoints;
    std::vector<Item> m_items;
    std::vector<std::pair<Attribute, Slot>> m_attributes;
    std::string m_pos; // the statement's pos, when m_hasPos
    bool m_hasPos = false;
    std::string m_key;
    bool m_hasKey = false;
    // Where an ID's text is kept when it is not the file's: the first of
    // a statement (read before its '=' decides), and any other.
    std::string m_first;
    std::string m_scratch;
    // The anonymous subgraphs of the statements being read.
    std::vector<std::unique_ptr<Scope>> m_anonymous;
    std::vector<std::uint32_t> m_tails;
    std::vector<std::uint32_t> m_heads;
    // Values other than short integers, each kept once with where the file
    // first gave it to that attribute.
    std::array<std::unordered_map<std::string, Slot>, kLengthAttributes> m_texts;
    std::vector<Value> m_values;
    std::unordered_map<std::uint64_t, std::size_t> m_pairs;
    std::map<std::tuple<std::uint32_t, std::uint32_t, std::string>, std::size_t> m_keyed;
};

} // namespace

Graph readDot(std::string_view text)
{
    if (const void *nul = std::memchr(text.data(), '\0', text.size())) {
        const std::size_t at = std::size_t(static_cast<const char *>(nul) - text.data());
        const std::size_t lineStart = text.rfind('\n', at);
        const std::int64_t line = 1 + std::int64_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
        const std::int64_t column = std::int64_t(at - (lineStart == std::string_view::npos ? 0 : lineStart + 1)) + 1;
        throw FormatError(line, column, "NUL bájt a fájlban");
    }
    return DotParser(text).read();
}

} // namespace grafok::formats
