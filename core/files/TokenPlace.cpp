#include "IntFile.h"

#include <algorithm>
#include <cstring>

// Where a token stands in the file, for the messages: lines are counted by
// their line feeds, columns in bytes.  The bytes a refill drops are counted
// then, so that a place costs nothing until it is asked for.

namespace grafok {

namespace {

// The line feeds in [p, end), eight bytes at a time: a refill counts the
// megabyte it drops, which a byte at a time would slow a big load by a
// third.
std::int64_t countLineFeeds(const char *p, const char *end)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kLow7 = kOnes * 0x7f;
    std::int64_t count = 0;
    while (end - p >= 8) {
        // Each byte of `sums` adds up to 255 flags before it is summed.
        std::uint64_t sums = 0;
        for (int k = 0; k < 255 && end - p >= 8; ++k, p += 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            const std::uint64_t x = word ^ (kOnes * '\n'); // a line feed's byte is 0
            // The high bit of a byte is set unless the byte is 0.
            const std::uint64_t nonZero = ((x & kLow7) + kLow7) | x;
            sums += (~nonZero >> 7) & kOnes;
        }
        for (; sums != 0; sums >>= 8)
            count += std::int64_t(sums & 0xff);
    }
    return count + std::count(p, end, '\n');
}

} // namespace

void IntReader::noteLinesDropped()
{
    const std::int64_t lineEnds = countLineFeeds(m_begin, m_pos);
    if (lineEnds == 0)
        return;
    m_linesBefore += lineEnds;
    const char *lastEnd = static_cast<const char *>(::memrchr(m_begin, '\n', std::size_t(m_pos - m_begin)));
    m_lineStartBefore = m_consumed + (lastEnd + 1 - m_begin);
}

FilePlace IntReader::placeOf(const char *at) const
{
    FilePlace place;
    place.line = m_linesBefore + countLineFeeds(m_begin, at) + 1;
    const char *lastEnd = static_cast<const char *>(::memrchr(m_begin, '\n', std::size_t(at - m_begin)));
    const std::int64_t lineStart = lastEnd ? m_consumed + (lastEnd + 1 - m_begin) : m_lineStartBefore;
    place.column = m_consumed + (at - m_begin) - lineStart + 1;
    return place;
}

FilePlace IntReader::nextTokenPlace()
{
    while (!m_ended && (m_pos != m_end || ensure(1) > 0)) {
        const unsigned char c = static_cast<unsigned char>(*m_pos);
        if (c == kCtrlZ || !isSeparator(c))
            break;
        ++m_pos;
    }
    return placeOf(m_pos);
}

} // namespace grafok
