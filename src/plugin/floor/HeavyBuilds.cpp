/*
 * Adds to and reads one process-wide atomic counter, so no note is lost between threads.
 */
#include "plugin/floor/HeavyBuilds.h"

#include <atomic>

namespace
{
std::atomic<long> builds { 0 };
} // namespace

void HeavyBuilds::note() noexcept
{
    builds.fetch_add (1, std::memory_order_relaxed);
}

long HeavyBuilds::count() noexcept
{
    return builds.load (std::memory_order_relaxed);
}
