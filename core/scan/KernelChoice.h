#pragma once

#include <string>

namespace grafok::blocks {

// Which kernels the loops that read many numbers at once run: the wide
// ones where the processor has every instruction set they need, else the
// portable ones.  The environment's GRAFOK_KERNELS may ask for either:
// "portable" (to test them on a processor that has the wide ones too) or
// "wide" (which then must run); unset or empty leaves the choice to the
// processor.
//
// kernelChoiceError() is "" when the choice can be made, else why not (an
// unknown value, or "wide" on a processor without them), in Hungarian for
// the program's standard error.  Programs call it as they start;
// haveWideKernels() ends the process with that message if none did.
std::string kernelChoiceError();
bool haveWideKernels();

} // namespace grafok::blocks
