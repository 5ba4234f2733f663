#include "RealTimeFactor.h"

#include "dsp/dynamics/SaffraneLimiter.h"

#include <algorithm>
#include <random>
#include <vector>

// Stereo 128-sample blocks of noise peaking at +6 dBFS, so the limiter works
// all the time; arguments: sample rate, block size.
static void BM_SaffraneLimiter (benchmark::State& state)
{
    const auto rate = (float) state.range (0);
    const int blockSize = (int) state.range (1);
    SaffraneLimiter limiter;
    limiter.setSampleRate (rate);
    limiter.reset();
    limiter.setOnOff (1.0f);
    limiter.forceCalcParams();

    std::mt19937 rng (3);
    std::uniform_real_distribution<float> u (-2.0f, 2.0f);
    const int sourceBlocks = 64;
    std::vector<float> sourceLeft ((size_t) (blockSize * sourceBlocks)), sourceRight (sourceLeft.size());
    for (size_t i = 0; i < sourceLeft.size(); ++i)
    {
        sourceLeft[i] = u (rng);
        sourceRight[i] = u (rng);
    }
    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
    int block = 0;
    for (auto _ : state)
    {
        const auto offset = (std::ptrdiff_t) (block * blockSize);
        std::copy_n (sourceLeft.begin() + offset, blockSize, left.begin());
        std::copy_n (sourceRight.begin() + offset, blockSize, right.begin());
        block = (block + 1) % sourceBlocks;
        limiter.process (left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportRealTimeFactor (state, blockSize, (double) rate);
}
BENCHMARK (BM_SaffraneLimiter)->Args ({ 48000, 128 })->Args ({ 192000, 128 });
