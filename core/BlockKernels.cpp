#include "BlockKernels.h"

#include <cstdlib>
#include <cstring>

namespace grafok::blocks {

bool haveWideKernels()
{
#if defined(GRAFOK_WIDE_KERNELS)
    static const bool have = [] {
        // GRAFOK_KERNELS=portable picks the portable kernels here too, so
        // that the tests can run them on a processor that has the wide ones.
        const char *const chosen = std::getenv("GRAFOK_KERNELS");
        if (chosen && std::strcmp(chosen, "portable") == 0)
            return false;
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
               && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi")
               && __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt")
               && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    }();
    return have;
#else
    return false;
#endif
}

} // namespace grafok::blocks
