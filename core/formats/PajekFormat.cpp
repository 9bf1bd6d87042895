/*
 * Reads a Pajek network line by line and writes one back. The latest heading decides how the lines
 * after it are taken: as vertices, as edges, as lists of targets, or skipped. Edges go straight
 * into the graph with the vertex numbers of the file, while names are set aside, because checking
 * the point count and settling the names need the whole text. Writing puts out the numbered names
 * first and then a single edge section.
 */
#include "AllFormats.h"
#include "HungarianNumbers.h"
#include "LineTokens.h"
#include "PointIds.h"
#include "PointNames.h"
#include "WrittenGraph.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace grafok::formats {

namespace {

std::string lowered(std::string text)
{
    for (char &c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A point number of a Pajek line: 1 .. the *Vertices count.
std::int32_t pointNumber(const Token &token, std::int32_t points)
{
    std::int64_t value = 0;
    // Ten digits at most, so std::stoll cannot overflow; a quoted number is refused here. Leading
    // zeros pass: 007 is point 7.
    bool digits = !token.text.empty() && token.text.size() <= 10 && !token.quoted;
    for (const char c : token.text)
        digits = digits && c >= '0' && c <= '9';
    if (digits)
        value = std::stoll(token.text);
    if (!digits || value < 1 || value > points)
        throw FormatError(token.place.line, token.place.column,
                          "„" + token.text.substr(0, 40) + "” nem pont száma; a pontok 1 .. "
                              + std::to_string(points) + " számúak");
    return std::int32_t(value);
}

// A name in double quotes: one of its own would end it.
std::string pajekText(std::string text)
{
    // The reader knows no escape for a quote, so a"b is written as a'b and comes back that way.
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

class PajekFormat : public GraphFormat
{
public:
    std::string name() const override { return "Pajek"; }
    std::vector<std::string> extensions() const override { return {"net"}; }

    Graph read(std::string_view text) const override
    {
        enum class Section { None, Vertices, Arcs, Edges, ArcsList, EdgesList, Other };
        Section section = Section::None;
        Graph graph;
        graph.kind = FileFormat::Kind::Edges;
        bool counted = false;
        // The vertex lines' names, each with its vertex: a table by number
        // only once the count has passed the point limit below.
        std::vector<std::pair<std::int32_t, std::string>> namedLines;
        // Sections of each kind: undirected when all are *Edges.
        std::int64_t edgesSections = 0, arcsSections = 0;
        TextPlace countPlace;
        std::int64_t vertexLines = 0;
        forEachLine(text, [&](std::string_view line, std::int64_t number) {
            const std::vector<Token> tokens = lineTokens(line, number);
            if (tokens.empty() || tokens[0].text[0] == '%')
                return;
            // A heading must be unquoted; a quoted word starting with * is taken as data.
            if (!tokens[0].quoted && tokens[0].text[0] == '*') {
                const std::string heading = lowered(tokens[0].text);
                if (heading == "*vertices") {
                    // One network a file: a second count would leave the
                    // edges read so far naming points it no longer has.
                    if (counted)
                        throw FormatError(number, 1, "a *Vertices sor másodszor áll a fájlban; egy gráfot olvas a program");
                    if (tokens.size() < 2)
                        throw FormatError(number, std::int64_t(line.size()) + 1, "hiányzik a pontok száma");
                    graph.points = pointCount(tokens[1]);
                    countPlace = tokens[1].place;
                    counted = true;
                    section = Section::Vertices;
                } else if (heading == "*arcs" || heading == "*edges" || heading == "*arcslist"
                           || heading == "*edgeslist") {
                    if (!counted)
                        throw FormatError(number, 1, "a *Vertices sornak az élek előtt kell állnia");
                    // Matches the start of the heading, so *edges and *edgeslist both count as
                    // undirected sections, *arcs and *arcslist as directed ones.
                    ++(heading.rfind("*edges", 0) == 0 ? edgesSections : arcsSections);
                    section = heading == "*arcs"    ? Section::Arcs
                            : heading == "*edges"   ? Section::Edges
                            : heading == "*arcslist" ? Section::ArcsList
                                                     : Section::EdgesList;
                } else {
                    // *Network names the graph; *Matrix and the rest are
                    // not read.
                    if (heading == "*matrix")
                        throw FormatError(number, 1, "a *Matrix rész nem olvasható; az élek *Arcs vagy *Edges alatt legyenek");
                    // After *network a data line is an error until another section begins; lines
                    // under an unknown heading are skipped.
                    section = heading == "*network" ? Section::None : Section::Other;
                }
                return;
            }
            switch (section) {
            case Section::Vertices: {
                // Only the number and the word after it are used; anything further on the line is
                // ignored.
                const std::int32_t point = pointNumber(tokens[0], graph.points);
                if (tokens.size() > 1)
                    namedLines.emplace_back(point, tokens[1].text);
                ++vertexLines;
                return;
            }
            case Section::Arcs:
            case Section::Edges: {
                if (tokens.size() < 2)
                    throw FormatError(number, std::int64_t(line.size()) + 1, "hiányzik az él végpontja");
                const std::int32_t from = pointNumber(tokens[0], graph.points);
                const std::int32_t to = pointNumber(tokens[1], graph.points);
                const std::int32_t length =
                    tokens.size() > 2 ? parseLength(tokens[2].text, tokens[2].place, std::to_string(number) + ". sor") : 1;
                add(graph, from, to, length, section == Section::Edges, tokens[0].place);
                return;
            }
            case Section::ArcsList:
            case Section::EdgesList: {
                // The first number is the start of every edge on the line: 3 5 7 gives 3 to 5 and
                // 3 to 7, each of length 1. A lone number adds nothing but must still be in range.
                const std::int32_t from = pointNumber(tokens[0], graph.points);
                for (std::size_t i = 1; i < tokens.size(); ++i)
                    add(graph, from, pointNumber(tokens[i], graph.points), 1, section == Section::EdgesList,
                        tokens[i].place);
                return;
            }
            case Section::None:
                throw FormatError(number, 1, "a fájl a *Vertices sorral kezdődjön");
            case Section::Other:
                // Even skipped lines went through lineTokens, so an unclosed quote here still ends
                // the read.
                return;
            }
        });
        if (!counted)
            throw FormatError(1, 1, "nincs *Vertices sor");
        // A count of a few bytes may not stand for millions of points that
        // nothing else in the file names (see pointLimit).
        const auto edges = std::int64_t(graph.edges.size());
        // Edges are counted as stored, so an *Edges line between two different points counts
        // twice.
        if (graph.points > pointLimit(edges + vertexLines))
            throw FormatError(countPlace.line, countPlace.column,
                              "a pontok száma (" + groupedNumber(graph.points) + ") túl nagy: " + groupedNumber(edges)
                                  + " élhez és " + groupedNumber(vertexLines) + " pontsorhoz legfeljebb "
                                  + groupedNumber(pointLimit(edges + vertexLines))
                                  + " pont tartozhat (egymillió, és soronként tíz további)");
        graph.edgeCount = std::int64_t(graph.edges.size());
        // One *Arcs or *Arcslist heading makes the whole graph directed, even with no lines under
        // it; the *Edges pairs stay as two edges.
        graph.undirected = edgesSections > 0 && arcsSections == 0;
        if (!namedLines.empty()) {
            std::vector<std::string> names(std::size_t(graph.points)); // "" where a line gave none
            // A vertex listed twice keeps the name of its later line.
            for (auto &[point, name] : namedLines)
                names[std::size_t(point - 1)] = std::move(name);
            nameThePoints(graph, names);
        }
        return graph;
    }

    std::string write(const Graph &graph, const WriteOptions &) const override
    {
        std::string out = "*Vertices " + std::to_string(graph.points) + "\n";
        for (std::int32_t i = 1; i <= graph.points; ++i)
            out += std::to_string(i) + " \"" + pajekText(pointName(graph, i)) + "\"\n";
        const WrittenEdges written = writtenEdges(graph);
        out += written.undirected ? "*Edges\n" : "*Arcs\n";
        // The length is written even when it is 1, which the reader would assume anyway.
        for (const WrittenEdge &edge : written.edges)
            out += std::to_string(edge.from) + ' ' + std::to_string(edge.to) + ' ' + std::to_string(edge.length) + '\n';
        return out;
    }

private:
    // The vertices' names: where they are exactly 1 .. n (NetworkX writes
    // its points 1 .. n in its own order, each with its name), each vertex
    // takes its name's number; other names are kept as the points' names.
    static void nameThePoints(Graph &graph, std::vector<std::string> &names)
    {
        if (names.empty())
            return;
        // PointIds judges whether the names are just numbers: with ids 1 .. n as the points and
        // the names as labels, an empty names list in its graph means they are.
        PointIds ids;
        for (std::size_t i = 0; i < names.size(); ++i)
            ids.label(ids.point(std::to_string(i + 1), {}), names[i]);
        const Graph named = ids.graph();
        if (named.names.empty()) {
            // A vertex without a name (or an empty one) goes by its own
            // number, as PointIds took it.
            std::vector<std::int32_t> number(names.size() + 1);
            // Entry 0 stays unused, as points count from 1. Names 2 and 1 for two vertices give
            // number[1] = 2 and number[2] = 1, so an edge 1 to 2 becomes 2 to 1.
            for (std::size_t i = 0; i < names.size(); ++i) {
                // Preset to the vertex's own number, which stands when the name is empty.
                std::int32_t value = std::int32_t(i + 1);
                const std::string &name = names[i];
                if (!name.empty())
                    std::from_chars(name.data(), name.data() + name.size(), value);
                number[i + 1] = value;
            }
            for (Edge &edge : graph.edges) {
                edge.from = number[std::size_t(edge.from)];
                edge.to = number[std::size_t(edge.to)];
            }
        } else {
            graph.names = named.names;
        }
    }

    static std::int32_t pointCount(const Token &token)
    {
        // Checked before std::stoll, as in pointNumber, but 0 is allowed: such a file can have no
        // edges, since no point number is then in range.
        bool digits = !token.text.empty() && token.text.size() <= 10;
        for (const char c : token.text)
            digits = digits && c >= '0' && c <= '9';
        if (!digits || std::stoll(token.text) > kMaxPoints)
            throw FormatError(token.place.line, token.place.column,
                              "a pontok száma 0 és " + groupedNumber(kMaxPoints) + " közötti egész legyen");
        return std::int32_t(std::stoll(token.text));
    }

    static void add(Graph &graph, std::int32_t from, std::int32_t to, std::int32_t length, bool bothWays,
                    TextPlace place)
    {
        // Asks for room for two edges even when one is added, so a both-way pair never ends past
        // the bound.
        if (std::int64_t(graph.edges.size()) + 2 > kMaxEdges)
            throw FormatError(place.line, place.column, "túl sok él: legfeljebb " + groupedNumber(kMaxEdges) + " olvasható");
        // The row is the edge's place in the list from 1, and a pair takes two rows: 4 and 7 as
        // the first edge give 4 to 7 in row 1 and 7 to 4 in row 2.
        const int row = int(graph.edges.size()) + 1;
        graph.edges.push_back({from, to, length, 1, row});
        // A loop is the same edge both ways, so it is stored once.
        if (bothWays && from != to)
            graph.edges.push_back({to, from, length, 1, row + 1});
    }
};

} // namespace

// Built on the first call and kept to the program's end, so its address may be stored, as
// graphFormats does.
const GraphFormat &pajekFormat()
{
    static const PajekFormat format;
    return format;
}

} // namespace grafok::formats
