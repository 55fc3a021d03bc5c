// The error box's reserve, as one untouched mapping: it costs address space only, which is
// what an address-space limit counts, and unmapping it gives all of it back at once.
#include "system/MemoryReserve.h"

#include <cstddef>
#include <malloc.h>
#include <sys/mman.h>

namespace {

// Enough for the box's window, its icon at every size the desktop asks for, and its text.
constexpr std::size_t ReserveBytes = 16u << 20;

void* reserve = nullptr;

} // namespace

void LimitMallocArenas() { mallopt(M_ARENA_MAX, 2); }

void TakeMemoryReserve()
{
    if (reserve != nullptr)
        return;
    void* mapped = mmap(nullptr, ReserveBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    reserve = mapped == MAP_FAILED ? nullptr : mapped;
}

void ReleaseMemoryReserve()
{
    if (reserve == nullptr)
        return;
    munmap(reserve, ReserveBytes);
    reserve = nullptr;
}
