#pragma once

// The line feeds of a run of bytes, counted a block at a time with a
// kernel: the integer reader counts every megabyte it drops from its
// buffer, so that a token's place costs nothing until it is asked for.

#include "KernelChoice.h"

#include <cstdint>

namespace grafok::blocks {

using CountLineFeeds = std::int64_t (*)(const char *p, const char *end);
CountLineFeeds lineFeedCounter(Kernel kernel);

} // namespace grafok::blocks
