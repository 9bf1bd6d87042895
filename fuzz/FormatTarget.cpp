// Fuzz target: the reader of one of other tools' formats (GRAFOK_FORMAT is
// its extension) on any bytes.

#include "FormatCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define GRAFOK_STRING2(x) #x
#define GRAFOK_STRING(x) GRAFOK_STRING2(x)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string problem =
        grafok::check::graphFormat(GRAFOK_STRING(GRAFOK_FORMAT), std::string_view(reinterpret_cast<const char *>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
