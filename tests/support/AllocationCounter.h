#pragma once

// Counts what the real-time rules forbid, made by the current thread while an
// instance is alive: heap allocations (operator new, aligned new and the C
// allocator, aligned forms included), frees, mutex locks (every
// pthread_mutex_lock and trylock, which JUCE's CriticalSection and
// std::mutex come down to) and file accesses (open, openat, fopen and read,
// their 64-bit forms included). It also follows the heap bytes the thread
// holds, for the most it held at once. Not available in sanitizer builds,
// whose runtimes own the allocator and the locks: tests then skip.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    // Allocations.
    long count() const;
    long frees() const;
    long locks() const;
    long fileAccesses() const;
    // The most heap bytes this thread held at once, above what it held when
    // the counter started (bytes it frees that were allocated before count
    // down from there).
    long long peakBytes() const;

    static bool isAvailable();

private:
    long startAllocations, startFrees, startLocks, startFileAccesses;
    long long startBytes, outerPeak;
    bool wasCounting;
};

// In a test: GTEST_SKIP unless allocations can be counted.
#define QORBIT_REQUIRE_ALLOCATION_COUNTER()                                        \
    do                                                                             \
    {                                                                              \
        if (! ScopedAllocationCounter::isAvailable())                              \
            GTEST_SKIP() << "allocations are not counted in sanitizer builds";    \
    } while (false)
