// Giving back to the system the memory pages a call has done with, while it keeps the memory.
#include "system/ReleasePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

std::size_t PageSize()
{
    static const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return pageSize;
}

void* ReleasePages(void* begin, std::size_t size)
{
    const auto pageSize = static_cast<std::uintptr_t>(PageSize());
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (start + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t last = (start + size) / pageSize * pageSize;
    if (first < last)
        // Private memory, as the heap's and any anonymous mapping is: the kernel drops the pages
        // and gives zero-filled ones on the next touch. A refusal only leaves the pages in use.
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    return last > start ? static_cast<char*>(begin) + (last - start) : begin;
}
