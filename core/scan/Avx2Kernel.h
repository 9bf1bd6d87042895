#pragma once

// The AVX2 kernel, for processors with AVX2 but without AVX-512 (every AMD
// processor before Zen 4, most Intel consumer processors): the bytes that
// end at each token's last byte are put into a lane of their own (picked
// out of the block by shuffles, 4 a token, from the places of the tokens'
// ends found a byte of the block at a time; gathered, 8 a token, when a
// token is longer than 4 digits), the bytes before the token cut off where
// they stop being digits, and the lanes combined by multiplying pairs, 8
// tokens at once (4 for the longer ones).

#include "Block.h"

#include <cstdint>
#include <cstring>

#if defined(GRAFOK_X86_KERNELS)

// The instruction sets of the AVX2 kernel, the one list of them, as for
// the wide kernel.  It has no pdep or pext, which take hundreds of cycles
// on the AMD processors before Zen 3.
#define GRAFOK_AVX2_SETS(FIRST, NEXT) FIRST("avx2") NEXT("bmi") NEXT("bmi2") NEXT("popcnt")
#define GRAFOK_AVX2 GRAFOK_TARGET(GRAFOK_AVX2_SETS)

#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace grafok::blocks {

// The places of the token ends in each byte of a block (at most 4, as a
// token's last byte is never next to another's): for byte `at` of the
// block and its bits, those places in order, a byte each, 0 past them, and
// above them (from bit 32 on) how many bits they take.
struct EndPlaces
{
    std::uint64_t places[8][256];

    static constexpr EndPlaces make()
    {
        EndPlaces table{};
        for (unsigned at = 0; at < 8; ++at) {
            for (unsigned byte = 0; byte < 256; ++byte) {
                unsigned k = 0;
                for (unsigned bit = 0; bit < 8 && k < 4; ++bit) {
                    if (byte >> bit & 1)
                        table.places[at][byte] |= std::uint64_t(8 * at + bit) << (8 * k++);
                }
                table.places[at][byte] |= std::uint64_t(8 * k) << 32;
            }
        }
        return table;
    }
};

inline constexpr EndPlaces kEndPlaces = EndPlaces::make();

// Shuffles that move the bytes of a vector of 16 by `by` places (-32 to
// 32): by > 0 to higher places, the bytes moved out or in made 0.
struct alignas(16) ByteMoves
{
    std::uint8_t moves[65][16];

    static constexpr ByteMoves make()
    {
        ByteMoves table{};
        for (int by = -32; by <= 32; ++by) {
            for (int i = 0; i < 16; ++i) {
                const int from = i - by;
                table.moves[by + 32][i] = from >= 0 && from < 16 ? std::uint8_t(from) : 0x80;
            }
        }
        return table;
    }
};

inline constexpr ByteMoves kByteMoves = ByteMoves::make();

