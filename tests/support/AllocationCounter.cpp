#include "AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// GCC says so with __SANITIZE_*__, clang with __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QORBIT_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(QORBIT_SANITIZED_ALLOCATOR)
#define QORBIT_COUNT_ALLOCATIONS 0
#else
#define QORBIT_COUNT_ALLOCATIONS 1
#endif

namespace
{
thread_local bool counting = false;
thread_local long allocations = 0;

inline void noteAllocation()
{
    if (counting)
        ++allocations;
}
} // namespace

ScopedAllocationCounter::ScopedAllocationCounter()
    : startCount (allocations), wasCounting (counting)
{
    counting = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    counting = wasCounting;
}

long ScopedAllocationCounter::count() const
{
    return allocations - startCount;
}

bool ScopedAllocationCounter::isAvailable()
{
    return QORBIT_COUNT_ALLOCATIONS != 0;
}

#if QORBIT_COUNT_ALLOCATIONS
// The C allocator is wrapped too: JUCE's HeapBlock and many containers call
// malloc directly.
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void __libc_free (void*);

void* malloc (size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (size_t n, size_t size)
{
    noteAllocation();
    return __libc_calloc (n, size);
}

void* realloc (void* p, size_t size)
{
    noteAllocation();
    return __libc_realloc (p, size);
}

void free (void* p)
{
    __libc_free (p);
}
}
#endif
