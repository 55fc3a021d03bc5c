// Giving back to the system the memory pages a call has done with, while it keeps the memory.
#pragma once

#include <cstddef>

// Gives back the whole pages inside [begin, begin + size) of memory the caller owns: they read
// as 0 when touched again. Bytes of a page that reaches outside the range are never touched,
// so that what lies next to the range (another object, the allocator's own records) is kept.
// The caller must not need what the range held. Returns where a range that goes on from this
// one must begin for no page to be missed: the start of the page the range ends in, or
// `begin` if that is earlier.
void* ReleasePages(void* begin, std::size_t size);

// The system's memory page size in bytes.
std::size_t PageSize();
