/*
 * Keeps a lowest and a highest value per column and derives from them how many characters the
 * column's widest integer takes.
 */
#include "ColumnSpan.h"

namespace grafok {

int decimalLength(std::int32_t value)
{
    // Widened to 64 bits, so that negating -2147483648 does not overflow.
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

int ColumnSpan::widestText(int col) const
{
    if (col < 1 || col > cols())
        return 1;
    const std::size_t j = std::size_t(col - 1);
    return std::max(decimalLength(m_lowest[j]), decimalLength(m_highest[j]));
}

} // namespace grafok
