/*
 * Picks the kernel that the block loops run on. The choice comes from GRAFOK_KERNELS and the
 * processor's instruction sets; it is made once per process and kept together with its error text.
 * chosenKernel() looks at a ScopedKernel's override first and at the kept choice only when there
 * is none.
 */
#include "KernelChoice.h"

#include "Avx2Kernel.h"
#include "WideKernel.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace grafok::blocks {

namespace {

struct Choice
{
    Kernel kernel = Kernel::Portable;
    std::string error;
};

Choice choose()
{
    const char *const asked = std::getenv("GRAFOK_KERNELS");
    const std::string value = asked ? asked : "";
    if (value.empty()) {
        for (const Kernel kernel : kKernels) {
            // The portable kernel lacks no sets and stands last in kKernels, so an empty value
            // always returns from this loop and never reaches the search by name.
            if (processorHas(kernel))
                return {kernel, {}};
        }
    }
    for (const Kernel kernel : kKernels) {
        if (value != kernelName(kernel))
            continue;
        if (processorHas(kernel))
            return {kernel, {}};
        return {Kernel::Portable,
                "GRAFOK_KERNELS=" + value + ": a processzor nem ismeri ezeket az utasításkészleteket: "
                    + missingSets(kernel)};
    }
    return {Kernel::Portable,
            "GRAFOK_KERNELS=" + value + ": ismeretlen érték; „wide”, „avx2”, „portable” vagy üres legyen"};
}

// The kernel of a ScopedKernel, or -1.
std::atomic<int> g_scoped{-1};

const Choice &choice()
{
    // Initialised on the first call, once even among threads; later changes of the environment
    // have no effect.
    static const Choice chosen = choose();
    return chosen;
}

} // namespace

const char *kernelName(Kernel kernel)
{
    switch (kernel) {
    case Kernel::Wide:
        return "wide";
    case Kernel::Avx2:
        return "avx2";
    case Kernel::Portable:
        break;
    }
    return "portable";
}

std::string missingSets(Kernel kernel)
{
    if (kernel == Kernel::Portable)
        return {};
#if defined(GRAFOK_X86_KERNELS)
    std::string missing;
    const auto check = [&missing](const char *set, bool present) {
        if (!present)
            missing += (missing.empty() ? "" : ", ") + std::string(set);
    };
// A macro because __builtin_cpu_supports takes only a string literal; each use is a whole
// statement, so it serves as both FIRST and NEXT.
#define GRAFOK_CHECK_SET(set) check(set, __builtin_cpu_supports(set));
    if (kernel == Kernel::Wide) {
        GRAFOK_WIDE_SETS(GRAFOK_CHECK_SET, GRAFOK_CHECK_SET)
    } else {
        GRAFOK_AVX2_SETS(GRAFOK_CHECK_SET, GRAFOK_CHECK_SET)
    }
#undef GRAFOK_CHECK_SET
    return missing;
#else
    return kernel == Kernel::Wide ? "AVX-512 (nem x86-64 gépre fordított program)"
                                  : "AVX2 (nem x86-64 gépre fordított program)";
#endif
}

bool processorHas(Kernel kernel)
{
    return missingSets(kernel).empty();
}

std::string kernelChoiceError()
{
    return choice().error;
}

Kernel chosenKernel()
{
    // Tested before the error, so a bad GRAFOK_KERNELS does not end the process while an override
    // is set.
    if (const int scoped = g_scoped.load(std::memory_order_relaxed); scoped >= 0)
        return Kernel(scoped);
    if (!choice().error.empty()) {
        std::fprintf(stderr, "grafok: %s\n", choice().error.c_str());
        std::exit(2);
    }
    return choice().kernel;
}

// The override holds for all threads. Each object keeps the value it replaced, so nested ones must
// end in reverse order.
ScopedKernel::ScopedKernel(Kernel kernel)
    : m_before(g_scoped.exchange(int(kernel)))
{
}

ScopedKernel::~ScopedKernel()
{
    g_scoped.store(m_before);
}

} // namespace grafok::blocks
