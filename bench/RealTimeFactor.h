#pragma once

#include <benchmark/benchmark.h>

// Reports "rtf": seconds of audio processed per second of CPU time.
inline void reportRealTimeFactor (benchmark::State& state, double samplesPerIteration, double sampleRate)
{
    state.counters["rtf"] = benchmark::Counter (samplesPerIteration / sampleRate,
                                                benchmark::Counter::kIsIterationInvariantRate);
}
