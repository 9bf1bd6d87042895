#pragma once

#include <string>

namespace grafok::blocks {

// The kernels of the loops that read many numbers at once, in the order of
// choice: the first one whose instruction sets the processor has all of
// runs.  The environment's GRAFOK_KERNELS may ask for one by its name
// ("wide", "avx2" or "portable"), which then must run, to test or measure
// it on a processor that has a faster one too; unset or empty leaves the
// choice to the processor.
enum class Kernel { Wide, Avx2, Portable };
inline constexpr Kernel kKernels[] = {Kernel::Wide, Kernel::Avx2, Kernel::Portable};

// The kernel's name, as GRAFOK_KERNELS gives it.
const char *kernelName(Kernel kernel);
// The instruction sets of the kernel that this processor lacks, by name:
// "" when it has them all.
std::string missingSets(Kernel kernel);
bool processorHas(Kernel kernel);

// "" when the choice can be made, else why not (an unknown value, or a
// kernel the processor lacks), in Hungarian for the program's standard
// error.  Programs call it as they start; chosenKernel() ends the process
// with that message if none did: running another kernel than the one asked
// for would let a test pass that tested nothing.
std::string kernelChoiceError();
Kernel chosenKernel();

// While it lives, chosenKernel() gives `kernel`, which the processor must
// have: the fuzz targets compare the kernels in one process.
class ScopedKernel
{
public:
    explicit ScopedKernel(Kernel kernel);
    ~ScopedKernel();
    ScopedKernel(const ScopedKernel &) = delete;
    ScopedKernel &operator=(const ScopedKernel &) = delete;

private:
    int m_before;
};

} // namespace grafok::blocks
