// IntReader's scan of whole 64-byte blocks, the loop that reads nearly
// every value of a large file.  It is written once, over a kernel that
// classifies a block's bytes and converts its tokens; the portable kernel
// works on every processor, the wide one on those with AVX-512 (byte
// permutes and compresses), picked when the reader is made.

#include "IntFile.h"

#include "ShortDecimal.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define GRAFOK_WIDE_SCAN 1
#endif

namespace grafok {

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

constexpr unsigned kBlock = 64;

unsigned lowestBit(std::uint64_t bits)
{
    return unsigned(__builtin_ctzll(bits));
}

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

// A kernel has classify(p), the block's BlockBits; convert(p, starts,
// ends, count, values, lastBytes), the values of the block's first `count`
// tokens, each a run of 1 to 8 digits from a bit of `starts` to the
// matching bit of `ends`, into values[0, count), and the place of each
// token's last byte into lastBytes (which holds 64); and copy(values,
// count, out), which returns out + count.

struct PortableKernel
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

    static std::int32_t *copy(const std::int32_t *values, unsigned count, std::int32_t *out)
    {
        return std::copy_n(values, count, out);
    }

    // Rows are ended one by one here.
    static bool rowsEndAtLineEnds(const BlockBits &, std::uint64_t, std::uint64_t, unsigned, unsigned, std::uint64_t)
    {
        return false;
    }

    static void convert(const char *p, std::uint64_t starts, std::uint64_t ends, unsigned count,
                        std::int32_t *values, std::uint8_t *lastBytes)
    {
        for (unsigned k = 0; k < count; ++k) {
            const unsigned start = lowestBit(starts);
            const unsigned lastByte = lowestBit(ends);
            values[k] = std::int32_t(shortDecimal(p + start, lastByte + 1 - start));
            lastBytes[k] = std::uint8_t(lastByte);
            starts &= starts - 1;
            ends &= ends - 1;
        }
    }
};

#if defined(GRAFOK_WIDE_SCAN)
// What the wide scan needs of the processor: every function that uses
// these instructions is marked with it (GCC and Clang alike).
#define GRAFOK_WIDE __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,popcnt,bmi,bmi2")))
#if !defined(__clang__)
// GCC 12 warns about the undefined vectors inside its own AVX-512 headers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// 64 bytes, each made from its place.
struct alignas(64) ByteTable
{
    std::uint8_t bytes[kBlock];

    template <class Byte>
    static constexpr ByteTable of(Byte byte)
    {
        ByteTable table{};
        for (unsigned i = 0; i < kBlock; ++i)
            table.bytes[i] = std::uint8_t(byte(i));
        return table;
    }
};

constexpr ByteTable kPlaces = ByteTable::of([](unsigned i) { return i; });

// The token that each byte of a slot of `width` bytes belongs to, how far
// before the token's last byte it lies (as an offset), and how long the
// token must be, less one, for the byte to be one of its digits.
template <unsigned width>
struct Slots
{
    static constexpr ByteTable token = ByteTable::of([](unsigned i) { return i / width; });
    static constexpr ByteTable offset = ByteTable::of([](unsigned i) { return 256 - (width - 1) + i % width; });
    static constexpr ByteTable need = ByteTable::of([](unsigned i) { return width - 1 - i % width; });
};

struct WideKernel
{
    GRAFOK_WIDE static __m512i load(const ByteTable &table) { return _mm512_load_si512(table.bytes); }

