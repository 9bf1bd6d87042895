#pragma once

#include <cstdint>
#include <cstring>

namespace grafok {

// Short plain decimals read a word at a time, for the loops that take
// millions of them: the 8 bytes from `p` on must be readable.

// The value of 1 to 8 decimal digits at `p`, without a branch per digit:
// the digits are moved to the top of a word, so that the bytes below read
// as leading zeros, and combined in pairs, fours and eights by multiplying.
// Inlined: the call would cost as much as the conversion.
[[gnu::always_inline]] inline std::uint32_t shortDecimal(const char *p, unsigned length)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (length <= 4) {
        // Most values are short: half the word, one multiplication less.
        std::uint32_t half;
        std::memcpy(&half, p, sizeof half);
        half = (half & 0x0F0F0F0FU) << (8 * (4 - length));
        half = (half * 2561) >> 8;
        return (((half & 0x00FF00FFU) * 6553601) >> 16) & 0xFFFF;
    }
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    word = (word & 0x0F0F0F0F0F0F0F0FULL) << (8 * (8 - length));
    word = (word * 2561) >> 8;
    word = ((word & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
    return std::uint32_t(((word & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32);
#else
    std::uint32_t value = 0;
    for (unsigned i = 0; i < length; ++i)
        value = value * 10 + unsigned(p[i] - '0');
    return value;
#endif
}

// How many of the 8 bytes from `p` on are decimal digits before the first
// that is not (8 when all are), without a branch per byte.
[[gnu::always_inline]] inline unsigned leadingDigits(const char *p)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
    constexpr std::uint64_t kThrees = 0x3030303030303030ULL;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    // A digit is 0x30 to 0x39: its high half is 3, and stays 3 with 6
    // added.  A carry out of a byte only reaches bytes past a non-digit.
    const std::uint64_t other = ((word & kHigh) ^ kThrees) | (((word + 0x0606060606060606ULL) & kHigh) ^ kThrees);
    const std::uint64_t nonZero = (((other & kLow7) + kLow7) | other) & ~kLow7;
    return nonZero ? unsigned(__builtin_ctzll(nonZero)) / 8 : 8;
#else
    unsigned length = 0;
    while (length < 8 && unsigned(p[length] - '0') < 10)
        ++length;
    return length;
#endif
}

} // namespace grafok
