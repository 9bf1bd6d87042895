#include "AllFormats.h"
#include "HungarianNumbers.h"
#include "PointIds.h"
#include "WrittenGraph.h"

#include <graphviz/cgraph.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <regex>
#include <utility>

namespace grafok::formats {

namespace {

// Graphviz keeps a node, its name and its dictionaries per word of the
// file; more words than this are refused before Graphviz reads any.  The
// largest graph the program holds takes as many as it writes them: a word
// per point, six per edge (its ends, the label and our length, each named).
constexpr std::int64_t kMaxDotWords = kMaxPoints + 6 * kMaxEdges;
// Graphviz's lexer takes time growing with the square of a word's length
// (a megabyte costs half a second): names stay within kMaxIdBytes, quoted
// texts (labels, tooltips) within this.
constexpr std::size_t kMaxQuotedBytes = 64 * 1024;

// Graphviz's messages while one read runs (cgraph is not thread-safe: one
// read at a time).
std::mutex readLock;
std::string *messages = nullptr;

int gatherMessage(char *message)
{
    if (messages && messages->size() < 4096)
        *messages += message;
    return 0;
}

// What Graphviz's reader would take without bound: nesting, words, long
// words, and a NUL byte that would end its text early.  Also text after the first
// graph: Graphviz keeps it for the next read, which would then fail.
void checkBounds(std::string_view text)
{
    TextPlace place;
    std::size_t i = 0;
    const auto step = [&] {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
        ++i;
    };
    int depth = 0;
    int braces = 0;
    bool graphEnded = false;
    std::int64_t words = 0;
    bool inWord = false;
    std::size_t wordStart = 0;
    while (i < text.size()) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\0')
            throw FormatError(place.line, place.column, "NUL bájt a fájlban");
        // Comments: //, /* */, and # (anywhere, as cgraph's lexer takes it).
        if ((c == '/' && next == '/') || c == '#') {
            while (i < text.size() && text[i] != '\n')
                step();
            continue;
        }
        if (c == '/' && next == '*') {
            step();
            step();
            while (i < text.size() && !(text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/'))
                step();
            if (i < text.size()) {
                step();
                step();
            }
            continue;
        }
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (graphEnded && !blank)
            throw FormatError(place.line, place.column, "az első gráf után más is áll a fájlban; egy gráfot olvas a program");
        const bool wordChar =
            std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || (c & 0x80) || c == '"' || c == '<';
        if (wordChar && !inWord && ++words > kMaxDotWords)
            throw FormatError(place.line, place.column,
                              "túl nagy DOT-fájl: legfeljebb " + groupedNumber(kMaxDotWords) + " szót olvas a program");
        if (wordChar && !inWord)
            wordStart = i;
        inWord = wordChar && c != '"' && c != '<';
        if (inWord && i - wordStart >= kMaxIdBytes)
            throw FormatError(place.line, place.column - std::int64_t(kMaxIdBytes),
                              "túl hosszú szó: legfeljebb " + groupedNumber(kMaxIdBytes) + " bájt lehet");
        if (c == '"') {
            // A quoted string may hold brackets and line breaks.
            const TextPlace start = place;
            step();
            while (i < text.size() && text[i] != '"') {
                if (i - wordStart > kMaxQuotedBytes)
                    throw FormatError(start.line, start.column,
                                      "túl hosszú idézett szöveg: legfeljebb " + groupedNumber(kMaxQuotedBytes)
                                          + " bájt lehet");
                if (text[i] == '\0')
                    throw FormatError(place.line, place.column, "NUL bájt a fájlban");
                if (text[i] == '\\' && i + 1 < text.size())
                    step();
                step();
            }
            if (i >= text.size())
                throw FormatError(start.line, start.column, "lezáratlan idézőjel");
            step();
            continue;
        }
        if (c == '<') {
            // An HTML string: anything up to its matching '>', the '>' of
            // "->" too, as Graphviz's lexer reads it.
            const TextPlace start = place;
            int angles = 0;
            do {
                if (i - wordStart > kMaxQuotedBytes)
                    throw FormatError(start.line, start.column,
                                      "túl hosszú HTML-szöveg: legfeljebb " + groupedNumber(kMaxQuotedBytes)
                                          + " bájt lehet");
                if (text[i] == '\0')
                    throw FormatError(place.line, place.column, "NUL bájt a fájlban");
                if (text[i] == '<' && ++angles > kMaxNesting)
                    throw FormatError(place.line, place.column,
                                      "túl mély egymásba ágyazás: legfeljebb " + groupedNumber(kMaxNesting) + " szint");
                angles -= text[i] == '>';
                step();
            } while (angles > 0 && i < text.size());
            if (angles > 0)
                throw FormatError(start.line, start.column, "lezáratlan HTML-szöveg (<…>)");
            continue;
        }
        if (c == '-' && next == '>') {
            step();
            step();
            continue;
        }
        if (c == '{' || c == '[') {
            if (++depth > kMaxNesting)
                throw FormatError(place.line, place.column,
                                  "túl mély egymásba ágyazás: legfeljebb " + groupedNumber(kMaxNesting) + " szint");
            braces += c == '{';
        } else if (c == '}' || c == ']') {
            depth = std::max(0, depth - 1);
            if (c == '}' && braces > 0 && --braces == 0)
                graphEnded = true;
        }
        step();
    }
}

// Graphviz names the line and the text it stopped at, or what it was
// reading (a comment, a string) when the file ended or the text grew past
// its lexer's 16 384 bytes; the column is where that text first stands in
// the line.
FormatError syntaxError(std::string_view text, const std::string &message)
{
    static const std::regex where(R"(line (\d+)(?: near '([^']*)')?)");
    std::smatch match;
    if (!std::regex_search(message, match, where))
        return FormatError(1, 1, "hibás DOT-fájl");
    const std::int64_t line = std::stoll(match[1].str().substr(0, 12));
    if (!match[2].matched) {
        for (const auto &[scanning, problem] : {
                 std::pair{"scanning a /*", "lezáratlan vagy 16 384 bájtnál hosszabb megjegyzés (/* … */)"},
                 std::pair{"scanning a quoted", "lezáratlan vagy 16 384 bájtnál hosszabb idézőjeles szöveg"},
                 std::pair{"scanning a HTML", "lezáratlan, rosszul egymásba ágyazott vagy 16 384 bájtnál hosszabb HTML-szöveg (<…>)"}})
            if (message.find(scanning) != std::string::npos)
                return FormatError(line, 1, problem);
        return FormatError(line, 1, "hibás DOT-szöveg");
    }
    std::int64_t column = 1;
    std::size_t begin = 0;
    for (std::int64_t l = 1; l < line && begin != std::string_view::npos; ++l) {
        begin = text.find('\n', begin);
        if (begin != std::string_view::npos)
            ++begin;
    }
    if (begin != std::string_view::npos) {
        const std::string_view lineText = text.substr(begin, text.find('\n', begin) - begin);
        const std::size_t at = match[2].length() > 0 ? lineText.find(match[2].str()) : std::string_view::npos;
        if (at != std::string_view::npos)
            column = std::int64_t(at) + 1;
    }
    return FormatError(line, column, "hibás DOT-szöveg a(z) „" + match[2].str().substr(0, 40) + "” előtt");
}

TextPlace placeAt(std::string_view text, std::size_t offset)
{
    TextPlace place;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

bool dotWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80);
}

std::size_t skipBlanks(std::string_view text, std::size_t p)
{
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p])))
        ++p;
    return p;
}