    GRAFOK_WIDE static BlockBits classify(const char *p)
    {
        const __m512i v = _mm512_loadu_si512(p);
        BlockBits bits;
        bits.separator = _mm512_cmple_epu8_mask(v, _mm512_set1_epi8(32));
        bits.digit = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(v, _mm512_set1_epi8('0')), _mm512_set1_epi8(10));
        bits.minus = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('-'));
        bits.lineEnd = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\r')) | _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\n'));
        bits.ctrlZ = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(kCtrlZ));
        return bits;
    }

    // A row's few values without a call to memmove: `values` holds the
    // block's 32.
    GRAFOK_WIDE static std::int32_t *copy(const std::int32_t *values, unsigned count, std::int32_t *out)
    {
        for (; count > 16; count -= 16, values += 16, out += 16)
            _mm512_storeu_si512(out, _mm512_loadu_si512(values));
        const __mmask16 left = __mmask16((1u << count) - 1);
        _mm512_mask_storeu_epi32(out, left, _mm512_maskz_loadu_epi32(left, values));
        return out + count;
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

    // The digits of the tokens from `firstToken` on, each in a slot of
    // `width` bytes, right-aligned, with the bytes before them 0.
    template <unsigned width>
    GRAFOK_WIDE static __m512i slotDigits(__m512i block, __m512i lasts, __m512i lengths, unsigned firstToken)
    {
        using S = Slots<width>;
        const __m512i token = _mm512_add_epi8(load(S::token), _mm512_set1_epi8(char(firstToken)));
        const __m512i places = _mm512_add_epi8(_mm512_permutexvar_epi8(token, lasts), load(S::offset));
        const __mmask64 inToken = _mm512_cmpge_epu8_mask(_mm512_permutexvar_epi8(token, lengths), load(S::need));
        return _mm512_maskz_sub_epi8(inToken, _mm512_permutexvar_epi8(places, block), _mm512_set1_epi8('0'));
    }

    // Each token's digits are gathered into a slot of 4 bytes (8 when a
    // token is longer than 4), and the slots are combined by multiplying
    // pairs, as in shortDecimal.
    GRAFOK_WIDE static void convert(const char *p, std::uint64_t starts, std::uint64_t ends, unsigned count,
                                    std::int32_t *values, std::uint8_t *lastBytes)
    {
        const __m512i block = _mm512_loadu_si512(p);
        const __m512i lasts = _mm512_maskz_compress_epi8(ends, load(kPlaces));
        // Token lengths less one; 0 past the last token.
        const __m512i lengths = _mm512_sub_epi8(lasts, _mm512_maskz_compress_epi8(starts, load(kPlaces)));
        _mm512_storeu_si512(lastBytes, lasts);
        const __m512i digitPairs = _mm512_set1_epi16(0x010A); // 10, 1
        const __m512i pairPairs = _mm512_set1_epi32(0x00010064); // 100, 1
        if (!_mm512_cmpgt_epu8_mask(lengths, _mm512_set1_epi8(3))) {
            for (unsigned k = 0; k < count; k += 16) {
                const __m512i digits = slotDigits<4>(block, lasts, lengths, k);
                const __m512i fours = _mm512_madd_epi16(_mm512_maddubs_epi16(digits, digitPairs), pairPairs);
                const unsigned left = std::min(count - k, 16u);
                _mm512_mask_storeu_epi32(values + k, __mmask16((1u << left) - 1), fours);
            }
            return;
        }
        const __m512i fourFours = _mm512_set1_epi64(0x0000000100002710); // 10000, 1
        for (unsigned k = 0; k < count; k += 8) {
            const __m512i digits = slotDigits<8>(block, lasts, lengths, k);
            const __m512i fours = _mm512_madd_epi16(_mm512_maddubs_epi16(digits, digitPairs), pairPairs);
            const __m512i scaled = _mm512_mullo_epi32(fours, fourFours);
            const __m512i eights = _mm512_add_epi32(scaled, _mm512_srli_epi64(scaled, 32));
            const unsigned left = std::min(count - k, 8u);
            _mm256_mask_storeu_epi32(values + k, __mmask8((1u << left) - 1), _mm512_cvtepi64_epi32(eights));
        }
    }
};

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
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
        // Where nine bytes in a row belong to tokens: a number too long to be
        // short, somewhere in the block.
        std::uint64_t longRuns = inToken & (inToken >> 1);
        longRuns &= longRuns >> 2;
        longRuns &= longRuns >> 4;
        longRuns &= longRuns >> 1;
        if ((inToken & ~bits.digit) == 0 && !longRuns) {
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
            if (count < std::size_t(last - out)
                && (count < run.rowLength - column
                    || Kernel::rowsEndAtLineEnds(bits, starts, ends, count, tail, rowEnds << (run.rowLength - column - 1)))) {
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
                    column = 0;
                    const unsigned past = pastLineEnd(p, bits, at);
                    if (!past) {
                        next = at;
                        lineOpen = true;
                        break;
                    }
                    at = past;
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
                column = 0;
                const unsigned past = pastLineEnd(p, bits, end);
                if (!past) {
                    next = end;
                    lineOpen = true;
                    break;
                }
                at = past;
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

#if defined(GRAFOK_WIDE_SCAN)
// Everything the scan calls is inlined here, so that it is compiled for the
// wide instructions too.
GRAFOK_WIDE __attribute__((flatten)) std::size_t IntReader::scanBlocksWide(ValueRun &run)
{
    return scanBlocksWith<WideKernel>(run);
}

bool IntReader::hasWideScan()
{
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
                            && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi")
                            && __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt")
                            && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    return has;
}
#else
std::size_t IntReader::scanBlocksWide(ValueRun &run)
{
    return scanBlocksPortable(run);
}

bool IntReader::hasWideScan()
{
    return false;
}
#endif

} // namespace grafok
