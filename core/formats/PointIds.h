#pragma once

#include "Graph.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace grafok::formats {

struct TextPlace
{
    std::int64_t line = 1;
    std::int64_t column = 1;
};

// Gathers the points and edges of a file whose points have names of their
// own, and numbers them at the end: names that are exactly the integers
// 1 .. n keep their numbers, any others are numbered 1 .. n in the order
// the file first names them, and are kept as the points' names.  A point's
// name is its label where the file gives one beside its id (NetworkX's GML
// writes ids 0 .. n - 1 and the names as labels), its id otherwise.
// Formats that list no points apart from their edges (a CSV edge list)
// keep positive integer names as they are, the points then 1 .. the
// largest, as in the program's own edge list; a number beyond kMaxPoints
// among them is refused, naming where it stands.
class PointIds
{
public:
    // Throws FormatError past kMaxIdBytes or kMaxPoints.
    std::size_t point(std::string_view name, TextPlace place);
    // The label of point `index` (from point()), its name instead of its id.
    void label(std::size_t index, std::string text);
    // The index of a name already met, or -1.
    std::ptrdiff_t find(std::string_view name) const;
    // Throws FormatError past kMaxEdges; an undirected edge counts twice.
    void edge(std::size_t from, std::size_t to, std::int32_t length, TextPlace place, bool bothWays);
    // Where the file draws point `index` (x right, y down, in points); the
    // graph carries the places only when the file gives every point one.
    void place(std::size_t index, Graph::Place at);
    // What the file says of its edges' direction by default: a graph with
    // no edges is as undirected as its file declares it.
    void declareUndirected(bool undirected) { m_declaredUndirected = undirected; }

    // Throws FormatError where kept numbers go beyond kMaxPoints.  The
    // names move into the graph: called once, when the file is read.
    Graph graph(bool pointsListed = true);

private:
    // Point indices fit 32 bits (kMaxPoints): twelve bytes an edge.
    struct PendingEdge
    {
        std::uint32_t from;
        std::uint32_t to;
        std::int32_t length;
    };

    struct NamedPlace
    {
        std::string name;
        TextPlace place;
    };

    std::ptrdiff_t find(std::string_view name, std::int64_t number) const;

    // The name point i goes by: its label, or its id.
    const std::string &nameOf(std::size_t index) const;
    // Whether the names are the numbers the points keep (1 .. n, or for a
    // file that lists no points positive numbers, each once).
    bool plainNames(bool pointsListed, std::vector<std::int32_t> &number, std::int64_t &largest) const;

    std::vector<std::string> m_names;
    std::vector<std::string> m_labels; // by index, "" for none; empty without labels
    // Names that are plain numbers (most files' ids) by their number: the
    // index + 1 of each, 0 for none; the other names are in m_index.
    std::vector<std::uint32_t> m_byNumber;
    // The first name met that is a number beyond kMaxPoints.
    NamedPlace m_beyond;
    // Where the largest number among the names stands.
    std::int64_t m_largestNumber = 0;
    TextPlace m_largest;
    std::unordered_map<std::string, std::size_t> m_index;
    std::vector<PendingEdge> m_edges;
    std::vector<Graph::Place> m_places; // by index; NaN: none given
    std::size_t m_placed = 0;
    // Edges read each way: the graph is undirected when all of them were.
    std::size_t m_directedEdges = 0;
    std::size_t m_undirectedEdges = 0;
    bool m_declaredUndirected = false;
};

// A coordinate of a file's place: a finite decimal number, else nothing
// (the point then has no place).
bool parsePlace(std::string_view text, double &value);

// A weight as the program keeps it: an integer that fits 32 bits.  Other
// tools write integers as decimals too ("1.0"), which read as the integer
// when nothing but zeros follows the point.  Throws FormatError at `place`
// naming `what` otherwise.
std::int32_t parseLength(const std::string &text, TextPlace place, const std::string &what);

} // namespace grafok::formats
