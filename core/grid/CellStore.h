#pragma once

#include "NumberRule.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace grafok {

// Most data cells a grid may hold.
constexpr std::int64_t kMaxDataCells = 100'000'000;
// Most data columns: the column header's total width must stay within an int.
constexpr std::int64_t kMaxDataColumns = 50'000'000;

// True when a grid of `cols` x `rows` data cells is within the bounds.
// A count of zero or less gives no cells in its direction but still counts
// as one line of the other, so a huge count never slips through beside 0.
bool gridFits(std::int64_t cols, std::int64_t rows);
std::string gridTooLargeMessage(std::int64_t cols, std::int64_t rows);

// The data cells of one grid, addressed (col, row) from 1 as on screen.
// A cell holding the plain decimal text of an int32 is kept as that int,
// in 1, 2 or 4 bytes: all cells take the width that the widest value needs,
// from 1 byte on, widened once when a value does not fit (one pass over the
// cells).  Any other text (what the user typed, "007", the initial empty
// cells) is flagged, one bit per cell, and kept in a side table.
//
// Copies share their cells until one of them changes a cell, which then
// takes a copy of its own: a copy of a whole grid for the clipboard or a
// history costs nothing while neither side is edited.
class CellStore
{
public:
    CellStore() = default;

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    bool contains(std::int64_t col, std::int64_t row) const
    {
        return col >= 1 && row >= 1 && col <= m_cols && row <= m_rows;
    }

    // New size, every cell empty or every cell "0".  Counts below 1 give no
    // cells in that direction.
    void resetEmpty(int cols, int rows);
    void resetZero(int cols, int rows);

    void setInt(int col, int row, std::int32_t value)
    {
        detach();
        m_allZero = false;
        const std::size_t i = index(col, row);
        const int width = widthFor(value);
        if (width > m_width)
            widen(width);
        store(i, value);
        if (isFlagged(i)) {
            --m_flaggedCells;
            flags()[i >> 6] &= ~(std::uint64_t(1) << (i & 63));
            m_shared->texts.erase(i);
        }
    }
    // Any text: kept as an int when it is the plain decimal form of one.
    void setText(int col, int row, std::string_view text);

    // The cell's int when it holds one.
    bool intValue(int col, int row, std::int32_t &value) const
    {
        const std::size_t i = index(col, row);
        if (m_flaggedCells > 0 && isFlagged(i))
            return false;
        // A cell never set holds the 0 of a fresh page, which is not read:
        // the first reading of a fresh grid's page would have the system
        // zero it (a huge page at a time), so a view drawing a new part of a
        // big grid would wait milliseconds for a handful of zeros.
        value = i < m_used ? load(i) : 0;
        return true;
    }
    // The text of a cell that holds no plain int ("" for an empty one).
    std::string_view storedText(int col, int row) const;

    // The cell's text as the user sees it: an int in its decimal form,
    // written into `digits`, or the stored text.  Allocates nothing, for
    // loops over millions of cells.
    std::string_view text(int col, int row, IntDigits &digits) const;
    std::string text(int col, int row) const;
    // The texts kept beside the ints, each with its cell: the few that a
    // user typed or pasted.
    std::size_t textCount() const { return m_shared ? m_shared->texts.size() : 0; }
    template <typename Visit>
    void forEachText(Visit visit) const
    {
        const std::size_t cols = std::size_t(m_cols);
        if (!m_shared)
            return;
        for (const auto &[i, text] : m_shared->texts)
            visit(int(i % cols) + 1, int(i / cols) + 1, std::string_view(text));
    }

    // Calls `visit` for the cells holding a text that is neither empty nor
    // a plain int, in no order, until it returns true; returns whether it did.
    bool findText(const std::function<bool(int col, int row, std::string_view text)> &visit) const;

