/*
 * Keeps the former content of a grid rectangle so that an edit can be taken back and made again. A
 * patch copies the cells when it is built, and exchange() then swaps them with the grid's, so each
 * further call turns the grid to its other state. Grid cells count from 1, and the kept cells do
 * too, starting at the rect's top left corner. Whole grids pass as whole stores, int cells as row
 * runs, and anything else cell by cell.
 */
#include "CellPatch.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace grafok {

namespace {

// One cell's content, as the store holds it.
struct Cell
{
    bool isInt = false;
    std::int32_t value = 0;
    std::string text;

    // The text is copied out of the store's table, because exchange() overwrites the cell before
    // it puts this content elsewhere.
    static Cell of(const CellStore &cells, int col, int row)
    {
        Cell cell;
        cell.isInt = cells.intValue(col, row, cell.value);
        if (!cell.isInt)
            cell.text = std::string(cells.storedText(col, row));
        return cell;
    }
    void put(CellStore &cells, int col, int row) const
    {
        if (isInt)
            cells.setInt(col, row, value);
        else
            cells.setText(col, row, text);
    }
};

// On a grid of 5 columns and 3 rows, {0, 2, 9, 4} becomes {1, 2, 5, 3}. A rect wholly to the
// right, say columns 7 to 9, ends with right 5 below left 7 and so is empty.
CellRect clipped(const CellStore &grid, const CellRect &rect)
{
    return {std::max(rect.left, 1), std::max(rect.top, 1), std::min(rect.right, grid.cols()),
            std::min(rect.bottom, grid.rows())};
}

} // namespace

CellPatch::CellPatch(const CellStore &grid, const CellRect &rect)
    : m_rect(clipped(grid, rect))
{
    if (m_rect.isEmpty())
        return;
    // The whole grid is kept as a copy that shares its cells until the grid
    // changes: what then copies is the grid's own store, once.
    if (m_rect == CellRect{1, 1, grid.cols(), grid.rows()}) {
        m_cells = grid;
        return;
    }
    const int cols = m_rect.right - m_rect.left + 1;
    // Zeroed cells are unflagged, which lets setRun() below store whole rows instead of going cell
    // by cell.
    m_cells.resetZero(cols, m_rect.bottom - m_rect.top + 1);
    if (grid.allInts()) {
        std::vector<std::int32_t> run(static_cast<std::size_t>(cols));
        for (int row = m_rect.top; row <= m_rect.bottom; ++row) {
            grid.readRun(m_rect.left, row, run.data(), run.size());
            m_cells.setRun(1, row - m_rect.top + 1, run.data(), run.size());
        }
        return;
    }
    for (int row = m_rect.top; row <= m_rect.bottom; ++row) {
        for (int col = m_rect.left; col <= m_rect.right; ++col)
            Cell::of(grid, col, row).put(m_cells, col - m_rect.left + 1, row - m_rect.top + 1);
    }
}

// A grid resized since the patch was taken fails this test, and its cells are then handled one by
// one within the rect.
bool CellPatch::coversWhole(const CellStore &grid) const
{
    return m_rect == CellRect{1, 1, grid.cols(), grid.rows()} && m_cells.cols() == grid.cols()
           && m_cells.rows() == grid.rows();
}

CellPatch::CellPatch(int col, int row, std::string_view text)
    : m_rect{col, row, col, row}
{
    m_cells.resetZero(1, 1);
    m_cells.setText(1, 1, text);
}

// With a rect starting at column 3, row 5, grid cell (4, 5) is kept cell (2, 1).
std::optional<std::string> CellPatch::keptText(int col, int row) const
{
    if (col < m_rect.left || col > m_rect.right || row < m_rect.top || row > m_rect.bottom)
        return std::nullopt;
    return m_cells.text(col - m_rect.left + 1, row - m_rect.top + 1);
}

void CellPatch::exchange(CellStore &grid)
{
    if (m_rect.isEmpty())
        return;
    if (coversWhole(grid)) {
        std::swap(m_cells, grid);
        return;
    }
    // Both sides must be all ints: readRun() copies values without looking at the flags, so a text
    // on either side would be lost.
    if (grid.allInts() && m_cells.allInts()) {
        const std::size_t cols = std::size_t(m_rect.right - m_rect.left + 1);
        std::vector<std::int32_t> shown(cols), kept(cols);
        for (int row = m_rect.top; row <= m_rect.bottom; ++row) {
            const int keptRow = row - m_rect.top + 1;
            grid.readRun(m_rect.left, row, shown.data(), cols);
            m_cells.readRun(1, keptRow, kept.data(), cols);
            grid.setRun(m_rect.left, row, kept.data(), cols);
            m_cells.setRun(1, keptRow, shown.data(), cols);
        }
        return;
    }
    for (int row = m_rect.top; row <= m_rect.bottom; ++row) {
        for (int col = m_rect.left; col <= m_rect.right; ++col) {
            const int keptCol = col - m_rect.left + 1;
            const int keptRow = row - m_rect.top + 1;
            Cell shown = Cell::of(grid, col, row);
            Cell::of(m_cells, keptCol, keptRow).put(grid, col, row);
            shown.put(m_cells, keptCol, keptRow);
        }
    }
}

// Checks contains() before reading, so a grid that has shrunk below the rect gives false. An empty
// rect matches.
bool CellPatch::matches(const CellStore &grid) const
{
    if (coversWhole(grid))
        return sameCells(m_cells, grid);
    for (int row = m_rect.top; row <= m_rect.bottom; ++row) {
        for (int col = m_rect.left; col <= m_rect.right; ++col) {
            if (!grid.contains(col, row)
                || grid.text(col, row) != m_cells.text(col - m_rect.left + 1, row - m_rect.top + 1))
                return false;
        }
    }
    return true;
}

bool sameCells(const CellStore &a, const CellStore &b)
{
    if (a.cols() != b.cols() || a.rows() != b.rows())
        return false;
    // Only a shortcut: a store written with zeros may no longer report allZero(), and the
    // comparisons below settle that case.
    if (a.allZero() && b.allZero())
        return true;
    if (a.allInts() && b.allInts()) {
        // Row by row as arrays, whatever width each store keeps its ints in.
        const std::size_t cols = std::size_t(std::max(a.cols(), 0));
        std::vector<std::int32_t> rowA(cols), rowB(cols);
        for (int row = 1; row <= a.rows(); ++row) {
            a.readRun(1, row, rowA.data(), cols);
            b.readRun(1, row, rowB.data(), cols);
            if (rowA != rowB)
                return false;
        }
        return true;
    }
    // Compares as text, so the int 3 and the stored text "+3" differ.
    for (int row = 1; row <= a.rows(); ++row) {
        for (int col = 1; col <= a.cols(); ++col) {
            if (a.text(col, row) != b.text(col, row))
                return false;
        }
    }
    return true;
}

} // namespace grafok
