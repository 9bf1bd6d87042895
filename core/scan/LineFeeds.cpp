/*
 * Counts line feeds by adding up the set bits of each block's '\n' mask, in a loop that
 * kernelEntry() gives for the kernel asked for.
 */
#include "LineFeeds.h"

#include "Kernels.h"

#include <algorithm>

namespace grafok::blocks {

namespace {

struct LineFeedCount
{
    template <class K>
    [[gnu::always_inline]] static inline std::int64_t run(const char *p, const char *end)
    {
        std::int64_t count = 0;
        for (; end - p >= std::ptrdiff_t(kBlock); p += kBlock)
            count += __builtin_popcountll(typename K::Bytes(p).equal('\n'));
        // Fewer than 64 bytes are left.
        return count + std::count(p, end, '\n');
    }
};

} // namespace

CountLineFeeds lineFeedCounter(Kernel kernel)
{
    return kernelEntry<LineFeedCount, const char *, const char *>(kernel);
}

} // namespace grafok::blocks
