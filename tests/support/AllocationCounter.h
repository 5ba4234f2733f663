#pragma once

// Counts heap allocations (operator new and the C allocator) made by the
// current thread while an instance is alive. Not available in sanitizer
// builds, whose runtimes own the allocator: tests then skip.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    long count() const;

    static bool isAvailable();

private:
    long startCount;
    bool wasCounting;
};

// In a test: GTEST_SKIP unless allocations can be counted.
#define QORBIT_REQUIRE_ALLOCATION_COUNTER()                                        \
    do                                                                             \
    {                                                                              \
        if (! ScopedAllocationCounter::isAvailable())                              \
            GTEST_SKIP() << "allocations are not counted in sanitizer builds";    \
    } while (false)
