#include "ColumnSpan.h"

namespace grafok {

namespace {

// The span's loops compiled twice, for AVX2 (a min and a max of 8 lanes an
// instruction each, where SSE2 takes four) and for any processor, the
// system's loader picking one.  They only take minima and maxima, which
// are the same either way.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) \
    && !defined(__SANITIZE_THREAD__)
#define GRAFOK_SPAN_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define GRAFOK_SPAN_CLONES
#endif

[[gnu::always_inline]] inline void noteInto(std::int32_t *__restrict lowest, std::int32_t *__restrict highest,
                                             const std::int32_t *__restrict values, int count)
{
    int j = 0;
    for (; j + 8 <= count; j += 8) {
        for (int k = 0; k < 8; ++k) {
            const std::int32_t value = values[j + k];
            lowest[j + k] = value < lowest[j + k] ? value : lowest[j + k];
            highest[j + k] = value > highest[j + k] ? value : highest[j + k];
        }
    }
    for (; j < count; ++j) {
        lowest[j] = values[j] < lowest[j] ? values[j] : lowest[j];
        highest[j] = values[j] > highest[j] ? values[j] : highest[j];
    }
}

} // namespace

GRAFOK_SPAN_CLONES void ColumnSpan::noteValues(std::int32_t *__restrict lowest, std::int32_t *__restrict highest,
                                               const std::int32_t *__restrict values, int count)
{
    noteInto(lowest, highest, values, count);
}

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

GRAFOK_SPAN_CLONES void ColumnSpan::noteRows(const std::int32_t *values, std::size_t rows)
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
        noteInto(lowest, highest, values, int(width));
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
