#include "BlockScan.h"

#include "Kernels.h"
#include "ShortDecimal.h"
#include "TextBytes.h"

#include <algorithm>

namespace grafok::blocks {

BlockRun::BlockRun(std::int32_t *out, std::int32_t *last, std::size_t rowLength, std::size_t column)
    : out(out)
    , last(last)
    , rowLength(rowLength)
    , column(column)
    , rowEnds(1)
{
    for (std::size_t k = rowLength; k > 0 && k < kBlock; k += rowLength)
        rowEnds |= std::uint64_t(1) << k;
}

namespace {

// What the bytes of a block are, one bit per byte.
struct BlockBits
{
    std::uint64_t separator = 0; // codes 0 to 32
    std::uint64_t digit = 0;
    std::uint64_t minus = 0;
    std::uint64_t lineEnd = 0; // CR or LF
    std::uint64_t ctrlZ = 0;
};

// The bits that only some blocks need are found only there: a '-' in a
// token that is not all digits, line ends and Ctrl-Z among the separators
// other than blanks.
template <class K>
[[gnu::always_inline]] inline BlockBits classify(const char *p)
{
    const typename K::Bytes bytes(p);
    BlockBits bits;
    bits.separator = bytes.atMost(' ');
    bits.digit = bytes.digits();
    if (~bits.separator & ~bits.digit)
        bits.minus = bytes.equal('-');
    if (bits.separator & ~bytes.equal(' ')) {
        bits.lineEnd = bytes.equal('\r') | bytes.equal('\n');
        bits.ctrlZ = bytes.equal(kCtrlZ);
    }
    return bits;
}

// The tokens of a block of nothing but short runs of digits between
// separators: the k-th start pairs with the k-th end.
struct ShortTokens
{
    std::uint64_t starts;
    std::uint64_t ends;  // last byte of each
    unsigned tail;       // where the last token begins when it runs on past the block, else kBlock
    unsigned count;      // not counting that one
};

inline bool onlyShortTokens(const BlockBits &bits)
{
    const std::uint64_t inToken = ~bits.separator;
    return (inToken & ~bits.digit) == 0 && !nineInARow(inToken);
}

inline ShortTokens shortTokens(const BlockBits &bits)
{
    // Without a branch: three blocks in four of a matrix end inside a token.
    const std::uint64_t inToken = ~bits.separator;
    const std::uint64_t runsOn = 0 - (inToken >> 63);
    const std::uint64_t starts = runStarts(inToken);
    const unsigned lastStart = highestBit(starts | 1);
    ShortTokens tokens{starts & ~(runsOn & std::uint64_t(1) << lastStart), runEnds(inToken) & ~(runsOn << 63),
                       runsOn ? lastStart : kBlock, 0};
    tokens.count = unsigned(__builtin_popcountll(tokens.starts));
    return tokens;
}

// How a block's scan ends: where the next block begins, and whether the
// scan goes on there.
enum class Then { Next, LineOpen, Careful };
struct Step
{
    unsigned next;
    Then then = Then::Next;
};

// Where the line that goes on at byte `from` of the block ends, past its
// CR LF, CR or LF; 0 when it runs on past the block.  The byte after the
// block is there to read: the scan leaves room for the last token's word.
inline unsigned pastLineEnd(const char *p, const BlockBits &bits, unsigned fromByte)
{
    const std::uint64_t lineEnds = bits.lineEnd & from(fromByte);
    if (!lineEnds)
        return 0;
    const unsigned lineEnd = lowestBit(lineEnds);
    return lineEnd + 1 + unsigned(p[lineEnd] == '\r' && p[lineEnd + 1] == '\n');
}

// True when each token that ends a row (bits of `rowEnds` by token number,
// the first token 0) is followed by a line end before the next token, and
// so by no values that the row's end would skip: the block's tokens are
// then the next values in order, however many rows end in it.  The last
// row's line end must be in the block too.
template <class K>
[[gnu::always_inline]] inline bool rowsEndAtLineEnds(const BlockBits &bits, const ShortTokens &t,
                                                     std::uint64_t rowEnds)
{
    rowEnds &= ~from(t.count);
    const std::uint64_t tokens = t.tail < kBlock ? t.starts | std::uint64_t(1) << t.tail : t.starts;
    if (!K::startAtLineEnds(rowEnds << 1, tokens, afterLineEnds(bits.separator, bits.lineEnd)))
        return false;
    // A row ending with the block's last token, the tail's start counted.
    if (t.tail < kBlock || !(rowEnds >> (t.count - 1)))
        return true;
    const unsigned lastByte = highestBit(t.ends);
    return lastByte < 63 && (bits.lineEnd >> (lastByte + 1)) != 0;
}

// A block of short tokens whose rows do not all end at line ends, or that
// fills the run: its values are taken row by row, and a row's end skips
// what follows its last value on its line.
template <class K>
[[gnu::always_inline]] inline Step rowByRow(BlockRun &run, const BlockBits &bits, const ShortTokens &t)
{
    std::int32_t values[kBlock / 2];
    std::uint8_t lastBytes[kBlock];
    K::convert(run.p, t.starts, t.ends, t.count, values, lastBytes);
    unsigned taken = 0;
    unsigned at = 0;
    for (;;) {
        const std::size_t want = std::min(run.rowLength - run.column, std::size_t(run.last - run.out));
        const unsigned take = unsigned(std::min<std::size_t>(t.count - taken, want));
        run.out = K::copy(values + taken, take, run.out);
        taken += take;
        if (take)
            at = lastBytes[taken - 1] + 1u;
        run.column += take;
        if (run.column < run.rowLength)
            return {run.out == run.last ? at : t.tail};
        run.column = 0;
        const unsigned past = pastLineEnd(run.p, bits, at);
        if (!past)
            return {at, Then::LineOpen};
        if (past >= kBlock || run.out == run.last)
            return {past};
        at = past;
        taken = unsigned(__builtin_popcountll(t.starts & ~from(at)));
    }
}

template <class K>
[[gnu::always_inline]] inline Step shortBlock(BlockRun &run, const BlockBits &bits)
{
    const ShortTokens t = shortTokens(bits);
    const std::size_t rowLeft = run.rowLength - run.column;
    if (t.count >= std::size_t(run.last - run.out)
        || (t.count >= rowLeft && !rowsEndAtLineEnds<K>(bits, t, run.rowEnds << (rowLeft - 1))))
        return rowByRow<K>(run, bits, t);
    // Every token of the block is the next value: straight out.
    std::uint8_t lastBytes[kBlock];
    K::convert(run.p, t.starts, t.ends, t.count, run.out, lastBytes);
    run.out += t.count;
    run.column += t.count;
    if (run.column >= run.rowLength) // many short rows
        run.column %= run.rowLength;
    return {t.tail};
}

// Any other block: a token at a time, up to one that is no short plain
// decimal.
[[gnu::always_inline]] inline Step tokenByToken(BlockRun &run, const BlockBits &bits)
{
    std::uint64_t starts = runStarts(~bits.separator);
    while (starts) {
        const unsigned start = lowestBit(starts);
        const std::uint64_t after = bits.separator & from(start);
        // A token running on past the block begins the next one, unless it
        // fills this one, which is no short number.
        if (!after)
            return {start, start == 0 ? Then::Careful : Then::Next};
        const unsigned end = lowestBit(after);
        const unsigned negative = unsigned(bits.minus >> start) & 1;
        const unsigned first = start + negative;
        const unsigned length = end - first;
        if (length - 1 >= 8 || lowestBit(~bits.digit & from(first)) != end)
            return {start, Then::Careful};
        const std::uint32_t magnitude = shortDecimal(run.p + first, length);
        *run.out++ = std::int32_t(negative ? 0u - magnitude : magnitude);
        starts &= starts - 1;
        unsigned at = end;
        if (++run.column == run.rowLength) {
            run.column = 0;
            at = pastLineEnd(run.p, bits, end);
            if (!at)
                return {end, Then::LineOpen};
            if (at >= kBlock)
                return {at};
            starts &= from(at);
        }
        if (run.out == run.last)
            return {at};
    }
    return {kBlock};
}

struct Scan
{
    template <class K>
    [[gnu::always_inline]] static inline bool run(BlockRun &run)
    {
        while (run.out != run.last && run.end - run.p >= std::ptrdiff_t(kBlock + 8)) {
            const BlockBits bits = classify<K>(run.p);
            if (bits.ctrlZ)
                return false;
            const Step step = onlyShortTokens(bits) ? shortBlock<K>(run, bits) : tokenByToken(run, bits);
            run.p += step.next;
            if (step.then != Then::Next)
                return step.then == Then::LineOpen;
        }
        return false;
    }
};

} // namespace

ScanBlocks blockScanner(Kernel kernel)
{
    return kernelEntry<Scan, BlockRun &>(kernel);
}

} // namespace grafok::blocks
