/*
 * Keeps the edges of an undirected graph paired with their twins, the same edges the other way
 * with the same length. followTwins works after an edit: it compares what the edited cells held
 * before with what they hold now, evens out the twins of each edge lost or gained, and returns
 * cell writes along with the edges that found no room. withTwins takes a whole grid and returns a
 * new one with the missing twins added, enlarged where needed. The classes behind followTwins read
 * through an Overlay, so each step sees the writes of earlier steps while the caller's store stays
 * unchanged.
 */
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

    // An earlier write hides the stored cell. Text that is no integer gives nothing, which is not
    // the same as 0: a cell of 0 can take a twin, one with such text cannot.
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
        // A cell written again keeps its one entry and takes the last value, so the writes name no
        // cell twice.
        const auto [at, added] = m_index.try_emplace({col, row}, m_writes.size());
        if (added)
            m_writes.push_back({col, row, value});
        else
            m_writes[at->second].value = value;
    }

    // Moves the writes out while m_index still refers to them, so this has to be the last use of
    // the overlay.
    std::vector<CellWrite> takeWrites() { return std::move(m_writes); }

private:
    const CellStore &m_cells;
    std::map<std::pair<int, int>, std::size_t> m_index;
    std::vector<CellWrite> m_writes;
};

std::optional<std::int32_t> valueBefore(const Overlay &grid, const TextBefore &before, int col, int row)
{
    // Where `before` gives no text, the present value counts as the old one and the cell shows no
    // change.
    if (const std::optional<std::string> text = before(col, row))
        return parseInteger(*text);
    return grid.value(col, row);
}

// The list: the slots an edit wrote lead, each row's point against the
// target's row.  Each row met is indexed by its values once, so that a long
// paste stays one pass over the rows it reaches.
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

    // Makes row `j` name `i` as often as row `i` names `j`. Because totals are compared, a
    // repeated call changes nothing more: if an edit puts 5 into two slots of row 2 and row 5 has
    // room, the first call writes two twins there and the second finds two against two.
    void balance(int i, std::int32_t j)
    {
        if (j == 0 || i == j)
            return;
        const std::size_t leading = slotsOf(i, j).size();
        std::set<int> &twins = slotsOf(j, i);
        while (twins.size() > leading) {
            // Slots the edit wrote are passed over, even if a surplus then remains. The search
            // runs from the last slot back, so the earliest twins stay.
            const auto slot = std::find_if(twins.rbegin(), twins.rend(), [this, j](int s) { return !m_edited.count({s, j}); });
            if (slot == twins.rend())
                break;
            set(*slot, j, 0);
        }
        std::set<int> &free = slotsOf(j, 0);
        while (twins.size() < leading) {
            const auto slot = std::find_if(free.begin(), free.end(), [this, j](int s) { return !m_edited.count({s, j}); });
            if (slot == free.end()) {
                // Row `j` has no free slot outside the edit. The missing edge j -> i is reported
                // with 0 for its slot, and one report ends the loop however many twins are short.
                m_result.unplaced.push_back({j, i, 1, 0, j});
                break;
            }
            set(*slot, j, i);
        }
    }

    TwinFollow take()
    {
        m_result.writes = m_grid.takeWrites();
        return std::move(m_result);
    }

    Overlay &grid() { return m_grid; }

private:
    using RowIndex = std::map<std::optional<std::int32_t>, std::set<int>>; // value -> its slots

    RowIndex &rowIndex(int row)
    {
        // Built from the overlay on the first visit to a row. After that only set() keeps it
        // current, so a write made straight to m_grid would leave it stale.
        const auto [at, added] = m_rows.try_emplace(row);
        if (added) {
            for (int slot = 1; slot <= m_grid.cells().cols(); ++slot)
                at->second[m_grid.value(slot, row)].insert(slot);
        }
        return at->second;
    }

    std::set<int> &slotsOf(int row, std::int32_t value) { return rowIndex(row)[value]; }

    void set(int slot, int row, std::int32_t value)
    {
        RowIndex &index = rowIndex(row);
        // The old value has to be read before m_grid.set replaces it, or the slot would stay
        // listed under that value.
        index[m_grid.value(slot, row)].erase(slot);
        m_grid.set(slot, row, value);
        index[value].insert(slot);
    }

    Overlay m_grid;
    const std::set<std::pair<int, int>> &m_edited;
    std::map<int, RowIndex> m_rows;
    TwinFollow m_result;
};