// Where `word` first stands on its own (a node's name), else 1, 1.
TextPlace placeOf(std::string_view text, std::string_view word)
{
    for (std::size_t at = text.find(word); !word.empty() && at != std::string_view::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !dotWordChar(text[at - 1])) && (end >= text.size() || !dotWordChar(text[end])))
            return placeAt(text, at);
    }
    return {};
}

// Where the file first assigns `value` to the attribute `name`
// (name = value, either may be quoted), else where `name` stands.
TextPlace placeOfValue(std::string_view text, std::string_view name, std::string_view value)
{
    for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        if (at > 0 && dotWordChar(text[at - 1]))
            continue;
        std::size_t p = at + name.size();
        if (p < text.size() && text[p] == '"')
            ++p;
        p = skipBlanks(text, p);
        if (p >= text.size() || text[p] != '=')
            continue;
        p = skipBlanks(text, p + 1);
        if (p < text.size() && (text[p] == '"' || text[p] == '<'))
            ++p;
        if (text.substr(p, value.size()) == value)
            return placeAt(text, p);
    }
    return placeOf(text, name);
}

FormatError placedError(const FormatError &error, TextPlace place)
{
    return FormatError(place.line, place.column, error.problem);
}

struct GraphCloser
{
    void operator()(Agraph_t *graph) const { agclose(graph); }
};

class DotFormat : public GraphFormat
{
public:
    std::string name() const override { return "DOT (Graphviz)"; }
    std::vector<std::string> extensions() const override { return {"gv", "dot"}; }

    Graph read(std::string_view text) const override
    {
        checkBounds(text);
        const std::string source(text);
        std::lock_guard<std::mutex> lock(readLock);
        std::string gathered;
        messages = &gathered;
        const agusererrf previous = agseterrf(gatherMessage);
        const agerrlevel_t previousLevel = agseterr(AGERR);
        agreadline(1);
        agreseterrors();
        std::unique_ptr<Agraph_t, GraphCloser> graph(agmemread(source.c_str()));
        const int worst = agreseterrors();
        const bool more = readRest();
        resetLexer();
        agseterrf(previous);
        agseterr(previousLevel);
        messages = nullptr;
        // An error Graphviz's own tools stop at refuses the file, also
        // where cgraph still gave the graph read so far.
        if (!graph || worst >= AGERR)
            throw syntaxError(text, gathered);
        if (more)
            throw FormatError(1, 1, "az első gráf után más is áll a fájlban; egy gráfot olvas a program");
        return graphOf(graph.get(), text);
    }

