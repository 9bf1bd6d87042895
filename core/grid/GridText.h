#pragma once

#include "CellStore.h"
#include "ColumnSpan.h"

#include <functional>
#include <string>
#include <string_view>

namespace grafok {

// A rectangle of data cells, grid addresses from 1, bounds included.
struct CellRect
{
    int left = 1;
    int top = 1;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return right < left || bottom < top; }
    bool operator==(const CellRect &other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

// The cells of `rect` as text for the clipboard: one line per grid row,
// each ended by "\n", the cells separated by tabs.
std::string copyCells(const CellStore &cells, const CellRect &rect);
// The same text written where `allocate` says, given its length: into the
// memory that keeps it, made once.
void copyCellsInto(const CellStore &cells, const CellRect &rect, const std::function<char *(std::size_t)> &allocate);

// What a paste dropped because the grid ends: its lines below the grid's
// last row, and the most fields of one line past the grid's last column.
struct PasteLeftOut
{
    std::int64_t rows = 0;
    std::int64_t cols = 0;

    bool any() const { return rows > 0 || cols > 0; }
};

// Writes pasted text into the cells from (col, row) on: each line fills one
// grid row.  A line holding a tab is split at its tabs (an empty field gives
// an empty cell), any other line at runs of blanks (an empty line gives one
// empty cell); fields lose the blanks around them.  What falls outside the
// grid is dropped, and told in `leftOut` when given.  Returns the cells
// written, empty when none were.  Given `span`, notes there the ints it
// writes.
CellRect pasteCells(CellStore &cells, int col, int row, std::string_view text, ColumnSpan *span = nullptr,
                    PasteLeftOut *leftOut = nullptr);
// The cells that pasteCells() would write, without writing them.
CellRect pasteExtent(const CellStore &cells, int col, int row, std::string_view text);

// Pasting cells copied from another store straight from it, without their
// text: pasteCellsFrom() writes what pasting copyCells(from, rect) at
// (col, row) would write, and returns the cells written, which
// pasteTarget() tells beforehand.  That works whenever pastesAsCells(): the
// copied texts hold no blanks, tabs or line ends, which the text's paste
// would split or trim.
bool pastesAsCells(const CellStore &from, const CellRect &rect);
// What pasting the cells of `rect` at (col, row) drops.
PasteLeftOut pasteLeftOut(const CellStore &cells, int col, int row, const CellRect &rect);
CellRect pasteTarget(const CellStore &cells, int col, int row, const CellRect &rect);
CellRect pasteCellsFrom(CellStore &cells, int col, int row, const CellStore &from, const CellRect &rect);

// The mirror image of `rect` across the grid's diagonal, where (col, row)
// goes to (row, col), clipped to the grid.
CellRect mirrorImage(const CellStore &cells, const CellRect &rect);
// Copies every cell of `rect` to its mirror image (row, col), except where
// that lies inside `rect` itself, so that cells written together keep their
// own texts.  Returns mirrorImage().
CellRect mirrorCells(CellStore &cells, const CellRect &rect);

// Sets every cell of `rect` back to "0", the value of a rebuilt grid.
void clearCells(CellStore &cells, const CellRect &rect);

} // namespace grafok
