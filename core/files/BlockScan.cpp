// IntReader's scan of whole 64-byte blocks, the loop that reads nearly
// every value of a large file.  It is written once, over a kernel that
// classifies a block's bytes and converts its tokens, portable or wide,
// picked when the reader is made.

#include "IntFile.h"

#include "BlockKernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace grafok {

using blocks::kBlock;
using blocks::lowestBit;

namespace {

// What the bytes of a 64-byte block are, one bit per byte (bit k for byte k).
struct BlockBits
{
    std::uint64_t separator = 0; // codes 0 to 32
    std::uint64_t digit = 0;
    std::uint64_t minus = 0;
    std::uint64_t lineEnd = 0; // CR or LF
    std::uint64_t ctrlZ = 0;
};

// Where the line that goes on at byte `from` of the block ends, past its
// CR LF, CR or LF; 0 when it runs on past the block.  The byte after the
// block is there to read: the scan leaves room for the last token's word.
unsigned pastLineEnd(const char *p, const BlockBits &bits, unsigned from)
{
    const std::uint64_t lineEnds = bits.lineEnd & (~std::uint64_t(0) << from);
    if (!lineEnds)
        return 0;
    const unsigned lineEnd = lowestBit(lineEnds);
    return lineEnd + 1 + unsigned(p[lineEnd] == '\r' && p[lineEnd + 1] == '\n');
}

// A scan kernel is a token kernel with classify(p), the block's
// BlockBits, and rowsEndAtLineEnds() below.

struct PortableKernel : blocks::PortableTokens
{
#if defined(__SSE2__)
    static BlockBits classify(const char *p)
    {
        BlockBits bits;
        const __m128i blank = _mm_set1_epi8(32);
        const __m128i zero = _mm_set1_epi8('0');
        const __m128i nine = _mm_set1_epi8(9);
        for (unsigned i = 0; i < kBlock; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            // Unsigned compares through min: x <= y exactly when min(x, y) == x.
            const __m128i separator = _mm_cmpeq_epi8(_mm_min_epu8(v, blank), v);
            const __m128i offset = _mm_sub_epi8(v, zero);
            const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(offset, nine), offset);
            const __m128i lineEnd = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                                                 _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
            auto bitsOf = [i](__m128i m) { return std::uint64_t(unsigned(_mm_movemask_epi8(m))) << i; };
            bits.separator |= bitsOf(separator);
            bits.digit |= bitsOf(digit);
            bits.minus |= bitsOf(_mm_cmpeq_epi8(v, _mm_set1_epi8('-')));
            bits.lineEnd |= bitsOf(lineEnd);
            bits.ctrlZ |= bitsOf(_mm_cmpeq_epi8(v, _mm_set1_epi8(kCtrlZ)));
        }
        return bits;
    }
#else
    static BlockBits classify(const char *p)
    {
        BlockBits bits;
        for (unsigned i = 0; i < kBlock; ++i) {
            const auto c = static_cast<unsigned char>(p[i]);
            const std::uint64_t bit = std::uint64_t(1) << i;
            bits.separator |= c <= 32 ? bit : 0;
            bits.digit |= unsigned(c - '0') < 10 ? bit : 0;
            bits.minus |= c == '-' ? bit : 0;
            bits.lineEnd |= c == '\r' || c == '\n' ? bit : 0;
            bits.ctrlZ |= c == kCtrlZ ? bit : 0;
        }
        return bits;
    }
#endif

    // Rows are ended one by one here.
    static bool rowsEndAtLineEnds(const BlockBits &, std::uint64_t, std::uint64_t, unsigned, unsigned, std::uint64_t)
    {
        return false;
    }
};

