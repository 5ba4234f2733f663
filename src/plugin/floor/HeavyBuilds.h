#pragma once

// Counts the heavy builds the process has made: a module's channel prepared
// and warmed up, a response built from its files. What opening a session
// costs, as tests and benchmarks see it; a relaxed counter, any thread.
namespace HeavyBuilds
{
void note() noexcept;
long count() noexcept;
} // namespace HeavyBuilds