    std::string write(const Graph &graph, const WriteOptions &options) const override
    {
        const WrittenEdges written = writtenEdges(graph);
        const bool places = hasPlaces(graph);
        // The length as the label shown and as an attribute of our own:
        // Graphviz's weight would pull the points together in a layout.
        std::string out = written.undirected ? "graph G {\n" : "digraph G {\n";
        // Places pinned ("!") are kept by neato; the engine the picture
        // was drawn with otherwise.
        if (places)
            out += "  layout=neato;\n";
        else if (options.engine != LayoutEngine::Automatic)
            out += std::string("  layout=") + engineName(options.engine) + ";\n";
        out += "  node [shape=circle];\n";
        for (std::int32_t i = 1; i <= graph.points; ++i) {
            out += "  " + std::to_string(i);
            if (places) {
                // Graphviz's points, y upwards.
                const Graph::Place &at = graph.places[std::size_t(i - 1)];
                out += " [pos=\"" + placeNumber(at.x) + "," + placeNumber(-at.y) + "!\"]";
            }
            out += ";\n";
        }
        const char *const arrow = written.undirected ? " -- " : " -> ";
        for (const WrittenEdge &edge : written.edges) {
            const std::string length = std::to_string(edge.length);
            out += "  " + std::to_string(edge.from) + arrow + std::to_string(edge.to) + " [label=\"" + length
                 + "\", grafok_length=" + length + "];\n";
        }
        out += "}\n";
        return out;
    }

private:
    // cgraph keeps the text after a graph for its next read, which would
    // then read it first: read off here, whatever it is.  True when it
    // held more than blanks (checkBounds refuses such a file before).
    static bool readRest()
    {
        bool more = false;
        while (Agraph_t *next = agmemread("")) {
            agclose(next);
            more = true;
        }
        return more || agreseterrors() >= AGERR;
    }

    // cgraph's lexer also keeps its state: a read that ends inside a
    // comment, a string or an HTML string (Graphviz takes a comment left
    // open after the graph) would swallow the next read.  An empty graph
    // must read; until it does, each ending closes one of those states.
    static void resetLexer()
    {
        const std::string endings[] = {"", "*/", "\"", std::string(kMaxNesting + 1, '>')};
        for (const std::string &ending : endings) {
            if (!ending.empty())
                if (Agraph_t *rest = agmemread(ending.c_str()))
                    agclose(rest);
            if (Agraph_t *probe = agmemread("digraph{}")) {
                agclose(probe);
                break;
            }
        }
        agreseterrors();
    }

    static Graph graphOf(Agraph_t *graph, std::string_view text)
    {
        if (agnnodes(graph) > kMaxPoints)
            throw FormatError(0, 0, "túl sok pont: legfeljebb " + groupedNumber(kMaxPoints) + " olvasható");
        PointIds ids;
        for (Agnode_t *node = agfstnode(graph); node; node = agnxtnode(graph, node)) {
            const std::string name = agnameof(node);
            try {
                ids.point(name, {0, 0});
            } catch (const FormatError &error) {
                throw placedError(error, placeOf(text, name));
            }
        }
        // Edges in the order the file gives them.
        std::vector<Agedge_t *> edges;
        for (Agnode_t *node = agfstnode(graph); node; node = agnxtnode(graph, node))
            for (Agedge_t *edge = agfstout(graph, node); edge; edge = agnxtout(graph, edge))
                edges.push_back(edge);
        std::sort(edges.begin(), edges.end(), [](Agedge_t *a, Agedge_t *b) { return AGSEQ(a) < AGSEQ(b); });
        const bool undirected = !agisdirected(graph);
        for (Agedge_t *edge : edges) {
            const std::size_t from = std::size_t(ids.find(agnameof(agtail(edge))));
            const std::size_t to = std::size_t(ids.find(agnameof(aghead(edge))));
            ids.edge(from, to, lengthOf(edge, text), {0, 0}, undirected);
        }
        return ids.graph();
    }

    // Our own attribute first, then the weight other tools write (NetworkX
    // through pydot), then a label that is an integer; otherwise 1.
    // Graphviz keeps no place for an attribute: a bad value is named where
    // the file first assigns it.
    static std::int32_t lengthOf(Agedge_t *edge, std::string_view text)
    {
        for (const char *name : {"grafok_length", "weight"}) {
            const char *value = agget(edge, const_cast<char *>(name));
            if (value && *value) {
                // The place is looked for only when needed: a search per
                // edge would take a big file's time squared.
                try {
                    return parseLength(value, {0, 0}, std::string("a ") + name + " jellemző");
                } catch (const FormatError &error) {
                    throw placedError(error, placeOfValue(text, name, value));
                }
            }
        }
        const char *label = agget(edge, const_cast<char *>("label"));
        if (label && *label) {
            try {
                return parseLength(label, {0, 0}, "label");
            } catch (const FormatError &) {
                // A label of words is no length.
            }
        }
        return 1;
    }
};

} // namespace

const GraphFormat &dotFormat()
{
    static const DotFormat format;
    return format;
}

} // namespace grafok::formats
