// Big blocks from malloc on huge pages.
//
// Qt keeps 8 bytes for each row of a table view's row header: for an edge
// list of ten million rows, an 80 MB block from malloc that the header
// writes page by page while the grid takes its new size.  Fresh 4 KiB pages
// made that cost more than reading the whole file.  Blocks of 32 MiB and
// more are marked for transparent huge pages here, whichever call gave them.
// glibc's tunable glibc.malloc.hugetlb=1 would do the same, but glibc reads
// its tunables only from the environment the process starts with.
//
// Such a block is mostly a mapping of its own (glibc maps every block past
// its mmap threshold, which is at most 32 MiB), but one that realloc grew
// in place at the top of the heap lies in the heap: the heap's pages it
// covers are then marked, which is advice only and harmless to the rest.
//
// glibc's manual asks a program that defines malloc to define the whole
// set, which these do, each handing the call to glibc's own allocator: the
// blocks stay glibc's, so any of its functions may free them.  Linked into
// the program and the benchmark only, never into a sanitizer build, whose
// runtime replaces malloc itself.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

extern "C" {
void *__libc_malloc(std::size_t size) noexcept;
void *__libc_calloc(std::size_t count, std::size_t size) noexcept;
void *__libc_realloc(void *block, std::size_t size) noexcept;
void *__libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void *__libc_valloc(std::size_t size) noexcept;
void *__libc_pvalloc(std::size_t size) noexcept;
void __libc_free(void *block) noexcept;
}

namespace {

constexpr std::size_t kBigBlock = std::size_t(32) << 20;

void *onHugePages(void *block, std::size_t size)
{
    if (block && size >= kBigBlock) {
        static const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
        const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block) & ~(page - 1);
        const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(block) + size;
        // Advice only: where the system has no huge pages, nothing changes,
        // and the caller of a successful malloc finds errno as it was.
        const int savedErrno = errno;
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
        errno = savedErrno;
    }
    return block;
}

bool isPowerOfTwo(std::size_t n)
{
    return n != 0 && (n & (n - 1)) == 0;
}

} // namespace

extern "C" {

void *malloc(std::size_t size) noexcept
{
    return onHugePages(__libc_malloc(size), size);
}

void free(void *block) noexcept
{
    __libc_free(block);
}

void *calloc(std::size_t count, std::size_t size) noexcept
{
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return onHugePages(__libc_calloc(count, size), bytes);
}

void *realloc(void *block, std::size_t size) noexcept
{
    return onHugePages(__libc_realloc(block, size), size);
}

void *memalign(std::size_t alignment, std::size_t size) noexcept
{
    return onHugePages(__libc_memalign(alignment, size), size);
}

void *aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    // As glibc: any power of two; others fail.
    if (!isPowerOfTwo(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    return onHugePages(__libc_memalign(alignment, size), size);
}

int posix_memalign(void **block, std::size_t alignment, std::size_t size) noexcept
{
    if (!isPowerOfTwo(alignment) || alignment % sizeof(void *) != 0)
        return EINVAL;
    const int savedErrno = errno;
    void *const aligned = __libc_memalign(alignment, size);
    // posix_memalign reports by its result and leaves errno alone.
    errno = savedErrno;
    if (!aligned)
        return ENOMEM;
    *block = onHugePages(aligned, size);
    return 0;
}

void *valloc(std::size_t size) noexcept
{
    return onHugePages(__libc_valloc(size), size);
}

void *pvalloc(std::size_t size) noexcept
{
    return onHugePages(__libc_pvalloc(size), size);
}

// glibc's own malloc_usable_size stays: the blocks are its blocks.

} // extern "C"