#if defined(GRAFOK_WIDE_KERNELS)
struct WideKernel : blocks::WideTokens
{
    GRAFOK_WIDE static BlockBits classify(const char *p)
    {
        const __m512i v = _mm512_loadu_si512(p);
        BlockBits bits;
        bits.separator = _mm512_cmple_epu8_mask(v, _mm512_set1_epi8(32));
        bits.digit = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(v, _mm512_set1_epi8('0')), _mm512_set1_epi8(10));
        bits.minus = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('-'));
        bits.lineEnd = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\r'))
                       | _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\n'));
        bits.ctrlZ = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(kCtrlZ));
        return bits;
    }

    // True when each token of `rowEnds` (bits by token number, the first
    // token 0) that ends a row is followed by a line end before the next
    // token, and so by no values that the row's end would skip: the block's
    // tokens are then the next values in order, however many rows end in
    // it.  The last row's line end must be in the block too.
    GRAFOK_WIDE static bool rowsEndAtLineEnds(const BlockBits &bits, std::uint64_t starts, std::uint64_t ends,
                                              unsigned count, unsigned tail, std::uint64_t rowEnds)
    {
        rowEnds &= ~(~std::uint64_t(0) << count);
        // The token starts right after a run of separators holding a line
        // end: adding the line ends carries out of their runs into them.
        const std::uint64_t afterLineEnd = (bits.separator + bits.lineEnd) & ~bits.separator;
        const std::uint64_t tokens = tail < kBlock ? starts | std::uint64_t(1) << tail : starts;
        if (_pdep_u64(rowEnds << 1, tokens) & ~afterLineEnd)
            return false;
        // A row ending with the block's last token, the tail's start counted.
        if (tail < kBlock || !(rowEnds >> (count - 1)))
            return true;
        const unsigned lastByte = 63 - unsigned(__builtin_clzll(ends));
        return lastByte < 63 && (bits.lineEnd >> (lastByte + 1)) != 0;
    }
};

#endif

} // namespace

