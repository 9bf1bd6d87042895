/*
 * Gives the drawing's tests an editor whose table can be filled from text, edited through the
 * GraphEdits calls and read back as text. The rows held here are the true state: each edit that
 * succeeds changes them and then copies them all into the GridModel, so a change made to the model
 * directly is lost at the next edit. An edit notes its call first, even if it then refuses. Its
 * Outcome carries the refusal's text, or for a new edge the model index of its cell. Points count
 * from 1, rows and columns from 0.
 */
#pragma once

// An editor of a grid as the drawing sees one: it records what the
// drawing asked for and changes a GridModel as the editors do (one table
// of ints written whole), so that the drawing follows.

#include "GraphEdits.h"
#include "GridModel.h"

#include <QStringList>

#include <algorithm>
#include <vector>

class FakeEdits : public GraphEdits
{
public:
    // What a row means: in a Matrix, the lengths from one point to each other, 0 for no edge; in a
    // List, the points one point leads to, 0 for a free slot; in Edges, one edge as from, to,
    // length. The edge 1 → 2 of length 4 is "0 4|0 0" as a matrix and "1 2 4" as an edge list.
    enum class Kind { Matrix, List, Edges };

    FakeEdits(GridModel &model, Kind kind)
        : m_model(model)
        , m_kind(kind)
    {
    }

    // "1 2 0|0 0 3": the rows, cells apart by blanks.
    void fill(const QString &text)
    {
        m_rows.clear();
        for (const QString &row : text.split('|')) {
            std::vector<int> cells;
            for (const QString &cell : row.split(' ', Qt::SkipEmptyParts))
                cells.push_back(cell.toInt());
            m_rows.push_back(cells);
        }
        // The first row gives the width for the whole table, so the rows of the text should be
        // equally long. Splitting an empty text still yields one empty row, which is cleared below
        // to leave no rows at all.
        m_cols = m_rows.empty() || text.isEmpty() ? 0 : int(m_rows.front().size());
        if (text.isEmpty())
            m_rows.clear();
        write();
    }
    QString text() const
    {
        QStringList rows;
        for (const std::vector<int> &row : m_rows) {
            QStringList cells;
            for (int cell : row)
                cells << QString::number(cell);
            rows << cells.join(' ');
        }
        return rows.join('|');
    }

    QStringList calls;
    // Handed to the drawing as it is. The edits below do not look at it, so they would still
    // change the table with a reason set.
    QString why;
    // As with the editor's graph undirected: an edge's twin (the opposite
    // edge of the same length) goes with it.
    bool twins = false;

    QString whyNotEditable() const override { return why; }

    Outcome addPoint() override
    {
        calls << QStringLiteral("addPoint");
        if (m_kind == Kind::Edges)
            return {QStringLiteral("Az éllista csak élekkel tárol pontot."), {}};
        // The old rows get their new column before the new row is added at the new width, so the
        // matrix stays square. A list's new row has at least one slot, even when the table was
        // empty.
        if (m_kind == Kind::Matrix) {
            for (std::vector<int> &row : m_rows)
                row.push_back(0);
            ++m_cols;
            m_rows.emplace_back(std::size_t(m_cols), 0);
        } else {
            m_rows.emplace_back(std::size_t(std::max(m_cols, 1)), 0);
            m_cols = std::max(m_cols, 1);
        }
        write();
        return {};
    }

    Outcome addEdge(int from, int to) override
    {
        calls << QStringLiteral("addEdge %1 %2").arg(from).arg(to);
        const auto row = std::size_t(from - 1);
        if (m_kind == Kind::Matrix) {
            if (m_rows[row][std::size_t(to - 1)] != 0)
                return {QStringLiteral("A csúcsmátrix két pont között egy élt tárol."), {}};
            m_rows[row][std::size_t(to - 1)] = 1;
            write();
            return {{}, m_model.index(from - 1, to - 1)};
        }
        if (m_kind == Kind::List) {
            // The first free slot is taken. If the row is full, every row grows by one to keep the
            // width common: adding 1 → 2 to "2 3|0 0" gives "2 3 2|0 0 0". The iterator is then
            // fetched again, as push_back may have moved the row's cells.
            auto free = std::find(m_rows[row].begin(), m_rows[row].end(), 0);
            if (free == m_rows[row].end()) {
                for (std::vector<int> &cells : m_rows)
                    cells.push_back(0);
                ++m_cols;
                free = m_rows[row].end() - 1;
            }
            *free = to;
            const int col = int(free - m_rows[row].begin());
            write();
            return {{}, m_model.index(from - 1, col)};
        }
        m_rows.push_back({from, to, 1});
        m_cols = 3;
        write();
        return {{}, m_model.index(int(m_rows.size()) - 1, 2)};
    }

