#pragma once

// The wide kernel, for processors with AVX-512 (byte permutes and
// compresses): each token's digits are gathered into a lane of their own
// and combined by multiplying pairs, up to 16 tokens at once.

#include "Block.h"

#include <algorithm>
#include <cstdint>

#if defined(GRAFOK_X86_KERNELS)

// The instruction sets of the wide kernel, the one list of them: every
// function of it is compiled for exactly these (GCC and Clang alike), so an
// instruction from a set missing here does not compile there, and the
// kernel choice asks the processor for each.
#define GRAFOK_WIDE_SETS(FIRST, NEXT)                                                                          \
    FIRST("avx512f") NEXT("avx512bw") NEXT("avx512vl") NEXT("avx512vbmi") NEXT("avx512vbmi2") NEXT("popcnt")   \
    NEXT("bmi") NEXT("bmi2")
#define GRAFOK_WIDE GRAFOK_TARGET(GRAFOK_WIDE_SETS)

#if !defined(__clang__)
// GCC 12 warns about the undefined vectors inside its own AVX-512 headers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace grafok::blocks {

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

inline constexpr ByteTable kPlaces = ByteTable::of([](unsigned i) { return i; });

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
    class Bytes
    {
    public:
        GRAFOK_WIDE explicit Bytes(const char *p)
            : m_v(_mm512_loadu_si512(p))
        {
        }
        GRAFOK_WIDE std::uint64_t equal(char c) const { return _mm512_cmpeq_epi8_mask(m_v, _mm512_set1_epi8(c)); }
        GRAFOK_WIDE std::uint64_t atMost(unsigned char c) const
        {
            return _mm512_cmple_epu8_mask(m_v, _mm512_set1_epi8(char(c)));
        }
        GRAFOK_WIDE std::uint64_t digits() const
        {
            return _mm512_cmplt_epu8_mask(_mm512_sub_epi8(m_v, _mm512_set1_epi8('0')), _mm512_set1_epi8(10));
        }

    private:
        __m512i m_v;
    };

    GRAFOK_WIDE static __m512i load(const ByteTable &table) { return _mm512_load_si512(table.bytes); }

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

    // True when each token numbered in `numbers` (bit k for the k-th token
    // of `tokens`, a token that `tokens` lacks left out) starts at a bit of
    // `afterLineEnd`.
    GRAFOK_WIDE static bool startAtLineEnds(std::uint64_t numbers, std::uint64_t tokens, std::uint64_t afterLineEnd)
    {
        return !(_pdep_u64(numbers, tokens) & ~afterLineEnd);
    }

    template <class Loop, class... Args>
    GRAFOK_WIDE __attribute__((flatten)) static auto enter(Args... args)
    {
        return Loop::template run<WideKernel>(args...);
    }
};

} // namespace grafok::blocks

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif
