/*
 * Asks the system for the process's high-water mark of resident memory.
 */
#include "PeakMemory.h"

#include <sys/resource.h>

std::int64_t peakBytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes: 2048 becomes 2097152 bytes.
    return std::int64_t(usage.ru_maxrss) * 1024;
}
