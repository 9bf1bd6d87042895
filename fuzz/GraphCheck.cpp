#include "Checks.h"

#include "Conversion.h"
#include "GrafokError.h"
#include "Graph.h"
#include "NumberRule.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

namespace grafok::check {

namespace {

using Kind = FileFormat::Kind;

const char *nameOf(Kind kind)
{
    // Edges leaves the switch for the last return, so the function also ends in a return for a
    // value outside the enumerators.
    switch (kind) {
    case Kind::Matrix:
        return "matrix";
    case Kind::List:
        return "list";
    case Kind::Edges:
        break;
    }
    return "edge list";
}

// The grid the input stands for: the first byte gives the kind, the second
// the rows, a list's third its slots; then a byte for each cell, row by row
// (cells past the input's end hold 0).  Most bytes are small numbers around
// the points' range; a few stand for texts and extreme ints.
Kind gridOfBytes(std::string_view bytes, CellStore &cells)
{
    // Reading past the end gives 0 instead of failing, so input of any size makes a grid; empty
    // input gives one of 0 rows.
    const auto byte = [&bytes](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0; };
    const Kind kind = Kind(byte(0) % 3);
    const int rows = byte(1) % 9;
    // Index of the next unread byte: cells start at index 2, or at 3 for a list, whose column
    // count takes one byte first.
    std::size_t next = 2;
    int cols = 3;
    if (kind == Kind::Matrix)
        cols = rows;
    else if (kind == Kind::List)
        cols = byte(next++) % 7;
    cells.resetZero(cols, rows);
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= cols; ++col) {
            const unsigned char c = byte(next++);
            switch (c) {
            case 0xFF:
                cells.setText(col, row, "x");
                break;
            case 0xFE:
                cells.setText(col, row, "");
                break;
            case 0xFD:
                cells.setInt(col, row, INT32_MAX);
                break;
            case 0xFC:
                cells.setInt(col, row, INT32_MIN);
                break;
            case 0xFB:
                cells.setText(col, row, "007");
                break;
            case 0xFA:
                cells.setText(col, row, "-0");
                break;
            default:
                // Gives -3 to 12, so values fall below, inside and above the points of a grid of
                // at most 8 rows. Byte 20 gives 20 % 16 - 3 = 1, byte 3 gives 0 and byte 0 gives
                // -3.
                cells.setInt(col, row, std::int32_t(c % 16) - 3);
            }
        }
    }
    return kind;
}

struct Cell
{
    int col = 0;
    int row = 0;
};

// A graph read by the README's rules, apart from readGraph: the edges, or
// the cell of the first error in reading order.
struct Plain
{
    // With `error` set, points and edges hold only what was read before the failing cell;
    // checkGraph compares them only when there is no error.
    std::int32_t points = 0;
    std::vector<Edge> edges;
    std::optional<Cell> error;
};

Plain plainGraph(const CellStore &cells, Kind kind)
{
    Plain plain;
    const auto value = [&cells, &plain](int col, int row) -> std::optional<std::int32_t> {
        const auto parsed = parseInteger(cells.text(col, row));
        if (!parsed)
            plain.error = Cell{col, row};
        return parsed;
    };
    for (int row = 1; row <= cells.rows(); ++row) {
        if (kind == Kind::Edges) {
            const auto from = value(1, row);
            if (!from)
                return plain;
            const auto to = value(2, row);
            if (!to)
                return plain;
            const auto length = value(3, row);
            if (!length)
                return plain;
            if (*from == 0 && *to == 0)
                continue;
            // The first cell in reading order that is no point, or a point
            // the program cannot hold.
            if (*from < 1 || *from > kMaxPoints || *to < 1 || *to > kMaxPoints) {
                plain.error = Cell{*from < 1 || *from > kMaxPoints ? 1 : 2, row};
                return plain;
            }
            plain.points = std::max({plain.points, *from, *to});
            plain.edges.push_back({*from, *to, *length, 1, row});
            continue;
        }
        plain.points = cells.rows();
        for (int col = 1; col <= cells.cols(); ++col) {
            const auto cell = value(col, row);
            if (!cell)
                return plain;
            if (*cell == 0)
                continue;
            if (kind == Kind::Matrix) {
                plain.edges.push_back({row, col, *cell, col, row});
            } else if (*cell < 1 || *cell > cells.rows()) {
                plain.error = Cell{col, row};
                return plain;
            } else {
                plain.edges.push_back({row, *cell, 1, col, row});
            }
        }
    }
    if (kind != Kind::Edges)
        plain.points = cells.rows();
    return plain;
}

std::string describe(const Edge &edge)
{
    return std::to_string(edge.from) + "→" + std::to_string(edge.to) + " (" + std::to_string(edge.length) + ") at "
           + cellName(edge.col, edge.row);
}

