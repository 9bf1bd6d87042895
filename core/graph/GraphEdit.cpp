#include "GraphEdit.h"

#include "Graph.h"
#include "NumberRule.h"

#include <algorithm>

namespace grafok {

namespace {

using Kind = FileFormat::Kind;

GraphEdit refused(std::string reason)
{
    GraphEdit edit;
    edit.refusal = std::move(reason);
    return edit;
}

// A cell's integer by the number rule ("+3" too); 0 where it holds none,
// which a checked grid never has.
std::int32_t valueAt(const CellStore &cells, int col, int row)
{
    std::int32_t value = 0;
    if (cells.intValue(col, row, value))
        return value;
    return parseInteger(cells.storedText(col, row)).value_or(0);
}

bool holdsText(const CellStore &cells, int col, int row)
{
    std::int32_t value = 0;
    return !cells.intValue(col, row, value);
}

std::vector<std::int32_t> countsOf(Kind kind, int cols, int rows)
{
    if (kind == Kind::List)
        return {rows, cols};
    return {rows};
}

// The graph's points, or why the grid stands for none.
struct Checked
{
    std::string refusal;
    std::int32_t points = 0;
};

Checked check(const CellStore &cells, Kind kind)
{
    // A matrix of plain integers is a graph whatever they are: its change
    // costs no pass over 10^8 cells.
    if (kind == Kind::Matrix && cells.allInts())
        return {std::string(), std::min(cells.rows(), cells.cols())};
    try {
        return {std::string(), readGraph(cells, kind, 0).points};
    } catch (const GraphError &error) {
        return {std::string(error.what()) + " Előbb ezt a cellát kell kijavítani.", 0};
    }
}

std::string pointRefusal(std::int32_t point, std::int32_t points)
{
    return "Nincs " + std::to_string(point) + ". pont: a pontok 1-től " + std::to_string(points) + "-ig számozottak.";
}

std::string sizeRefusal(int cols, int rows)
{
    return gridFits(cols, rows) ? std::string() : gridTooLargeMessage(cols, rows) + ".";
}

// Writes `text` into the cell unless it holds that text already.
void writeIfOther(GridChange &change, const CellStore &cells, int col, int row, const std::string &text)
{
    if (cells.text(col, row) != text)
        change.write(col, row, text);
}

// The list row's first slot holding 0, or 0.
int firstFreeSlot(const CellStore &cells, int row)
{
    for (int slot = 1; slot <= cells.cols(); ++slot) {
        if (valueAt(cells, slot, row) == 0)
            return slot;
    }
    return 0;
}

// The list row's slot `slot` taken out, its later slots one to the left.
void takeOutSlot(GridChange &change, const CellStore &cells, int row, int slot)
{
    for (int col = slot; col <= cells.cols(); ++col) {
        const std::int32_t next = col < cells.cols() ? valueAt(cells, col + 1, row) : 0;
        writeIfOther(change, cells, col, row, formatInteger(next));
    }
}

// The edge row that is the twin of row `row` (Twins.h), or 0: the first
// other row from its "ig" to its "tól" with its length.
int twinRow(const CellStore &cells, int row)
{
    const std::int32_t from = valueAt(cells, 1, row);
    const std::int32_t to = valueAt(cells, 2, row);
    const std::int32_t length = valueAt(cells, 3, row);
    if (from == to)
        return 0;
    for (int other = 1; other <= cells.rows(); ++other) {
        if (other != row && valueAt(cells, 1, other) == to && valueAt(cells, 2, other) == from
            && valueAt(cells, 3, other) == length)
            return other;
    }
    return 0;
}

std::string noEdgeRefusal(int col, int row)
{
    return "A(z) " + cellName(col, row) + " cellában nincs él.";
}

GraphEdit newMatrixEdge(const CellStore &cells, std::int32_t from, std::int32_t to, bool undirected)
{
    GraphEdit edit;
    for (const auto &[i, j] : {std::pair{from, to}, std::pair{to, from}}) {
        if (valueAt(cells, j, i) != 0)
            return refused("A csúcsmátrix egy irányban egy élt tárol: a(z) " + std::to_string(i) + " → "
                           + std::to_string(j) + " él már megvan (" + cellName(j, i) + ").");
        if (!undirected || from == to)
            break;
    }
    edit.change.write(to, from, "1");
    if (undirected && from != to)
        edit.change.write(from, to, "1");
    edit.col = to;
    edit.row = from;
    edit.counts = countsOf(Kind::Matrix, cells.cols(), cells.rows());
    return edit;
}

GraphEdit newListEdge(const CellStore &cells, std::int32_t from, std::int32_t to, bool undirected)
{
    GraphEdit edit;
    // A full row gets a slot column for every row; one is enough for the
    // twin too, which lies in another row.
    bool columnAdded = false;
    const auto slotIn = [&](std::int32_t row) {
        if (const int slot = firstFreeSlot(cells, row))
            return slot;
        if (!columnAdded)
            edit.change.insertColumn(cells.cols() + 1);
        columnAdded = true;
        return cells.cols() + 1;
    };
    const bool full = !firstFreeSlot(cells, from) || (undirected && from != to && !firstFreeSlot(cells, to));
    if (const std::string tooLarge = sizeRefusal(cells.cols() + 1, cells.rows()); full && !tooLarge.empty())
        return refused(tooLarge);
    edit.col = slotIn(from);
    edit.row = from;
    const int twinSlot = undirected && from != to ? slotIn(to) : 0;
    edit.change.write(edit.col, from, formatInteger(to));
    if (twinSlot)
        edit.change.write(twinSlot, to, formatInteger(from));
    edit.counts = countsOf(Kind::List, cells.cols() + (columnAdded ? 1 : 0), cells.rows());
    return edit;
}

GraphEdit newEdgeRow(const CellStore &cells, std::int32_t from, std::int32_t to, bool undirected)
{
    const int rows = cells.rows();
    if (cells.cols() < 3)
        return refused("Az éllista rácsa három oszlopos: tól, ig, hossz.");
    const int added = undirected && from != to ? 2 : 1;
    if (const std::string tooLarge = sizeRefusal(cells.cols(), rows + added); !tooLarge.empty())
        return refused(tooLarge);
    GraphEdit edit;
    std::vector<int> newRows;
    for (int k = 1; k <= added; ++k)
        newRows.push_back(rows + k);
    edit.change.insertRows(newRows);
    for (int k = 0; k < added; ++k) {
        edit.change.write(1, rows + 1 + k, formatInteger(k == 0 ? from : to));
        edit.change.write(2, rows + 1 + k, formatInteger(k == 0 ? to : from));
        edit.change.write(3, rows + 1 + k, "1");
    }
    edit.col = 1;
    edit.row = rows + 1;
    edit.counts = countsOf(Kind::Edges, cells.cols(), rows + added);
    return edit;
}

// The point's row taken out of a list, and every slot naming it; the cells
// naming later points that hold a text (such as "+7") are written as
// integers first, so that the renumbering reaches them.
GraphEdit listPointRemoval(const CellStore &cells, std::int32_t point)
{
    GraphEdit edit;
    const int cols = cells.cols();
    std::vector<std::int32_t> row(std::size_t(std::max(cols, 0)));
    for (int r = 1; r <= cells.rows(); ++r) {
        if (r == point)
            continue;
        for (int col = 1; col <= cols; ++col)
            row[std::size_t(col - 1)] = valueAt(cells, col, r);
        const bool namesPoint = std::find(row.begin(), row.end(), point) != row.end();
        if (namesPoint) {
            const auto kept = std::remove(row.begin(), row.end(), point);
            std::fill(kept, row.end(), 0);
        }
        for (int col = 1; col <= cols; ++col) {
            const std::int32_t value = row[std::size_t(col - 1)];
            if (namesPoint || (value > point && holdsText(cells, col, r)))
                writeIfOther(edit.change, cells, col, r, formatInteger(value));
        }
    }
    edit.change.removeRows({point});
    std::vector<int> slots;
    for (int col = 1; col <= cols; ++col)
        slots.push_back(col);
    if (!slots.empty())
        edit.change.renumberAbove(point, slots);
    edit.counts = countsOf(Kind::List, cols, cells.rows() - 1);
    return edit;
}

GraphEdit edgeListPointRemoval(const CellStore &cells, std::int32_t point)
{
    GraphEdit edit;
    std::vector<int> naming;
    for (int r = 1; r <= cells.rows(); ++r) {
        const std::int32_t from = valueAt(cells, 1, r);
        const std::int32_t to = valueAt(cells, 2, r);
        if (from == point || to == point) {
            naming.push_back(r);
            continue;
        }
        for (const auto &[col, value] : {std::pair{1, from}, std::pair{2, to}}) {
            if (value > point && holdsText(cells, col, r))
                edit.change.write(col, r, formatInteger(value));
        }
    }
    if (!naming.empty())
        edit.change.removeRows(naming);
    edit.change.renumberAbove(point, {1, 2});
    edit.counts = countsOf(Kind::Edges, cells.cols(), cells.rows() - int(naming.size()));
    return edit;
}

} // namespace

std::string editRefusal(const CellStore &cells, FileFormat::Kind kind)
{
    return check(cells, kind).refusal;
}

GraphEdit planNewPoint(const CellStore &cells, FileFormat::Kind kind)
{
    if (kind == Kind::Edges)
        return refused("Az éllista csak élt tárol: egy új pont akkor kerül a rácsba, amikor él éri.");
    if (const Checked checked = check(cells, kind); !checked.refusal.empty())
        return refused(checked.refusal);
    const int cols = cells.cols() + (kind == Kind::Matrix ? 1 : 0);
    const int rows = cells.rows() + 1;
    if (rows > kMaxPoints)
        return refused("A program legfeljebb " + std::to_string(kMaxPoints) + " pontot kezel.");
    if (const std::string tooLarge = sizeRefusal(cols, rows); !tooLarge.empty())
        return refused(tooLarge);
    GraphEdit edit;
    if (kind == Kind::Matrix)
        edit.change.insertColumn(cols);
    edit.change.insertRows({rows});
    edit.counts = countsOf(kind, cols, rows);
    return edit;
}

GraphEdit planNewEdge(const CellStore &cells, FileFormat::Kind kind, std::int32_t from, std::int32_t to, bool undirected)
{
    const Checked checked = check(cells, kind);
    if (!checked.refusal.empty())
        return refused(checked.refusal);
    // An edge list's edge may bring the next points along: the drawing
    // keeps new points until an edge touches them, and one edge may join
    // two of them.
    const std::int32_t last = kind == Kind::Edges ? std::min(checked.points + 2, kMaxPoints) : checked.points;
    for (const std::int32_t point : {from, to}) {
        if (point < 1 || point > last)
            return refused(pointRefusal(point, checked.points));
    }
    switch (kind) {
    case Kind::Matrix:
        return newMatrixEdge(cells, from, to, undirected);
    case Kind::List:
        return newListEdge(cells, from, to, undirected);
    case Kind::Edges:
        break;
    }
    return newEdgeRow(cells, from, to, undirected);
}

GraphEdit planEdgeRemoval(const CellStore &cells, FileFormat::Kind kind, int col, int row, bool undirected)
{
    if (const Checked checked = check(cells, kind); !checked.refusal.empty())
        return refused(checked.refusal);
    if (!cells.contains(kind == Kind::Edges ? 1 : col, row))
        return refused("Nincs ilyen cella a rácsban.");
    GraphEdit edit;
    edit.counts = countsOf(kind, cells.cols(), cells.rows());
    if (kind == Kind::Edges) {
        std::vector<int> rows{row};
        if (undirected) {
            if (const int twin = twinRow(cells, row))
                rows.push_back(twin);
        }
        std::sort(rows.begin(), rows.end());
        edit.change.removeRows(rows);
        edit.counts = countsOf(kind, cells.cols(), cells.rows() - int(rows.size()));
        return edit;
    }
    const std::int32_t value = valueAt(cells, col, row);
    if (value == 0)
        return refused(noEdgeRefusal(col, row));
    if (kind == Kind::Matrix) {
        edit.change.write(col, row, "0");
        if (undirected && col != row && valueAt(cells, row, col) != 0)
            edit.change.write(row, col, "0");
        return edit;
    }
    takeOutSlot(edit.change, cells, row, col);
    if (undirected && value != row) {
        for (int slot = 1; slot <= cells.cols(); ++slot) {
            if (valueAt(cells, slot, value) == row) {
                takeOutSlot(edit.change, cells, value, slot);
                break;
            }
        }
    }
    return edit;
}

GraphEdit planPointRemoval(const CellStore &cells, FileFormat::Kind kind, std::int32_t point)
{
    const Checked checked = check(cells, kind);
    if (!checked.refusal.empty())
        return refused(checked.refusal);
    if (point < 1 || point > checked.points)
        return refused(pointRefusal(point, checked.points));
    switch (kind) {
    case Kind::Matrix: {
        if (checked.points <= 2)
            return refused("A csúcsmátrixban legalább két pontnak maradnia kell.");
        GraphEdit edit;
        edit.change.removeRows({point});
        edit.change.removeColumn(point);
        edit.counts = countsOf(kind, cells.cols() - 1, cells.rows() - 1);
        return edit;
    }
    case Kind::List:
        if (checked.points <= 2)
            return refused("A csúcslistában legalább két pontnak maradnia kell.");
        return listPointRemoval(cells, point);
    case Kind::Edges:
        break;
    }
    return edgeListPointRemoval(cells, point);
}

GraphEdit planLength(const CellStore &cells, FileFormat::Kind kind, int col, int row, std::int32_t length,
                     bool undirected)
{
    if (kind == Kind::List)
        return refused("A csúcslista nem tárol élhosszt.");
    if (const Checked checked = check(cells, kind); !checked.refusal.empty())
        return refused(checked.refusal);
    if (!cells.contains(kind == Kind::Edges ? 3 : col, row))
        return refused("Nincs ilyen cella a rácsban.");
    GraphEdit edit;
    edit.counts = countsOf(kind, cells.cols(), cells.rows());
    const std::string text = formatInteger(length);
    if (kind == Kind::Matrix) {
        if (valueAt(cells, col, row) == 0)
            return refused(noEdgeRefusal(col, row));
        if (length == 0)
            return refused("A csúcsmátrixban a 0 azt jelenti, hogy nincs él: a hossz nem lehet 0.");
        writeIfOther(edit.change, cells, col, row, text);
        if (undirected && col != row)
            writeIfOther(edit.change, cells, row, col, text);
        return edit;
    }
    if (valueAt(cells, 1, row) == 0 && valueAt(cells, 2, row) == 0)
        return refused("A(z) " + std::to_string(row) + ". sor nem tárol élt.");
    writeIfOther(edit.change, cells, 3, row, text);
    if (undirected) {
        if (const int twin = twinRow(cells, row))
            writeIfOther(edit.change, cells, 3, twin, text);
    }
    return edit;
}

GraphEdit planEdgeRow(const CellStore &cells, int below)
{
    if (const Checked checked = check(cells, Kind::Edges); !checked.refusal.empty())
        return refused(checked.refusal);
    if (below < 0 || below > cells.rows())
        return refused("Nincs ilyen sor a rácsban.");
    if (const std::string tooLarge = sizeRefusal(cells.cols(), cells.rows() + 1); !tooLarge.empty())
        return refused(tooLarge);
    GraphEdit edit;
    edit.change.insertRows({below + 1});
    edit.counts = countsOf(Kind::Edges, cells.cols(), cells.rows() + 1);
    return edit;
}

} // namespace grafok
