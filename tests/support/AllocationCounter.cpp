#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <dlfcn.h>
#include <pthread.h>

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
thread_local long freesMade = 0;
thread_local long locksTaken = 0;

inline void noteAllocation()
{
    if (counting)
        ++allocations;
}

inline void noteFree (void* p)
{
    if (counting && p != nullptr)
        ++freesMade;
}

inline void noteLock()
{
    if (counting)
        ++locksTaken;
}
} // namespace

ScopedAllocationCounter::ScopedAllocationCounter()
    : startAllocations (allocations), startFrees (freesMade), startLocks (locksTaken), wasCounting (counting)
{
    counting = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    counting = wasCounting;
}

long ScopedAllocationCounter::count() const
{
    return allocations - startAllocations;
}

long ScopedAllocationCounter::frees() const
{
    return freesMade - startFrees;
}

long ScopedAllocationCounter::locks() const
{
    return locksTaken - startLocks;
}

bool ScopedAllocationCounter::isAvailable()
{
    return QORBIT_COUNT_ALLOCATIONS != 0;
}

#if QORBIT_COUNT_ALLOCATIONS
// The C allocator is wrapped too: JUCE's HeapBlock and many containers call
// malloc directly, and aligned operator new comes down to aligned_alloc.
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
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

void* memalign (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** out, size_t alignment, size_t size)
{
    noteAllocation();
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL
    void* p = __libc_memalign (alignment, size);
    if (p == nullptr)
        return 12; // ENOMEM
    *out = p;
    return 0;
}

void free (void* p)
{
    noteFree (p);
    __libc_free (p);
}

// Mutex locks: counted, then passed to the C library's own.
using LockFunction = int (*) (pthread_mutex_t*);

// Looked up without a guarded static, whose guard could itself lock.
static LockFunction realLock (std::atomic<LockFunction>& cache, const char* name)
{
    auto f = cache.load (std::memory_order_acquire);
    if (f == nullptr)
    {
        f = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, name));
        cache.store (f, std::memory_order_release);
    }
    return f;
}

static std::atomic<LockFunction> lockFunction { nullptr }, tryLockFunction { nullptr };

int pthread_mutex_lock (pthread_mutex_t* m)
{
    noteLock();
    return realLock (lockFunction, "pthread_mutex_lock") (m);
}

int pthread_mutex_trylock (pthread_mutex_t* m)
{
    noteLock();
    return realLock (tryLockFunction, "pthread_mutex_trylock") (m);
}
}
#endif
