/*
 * Takes the place of the C allocator, the pthread mutex locks and the calls that open and read
 * files, and counts their use per thread. While counting is on, each wrapper notes the call in
 * thread-local totals; the work itself goes to the C library, through its __libc_ entry points for
 * memory and through dlsym for the rest. The event totals are never reset: a
 * ScopedAllocationCounter remembers them when it starts and reports the difference, which lets
 * counters nest. In sanitizer builds the wrappers are left out and the counts stay at zero.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/types.h>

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
// Per thread, so that work on other threads stays out of a test's counts and the wrappers need no
// lock of their own. The constant starting values mean no initialising code has to run inside
// malloc.
thread_local bool counting = false;
thread_local long allocations = 0;
thread_local long freesMade = 0;
thread_local long locksTaken = 0;
thread_local long fileAccessesMade = 0;
// heldBytes is a balance, not a total: it goes below zero when a block allocated before counting
// began is freed. heldPeak is the highest balance since the innermost counter started.
thread_local long long heldBytes = 0, heldPeak = 0;

inline void noteAllocation()
{
    if (counting)
        ++allocations;
}

inline void noteFree (void* p)
{
    // Freeing a null pointer does nothing, so it is not counted.
    if (counting && p != nullptr)
        ++freesMade;
}

inline void noteLock()
{
    if (counting)
        ++locksTaken;
}

inline void noteFileAccess()
{
    if (counting)
        ++fileAccessesMade;
}

// The bytes of a block, as the allocator sized it.
inline void noteBytes (void* p, bool allocated)
{
    if (! counting || p == nullptr)
        return;
    // The usable size can be larger than the size asked for. Measuring the same way on both sides
    // makes an allocation and its free cancel out. The block must still be valid here, so callers
    // note a free before making it.
    const auto size = (long long) malloc_usable_size (p);
    heldBytes += allocated ? size : -size;
    heldPeak = heldBytes > heldPeak ? heldBytes : heldPeak;
}
} // namespace

ScopedAllocationCounter::ScopedAllocationCounter()
    : startAllocations (allocations), startFrees (freesMade), startLocks (locksTaken),
      startFileAccesses (fileAccessesMade), startBytes (heldBytes), outerPeak (heldPeak), wasCounting (counting)
{
    // The peak starts again from the present balance, so a new counter reports 0. The enclosing
    // counter's peak was saved in outerPeak by the initialisers, which run before this line.
    heldPeak = heldBytes;
    counting = true;
}

// Counters on one thread must end in the reverse order of their start, as each puts back the state
// it found; scoped objects do so by themselves.
ScopedAllocationCounter::~ScopedAllocationCounter()
{
    counting = wasCounting;
    // Hands the higher peak back to the enclosing counter: with 500 saved and 800 reached inside,
    // it goes on from 800; with 300 reached inside, it keeps 500.
    heldPeak = heldPeak > outerPeak ? heldPeak : outerPeak;
}

long ScopedAllocationCounter::fileAccesses() const
{
    return fileAccessesMade - startFileAccesses;
}

long long ScopedAllocationCounter::peakBytes() const
{
    // With a balance of 100 at the start that rises to 350 and falls again, the result is 250.
    return heldPeak - startBytes;
}

long ScopedAllocationCounter::count() const
{
    // Events noted inside a nested counter are part of this difference too, since all counters on
    // a thread share the totals.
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
// The C library's own entry points. Calling malloc or free by name from a wrapper would only come
// back to the wrapper.
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);

void* malloc (size_t size)
{
    // Noted before the call, so a failed attempt counts as an allocation; noteBytes then ignores
    // the null result.
    noteAllocation();
    void* p = __libc_malloc (size);
    noteBytes (p, true);
    return p;
}

void* calloc (size_t n, size_t size)
{
    noteAllocation();
    void* p = __libc_calloc (n, size);
    noteBytes (p, true);
    return p;
}

void* realloc (void* p, size_t size)
{
    // One allocation and no free, whether the block grows in place, moves or is released.
    noteAllocation();
    // The old block has to be measured first, because it may be gone once realloc returns.
    noteBytes (p, false);
    void* q = __libc_realloc (p, size);
    // With a result, the new block is added. A null result for size 0 means the old block was
    // released, so nothing is added. Any other null is a failure that leaves the old block in
    // place, so its bytes go back on the balance.
    noteBytes (q != nullptr ? q : (size == 0 ? nullptr : p), true);
    return q;
}

void* memalign (size_t alignment, size_t size)
{
    noteAllocation();
    void* p = __libc_memalign (alignment, size);
    noteBytes (p, true);
    return p;
}

void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocation();
    void* p = __libc_memalign (alignment, size);
    noteBytes (p, true);
    return p;
}

int posix_memalign (void** out, size_t alignment, size_t size)
{
    noteAllocation();
    // The alignment must be a power of two and at least the size of a pointer. Taking away 1 and
    // masking finds other values: 16 & 15 is 0 and passes, 24 & 23 is 16 and is refused.
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL
    void* p = __libc_memalign (alignment, size);
    // The error is the return value, and the caller's pointer is written only on success.
    if (p == nullptr)
        return 12; // ENOMEM
    noteBytes (p, true);
    *out = p;
    return 0;
}

void free (void* p)
{
    noteFree (p);
    // Must come before the release, as it reads the size from the block.
    noteBytes (p, false);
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
        // RTLD_NEXT searches the objects after this one, so it finds the C library's function and
        // not the wrapper, which would call itself without end. Two threads may both get here;
        // they store the same address.
        f = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, name));
        cache.store (f, std::memory_order_release);
    }
    return f;
}

static std::atomic<LockFunction> lockFunction { nullptr }, tryLockFunction { nullptr };

// File accesses: counted, then passed to the C library's own.
static void* realFunction (std::atomic<void*>& cache, const char* name)
{
    // Works as realLock does, but keeps an untyped pointer so that functions of different
    // signatures can share it; each caller casts back to the right type.
    void* f = cache.load (std::memory_order_acquire);
    if (f == nullptr)
    {
        f = dlsym (RTLD_NEXT, name);
        cache.store (f, std::memory_order_release);
    }
    return f;
}

using OpenFunction = int (*) (const char*, int, ...);
using OpenAtFunction = int (*) (int, const char*, int, ...);
using FopenFunction = FILE* (*) (const char*, const char*);
using ReadFunction = ssize_t (*) (int, void*, size_t);

// One slot for each name: a shared slot would send a call to whichever function was looked up
// first.
static std::atomic<void*> openFunction { nullptr }, open64Function { nullptr }, openAtFunction { nullptr },
    openAt64Function { nullptr }, fopenFunction { nullptr }, fopen64Function { nullptr }, readFunction { nullptr };

// Counts the access and reads the mode argument, which exists only when a
// file may be created (va_start belongs to the variadic function itself).
#define QORBIT_NOTE_OPEN(flags)                                          \
    noteFileAccess();                                                    \
    mode_t mode = 0;                                                     \
    if (((flags) & (O_CREAT | O_TMPFILE)) != 0)                          \
    {                                                                    \
        va_list arguments;                                               \
        va_start (arguments, flags);                                     \
        mode = (mode_t) va_arg (arguments, int);                         \
        va_end (arguments);                                              \
    }

int open (const char* path, int flags, ...)
{
    // Also declares the local mode passed on below, which stays 0 when the caller gave none.
    QORBIT_NOTE_OPEN (flags)
    return reinterpret_cast<OpenFunction> (realFunction (openFunction, "open")) (path, flags, mode);
}

int open64 (const char* path, int flags, ...)
{
    QORBIT_NOTE_OPEN (flags)
    return reinterpret_cast<OpenFunction> (realFunction (open64Function, "open64")) (path, flags, mode);
}

int openat (int folder, const char* path, int flags, ...)
{
    QORBIT_NOTE_OPEN (flags)
    return reinterpret_cast<OpenAtFunction> (realFunction (openAtFunction, "openat")) (folder, path, flags, mode);
}

int openat64 (int folder, const char* path, int flags, ...)
{
    QORBIT_NOTE_OPEN (flags)
    return reinterpret_cast<OpenAtFunction> (realFunction (openAt64Function, "openat64")) (folder, path, flags, mode);
}

FILE* fopen (const char* path, const char* mode)
{
    noteFileAccess();
    return reinterpret_cast<FopenFunction> (realFunction (fopenFunction, "fopen")) (path, mode);
}

FILE* fopen64 (const char* path, const char* mode)
{
    noteFileAccess();
    return reinterpret_cast<FopenFunction> (realFunction (fopen64Function, "fopen64")) (path, mode);
}

ssize_t read (int fd, void* buffer, size_t count)
{
    // Counts reads from any descriptor, pipes and sockets included.
    noteFileAccess();
    return reinterpret_cast<ReadFunction> (realFunction (readFunction, "read")) (fd, buffer, count);
}

int pthread_mutex_lock (pthread_mutex_t* m)
{
    noteLock();
    return realLock (lockFunction, "pthread_mutex_lock") (m);
}

int pthread_mutex_trylock (pthread_mutex_t* m)
{
    // Counted even when the mutex is taken and the attempt fails.
    noteLock();
    return realLock (tryLockFunction, "pthread_mutex_trylock") (m);
}
}
#endif
