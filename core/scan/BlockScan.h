#pragma once

// The block scan, the loop that reads nearly every value of a large
// integer file: it takes whole blocks of 64 bytes, classifies each at once
// and converts its short plain decimals (at most 8 digits, an optional '-')
// together, and ends rows at their line ends.  Anything else (another
// token, a Ctrl-Z, a token running past the block, the last bytes) stops it
// there, for the integer reader's careful reading.

#include "KernelChoice.h"

#include <cstddef>
#include <cstdint>

namespace grafok::blocks {

// Where a block scan reads and writes, kept up to date as it goes.
struct BlockRun
{
    BlockRun(std::int32_t *out, std::int32_t *last, std::size_t rowLength, std::size_t column);

    const char *p = nullptr;   // where a token may begin: the byte before counts as a separator
    const char *end = nullptr; // the end of the bytes that may be read
    std::int32_t *out;         // the next value goes here
    std::int32_t *last;        // the end of the values wanted
    std::size_t rowLength;     // the line is ended after each row's last value
    std::size_t column;        // values of the current row read so far
    // Which of a block's tokens end rows, when the first of them ends the
    // current one: every rowLength-th (none further on for long rows).
    std::uint64_t rowEnds;
};

// Scans blocks while [p, end) holds a block and 8 bytes more (for the last
// token's word) and values are wanted.  Returns true when it stopped at a
// row whose line runs on past the block: the caller skips the rest of the
// line and scans on.
using ScanBlocks = bool (*)(BlockRun &run);
ScanBlocks blockScanner(Kernel kernel);

} // namespace grafok::blocks
