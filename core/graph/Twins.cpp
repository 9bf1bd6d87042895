#include "Twins.h"

#include "NumberRule.h"
#include "UndirectedView.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace grafok {

namespace {

// The grid as the edit left it, with the twins written so far on top.
class Overlay
{
public:
    explicit Overlay(const CellStore &cells)
        : m_cells(cells)
    {
    }

    const CellStore &cells() const { return m_cells; }

    std::optional<std::int32_t> value(int col, int row) const
    {
        const auto written = m_index.find({col, row});
        if (written != m_index.end())
            return m_writes[written->second].value;
        std::int32_t value = 0;
        if (m_cells.intValue(col, row, value))
            return value;
        return parseInteger(m_cells.storedText(col, row));
    }

    void set(int col, int row, std::int32_t value)
    {
        const auto [at, added] = m_index.try_emplace({col, row}, m_writes.size());
        if (added)
            m_writes.push_back({col, row, value});
        else
            m_writes[at->second].value = value;
    }

    std::vector<CellWrite> takeWrites() { return std::move(m_writes); }

private:
    const CellStore &m_cells;
    std::map<std::pair<int, int>, std::size_t> m_index;
    std::vector<CellWrite> m_writes;
};

std::optional<std::int32_t> valueBefore(const Overlay &grid, const TextBefore &before, int col, int row)
{
    if (const std::optional<std::string> text = before(col, row))
        return parseInteger(*text);
    return grid.value(col, row);
}

// The list: the slots an edit wrote lead, each row's point against the
// target's row.
class ListTwins
{
public:
    ListTwins(const CellStore &cells, const std::set<std::pair<int, int>> &edited)
        : m_grid(cells)
        , m_edited(edited)
    {
    }

    // The target a slot's value names, or 0.
    std::int32_t target(std::optional<std::int32_t> value) const
    {
        return value && *value >= 1 && *value <= m_grid.cells().rows() ? *value : 0;
    }

    void balance(int i, std::int32_t j)
    {
        if (j == 0 || i == j)
            return;
        const int leading = count(i, j);
        int twins = count(j, i);
        for (; twins > leading; --twins) {
            const int slot = findSlot(j, i, true);
            if (slot == 0)
                break;
            m_grid.set(slot, j, 0);
        }
        for (; twins < leading; ++twins) {
            const int slot = findSlot(j, 0, false);
            if (slot == 0) {
                m_result.unplaced.push_back({j, i, 1, 0, j});
                break;
            }
            m_grid.set(slot, j, i);
        }
    }

    TwinFollow take()
    {
        m_result.writes = m_grid.takeWrites();
        return std::move(m_result);
    }

    Overlay &grid() { return m_grid; }

private:
    int count(int row, std::int32_t value) const
    {
        int found = 0;
        for (int slot = 1; slot <= m_grid.cells().cols(); ++slot)
            found += m_grid.value(slot, row) == value;
        return found;
    }

    // A slot of `row` holding `value` that the edit did not write: the last
    // one or the first one.
    int findSlot(int row, std::int32_t value, bool last) const
    {
        const int cols = m_grid.cells().cols();
        for (int k = 1; k <= cols; ++k) {
            const int slot = last ? cols + 1 - k : k;
            if (m_grid.value(slot, row) == value && !m_edited.count({slot, row}))
                return slot;
        }
        return 0;
    }

    Overlay m_grid;
    const std::set<std::pair<int, int>> &m_edited;
    TwinFollow m_result;
};

using EdgeKey = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

// The edge list: the rows an edit wrote lead; the others are indexed by
// their edge once, so that a long paste stays one pass.
class EdgeTwins
{
public:
    EdgeTwins(const CellStore &cells, const std::set<int> &edited)
        : m_grid(cells)
        , m_edited(edited)
    {
    }

    std::optional<EdgeKey> edgeOf(std::optional<std::int32_t> from, std::optional<std::int32_t> to,
                                  std::optional<std::int32_t> length) const
    {
        if (!from || !to || !length || *from < 1 || *to < 1 || *from > kMaxPoints || *to > kMaxPoints)
            return std::nullopt;
        return EdgeKey{*from, *to, *length};
    }

    std::optional<EdgeKey> edgeAt(int row) const
    {
        return edgeOf(m_grid.value(1, row), m_grid.value(2, row), m_grid.value(3, row));
    }

