#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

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
thread_local long fileCallsMade = 0;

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

inline void noteFileCall()
{
    if (counting)
        ++fileCallsMade;
}
} // namespace

ScopedAllocationCounter::ScopedAllocationCounter()
    : startAllocations (allocations), startFrees (freesMade), startLocks (locksTaken), startFileCalls (fileCallsMade),
      wasCounting (counting)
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

long ScopedAllocationCounter::fileCalls() const
{
    return fileCallsMade - startFileCalls;
}

bool ScopedAllocationCounter::isAvailable()
{
    return QORBIT_COUNT_ALLOCATIONS != 0;
}

#if QORBIT_COUNT_ALLOCATIONS
// A C library function by name, looked up once without a guarded static,
// whose guard could itself lock.
template <typename Function>
static Function realFunction (std::atomic<Function>& cache, const char* name)
{
    auto f = cache.load (std::memory_order_acquire);
    if (f == nullptr)
    {
        f = reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
        cache.store (f, std::memory_order_release);
    }
    return f;
}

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

static std::atomic<LockFunction> lockFunction { nullptr }, tryLockFunction { nullptr };

int pthread_mutex_lock (pthread_mutex_t* m)
{
    noteLock();
    return realFunction (lockFunction, "pthread_mutex_lock") (m);
}

int pthread_mutex_trylock (pthread_mutex_t* m)
{
    noteLock();
    return realFunction (tryLockFunction, "pthread_mutex_trylock") (m);
}

// Opening and reading files: counted, then passed on (the C++ streams open
// through fopen).
using OpenFunction = int (*) (const char*, int, ...);
using OpenAtFunction = int (*) (int, const char*, int, ...);
using FopenFunction = FILE* (*) (const char*, const char*);
using ReadFunction = ssize_t (*) (int, void*, size_t);
using PreadFunction = ssize_t (*) (int, void*, size_t, off_t);
static std::atomic<OpenFunction> openFunction { nullptr };
static std::atomic<OpenAtFunction> openAtFunction { nullptr };
static std::atomic<FopenFunction> fopenFunction { nullptr };
static std::atomic<ReadFunction> readFunction { nullptr };
static std::atomic<PreadFunction> preadFunction { nullptr };

// The mode argument is read only when the flags say one was passed.
static mode_t modeArgument (int flags, va_list arguments)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t) va_arg (arguments, int) : 0;
}

int open (const char* path, int flags, ...)
{
    noteFileCall();
    va_list arguments;
    va_start (arguments, flags);
    const auto mode = modeArgument (flags, arguments);
    va_end (arguments);
    return realFunction (openFunction, "open") (path, flags, mode);
}

int openat (int folder, const char* path, int flags, ...)
{
    noteFileCall();
    va_list arguments;
    va_start (arguments, flags);
    const auto mode = modeArgument (flags, arguments);
    va_end (arguments);
    return realFunction (openAtFunction, "openat") (folder, path, flags, mode);
}

FILE* fopen (const char* path, const char* mode)
{
    noteFileCall();
    return realFunction (fopenFunction, "fopen") (path, mode);
}

ssize_t read (int descriptor, void* buffer, size_t size)
{
    noteFileCall();
    return realFunction (readFunction, "read") (descriptor, buffer, size);
}

ssize_t pread (int descriptor, void* buffer, size_t size, off_t offset)
{
    noteFileCall();
    return realFunction (preadFunction, "pread") (descriptor, buffer, size, offset);
}
}
#endif