// Takes whole blocks of 64 bytes while the buffer holds them (and 8 more,
// for the last token's word).  A block is classified at once; its tokens
// that are plain decimals of at most 8 digits, with an optional '-', are
// converted here, and so are line ends.  Anything else (another token, a
// Ctrl-Z, a token or a line running past the block) stops the scan at that
// place and is left to readIntSlow() and endLine().
template <class Kernel>
[[gnu::always_inline]] inline std::size_t IntReader::scanBlocksWith(ValueRun &run)
{
    const char *p = m_pos;
    std::int32_t *out = run.out + run.done;
    std::int32_t *const last = run.out + run.count;
    std::size_t column = run.column;
    // Which of a block's tokens end rows, when the first of them ends the
    // current one: every rowLength-th (none further on for long rows).
    std::uint64_t rowEnds = 1;
    for (std::size_t k = run.rowLength; k > 0 && k < kBlock; k += run.rowLength)
        rowEnds |= std::uint64_t(1) << k;
    bool stopped = false;
    while (!stopped && out != last && m_end - p >= std::ptrdiff_t(kBlock + 8)) {
        const BlockBits bits = Kernel::classify(p);
        if (bits.ctrlZ)
            break;
        // The scan always stands where a token may begin, so the byte before
        // the block counts as a separator.
        const std::uint64_t inToken = ~bits.separator;
        std::uint64_t starts = inToken & ~(inToken << 1);
        // Where the next block begins: past the block when every token in it
        // was taken, since what follows the last one is separators.
        unsigned next = kBlock;
        bool lineOpen = false; // a row ended but its line end is not in the block
        // Ends the row whose last value ends at byte `at`: returns where the
        // block goes on past the row's line end, or 0 when the line runs on
        // past the block, which then ends there for endLine() to finish.
        const auto endRow = [&](unsigned at) {
            column = 0;
            const unsigned past = pastLineEnd(p, bits, at);
            if (!past) {
                next = at;
                lineOpen = true;
            }
            return past;
        };
        if ((inToken & ~bits.digit) == 0 && !blocks::nineInARow(inToken)) {
            // Nothing but short runs of digits between the separators, the
            // usual block: the k-th token start pairs with the k-th token end.
            std::uint64_t ends = inToken & ~(inToken >> 1); // last byte of each token
            unsigned tail = kBlock; // where the last token begins when it runs on
            if (inToken >> 63) {
                tail = 63 - unsigned(__builtin_clzll(starts));
                starts &= ~(std::uint64_t(1) << tail);
                ends &= ~(std::uint64_t(1) << 63);
            }
            const unsigned count = unsigned(__builtin_popcountll(starts));
            std::uint8_t lastBytes[kBlock];
            const std::size_t rowLeft = run.rowLength - column;
            if (count < std::size_t(last - out)
                && (count < rowLeft
                    || Kernel::rowsEndAtLineEnds(bits, starts, ends, count, tail, rowEnds << (rowLeft - 1)))) {
                // Every token of the block is the next value: straight out.
                Kernel::convert(p, starts, ends, count, out, lastBytes);
                out += count;
                column = (column + count) % run.rowLength;
                p += tail;
                continue;
            }
            std::int32_t values[kBlock / 2];
            Kernel::convert(p, starts, ends, count, values, lastBytes);
            unsigned taken = 0;
            unsigned at = 0;
            for (;;) {
                const std::size_t want = std::min(run.rowLength - column, std::size_t(last - out));
                const unsigned take = unsigned(std::min<std::size_t>(count - taken, want));
                out = Kernel::copy(values + taken, take, out);
                taken += take;
                if (take)
                    at = lastBytes[taken - 1] + 1u;
                column += take;
                if (column == run.rowLength) {
                    at = endRow(at);
                    if (!at)
                        break;
                    if (at >= kBlock || out == last) {
                        next = at;
                        break;
                    }
                    // Values after the row's last on its line are skipped.
                    taken = unsigned(__builtin_popcountll(starts & ~(~std::uint64_t(0) << at)));
                    continue;
                }
                next = out == last ? at : tail;
                break;
            }
            starts = 0; // the general loop below has nothing left to do
        }
        while (starts) {
            const unsigned start = lowestBit(starts);
            const std::uint64_t after = bits.separator & (~std::uint64_t(0) << start);
            if (!after) {
                // The token runs on past the block: the next block begins
                // with it, unless it fills this one, which is no short number.
                next = start;
                stopped = start == 0;
                break;
            }
            const unsigned end = lowestBit(after);
            const unsigned negative = unsigned(bits.minus >> start) & 1;
            const unsigned first = start + negative;
            const unsigned length = end - first;
            if (length - 1 >= 8 || lowestBit(~bits.digit & (~std::uint64_t(0) << first)) != end) {
                next = start;
                stopped = true;
                break;
            }
            const std::uint32_t magnitude = shortDecimal(p + first, length);
            *out++ = std::int32_t(negative ? 0u - magnitude : magnitude);
            starts &= starts - 1;
            unsigned at = end;
            if (++column == run.rowLength) {
                at = endRow(end);
                if (!at)
                    break;
                if (at >= kBlock) {
                    next = at;
                    break;
                }
                starts &= ~std::uint64_t(0) << at;
            }
            if (out == last) {
                next = at;
                break;
            }
        }
        p += next;
        if (lineOpen) {
            m_pos = p;
            endLine();
            p = m_pos;
        }
    }
    m_pos = p;
    const std::size_t read = std::size_t(out - (run.out + run.done));
    run.done += read;
    run.column = column;
    return read;
}

std::size_t IntReader::scanBlocksPortable(ValueRun &run)
{
    return scanBlocksWith<PortableKernel>(run);
}

#if defined(GRAFOK_WIDE_KERNELS)
// Everything the scan calls is inlined here, so that it is compiled for the
// wide instructions too.
GRAFOK_WIDE __attribute__((flatten)) std::size_t IntReader::scanBlocksWide(ValueRun &run)
{
    return scanBlocksWith<WideKernel>(run);
}

#else
std::size_t IntReader::scanBlocksWide(ValueRun &run)
{
    return scanBlocksPortable(run);
}
#endif

} // namespace grafok
