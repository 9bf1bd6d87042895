#pragma once

#include <cstdint>

namespace grafok::exercises {

// SplitMix64 and plain integer arithmetic: the same numbers from the same
// seed on every machine, compiler and library version, which the standard
// library's distributions do not promise.  An exercise code depends on it.
class SmallRandom
{
public:
    explicit SmallRandom(std::uint64_t seed)
        : m_state(seed)
    {
    }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number in low .. high, both included; the slight bias of the
    // remainder does not matter for exercises.
    std::int32_t between(std::int32_t low, std::int32_t high)
    {
        if (high <= low)
            return low;
        const std::uint64_t span = std::uint64_t(std::int64_t(high) - low) + 1;
        return std::int32_t(std::int64_t(low) + std::int64_t(next() % span));
    }
    bool chance(unsigned percent) { return next() % 100 < percent; }

private:
    std::uint64_t m_state;
};

} // namespace grafok::exercises