    Outcome removeEdge(const QModelIndex &cell) override
    {
        calls << QStringLiteral("removeEdge %1,%2").arg(cell.row()).arg(cell.column());
        auto &row = m_rows[std::size_t(cell.row())];
        if (m_kind == Kind::Matrix) {
            // The twin is compared with this cell's length, so it has to be looked at before the
            // cell is cleared.
            if (twins && m_rows[std::size_t(cell.column())][std::size_t(cell.row())] == row[std::size_t(cell.column())])
                m_rows[std::size_t(cell.column())][std::size_t(cell.row())] = 0;
            row[std::size_t(cell.column())] = 0;
        } else if (m_kind == Kind::List) {
            // The later targets move one slot left and a 0 fills the end, so the width holds: "2 3
            // 4" without its middle slot becomes "2 4 0".
            row.erase(row.begin() + cell.column());
            row.push_back(0);
        } else {
            // Copied because erasing the row leaves the reference unusable. The search for the
            // twin comes after the erasing, so a loop, which is its own reverse, cannot find
            // itself.
            const std::vector<int> removed = row;
            m_rows.erase(m_rows.begin() + cell.row());
            const auto twin = std::find(m_rows.begin(), m_rows.end(), std::vector<int>{removed[1], removed[0], removed[2]});
            if (twins && twin != m_rows.end())
                m_rows.erase(twin);
        }
        write();
        return {};
    }

    Outcome removePoint(int point) override
    {
        calls << QStringLiteral("removePoint %1").arg(point);
        if (m_kind == Kind::Matrix) {
            m_rows.erase(m_rows.begin() + point - 1);
            for (std::vector<int> &row : m_rows)
                row.erase(row.begin() + point - 1);
            --m_cols;
        } else if (m_kind == Kind::List) {
            m_rows.erase(m_rows.begin() + point - 1);
            // Edges to the point go first, then the higher numbers drop by one; the other way
            // round point + 1 would be taken for the removed point. Removing 2 turns "2 3 0" into
            // "3 0", then "2 0", and the resize makes it "2 0 0".
            for (std::vector<int> &row : m_rows) {
                row.erase(std::remove(row.begin(), row.end(), point), row.end());
                for (int &slot : row)
                    slot -= slot > point ? 1 : 0;
                row.resize(std::size_t(m_cols), 0);
            }
        } else {
            m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                        [point](const std::vector<int> &r) { return r[0] == point || r[1] == point; }),
                         m_rows.end());
            // Only the two ends are renumbered, not the length: with point 2 gone, "1 3 5" becomes
            // "1 2 5".
            for (std::vector<int> &row : m_rows)
                for (int end : {0, 1})
                    row[std::size_t(end)] -= row[std::size_t(end)] > point ? 1 : 0;
        }
        write();
        return {};
    }

    Outcome setLength(const QModelIndex &cell, const QString &text) override
    {
        calls << QStringLiteral("setLength %1,%2 %3").arg(cell.row()).arg(cell.column()).arg(text);
        bool number = false;
        const int length = text.toInt(&number);
        // Text that is no int fails the conversion, and 0 is refused too, since in a matrix it
        // would mean no edge.
        if (!number || length == 0)
            return {QStringLiteral("A hossz nem 0 egész szám."), {}};
        const int col = m_kind == Kind::Edges ? 2 : cell.column();
        m_rows[std::size_t(cell.row())][std::size_t(col)] = length;
        write();
        return {};
    }

private:
    void write()
    {
        // The cells and the span are reset to the new size first, as an edit may have changed the
        // number of rows or columns. setInt takes the column before the row and counts from 1, so
        // m_rows[0][1] goes to (2, 1).
        GridModel::BulkChange change(m_model);
        change.cells().resetZero(m_cols, int(m_rows.size()));
        change.span().reset(m_cols);
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            for (std::size_t c = 0; c < m_rows[r].size(); ++c) {
                change.cells().setInt(int(c) + 1, int(r) + 1, m_rows[r][c]);
                change.span().note(int(c) + 1, m_rows[r][c]);
            }
        }
    }

    GridModel &m_model;
    Kind m_kind;
    std::vector<std::vector<int>> m_rows;
    // Kept apart from the rows because a table without rows has none to read the width from.
    int m_cols = 0;
};
