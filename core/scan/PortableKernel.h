/*
 * Reduces 64 bytes of text to 64-bit masks, bit i standing for byte i, and turns the tokens that
 * such masks mark into integers. Both versions of Bytes answer the same questions with the same
 * masks, so a loop need not know which one was compiled. The enter function hands the struct to a
 * loop as its template argument, and convert then takes masks of token starts and token ends.
 */
#pragma once

// The portable kernel: for any processor, with SSE2 where the compiler
// targets it (every x86-64 has it), a token converted at a time.

#include "Block.h"
#include "ShortDecimal.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace grafok::blocks {

struct PortableKernel
{
#if defined(__SSE2__)
    class Bytes
    {
    public:
        explicit Bytes(const char *p)
        {
            // The unaligned load lets a block begin at any address, but all 64 bytes from p on
            // must be readable.
            for (unsigned i = 0; i < 4; ++i)
                m_v[i] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * i));
        }
        std::uint64_t equal(char c) const
        {
            return bitsOf([c](__m128i v) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); });
        }
        // Unsigned compares through min: x <= y exactly when min(x, y) == x.
        std::uint64_t atMost(unsigned char c) const
        {
            return bitsOf([c](__m128i v) { return _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(char(c))), v); });
        }
        std::uint64_t digits() const
        {
            // Bytes below '0' wrap round to large unsigned values, so one compare with 9 rejects
            // both sides: '/' becomes 255 and ':' becomes 10.
            return bitsOf([](__m128i v) {
                const __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8('0'));
                return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset);
            });
        }

    private:
        template <class Compare>
        std::uint64_t bitsOf(Compare compare) const
        {
            std::uint64_t bits = 0;
            // Each vector yields 16 bits, placed at 16 * i: byte 35 of the block is byte 3 of
            // vector 2, so it sets bit 35.
            for (unsigned i = 0; i < 4; ++i)
                bits |= std::uint64_t(unsigned(_mm_movemask_epi8(compare(m_v[i])))) << (16 * i);
            return bits;
        }
        __m128i m_v[4];
    };
#else
    class Bytes
    {
    public:
        // Only the pointer is kept and every mask reads the text anew, so the text must outlive
        // this object.
        explicit Bytes(const char *p)
            : m_p(p)
        {
        }
        std::uint64_t equal(char c) const
        {
            return bitsOf([c](unsigned char b) { return b == static_cast<unsigned char>(c); });
        }
        std::uint64_t atMost(unsigned char c) const
        {
            return bitsOf([c](unsigned char b) { return b <= c; });
        }
        std::uint64_t digits() const
        {
            return bitsOf([](unsigned char b) { return unsigned(b - '0') < 10; });
        }

    private:
        template <class Test>
        std::uint64_t bitsOf(Test test) const
        {
            std::uint64_t bits = 0;
            for (unsigned i = 0; i < kBlock; ++i)
                bits |= test(static_cast<unsigned char>(m_p[i])) ? std::uint64_t(1) << i : 0;
            return bits;
        }
        const char *m_p;
    };
#endif

    static std::int32_t *copy(const std::int32_t *values, unsigned count, std::int32_t *out)
    {
        return std::copy_n(values, count, out);
    }

    // The k-th lowest bit of starts pairs with the k-th lowest bit of ends, so both masks need at
    // least count bits, in step. A bit in ends marks the token's last byte itself, hence the + 1:
    // start 3 and last byte 5 give length 3. Tokens must have 1 to 8 digits, and shortDecimal may
    // read past the token, so the text needs readable bytes beyond the block.
    static void convert(const char *p, std::uint64_t starts, std::uint64_t ends, unsigned count,
                        std::int32_t *values, std::uint8_t *lastBytes)
    {
        for (unsigned k = 0; k < count; ++k) {
            const unsigned start = lowestBit(starts);
            const unsigned lastByte = lowestBit(ends);
            values[k] = std::int32_t(shortDecimal(p + start, lastByte + 1 - start));
            lastBytes[k] = std::uint8_t(lastByte);
            // Clears the lowest set bit, which moves on to the next token: 10100 in binary becomes
            // 10000.
            starts &= starts - 1;
            ends &= ends - 1;
        }
    }

    // Rows are ended one by one here: a block of many rows is never taken
    // at once.
    static bool startAtLineEnds(std::uint64_t, std::uint64_t, std::uint64_t)
    {
        return false;
    }

    template <class Loop, class... Args>
    [[gnu::flatten]] static auto enter(Args... args)
    {
        return Loop::template run<PortableKernel>(args...);
    }
};

} // namespace grafok::blocks
