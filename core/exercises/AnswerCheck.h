#pragma once

#include "CellStore.h"
#include "FileFormat.h"
#include "Graph.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace grafok::exercises {

// The typical mistakes of writing a graph in a representation.
enum class MistakeKind {
    NotInteger, // a cell holding no integer
    WrongCount, // the grid's point count, slot count or edge count
    Transposed, // a matrix entry at (from, to) instead of (to, from)
    AllTransposed, // the whole matrix or list written the other way round
    Missing, // an edge of the graph not written
    Extra, // an edge written that the graph lacks
    WrongLength, // an edge written with another length
    OutOfRange, // a point number outside 1 .. n
    Twice, // a list row holding a target twice, an edge written twice
    Reversed, // a list entry or an edge-list row going the other way
    // An algorithm run by hand, a step or the whole result:
    WrongPoint, // another point taken than the rule takes
    TieNotPreferred, // of equal keys the smaller-numbered point not taken first
    NeighbourOrder, // neighbours not taken in the order the representation holds them
    ReachedWhenTaken, // a point marked reached when taken out instead of when put in
    FinishedChanged, // a finished point's distance changed again
    WrongPointDistance, // a length added to another point's distance
    KeyIsPathLength, // Prim's key written as a path's length, not the edge's
    ClosesCycle, // an edge taken that closes a cycle
    TreeEdgeRefused, // an edge refused that joins two trees
    WrongValue, // a cell of the table holding another value
    NotShortest, // a predecessor that is no last edge of a shortest path
    NotASearch, // times or an order no search of the graph gives
    OrderBroken, // a topological order with an edge pointing backwards
    ComponentSplit, // two points of one component given different components
    ComponentMerged, // two components given as one
    NotMinimal, // a spanning tree heavier than the least
    WrongHeading, // a result table's heading row
    BridgeCrossed, // an Euler trail crossing a bridge of the edges left while another edge was left
    SharedPoint, // a matching's two pairs sharing a point
};
constexpr int kMistakeKinds = int(MistakeKind::SharedPoint) + 1;

struct Mistake
{
    MistakeKind kind;
    // The cell it is seen at, (col, row) from 1; 0, 0 for the grid as a whole.
    int col = 0;
    int row = 0;
    std::string text; // a Hungarian sentence naming the cell and the mistake
};

// The most mistakes named in sentences: a grid typed all wrong has a
// million, and their sentences would take longer than the check.
constexpr std::size_t kNamedMistakes = 1000;

struct CheckResult
{
    std::vector<Mistake> mistakes; // the grid's own first, then by row and column
    std::int64_t unnamed = 0; // mistakes beyond kNamedMistakes, counted only
    std::int64_t cells = 0; // the answer's data cells
    // The cells to mark, (col, row), sorted by row then column, each once.
    std::vector<std::pair<int, int>> wrongCells;

    bool right() const { return mistakes.empty() && unnamed == 0; }
    std::int64_t mistakeCount() const { return std::int64_t(mistakes.size()) + unnamed; }
    // "12 cellából 11 helyes"
    std::string score() const;
};

// Checks a student's grid of `kind` against the key graph (read from any
// representation).  What the representation leaves free is accepted: the
// order of a list row's targets, the order of an edge list's rows, where
// the unused slots and rows stand.  An empty cell counts as 0.  Without
// lengths in the key (a list) every written length must be 1.  Throws
// GraphError when the key cannot be written in `kind` (a matrix cannot
// hold an edge of length 0 nor two edges between the same points).
CheckResult checkAnswer(const Graph &key, const CellStore &answer, FileFormat::Kind kind);

} // namespace grafok::exercises
