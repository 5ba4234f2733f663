// A host loads the plug-in, plays a cabinet and unloads the plug-in: nothing
// stays allocated, the FFT library's planner state included (its plans and
// planner are freed when the last transform goes).
#include "support/AllocationCounter.h"
#include "support/HeapBytes.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QORBIT_LEAK_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QORBIT_LEAK_SANITIZER 1
#endif
#if defined(QORBIT_LEAK_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

namespace
{
// Loads the library, plays a cabinet in it and unloads it; false on a fault.
void loadPlayAndUnload()
{
    void* library = dlopen (QORBIT_CABINET_UNLOAD_PROBE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (library, nullptr) << dlerror();
    auto* use = reinterpret_cast<float (*) (const char*)> (dlsym (library, "qorbitUseCabinet"));
    ASSERT_NE (use, nullptr);
    EXPECT_GT (use (QORBIT_CABINET_LIBRARY), 0.001f);
    EXPECT_EQ (dlclose (library), 0);
    EXPECT_EQ (dlopen (QORBIT_CABINET_UNLOAD_PROBE, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library stayed loaded";
}
} // namespace

TEST (CabinetUnload, PlayingACabinetAndUnloadingTheLibraryLeavesNothing)
{
    loadPlayAndUnload();
    const auto before = liveHeapBytes();
    constexpr int cycles = 3;
    for (int i = 0; i < cycles; ++i)
        loadPlayAndUnload();
#if defined(QORBIT_LEAK_SANITIZER)
    EXPECT_EQ (__lsan_do_recoverable_leak_check(), 0);
#else
    // Under the C library's own allocator: the dynamic loader keeps a few
    // kilobytes of its own tables a load (valgrind finds them all still
    // reachable); the FFT planner's state alone is 117 KB.
    if (ScopedAllocationCounter::isAvailable())
    {
        EXPECT_LE (liveHeapBytes() - before, cycles * 32 * 1024);
    }
#endif
}
