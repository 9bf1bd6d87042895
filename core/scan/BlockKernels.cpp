#include "BlockKernels.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace grafok::blocks {

namespace {

struct Choice
{
    bool wide = false;
    std::string error;
};

// The instruction sets of GRAFOK_WIDE_SETS this processor lacks, by name.
std::string missingSets()
{
#if defined(GRAFOK_WIDE_KERNELS)
    std::string missing;
    const auto check = [&missing](const char *set, bool present) {
        if (!present)
            missing += (missing.empty() ? "" : ", ") + std::string(set);
    };
#define GRAFOK_CHECK_SET(set) check(set, __builtin_cpu_supports(set));
    GRAFOK_WIDE_SETS(GRAFOK_CHECK_SET, GRAFOK_CHECK_SET)
#undef GRAFOK_CHECK_SET
    return missing;
#else
    return "AVX-512 (nem x86-64 gépre fordított program)";
#endif
}

Choice choose()
{
    const std::string missing = missingSets();
    const char *const asked = std::getenv("GRAFOK_KERNELS");
    const std::string value = asked ? asked : "";
    if (value.empty())
        return {missing.empty(), {}};
    if (value == "portable")
        return {false, {}};
    if (value == "wide") {
        if (missing.empty())
            return {true, {}};
        return {false, "GRAFOK_KERNELS=wide: a processzor nem ismeri ezeket az utasításkészleteket: " + missing};
    }
    return {false, "GRAFOK_KERNELS=" + value + ": ismeretlen érték; „portable”, „wide” vagy üres legyen"};
}

const Choice &choice()
{
    static const Choice chosen = choose();
    return chosen;
}

} // namespace

std::string kernelChoiceError()
{
    return choice().error;
}

bool haveWideKernels()
{
    // A program that did not ask at its start: running other kernels than
    // those asked for would let a test pass that tested nothing.
    if (!choice().error.empty()) {
        std::fprintf(stderr, "grafok: %s\n", choice().error.c_str());
        std::exit(2);
    }
    return choice().wide;
}

} // namespace grafok::blocks
