#include "BenchSignals.h"
#include "RealTimeFactor.h"

#include "dsp/dynamics/SaffraneLimiter.h"

#include <vector>

// The output limiter alone, its input refilled every iteration; arguments:
// signal, rate, block size.
static void BM_SaffraneLimiter (benchmark::State& state)
{
    labelSignal (state);
    const auto rate = (float) state.range (1);
    const int blockSize = (int) state.range (2);
    SaffraneLimiter limiter;
    limiter.setSampleRate (rate);
    limiter.reset();
    limiter.setOnOff (1.0f);
    limiter.forceCalcParams();

    BenchSource source ((BenchSignal) state.range (0), (double) rate, blockSize);
    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
    for (auto _ : state)
    {
        source.next (left.data(), right.data(), blockSize);
        limiter.process (left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportRealTimeFactor (state, blockSize, (double) rate);
}
// The cases of the processor's road, whose share of it the limiter is.
BENCHMARK (BM_SaffraneLimiter)->Apply (roadBenchArguments);
