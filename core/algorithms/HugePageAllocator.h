#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <vector>

namespace grafok::algo {

// Big arrays on transparent huge pages.  A graph's edge rows are written
// once, all at once, in a fresh process: with 4 KiB pages each page's first
// touch costs a fault, which on a virtual machine takes longer than the
// search itself.  Arrays of a huge page or more come straight from the
// system, whole huge pages aligned and marked for them; smaller ones from
// the usual allocator.
template<typename T>
class HugePageAllocator
{
public:
    using value_type = T;

    HugePageAllocator() = default;
    template<typename U>
    HugePageAllocator(const HugePageAllocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kHugePage)
            return std::allocator<T>().allocate(count);
        const std::size_t mapped = pagesOf(bytes) + kHugePage;
        void *start = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (start == MAP_FAILED)
            throw std::bad_alloc();
        // Only the aligned part stays mapped.
        char *const first = static_cast<char *>(start);
        char *const aligned = first + (kHugePage - reinterpret_cast<std::uintptr_t>(first) % kHugePage) % kHugePage;
        char *const end = aligned + pagesOf(bytes);
        if (aligned > first)
            ::munmap(first, std::size_t(aligned - first));
        if (first + mapped > end)
            ::munmap(end, std::size_t(first + mapped - end));
        ::madvise(aligned, pagesOf(bytes), MADV_HUGEPAGE);
        return reinterpret_cast<T *>(aligned);
    }

    void deallocate(T *pointer, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kHugePage)
            return std::allocator<T>().deallocate(pointer, count);
        ::munmap(pointer, pagesOf(bytes));
    }

    template<typename U>
    bool operator==(const HugePageAllocator<U> &) const noexcept
    {
        return true;
    }
    template<typename U>
    bool operator!=(const HugePageAllocator<U> &) const noexcept
    {
        return false;
    }

private:
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;
    static std::size_t pagesOf(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }
};

template<typename T>
using BigVector = std::vector<T, HugePageAllocator<T>>;

} // namespace grafok::algo