    void balance(int leadRow, const EdgeKey &edge)
    {
        const auto [from, to, length] = edge;
        if (from == to)
            return;
        index();
        const EdgeKey twin{to, from, length};
        const std::size_t leading = m_rows[edge].size();
        std::set<int> &twins = m_rows[twin];
        while (twins.size() > leading) {
            const auto row = std::find_if(twins.rbegin(), twins.rend(), [this](int r) { return !m_edited.count(r); });
            if (row == twins.rend())
                break;
            const int taken = *row;
            writeRow(taken, 0, 0, 0);
            twins.erase(taken);
            m_free.insert(taken);
        }
        while (twins.size() < leading) {
            auto row = m_free.upper_bound(leadRow);
            if (row == m_free.end())
                row = m_free.begin();
            if (row == m_free.end()) {
                m_result.unplaced.push_back({to, from, length, 1, 0});
                break;
            }
            const int placed = *row;
            writeRow(placed, to, from, length);
            m_free.erase(placed);
            twins.insert(placed);
        }
    }

    TwinFollow take()
    {
        m_result.writes = m_grid.takeWrites();
        return std::move(m_result);
    }

    Overlay &grid() { return m_grid; }

private:
    void index()
    {
        if (m_indexed)
            return;
        m_indexed = true;
        for (int row = 1; row <= m_grid.cells().rows(); ++row) {
            if (const std::optional<EdgeKey> edge = edgeAt(row))
                m_rows[*edge].insert(row);
            else if (m_grid.value(1, row) == 0 && m_grid.value(2, row) == 0 && !m_edited.count(row))
                m_free.insert(row);
        }
    }

    void writeRow(int row, std::int32_t from, std::int32_t to, std::int32_t length)
    {
        m_grid.set(1, row, from);
        m_grid.set(2, row, to);
        m_grid.set(3, row, length);
    }

