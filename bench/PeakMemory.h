#pragma once

#include <cstdint>

// The peak resident memory of this process so far, in bytes.
std::int64_t peakBytes();