std::string describe(const std::vector<std::tuple<int, int, int>> &edges)
{
    std::string out;
    for (const auto &[from, to, length] : edges)
        out += " " + std::to_string(from) + "→" + std::to_string(to) + "(" + std::to_string(length) + ")";
    return out.empty() ? " none" : out;
}

// A GraphError must name the cell expected, inside the grid.
std::string namesCell(const GraphError &error, Cell want, const CellStore &cells, const std::string &where)
{
    if (error.col != want.col || error.row != want.row)
        return where + ": the error names " + cellName(error.col, error.row) + ", expected "
               + cellName(want.col, want.row) + ": " + error.what();
    if (!cells.contains(error.col, error.row))
        return where + ": the error's cell " + cellName(error.col, error.row) + " lies outside the grid";
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    if (std::string(error.what()).rfind("Hibás cella (" + cellName(want.col, want.row) + "): ", 0) != 0)
        return where + ": the message does not name its cell: " + error.what();
    return std::string();
}

// Why a graph cannot go into `kind`: "too large", or (a matrix only) the
// cell of its first edge of length 0 or first repeated edge.
struct Refusal
{
    // With neither member set the conversion must succeed; an edge list is never refused.
    std::optional<Cell> cell;
    bool tooLarge = false;
};

Refusal refusalOf(const Graph &graph, Kind kind)
{
    Refusal refusal;
    if (kind == Kind::Matrix) {
        // The grid's size is checked before any edge.
        refusal.tooLarge = !gridFits(graph.points, graph.points);
        if (refusal.tooLarge)
            return refusal;
        std::set<std::pair<int, int>> seen;
        for (const Edge &edge : graph.edges) {
            if (edge.length == 0) {
                // In an edge list the 0 stands in the length column, 3, while the edge itself is
                // recorded at column 1. In the other kinds the edge's own cell is named.
                refusal.cell = Cell{graph.kind == Kind::Edges ? 3 : edge.col, edge.row};
                return refusal;
            }
            // The insertion fails at the second edge of a pair, so the repeat is named and not the
            // first one. Lengths play no part: 1→2 (5) and 1→2 (7) clash.
            if (!seen.insert({edge.from, edge.to}).second) {
                refusal.cell = Cell{edge.col, edge.row};
                return refusal;
            }
        }
    } else if (kind == Kind::List) {
        std::map<int, int> leaving;
        int slots = 1;
        // A list needs as many columns as the most edges leaving one point, and at least one.
        // Edges 1→2, 1→3 and 2→1 need 2.
        for (const Edge &edge : graph.edges)
            slots = std::max(slots, ++leaving[edge.from]);
        refusal.tooLarge = !gridFits(slots, graph.points);
    }
    return refusal;
}

// The edges (from, to, length) and points the graph has after a conversion
// into `kind` and a reading back: a list keeps no lengths, an edge list no
// points after the largest used; a matrix gives its edges row by row, a
// list each point's in the order met.
struct Converted
{
    std::int32_t points = 0;
    std::vector<std::tuple<int, int, int>> edges;
};

// For example, 2→1, 1→3, 1→2 comes back from a matrix as 1→2, 1→3, 2→1, from a list as 1→3, 1→2,
// 2→1, and from an edge list unchanged. With 5 points, the edge list gives back 3.
Converted expected(const Graph &graph, Kind kind)
{
    Converted out;
    out.points = graph.points;
    if (kind == Kind::Edges) {
        out.points = 0;
        for (const Edge &edge : graph.edges)
            out.points = std::max({out.points, edge.from, edge.to});
    }
    // Lengths survive only if the source has them and the target keeps them; otherwise each edge
    // counts as length 1.
    const bool lengths = graph.hasLengths && kind != Kind::List;
    for (const Edge &edge : graph.edges)
        out.edges.emplace_back(edge.from, edge.to, lengths ? edge.length : 1);
    if (kind == Kind::Matrix)
        std::sort(out.edges.begin(), out.edges.end());
    else if (kind == Kind::List)
        std::stable_sort(out.edges.begin(), out.edges.end(),
                         [](const auto &a, const auto &b) { return std::get<0>(a) < std::get<0>(b); });
    return out;
}

// Nothing is sorted here, so the comparison with expected() also checks the order of the edges.
Converted actual(const Graph &graph)
{
    Converted out;
    out.points = graph.points;
    for (const Edge &edge : graph.edges)
        out.edges.emplace_back(edge.from, edge.to, edge.length);
    return out;
}

