#include "ColumnSpan.h"

namespace grafok {

int decimalLength(std::int32_t value)
{
    std::int64_t rest = value;
    int length = 1;
    if (rest < 0) {
        rest = -rest;
        ++length;
    }
    for (; rest >= 10; rest /= 10)
        ++length;
    return length;
}

void ColumnSpan::reset(int cols)
{
    const std::size_t size = cols > 0 ? std::size_t(cols) : 0;
    m_lowest.assign(size, 0);
    m_highest.assign(size, 0);
}

void ColumnSpan::noteRows(const std::int32_t *values, std::size_t rows)
{
    const std::size_t cols = m_lowest.size();
    constexpr std::size_t kRowsAtOnce = 8;
    constexpr std::size_t kShortRow = 16;
    if (cols >= kShortRow || rows < kRowsAtOnce) {
        for (std::size_t row = 0; row < rows; ++row, values += cols)
            noteRun(1, values, int(cols));
        return;
    }
    // Short rows are noted eight at a time into as many lanes, each lane
    // staying with one column, so that the loop runs over vectors instead
    // of a call per row; the lanes are folded into the columns at the end.
    const std::size_t width = cols * kRowsAtOnce;
    std::int32_t lowest[kShortRow * kRowsAtOnce];
    std::int32_t highest[kShortRow * kRowsAtOnce];
    for (std::size_t k = 0; k < width; ++k) {
        lowest[k] = m_lowest[k % cols];
        highest[k] = m_highest[k % cols];
    }
    std::size_t row = 0;
    for (; row + kRowsAtOnce <= rows; row += kRowsAtOnce, values += width)
        noteValues(lowest, highest, values, int(width));
    for (std::size_t k = 0; k < width; ++k) {
        m_lowest[k % cols] = std::min(m_lowest[k % cols], lowest[k]);
        m_highest[k % cols] = std::max(m_highest[k % cols], highest[k]);
    }
    for (; row < rows; ++row, values += cols)
        noteRun(1, values, int(cols));
}

int ColumnSpan::widestText(int col) const
{
    if (col < 1 || col > cols())
        return 1;
    const std::size_t j = std::size_t(col - 1);
    return std::max(decimalLength(m_lowest[j]), decimalLength(m_highest[j]));
}

} // namespace grafok
