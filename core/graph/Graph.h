#pragma once

#include "CellStore.h"
#include "FileFormat.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace grafok {

// One directed edge and the grid cell it was read from: the matrix entry,
// the list slot, or the edge row's "tól" cell.
struct Edge
{
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::int32_t length = 1;
    int col = 0;
    int row = 0;

    bool operator==(const Edge &other) const
    {
        return from == other.from && to == other.to && length == other.length && col == other.col
            && row == other.row;
    }
};

// The graph a grid stands for: points 1 .. points, edges in the order the
// grid is read (row by row, each row left to right).
struct Graph
{
    FileFormat::Kind kind = FileFormat::Kind::Matrix; // the grid it was read from
    std::int32_t points = 0;
    std::vector<Edge> edges;
    // An adjacency list holds no lengths: its edges all read as 1, and a
    // drawing writes none.
    bool hasLengths = true;
    // Every edge counted, also those beyond the reading's edge limit, which
    // are not kept.
    std::int64_t edgeCount = 0;

    bool complete() const { return edgeCount == std::int64_t(edges.size()); }

    // What another tool's file or the editor says of the graph beyond its
    // cells; the program's own files hold none of it.
    // Each pair stands for one undirected edge (written once by an export).
    bool undirected = false;
    // Point i's name at index i - 1; empty: the points go by their numbers.
    std::vector<std::string> names;
    // Point i's place in a drawing at index i - 1 (x right, y down, in
    // points of 1/72 inch); empty: no places known.
    struct Place
    {
        double x = 0;
        double y = 0;
    };
    std::vector<Place> places;
};

// A grid that does not stand for a graph, or a graph that a kind cannot
// hold; what() is the Hungarian message naming the cell, (col, row) from 1.
class GraphError : public std::runtime_error
{
public:
    GraphError(int col, int row, const std::string &problem);

    int col;
    int row;
};

// The cell as the user finds it on the grid's headers.
std::string cellName(int col, int row);

// The largest point number a graph may have, whatever it is read from: the
// algorithms keep some tens of bytes a point (a run on this many takes
// about 300 MB and two seconds), a conversion writes every point, and
// other tools' files are read up to as many.  A grid naming a larger one
// (a 14-byte edge list can name point 2147483647) is refused at once.
constexpr std::int32_t kMaxPoints = 10'000'000;

// The largest point number that the edges of an edge list (or of another
// tool's file that keeps its points' numbers) may name.  Every point up to
// it is kept and written (a conversion to GraphML writes a line a point, a
// run keeps tens of bytes a point): a file of a few bytes naming point
// 10^7 would cost half a gigabyte.  A million points are taken from any
// file (a run or a conversion of them takes under half a second and 80 MB),
// ten more for each edge, up to kMaxPoints.
constexpr std::int32_t kFreePoints = 1'000'000;
constexpr std::int32_t pointLimit(std::int64_t edges)
{
    return edges >= (kMaxPoints - kFreePoints) / 10 ? kMaxPoints : std::int32_t(kFreePoints + 10 * edges);
}
// Why `point` is more than `edges` edges may name, in Hungarian.
std::string beyondPointLimit(std::int64_t point, std::int64_t edges);

// Reads the graph of a grid of `kind`:
// - matrix: n = the grid's rows; data cell (j, i) other than 0 is an edge
//   from i to j of that length;
// - list: one row per point; a slot t other than 0 is an edge from the row's
//   point to t, which must lie in 1 .. n;
// - edge list: one row per edge (from, to, length); a row whose from and to
//   are both 0 is unused; the points are 1 .. the largest number used, and
//   a used row's point numbers must be at least 1.
// No point number beyond kMaxPoints: a list of more rows, or an edge row
// naming a larger point, is refused, naming the cell.
// Every cell must hold an integer.  Edges beyond `edgeLimit` are counted but
// not kept, and a matrix of more than `pointLimit` points is not read at
// all (its edges stay uncounted): a drawing only needs to know it is too big.
Graph readGraph(const CellStore &cells, FileFormat::Kind kind, std::int64_t edgeLimit = std::numeric_limits<std::int64_t>::max(),
                std::int32_t pointLimit = std::numeric_limits<std::int32_t>::max());

// The largest graph a drawing lays out: Graphviz's large-graph engine
// places it in seconds, the picture still shows its points one by one.
constexpr std::int32_t kMaxDrawnPoints = 10000;
constexpr std::int64_t kMaxDrawnEdges = 100000;

// Why a graph read with those limits is not drawn, in Hungarian (too big,
// no points), or "" when it is drawn.
std::string drawingRefusal(const Graph &graph);

} // namespace grafok
