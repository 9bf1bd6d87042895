// IntReader's side of the block scan (core/scan): the scan runs on over
// the buffer while it can, and the reader ends the lines that run past a
// block, which may refill the buffer.

#include "IntFile.h"

namespace grafok {

void IntReader::scanBlocks(ValueRun &run)
{
    blocks::BlockRun blocks(run.out + run.done, run.out + run.count, run.rowLength, run.column);
    blocks.p = m_pos;
    blocks.end = m_end;
    while (m_scanBlocks(blocks)) {
        m_pos = blocks.p;
        endLine();
        blocks.p = m_pos;
        blocks.end = m_end;
    }
    m_pos = blocks.p;
    run.done = std::size_t(blocks.out - run.out);
    run.column = blocks.column;
}

} // namespace grafok
