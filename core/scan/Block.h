#pragma once

// What every kernel of the loops that read millions of short decimals
// shares: they take 64 bytes at a time and find a block's tokens as bit
// masks, one bit per byte (bit k for byte k).

#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The kernels beside the portable one: they are compiled for instruction
// sets of their own, function by function, and run where the processor
// has them.
#define GRAFOK_X86_KERNELS 1
// A kernel's list of instruction sets, SETS(FIRST, NEXT), as one string
// for the target attribute of its functions: FIRST names the first set and
// NEXT each further one.
#define GRAFOK_SET_FIRST(set) set
#define GRAFOK_SET_NEXT(set) "," set
#define GRAFOK_TARGET(SETS) __attribute__((target(SETS(GRAFOK_SET_FIRST, GRAFOK_SET_NEXT))))
#endif

namespace grafok::blocks {

constexpr unsigned kBlock = 64;

inline unsigned lowestBit(std::uint64_t bits)
{
    return unsigned(__builtin_ctzll(bits));
}

inline unsigned highestBit(std::uint64_t bits)
{
    return 63 - unsigned(__builtin_clzll(bits));
}

// The bits from bit `place` on.
inline std::uint64_t from(unsigned place)
{
    return ~std::uint64_t(0) << place;
}

// The bytes from which nine bytes in a row are set in `bits`: a token too
// long to be a short decimal.
inline std::uint64_t nineInARow(std::uint64_t bits)
{
    bits &= bits >> 1;
    bits &= bits >> 2;
    bits &= bits >> 4;
    return bits & (bits >> 1);
}

// The first bytes of the runs of `bits`, the byte before the block counted
// as unset.
inline std::uint64_t runStarts(std::uint64_t bits)
{
    return bits & ~(bits << 1);
}

// The last bytes of the runs of `bits` that end in the block.
inline std::uint64_t runEnds(std::uint64_t bits)
{
    return bits & ~(bits >> 1);
}

// The first bytes after the runs of `separator` that hold a byte of
// `lineEnd` (a subset of them): adding the line ends carries out of their
// runs into the byte after.
inline std::uint64_t afterLineEnds(std::uint64_t separator, std::uint64_t lineEnd)
{
    return (separator + lineEnd) & ~separator;
}

} // namespace grafok::blocks