using EdgeKey = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

// The edge list: the rows an edit wrote lead.  One pass over the rows finds
// those holding the edges in question and the unused ones, so that a long
// paste into a long list stays one pass; only the unused rows' numbers are
// kept for every row.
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
        // A row with an end outside 1 .. kMaxPoints or without a readable length is no edge, so a
        // half-filled row asks for no twin.
        if (!from || !to || !length || *from < 1 || *to < 1 || *from > kMaxPoints || *to > kMaxPoints)
            return std::nullopt;
        return EdgeKey{*from, *to, *length};
    }

    std::optional<EdgeKey> edgeAt(int row) const
    {
        return edgeOf(m_grid.value(1, row), m_grid.value(2, row), m_grid.value(3, row));
    }

    // The rows of these edges and of their twins are looked up once.
    void index(const std::set<EdgeKey> &edges)
    {
        for (const auto &[from, to, length] : edges) {
            // Makes an empty entry for the edge, and the next line one for its twin. The pass
            // below fills only entries that exist, so index() has to run before balance() and be
            // given all the edges to be balanced.
            m_rows[{from, to, length}];
            m_rows[{to, from, length}];
        }
        for (int row = 1; row <= m_grid.cells().rows(); ++row) {
            if (const std::optional<EdgeKey> edge = edgeAt(row)) {
                const auto wanted = m_rows.find(*edge);
                if (wanted != m_rows.end())
                    wanted->second.insert(row);
            } else if (m_grid.value(1, row) == 0 && m_grid.value(2, row) == 0 && !m_edited.count(row)) {
                // Rows arrive in ascending order, which the binary searches in m_unused rely on.
                // The length plays no part: a row of 0 0 9 is unused too.
                m_unused.push_back(row);
            }
        }
    }

    // The length is part of the key, so 1 -> 2 of length 5 and 2 -> 1 of length 7 are no twins.
    // `leadRow` only steers where a new twin goes.
    void balance(int leadRow, const EdgeKey &edge)
    {
        const auto [from, to, length] = edge;
        if (from == to)
            return;
        const std::size_t leading = m_rows[edge].size();
        std::set<int> &twins = m_rows[{to, from, length}];
        while (twins.size() > leading) {
            const auto row = std::find_if(twins.rbegin(), twins.rend(), [this](int r) { return !m_edited.count(r); });
            if (row == twins.rend())
                break;
            // Copied because erase() ends the iterator. The row goes into m_freed rather than
            // m_unused, whose positions m_next refers to and which must not shift.
            const int taken = *row;
            writeRow(taken, 0, 0, 0);
            twins.erase(taken);
            m_freed.insert(taken);
        }
        while (twins.size() < leading) {
            const int placed = unusedRow(leadRow);
            if (placed == 0) {
                m_result.unplaced.push_back({to, from, length, 1, 0});
                break;
            }
            writeRow(placed, to, from, length);
            take(placed);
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
    // The first unused row after `leadRow`, else the first one; 0 for none.
    int unusedRow(int leadRow)
    {
        int best = 0;
        // Rows after `leadRow` beat the others, and among equals the lower row wins. With leadRow
        // 4, freed row 6 and unused rows 2, 7 and 9, the choice is 6; with only 2 and 3 left it is
        // 2.
        const auto consider = [&best, leadRow](int row) {
            const bool after = row > leadRow;
            const bool bestAfter = best > leadRow;
            if (best == 0 || (after && !bestAfter) || (after == bestAfter && row < best))
                best = row;
        };
        for (const int row : m_freed)
            consider(row);
        const std::size_t later = untaken(std::size_t(
            std::upper_bound(m_unused.begin(), m_unused.end(), leadRow) - m_unused.begin()));
        if (later < m_unused.size())
            consider(m_unused[later]);
        const std::size_t first = untaken(0);
        if (first < m_unused.size())
            consider(m_unused[first]);
        return best;
    }

    // The first of the unused rows from `index` on that no twin took, with
    // the taken ones skipped at once the next time.
    std::size_t untaken(std::size_t index)
    {
        // Filled on first use, so index() must be finished by then. The extra entry past the end
        // keeps pointing to itself and stands for "none left".
        if (m_next.empty()) {
            m_next.resize(m_unused.size() + 1);
            for (std::size_t k = 0; k < m_next.size(); ++k)
                m_next[k] = k;
        }
        // An entry pointing to itself is untaken; a taken one points further on. With unused rows
        // 2, 7 and 9, taking 7 sets entry 1 to 2, so a search from 1 ends at 2, which is row 9.
        // The second loop then shortens the path just walked.
        std::size_t found = index;
        while (m_next[found] != found)
            found = m_next[found];
        while (m_next[index] != found) {
            const std::size_t next = m_next[index];
            m_next[index] = found;
            index = next;
        }
        return found;
    }

    void take(int row)
    {
        const auto at = std::lower_bound(m_unused.begin(), m_unused.end(), row);
        if (at != m_unused.end() && *at == row) {
            untaken(0);
            m_next[std::size_t(at - m_unused.begin())] = std::size_t(at - m_unused.begin()) + 1;
        }
        // A freed row that is used again has to leave this set, or a later twin would overwrite
        // it.
        m_freed.erase(row);
    }

    void writeRow(int row, std::int32_t from, std::int32_t to, std::int32_t length)
    {
        m_grid.set(1, row, from);
        m_grid.set(2, row, to);
        m_grid.set(3, row, length);
    }

    Overlay m_grid;
    const std::set<int> &m_edited;
    std::map<EdgeKey, std::set<int>> m_rows; // only the edges in question
    std::vector<int> m_unused;                // in order, as the edit found them
    std::vector<std::size_t> m_next;          // of m_unused: where to look on for an untaken one
    std::set<int> m_freed;                    // rows whose twin was taken away
    TwinFollow m_result;
};

// A rectangle below the last row comes out with its bottom above its top, so the callers' row
// loops run zero times.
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
        // The old value names the row that may hold a surplus twin, the new one the row that may
        // lack one. If a slot of row 2 goes from 5 to 7, with no other edges between these points,
        // a 2 is cleared in row 5 and one is written in row 7.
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
    // Each edited row's edge as the edit found it and as it left it.
    std::vector<std::tuple<int, std::optional<EdgeKey>, std::optional<EdgeKey>>> changes;
    std::set<EdgeKey> edges;
    // The changes are gathered before anything is written, because index() needs all their edges
    // at once to find the rows in a single pass.
    for (const int row : rows) {
        const Overlay &grid = twins.grid();
        const std::optional<EdgeKey> lost = twins.edgeOf(valueBefore(grid, before, 1, row),
                                                         valueBefore(grid, before, 2, row),
                                                         valueBefore(grid, before, 3, row));
        const std::optional<EdgeKey> gained = twins.edgeAt(row);
        if (lost == gained)
            continue;
        for (const std::optional<EdgeKey> &edge : {lost, gained})
            if (edge)
                edges.insert(*edge);
        changes.emplace_back(row, lost, gained);
    }
    if (changes.empty())
        return {};
    twins.index(edges);
    for (const auto &[row, lost, gained] : changes) {
        // The lost edge goes first so that its twin's row is free for the gained one: when 1 -> 2
        // changes from length 5 to 7, the row of 2 -> 1 with length 5 is cleared and may then take
        // 2 -> 1 with length 7.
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

// Unlike in Overlay::value, text that is no integer reads as 0 here, so the functions below count
// such a cell as free.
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
        // The twin of from -> to lies in column `from` of row `to`. A cell that already holds a
        // length is kept, so a reverse edge of another length stays as it is.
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
        // Rows share one column count, so the row that lacks the most decides. If row 3 takes 3
        // twins with 1 free slot and row 5 takes 1 with 2 free, the differences are 2 and -1, and
        // `extra` is 2. Each twin then finds a slot in the loop below.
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
    // Stops at one free row for each twin, which keeps the subtraction below from going under
    // zero. With 5 twins and free rows 2 and 6 in a list of 10, rows 11 to 13 are added.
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
    // Entry k of view.undirected belongs to edge k of the view's graph. A loop is its own reverse,
    // so it is not counted as lacking a twin.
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
        // A matrix gets no writes from here, so an empty result for it does not show that its
        // twins agree.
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