    Overlay m_grid;
    const std::set<int> &m_edited;
    bool m_indexed = false;
    std::map<EdgeKey, std::set<int>> m_rows;
    std::set<int> m_free;
    TwinFollow m_result;
};

CellRect clippedTo(const CellStore &cells, const CellRect &rect)
{
    return {std::max(rect.left, 1), std::max(rect.top, 1), std::min(rect.right, cells.cols()),
            std::min(rect.bottom, cells.rows())};
}

TwinFollow followListTwins(const CellStore &cells, const std::vector<CellRect> &edited, const TextBefore &before)
{
    std::set<std::pair<int, int>> slots;
    for (const CellRect &rect : edited) {
        const CellRect in = clippedTo(cells, rect);
        for (int row = in.top; row <= in.bottom; ++row)
            for (int col = in.left; col <= in.right; ++col)
                slots.insert({col, row});
    }
    ListTwins twins(cells, slots);
    for (const auto &[col, row] : slots) {
        const std::int32_t lost = twins.target(valueBefore(twins.grid(), before, col, row));
        const std::int32_t gained = twins.target(twins.grid().value(col, row));
        if (lost == gained)
            continue;
        twins.balance(row, lost);
        twins.balance(row, gained);
    }
    return twins.take();
}

TwinFollow followEdgeTwins(const CellStore &cells, const std::vector<CellRect> &edited, const TextBefore &before)
{
    std::set<int> rows;
    if (cells.cols() < 3)
        return {};
    for (const CellRect &rect : edited) {
        const CellRect in = clippedTo(cells, rect);
        if (in.left <= 3)
            for (int row = in.top; row <= in.bottom; ++row)
                rows.insert(row);
    }
    EdgeTwins twins(cells, rows);
    for (const int row : rows) {
        Overlay &grid = twins.grid();
        const std::optional<EdgeKey> lost = twins.edgeOf(valueBefore(grid, before, 1, row),
                                                         valueBefore(grid, before, 2, row),
                                                         valueBefore(grid, before, 3, row));
        const std::optional<EdgeKey> gained = twins.edgeAt(row);
        if (lost == gained)
            continue;
        if (lost)
            twins.balance(row, *lost);
        if (gained)
            twins.balance(row, *gained);
    }
    return twins.take();
}

// `cells` in a store of `cols` x `rows` (no smaller), the new cells "0".
CellStore enlarged(const CellStore &cells, int cols, int rows)
{
    if (cols == cells.cols() && rows == cells.rows())
        return cells;
    CellStore larger;
    larger.resetZero(cols, rows);
    for (int row = 1; row <= cells.rows(); ++row) {
        for (int col = 1; col <= cells.cols(); ++col) {
            std::int32_t value = 0;
            if (cells.intValue(col, row, value))
                larger.setInt(col, row, value);
            else
                larger.setText(col, row, cells.storedText(col, row));
        }
    }
    return larger;
}

std::int32_t readValue(const CellStore &cells, int col, int row)
{
    std::int32_t value = 0;
    if (cells.intValue(col, row, value))
        return value;
    return parseInteger(cells.storedText(col, row)).value_or(0);
}

GridData matrixWithTwins(const CellStore &cells, const std::vector<Edge> &lonely)
{
    GridData grid{FileFormat::Kind::Matrix, {cells.rows()}, cells};
    for (const Edge &edge : lonely) {
        if (readValue(grid.cells, edge.from, edge.to) == 0)
            grid.cells.setInt(edge.from, edge.to, edge.length);
    }
    return grid;
}

GridData listWithTwins(const CellStore &cells, const std::vector<Edge> &lonely)
{
    std::map<int, int> wanted; // row -> twins it takes
    for (const Edge &edge : lonely)
        ++wanted[edge.to];
    int extra = 0;
    for (const auto &[row, count] : wanted) {
        int free = 0;
        for (int slot = 1; slot <= cells.cols(); ++slot)
            free += readValue(cells, slot, row) == 0;
        extra = std::max(extra, count - free);
    }
    GridData grid{FileFormat::Kind::List, {cells.rows(), cells.cols() + extra},
                  enlarged(cells, cells.cols() + extra, cells.rows())};
    for (const Edge &edge : lonely) {
        for (int slot = 1; slot <= grid.cells.cols(); ++slot) {
            if (readValue(grid.cells, slot, edge.to) == 0) {
                grid.cells.setInt(slot, edge.to, edge.from);
                break;
            }
        }
    }
    return grid;
}

GridData edgesWithTwins(const CellStore &cells, const std::vector<Edge> &lonely)
{
    std::vector<int> free;
    for (int row = 1; row <= cells.rows() && free.size() < lonely.size(); ++row) {
        if (readValue(cells, 1, row) == 0 && readValue(cells, 2, row) == 0)
            free.push_back(row);
    }
    const int rows = cells.rows() + int(lonely.size() - free.size());
    for (int row = cells.rows() + 1; row <= rows; ++row)
        free.push_back(row);
    GridData grid{FileFormat::Kind::Edges, {rows}, enlarged(cells, std::max(cells.cols(), 3), rows)};
    for (std::size_t k = 0; k < lonely.size(); ++k) {
        grid.cells.setInt(1, free[k], lonely[k].to);
        grid.cells.setInt(2, free[k], lonely[k].from);
        grid.cells.setInt(3, free[k], lonely[k].length);
    }
    return grid;
}

} // namespace

std::vector<Edge> edgesWithoutTwin(const Graph &graph)
{
    const UndirectedView view = undirectedView(graph);
    std::vector<Edge> lonely;
    for (std::size_t k = 0; k < view.graph.edges.size(); ++k) {
        const Edge &edge = view.graph.edges[k];
        if (!view.undirected[k] && edge.from != edge.to)
            lonely.push_back(edge);
    }
    return lonely;
}

std::vector<CellRect> edgeCells(const Edge &edge, FileFormat::Kind kind)
{
    if (kind == FileFormat::Kind::Edges)
        return {{1, edge.row, 3, edge.row}};
    return {{edge.col, edge.row, edge.col, edge.row}};
}

TwinFollow followTwins(const CellStore &cells, FileFormat::Kind kind, const std::vector<CellRect> &edited,
                       const TextBefore &before)
{
    switch (kind) {
    case FileFormat::Kind::List:
        return followListTwins(cells, edited, before);
    case FileFormat::Kind::Edges:
        return followEdgeTwins(cells, edited, before);
    case FileFormat::Kind::Matrix:
        break;
    }
    return {};
}

GridData withTwins(const CellStore &cells, FileFormat::Kind kind)
{
    const std::vector<Edge> lonely = edgesWithoutTwin(readGraph(cells, kind));
    switch (kind) {
    case FileFormat::Kind::List:
        return listWithTwins(cells, lonely);
    case FileFormat::Kind::Edges:
        return edgesWithTwins(cells, lonely);
    case FileFormat::Kind::Matrix:
        break;
    }
    return matrixWithTwins(cells, lonely);
}

} // namespace grafok
