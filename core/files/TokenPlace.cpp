#include "IntFile.h"

#include <cstring>

// Where a token stands in the file, for the messages: lines are counted by
// their line feeds, columns in bytes.  The bytes a refill drops are counted
// then, so that a place costs nothing until it is asked for.

namespace grafok {

void IntReader::noteLinesDropped()
{
    const std::int64_t lineEnds = m_countLineFeeds(m_begin, m_pos);
    if (lineEnds == 0)
        return;
    m_linesBefore += lineEnds;
    const char *lastEnd = static_cast<const char *>(::memrchr(m_begin, '\n', std::size_t(m_pos - m_begin)));
    m_lineStartBefore = m_consumed + (lastEnd + 1 - m_begin);
}

FilePlace IntReader::placeOf(const char *at) const
{
    FilePlace place;
    place.line = m_linesBefore + m_countLineFeeds(m_begin, at) + 1;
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
