#pragma once

#include "CellPatch.h"
#include "CellStore.h"
#include "ColumnSpan.h"
#include "GridText.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace grafok {

// One change of a grid that can be taken back and made again: cells
// written, rows or a column put in or taken out, point numbers moved down
// past a removed point, in the order they were added.  Each step keeps only
// what it needs to go back (the cells it overwrote, the rows or column it
// took out), never a copy of the grid; the span follows the columns.
class GridChange
{
public:
    // The steps, in the order apply() makes them.  Rows and columns are
    // numbered as in the grid at their step, from 1: insertRows() takes
    // the new rows' numbers after it (each new row holding "0"),
    // removeRows() those of the rows that go; both ascending.
    void write(int col, int row, std::string_view text);
    void insertRows(std::vector<int> rows);
    void removeRows(std::vector<int> rows);
    void insertColumn(int col);
    void removeColumn(int col);
    // In columns `cols`, every integer above `point` one lower: the point
    // numbers after a removed point.  Cells holding another text are left
    // alone, so the cells naming numbers above it are written as integers
    // before (write()).  Taken back, every integer from `point` on is one
    // higher, which undoes it where no cell names `point` any more.
    void renumberAbove(int point, std::vector<int> cols);

    bool isEmpty() const { return m_steps.empty(); }
    // True when the grid's size changes.
    bool reshapes() const;
    // The cells written, where the size stays.
    CellRect written() const;
    // Where the cell at (col, row) before the change stands once it is made
    // (`forward`) or taken back, as (col, row): moved past the rows and
    // columns that come and go; nothing when its own row or column goes.
    std::optional<std::pair<int, int>> movedCell(int col, int row, bool forward) const;

    void apply(CellStore &cells, ColumnSpan &span);
    void revert(CellStore &cells, ColumnSpan &span);
    // Memory the kept cells take.
    std::size_t keptBytes() const;

private:
    enum class Kind { Write, InsertRows, RemoveRows, InsertColumn, RemoveColumn, Renumber };
    struct Step
    {
        Step(Kind kind, std::vector<int> lines)
            : kind(kind)
            , lines(std::move(lines))
        {
        }

        Kind kind;
        std::vector<int> lines;  // rows, the column, or the renumbered columns
        int col = 0;             // Write
        int row = 0;             // Write
        int point = 0;           // Renumber
        CellPatch patch{0, 0, std::string_view()}; // Write: the other text of its cell
        CellStore kept;          // the rows or the column taken out
    };
    static void run(Step &step, bool forward, CellStore &cells, ColumnSpan &span);

    std::vector<Step> m_steps;
};

} // namespace grafok
