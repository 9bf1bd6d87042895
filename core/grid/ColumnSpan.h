#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace grafok {

// Characters of an integer's decimal text, its "-" included.
int decimalLength(std::int32_t value);

// The lowest and highest value that each column of a grid has held since
// the grid was made, noted as loads, edits and pastes write them, so that
// the columns can be sized to their widest number without measuring every
// cell's text.  It may be wider than the cells hold now, never narrower.
// A fresh span holds 0 everywhere: the rebuilt grid's value.
class ColumnSpan
{
public:
    void reset(int cols);
    int cols() const { return int(m_lowest.size()); }

    // The values of columns 1 .. count of one row.  Runs right after the
    // row was read, while it is still in the cache; in blocks of eight,
    // which the compiler turns into vector instructions, those of AVX2
    // where the processor has them.
    void noteRow(const std::int32_t *values, int count) { noteRun(1, values, count); }
    // The values of columns col .. col + count - 1 of one row.
    void noteRun(int col, const std::int32_t *values, int count)
    {
        count = std::min(count, cols() - (col - 1));
        if (col >= 1 && count > 0)
            noteValues(m_lowest.data() + (col - 1), m_highest.data() + (col - 1), values, count);
    }
    // The values of `rows` whole rows of every column, one row after the
    // other: the load's way for its pieces of many short rows.
    void noteRows(const std::int32_t *values, std::size_t rows);
    void note(int col, std::int32_t value)
    {
        if (col < 1 || col > cols())
            return;
        const std::size_t j = std::size_t(col - 1);
        m_lowest[j] = std::min(m_lowest[j], value);
        m_highest[j] = std::max(m_highest[j], value);
    }

    // A column in at `col` (holding 0) or out, as the grid's own.
    void insertColumn(int col)
    {
        m_lowest.insert(m_lowest.begin() + (col - 1), 0);
        m_highest.insert(m_highest.begin() + (col - 1), 0);
    }
    void removeColumn(int col)
    {
        m_lowest.erase(m_lowest.begin() + (col - 1));
        m_highest.erase(m_highest.begin() + (col - 1));
    }

    // Characters of the longest decimal text in column `col` (from 1).
    int widestText(int col) const;

private:
    // Out of line, for processors with AVX2 and for others (ColumnSpan.cpp).
    static void noteValues(std::int32_t *__restrict lowest, std::int32_t *__restrict highest,
                           const std::int32_t *__restrict values, int count);

    std::vector<std::int32_t> m_lowest;
    std::vector<std::int32_t> m_highest;
};

} // namespace grafok
