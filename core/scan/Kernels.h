#pragma once

// The kernels of the loops that read millions of short decimals, one file
// each, as simdjson keeps one folder per implementation: the portable one
// (PortableKernel.h), for any processor; the AVX2 one (Avx2Kernel.h); the
// wide one, for AVX-512 (WideKernel.h).  A kernel K has
//
// - K::Bytes(p), the 64 bytes from p classified, one bit per byte:
//   equal(c), atMost(c) (unsigned) and digits();
// - K::convert(p, starts, ends, count, values, lastBytes): the values of the
//   block's first `count` tokens, each a run of 1 to 8 digits from a bit of
//   `starts` to the matching bit of `ends` after a byte that is not a digit
//   (or the block's start), into values[0, count), and the place of each
//   token's last byte into lastBytes (which holds 64); the 8 bytes after the
//   block must be readable;
// - K::copy(values, count, out), which returns out + count;
// - K::startAtLineEnds(numbers, tokens, afterLineEnd): whether each token
//   numbered in `numbers` (bit k for the k-th token of `tokens`, one that
//   `tokens` lacks left out) starts at a bit of `afterLineEnd`; always
//   false where rows are ended one by one;
// - K::enter<Loop, Args...>(args): Loop::run<K>(args), a loop written once
//   over any kernel, compiled for the kernel's instruction sets with
//   everything it calls inlined.

#include "Avx2Kernel.h"
#include "KernelChoice.h"
#include "PortableKernel.h"
#include "WideKernel.h"

namespace grafok::blocks {

// Loop::run compiled for `kernel`, which the processor must have.
template <class Loop, class... Args>
auto kernelEntry(Kernel kernel) -> decltype(&PortableKernel::enter<Loop, Args...>)
{
#if defined(GRAFOK_X86_KERNELS)
    if (kernel == Kernel::Wide)
        return &WideKernel::enter<Loop, Args...>;
    if (kernel == Kernel::Avx2)
        return &Avx2Kernel::enter<Loop, Args...>;
#endif
    return &PortableKernel::enter<Loop, Args...>;
}

} // namespace grafok::blocks
