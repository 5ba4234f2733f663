#pragma once

#include <malloc.h>

// The heap bytes the process holds, by the C library's own count: blocks in
// use in its arenas plus the blocks it mapped for large requests. Meaningful
// only where the C library owns the allocator (not in sanitizer builds).
inline long long liveHeapBytes()
{
    const auto info = mallinfo2();
    return (long long) info.uordblks + (long long) info.hblkhd;
}