// `graph` converted into `kind` and read back: "" and the graph read back in
// `back`, or what went wrong.  `refused` is set when the conversion refused
// as it must.
std::string convertAndRead(const Graph &graph, const CellStore &source, Kind kind, const std::string &where,
                           Graph &back, bool &refused)
{
    // Worked out before converting, so that both a wrong refusal and a missing one are noticed.
    const Refusal refusal = refusalOf(graph, kind);
    refused = false;
    GridData grid;
    try {
        // A GraphError is held against the predicted cell, any other GrafokError against the
        // predicted size. After a rightful refusal `back` is left unfilled, which is why the
        // caller must look at `refused`.
        grid = gridOf(graph, kind);
    } catch (const GraphError &error) {
        if (!refusal.cell)
            return where + ": refused: " + error.what();
        refused = true;
        return namesCell(error, *refusal.cell, source, where);
    } catch (const GrafokError &error) {
        if (!refusal.tooLarge)
            return where + ": refused as too large: " + error.what();
        refused = true;
        return std::string();
    }
    if (refusal.cell || refusal.tooLarge)
        return where + ": converted, but " + (refusal.cell ? "the edge at " + cellName(refusal.cell->col, refusal.cell->row)
                                                                 + " cannot go into it"
                                                           : std::string("it is too large"));
    const CellBlock block = grid.block();
    if (grid.kind != kind || grid.cells.cols() != block.cols || grid.cells.rows() != block.rows)
        return where + ": the grid's counts do not match its " + std::to_string(grid.cells.cols()) + " x "
               + std::to_string(grid.cells.rows()) + " cells";
    try {
        // Only a GraphError gets a message of its own here; other standard exceptions go on to the
        // handler in graph().
        back = readGraph(grid.cells, kind);
    } catch (const GraphError &error) {
        return where + ": its grid does not read back: " + error.what();
    }
    const Converted want = expected(graph, kind);
    const Converted have = actual(back);
    if (have.points != want.points)
        return where + ": " + std::to_string(have.points) + " points read back, expected "
               + std::to_string(want.points);
    if (have.edges != want.edges)
        return where + ": edges read back" + describe(have.edges) + ", expected" + describe(want.edges);
    if (back.hasLengths != (kind != Kind::List))
        return where + ": lengths kept wrongly";
    return std::string();
}

std::string checkGraph(std::string_view bytes)
{
    CellStore cells;
    const Kind kind = gridOfBytes(bytes, cells);
    const std::string grid = std::string(nameOf(kind)) + " of " + std::to_string(cells.cols()) + " x "
                             + std::to_string(cells.rows()) + " cells";

    const Plain plain = plainGraph(cells, kind);
    Graph graph;
    try {
        graph = readGraph(cells, kind);
    } catch (const GraphError &error) {
        if (!plain.error)
            return grid + ": read with an error where the plain reading has none: " + error.what();
        // An error at the right cell gives an empty string and ends the check as passed, since
        // there is no graph to convert.
        return namesCell(error, *plain.error, cells, grid);
    }
    if (plain.error)
        return grid + ": read, but the plain reading fails at " + cellName(plain.error->col, plain.error->row);
    if (graph.kind != kind || graph.points != plain.points || graph.edges != plain.edges
        || graph.edgeCount != std::int64_t(graph.edges.size()) || graph.hasLengths != (kind != Kind::List)) {
        std::string edges;
        for (const Edge &edge : graph.edges)
            edges += "; " + describe(edge);
        return grid + ": read as " + std::to_string(graph.points) + " points" + edges + ", the plain reading has "
               + std::to_string(plain.points) + " points and " + std::to_string(plain.edges.size()) + " edges";
    }

    // Into each kind and back into the grid's own: what one conversion
    // writes, the way back must take.
    for (const Kind into : {Kind::Matrix, Kind::List, Kind::Edges}) {
        const std::string there = grid + " into a " + nameOf(into);
        Graph converted;
        bool refused = false;
        if (std::string problem = convertAndRead(graph, cells, into, there, converted, refused); !problem.empty())
            return problem;
        // A rightful refusal ends only this target; the remaining kinds are still tried.
        if (refused)
            continue;
        Graph back;
        // The way back starts from `converted`, so its expected result already lacks what the
        // first step dropped, such as the lengths after a list.
        if (std::string problem = convertAndRead(converted, cells, kind, there + " and back", back, refused);
            !problem.empty())
            return problem;
        if (refused)
            return there + " and back: refused on the way back";
    }
    return std::string();
}

} // namespace

std::string graph(std::string_view bytes)
{
    try {
        return checkGraph(bytes);
    } catch (const std::exception &error) {
        // The reference keeps the exception's dynamic type, so typeid names the class actually
        // thrown. Something not derived from std::exception passes through.
        return std::string("unexpected ") + typeid(error).name() + ": " + error.what();
    }
}

} // namespace grafok::check
