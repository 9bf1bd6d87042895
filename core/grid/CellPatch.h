#pragma once

#include "CellStore.h"
#include "GridText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace grafok {

// The cells of one rectangle of a grid, kept aside as compactly as the grid
// keeps them (a whole grid as a copy sharing its cells, rows of ints as
// runs): what an edit, a paste or a Delete overwrote.  exchange()
// swaps them with the grid's, so the same patch takes a grid back and
// forth between its two states.
class CellPatch
{
public:
    // Keeps the cells of `rect` that lie inside `grid`.
    CellPatch(const CellStore &grid, const CellRect &rect);
    // Keeps one cell holding `text`.
    CellPatch(int col, int row, std::string_view text);

    const CellRect &rect() const { return m_rect; }
    // The kept text of grid cell (col, row), or nothing outside the rect.
    std::optional<std::string> keptText(int col, int row) const;
    // Puts the kept cells into the grid and keeps the grid's in their place.
    void exchange(CellStore &grid);
    // True when the grid holds the kept texts.
    bool matches(const CellStore &grid) const;
    std::size_t memoryBytes() const { return m_cells.memoryBytes(); }

private:
    // True when the patch keeps every cell of `grid`.
    bool coversWhole(const CellStore &grid) const;

    CellRect m_rect;
    CellStore m_cells;
};

// True when both grids have the same size and the same text in every cell.
bool sameCells(const CellStore &a, const CellStore &b);

} // namespace grafok