struct Avx2Kernel
{
    class Bytes
    {
    public:
        GRAFOK_AVX2 explicit Bytes(const char *p)
            : m_low(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)))
            , m_high(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32)))
        {
        }
        GRAFOK_AVX2 std::uint64_t equal(char c) const
        {
            const __m256i byte = _mm256_set1_epi8(c);
            return bitsOf(_mm256_cmpeq_epi8(m_low, byte), _mm256_cmpeq_epi8(m_high, byte));
        }
        // Unsigned compares through min: x <= y exactly when min(x, y) == x.
        GRAFOK_AVX2 std::uint64_t atMost(unsigned char c) const
        {
            const __m256i byte = _mm256_set1_epi8(char(c));
            return bitsOf(_mm256_cmpeq_epi8(_mm256_min_epu8(m_low, byte), m_low),
                          _mm256_cmpeq_epi8(_mm256_min_epu8(m_high, byte), m_high));
        }
        GRAFOK_AVX2 std::uint64_t digits() const
        {
            const __m256i zero = _mm256_set1_epi8('0');
            const __m256i nine = _mm256_set1_epi8(9);
            const __m256i low = _mm256_sub_epi8(m_low, zero);
            const __m256i high = _mm256_sub_epi8(m_high, zero);
            return bitsOf(_mm256_cmpeq_epi8(_mm256_min_epu8(low, nine), low),
                          _mm256_cmpeq_epi8(_mm256_min_epu8(high, nine), high));
        }

    private:
        GRAFOK_AVX2 static std::uint64_t bitsOf(__m256i low, __m256i high)
        {
            return std::uint64_t(unsigned(_mm256_movemask_epi8(low)))
                   | std::uint64_t(unsigned(_mm256_movemask_epi8(high))) << 32;
        }
        __m256i m_low;
        __m256i m_high;
    };

    // A row's few values without a call to memmove: `values` holds the
    // block's 32.
    GRAFOK_AVX2 static std::int32_t *copy(const std::int32_t *values, unsigned count, std::int32_t *out)
    {
        if (count < 8) {
            const __m256i left = firstLanes(count);
            _mm256_maskstore_epi32(out, left, _mm256_maskload_epi32(values, left));
            return out + count;
        }
        for (unsigned k = 0; k < count; k = nextGroup(k, count, 8))
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + k),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i *>(values + k)));
        return out + count;
    }

    // Single digits between single separators (a matrix of 0s and 1s) are
    // picked out at once; other tokens of up to 4 digits 8 at a time, longer
    // ones 4 at a time.
    GRAFOK_AVX2 static void convert(const char *p, std::uint64_t starts, std::uint64_t ends, unsigned count,
                                    std::int32_t *values, std::uint8_t *lastBytes)
    {
        // The bytes of the tokens, and those from which five are in a row.
        const std::uint64_t inToken = (ends << 1) - starts;
        const std::uint64_t pairs = inToken & (inToken >> 1);
        if (count >= 31 && starts == ends && (starts | std::uint64_t(1) << 63) == kOddBits)
            singleDigits(p, 1, count, values, lastBytes);
        else if (count == 32 && starts == ends && starts == kOddBits >> 1)
            singleDigits(p, 0, count, values, lastBytes);
        else if (!(pairs & (pairs >> 2) & (inToken >> 4)))
            shortTokens(p, ends, count, values, lastBytes);
        else
            longTokens(p, ends, count, values, lastBytes);
    }

    // As the wide kernel's, without pdep: the numbers of the tokens that
    // start at a line end, found a line at a time (a block holds a few).
    GRAFOK_AVX2 static bool startAtLineEnds(std::uint64_t numbers, std::uint64_t tokens, std::uint64_t afterLineEnd)
    {
        std::uint64_t atLineEnds = 0;
        for (std::uint64_t lineStarts = afterLineEnd & tokens; lineStarts; lineStarts = _blsr_u64(lineStarts))
            atLineEnds |= std::uint64_t(1) << (_mm_popcnt_u64(tokens & _blsmsk_u64(lineStarts)) - 1);
        return !(numbers & ~atLineEnds & ~from(unsigned(_mm_popcnt_u64(tokens))));
    }

    template <class Loop, class... Args>
    GRAFOK_AVX2 __attribute__((flatten)) static auto enter(Args... args)
    {
        return Loop::template run<Avx2Kernel>(args...);
    }

