// Big blocks from malloc on huge pages.
//
// Qt keeps 8 bytes for each row of a table view's row header: for an edge
// list of ten million rows, an 80 MB block from malloc that the header
// writes page by page while the grid takes its new size.  Fresh 4 KiB pages
// made that cost more than reading the whole file.  Blocks of 32 MiB and
// more, which glibc always maps on their own, are marked for transparent
// huge pages here, as glibc marks them when its tunable
// glibc.malloc.hugetlb=1 is set in the environment at start-up.  Everything
// else is glibc's own malloc, which these hand every call to.
//
// Linked into the program and the benchmark only, never into a sanitizer
// build, whose runtime replaces malloc itself.

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

extern "C" {
void *__libc_malloc(std::size_t size) noexcept;
void *__libc_realloc(void *block, std::size_t size) noexcept;
}

namespace {

constexpr std::size_t kBigBlock = std::size_t(32) << 20;

void *onHugePages(void *block, std::size_t size)
{
    if (block && size >= kBigBlock) {
        static const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
        const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block) & ~(page - 1);
        const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(block) + size;
        // Advice only: where the system has no huge pages, nothing changes.
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
    }
    return block;
}

} // namespace

extern "C" void *malloc(std::size_t size) noexcept
{
    return onHugePages(__libc_malloc(size), size);
}

extern "C" void *realloc(void *block, std::size_t size) noexcept
{
    return onHugePages(__libc_realloc(block, size), size);
}