    // True when every cell holds a plain int: the rows can then be read and
    // written as arrays.
    bool allInts() const { return m_flaggedCells == 0; }
    // True while every cell still holds the 0 that resetZero() put there:
    // nothing was set since.
    bool allZero() const { return m_allZero; }
    // Runs of ints from cell (col, row) on, in reading order (past the end of
    // a row on to the next one), as arrays: setRun() sets them, readRun()
    // gives them (only where every cell holds an int, as with allInts()).
    void setRun(int col, int row, const std::int32_t *values, std::size_t count);
    void readRun(int col, int row, std::int32_t *values, std::size_t count) const;
    // Rows or a column added or taken out in place, every other cell
    // keeping its content: new cells hold "0".  insertRows() takes the new
    // rows' numbers in the grid after the insertion, removeRows() the
    // numbers of the rows to go, each ascending and once.  The cells move
    // within the store's memory (grown by the system where it must, without
    // a copy of the grid), so that a point added to a big matrix costs one
    // pass over its cells.
    void insertRows(const std::vector<int> &rows);
    void removeRows(const std::vector<int> &rows);
    void insertColumn(int col);
    void removeColumn(int col);
    // Faults the cells' memory in on another thread, ahead of a load that
    // writes every cell, so that the loading core does not stop at each
    // fresh page.  The contents stay as they are; the thread ends by itself,
    // or when the cells' memory goes.  A store sharing its cells with a copy
    // takes its own first.
    void prefault();
    // The memory the cells take: their blocks and the texts beside them,
    // whole also while a copy shares them.
    std::size_t memoryBytes() const;

private:
    // Zeroed memory for the cells; big blocks come straight from the system,
    // asking for huge pages so that touching them costs few page faults.
    class Block
    {
    public:
        Block() = default;
        explicit Block(std::size_t bytes);
        ~Block();
        Block(Block &&other) noexcept;
        Block &operator=(Block &&other) noexcept;
        void *get() const { return m_data; }
        std::size_t size() const { return m_bytes; }
        void prefault();
        bool prefaulting() const { return m_prefault != nullptr; }
        // At least `bytes`, the content kept and the rest zeroed.
        void grow(std::size_t bytes);

    private:
        struct Prefault;
        void stopPrefault();

        void *m_data = nullptr;
        std::size_t m_bytes = 0;
        bool m_mapped = false;
        std::unique_ptr<Prefault> m_prefault;
    };

    std::size_t index(int col, int row) const
    {
        return std::size_t(row - 1) * std::size_t(m_cols) + std::size_t(col - 1);
    }
    bool isFlagged(std::size_t i) const { return (flags()[i >> 6] >> (i & 63)) & 1; }
    static int widthFor(std::int32_t value)
    {
        return value == std::int8_t(value) ? 1 : value == std::int16_t(value) ? 2 : 4;
    }
    std::int32_t load(std::size_t i) const
    {
        const void *values = m_shared->values.get();
        switch (m_width) {
        case 1:
            return static_cast<const std::int8_t *>(values)[i];
        case 2:
            return static_cast<const std::int16_t *>(values)[i];
        }
        return static_cast<const std::int32_t *>(values)[i];
    }
    void store(std::size_t i, std::int32_t value)
    {
        m_used = std::max(m_used, i + 1);
        void *values = m_shared->values.get();
        switch (m_width) {
        case 1:
            static_cast<std::int8_t *>(values)[i] = std::int8_t(value);
            return;
        case 2:
            static_cast<std::int16_t *>(values)[i] = std::int16_t(value);
            return;
        }
        static_cast<std::int32_t *>(values)[i] = value;
    }
    // Takes every cell to `width` bytes.
    void widen(int width);
    std::uint64_t *flags() const { return static_cast<std::uint64_t *>(m_shared->flags.get()); }
    void allocate(int cols, int rows, bool flagged);
    // Gives this store cells of its own before it changes one.
    void detach()
    {
        if (m_shared.use_count() > 1)
            takeOwnCopy();
    }
    void takeOwnCopy();
    // The new size, with where each old row and column goes: every cell
    // moves the same way, all up as rows or a column come in, all down as
    // they go.
    class LineShift;
    void reshape(int cols, int rows, const LineShift &colShift, const LineShift &rowShift);
    void moveRows(const LineShift &rowShift);
    void moveColumns(int cols, const LineShift &colShift);
    void moveFlags(int cols, int rows, const LineShift &colShift, const LineShift &rowShift);

    // What copies of a store share.
    struct Shared
    {
        Block values;
        Block flags;
        std::unordered_map<std::size_t, std::string> texts;
    };

    int m_rows = 0;
    int m_cols = 0;
    int m_width = 1;
    // Cells from here on were never set and hold the 0 of fresh pages: a
    // widening or a copy of its own leaves them untouched.
    std::size_t m_used = 0;
    std::size_t m_flaggedCells = 0;
    bool m_allZero = false;
    std::shared_ptr<Shared> m_shared;
};

} // namespace grafok