private:
    static constexpr std::uint64_t kOddBits = 0xAAAAAAAAAAAAAAAAULL;

    // A matrix of 0s and 1s: a digit, a blank, a digit, ... from byte
    // `first` (0 or 1) of the block on, `count` of them.
    GRAFOK_AVX2 static void singleDigits(const char *p, unsigned first, unsigned count, std::int32_t *values,
                                         std::uint8_t *lastBytes)
    {
        const char *digits = p + first;
        const __m256i even = _mm256_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, -1, -1, -1, -1, -1, -1, -1, -1, 0, 2, 4,
                                              6, 8, 10, 12, 14, -1, -1, -1, -1, -1, -1, -1, -1);
        const __m256i zero = _mm256_set1_epi8('0');
        __m128i sixteen[2];
        for (unsigned half = 0; half < 2; ++half) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(digits + 32 * half));
            const __m256i packed = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(bytes, even), 0x08);
            sixteen[half] = _mm256_castsi256_si128(_mm256_sub_epi8(packed, zero));
        }
        for (unsigned k = 0; k < 3; ++k) {
            const __m128i eight = k % 2 ? _mm_srli_si128(sixteen[k / 2], 8) : sixteen[k / 2];
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(values + 8 * k), _mm256_cvtepu8_epi32(eight));
        }
        _mm256_maskstore_epi32(values + 24, firstLanes(count - 24),
                               _mm256_cvtepu8_epi32(_mm_srli_si128(sixteen[1], 8)));
        const __m256i places = _mm256_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34,
                                                36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60, 62);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(lastBytes),
                            _mm256_add_epi8(places, _mm256_set1_epi8(char(first))));
    }

    // Lanes of all ones below lane `count`, the rest 0.
    GRAFOK_AVX2 static __m256i firstLanes(unsigned count)
    {
        return _mm256_cmpgt_epi32(_mm256_set1_epi32(int(count)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    }

    // Groups of `width` from k on cover the first `count` (at least `width`):
    // whole groups, the last one overlapping the one before it when `count`
    // is no multiple of `width`.  Where the group after the one at k begins,
    // `count` past the last.
    static unsigned nextGroup(unsigned k, unsigned count, unsigned width)
    {
        if (k + 2 * width <= count)
            return k + width;
        return k + width < count ? count - width : count;
    }

    // The places of the next 8 set bits of `bits` (64 past the last), a
    // byte each in order, taken out of `bits`.
    GRAFOK_AVX2 static std::uint64_t nextEight(std::uint64_t &bits)
    {
        std::uint64_t places = 0;
#pragma GCC unroll 8
        for (unsigned j = 0; j < 8; ++j) {
            places |= _tzcnt_u64(bits) << (8 * j);
            bits = _blsr_u64(bits);
        }
        return places;
    }

    GRAFOK_AVX2 static __m128i moved(__m128i bytes, int by)
    {
        return _mm_shuffle_epi8(bytes, _mm_load_si128(reinterpret_cast<const __m128i *>(kByteMoves.moves[by + 32])));
    }

    // The places of a block's token ends in order, a byte each: the first
    // 16 and the next 16.  Kept in registers: read back from memory at
    // other offsets than they were written, they would wait for the writes
    // to reach the cache.
    struct Places
    {
        __m128i first;
        __m128i next;
    };

    // The places of the ends in 16 bytes of the block from byte `from`
    // on (8 at most), in a word.
    GRAFOK_AVX2 static std::uint64_t piecePlaces(std::uint64_t ends, unsigned from)
    {
        const std::uint64_t low = kEndPlaces.places[from / 8][unsigned(ends >> from) & 0xFF];
        const std::uint64_t high = kEndPlaces.places[from / 8 + 1][unsigned(ends >> (from + 8)) & 0xFF];
        return std::uint32_t(low) | std::uint64_t(std::uint32_t(high)) << (low >> 32);
    }

    // The places of the ends in 32 bytes of the block from byte `from` on
    // (16 at most).
    GRAFOK_AVX2 static __m128i halfPlaces(std::uint64_t ends, unsigned from)
    {
        const int lowCount = int(_mm_popcnt_u32(unsigned(ends >> from) & 0xFFFF));
        return _mm_or_si128(_mm_cvtsi64_si128(std::int64_t(piecePlaces(ends, from))),
                            moved(_mm_cvtsi64_si128(std::int64_t(piecePlaces(ends, from + 16))), lowCount));
    }

    GRAFOK_AVX2 static Places placesOf(std::uint64_t ends)
    {
        // Each half's places, the second moved to where the first's leave
        // off.
        const int firstCount = int(_mm_popcnt_u32(unsigned(ends)));
        const __m128i second = halfPlaces(ends, 32);
        return {_mm_or_si128(halfPlaces(ends, 0), moved(second, firstCount)), moved(second, firstCount - 16)};
    }

    // The 8 places from rank `from` on (0 to 24), at bytes 8 to 15.
    GRAFOK_AVX2 static __m128i eightFrom(const Places &places, int from)
    {
        return _mm_or_si128(moved(places.first, 8 - from), moved(places.next, 24 - from));
    }

    // The lanes of 8 tokens' places, each place in the 4 bytes of its
    // lane: from the 16 places of `sixteen`, the first 8 or the last.
    GRAFOK_AVX2 static __m256i lanesOf(__m128i sixteen, bool last)
    {
        const __m256i both = _mm256_broadcastsi128_si256(sixteen);
        return last ? _mm256_shuffle_epi8(both, _mm256_setr_epi8(8, 8, 8, 8, 9, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11,
                                                                 11, 12, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14,
                                                                 15, 15, 15, 15))
                    : _mm256_shuffle_epi8(both, _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4,
                                                                 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7));
    }

    // Tokens of up to 4 digits, 8 at a time: whole groups and a last one
    // overlapping the one before, with as few branches as can be, so that
    // they go the same way block after block of one file (about 16 tokens
    // a block of a matrix of 0..999, 13 of an edge list, 32 of a matrix of
    // 0s and 1s).
    GRAFOK_AVX2 static void shortTokens(const char *p, std::uint64_t ends, unsigned count, std::int32_t *values,
                                        std::uint8_t *lastBytes)
    {
        const Places places = placesOf(ends);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(lastBytes), places.first);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(lastBytes + 16), places.next);
        const Block block(p);
        if (count < 8) {
            _mm256_maskstore_epi32(values, firstLanes(count), block.shortValues(lanesOf(places.first, false)));
            return;
        }
        block.store(lanesOf(places.first, false), values);
        if (count > 16)
            block.store(lanesOf(places.first, true), values + 8);
        if (count > 24)
            block.store(lanesOf(places.next, false), values + 16);
        block.store(lanesOf(eightFrom(places, int(count) - 8), true), values + count - 8);
    }

    // Tokens of up to 8 digits, 4 at a time, the last group overlapping.
    GRAFOK_AVX2 static void longTokens(const char *p, std::uint64_t ends, unsigned count, std::int32_t *values,
                                       std::uint8_t *lastBytes)
    {
        std::uint64_t left = ends;
        for (unsigned k = 0; k < count; k += 8) {
            const std::uint64_t eight = nextEight(left);
            std::memcpy(lastBytes + k, &eight, 8);
            if (count < k + 4) {
                _mm_maskstore_epi32(values + k, _mm256_castsi256_si128(firstLanes(count - k)),
                                    longValues(p, std::uint32_t(eight)));
                return;
            }
            storeLong(p, std::uint32_t(eight), values + k);
            if (count >= k + 8)
                storeLong(p, std::uint32_t(eight >> 32), values + k + 4);
        }
        if (count % 4) {
            std::uint32_t four;
            std::memcpy(&four, lastBytes + count - 4, sizeof four);
            storeLong(p, four, values + count - 4);
        }
    }

    // The digits of lanes of 64 bits that each end at a token's last byte,
    // as far back as the lane reaches: the bytes before the token are cut
    // off (0) from the last byte that is not a digit on, the byte before
    // every token.
    GRAFOK_AVX2 static __m256i slotDigits(__m256i slots)
    {
        const __m256i offsets = _mm256_sub_epi8(slots, _mm256_set1_epi8('0'));
        __m256i cut = _mm256_cmpeq_epi8(_mm256_max_epu8(offsets, _mm256_set1_epi8(10)), offsets);
        cut = _mm256_or_si256(cut, _mm256_srli_epi64(cut, 8));
        cut = _mm256_or_si256(cut, _mm256_srli_epi64(cut, 16));
        cut = _mm256_or_si256(cut, _mm256_srli_epi64(cut, 32));
        return _mm256_andnot_si256(cut, offsets);
    }

    // Four digits in a lane of 32 bits combined by multiplying pairs, as in
    // shortDecimal.
    GRAFOK_AVX2 static __m256i foursOf(__m256i digits)
    {
        const __m256i digitPairs = _mm256_set1_epi16(0x010A); // 10, 1
        const __m256i pairPairs = _mm256_set1_epi32(0x00010064); // 100, 1
        return _mm256_madd_epi16(_mm256_maddubs_epi16(digits, digitPairs), pairPairs);
    }

    GRAFOK_AVX2 static void storeLong(const char *p, std::uint32_t places, std::int32_t *out)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), longValues(p, places));
    }

    // The block's 4 pieces of 16 bytes, each in both halves of a vector,
    // for picking bytes out of the block by shuffles: quicker than a gather
    // on AMD's processors.
    struct Block
    {
        __m256i pieces[4];

        GRAFOK_AVX2 explicit Block(const char *p)
        {
#pragma GCC unroll 4
            for (unsigned i = 0; i < 4; ++i)
                pieces[i] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * i)));
        }

        // The bytes at `places`, 0 where a place lies outside the block
        // (before it, as a byte from 0xF0 on): each piece shuffled by the
        // places' low 4 bits, and the piece picked by their bits 4 and 5
        // (moved to the top bit of each byte, which the blends look at).
        GRAFOK_AVX2 __m256i bytesAt(__m256i places) const
        {
            const __m256i bit4 = _mm256_slli_epi16(places, 3);
            const __m256i bit5 = _mm256_slli_epi16(places, 2);
            const __m256i low = _mm256_blendv_epi8(_mm256_shuffle_epi8(pieces[0], places),
                                                   _mm256_shuffle_epi8(pieces[1], places), bit4);
            const __m256i high = _mm256_blendv_epi8(_mm256_shuffle_epi8(pieces[2], places),
                                                    _mm256_shuffle_epi8(pieces[3], places), bit4);
            return _mm256_blendv_epi8(low, high, bit5);
        }

        // The values of 8 tokens of up to 4 digits, whose last bytes are
        // at `lasts`, a place in each byte of a token's lane: each lane
        // holds the 4 bytes that end there.
        GRAFOK_AVX2 __m256i shortValues(__m256i lasts) const
        {
            // Each lane from the token's last byte back: 0, -1, -2, -3.
            const __m256i lanes = _mm256_add_epi8(lasts, _mm256_set1_epi32(int(0xFDFEFF00)));
            const __m256i offsets = _mm256_sub_epi8(bytesAt(lanes), _mm256_set1_epi8('0'));
            const __m256i notDigit = _mm256_cmpeq_epi8(_mm256_max_epu8(offsets, _mm256_set1_epi8(10)), offsets);
            // The bytes below the lowest one that is no digit, by taking 1
            // from the lane: its bits below that byte's become 1, the rest
            // stay as they were.
            const __m256i digits = _mm256_and_si256(
                offsets, _mm256_andnot_si256(notDigit, _mm256_add_epi32(notDigit, _mm256_set1_epi32(-1))));
            const __m256i digitPairs = _mm256_set1_epi16(0x0A01); // 1, 10
            const __m256i pairPairs = _mm256_set1_epi32(0x00640001); // 1, 100
            return _mm256_madd_epi16(_mm256_maddubs_epi16(digits, digitPairs), pairPairs);
        }

        GRAFOK_AVX2 void store(__m256i lasts, std::int32_t *out) const
        {
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(out), shortValues(lasts));
        }
    };

    // The values of 4 tokens of up to 8 digits: two fours in each lane of
    // 64 bits, the first one worth 10000 times as much.
    GRAFOK_AVX2 static __m128i longValues(const char *p, std::uint32_t places)
    {
        const __m128i lasts = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(std::int32_t(places)));
        const __m128i back = _mm_sub_epi32(lasts, _mm_set1_epi32(7));
        const __m128i first = _mm_max_epi32(back, _mm_setzero_si128());
        const __m256i slots = _mm256_i32gather_epi64(reinterpret_cast<const long long *>(p), first, 1);
        const __m256i moved
            = _mm256_sllv_epi64(slots, _mm256_cvtepu32_epi64(_mm_slli_epi32(_mm_sub_epi32(first, back), 3)));
        const __m256i fours = foursOf(slotDigits(moved));
        const __m256i eights = _mm256_add_epi64(_mm256_mul_epu32(fours, _mm256_set1_epi64x(10000)),
                                                _mm256_srli_epi64(fours, 32));
        return _mm256_castsi256_si128(
            _mm256_permutevar8x32_epi32(eights, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
    }
};

} // namespace grafok::blocks

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif
