#include "RealTimeFactor.h"

#include "dsp/filters/FixedFilter.h"
#include "dsp/filters/LinkwitzRiley4th.h"
#include "dsp/filters/OnePole.h"

#include <cmath>
#include <vector>

namespace
{
constexpr double benchRate = 48000.0;

std::vector<float> testSignal (int n)
{
    std::vector<float> v ((size_t) n);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = 0.5f * (float) std::sin (0.05 * (double) i);
    return v;
}

// A per-sample stereo filter over one block of doubles, called on its own
// type as the modules that own it do.
template <typename Filter>
void runPerSampleStereo (benchmark::State& state, Filter& filter)
{
    const int blockSize = (int) state.range (0);
    const auto input = testSignal (blockSize);
    std::vector<double> left ((size_t) blockSize), right ((size_t) blockSize);
    for (auto _ : state)
    {
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = right[i] = (double) input[i];
            filter.process (left[i], right[i]);
        }
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportRealTimeFactor (state, blockSize, benchRate);
}
} // namespace

// The container's split: both lines through their half of the crossover, the
// bands added back together, stereo.
static void BM_CrossoverPair (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    LinkwitzRiley4th high, low;
    for (auto* f : { &high, &low })
    {
        f->setSampleRate ((float) benchRate);
        f->reset();
        f->setFreq (872.0f);
    }
    low.setMode (true);
    high.calc();
    low.calc();
    const auto input = testSignal (blockSize);
    std::vector<float> left = input, right = input, lineLeft = input, lineRight = input;
    for (auto _ : state)
    {
        left = input;
        right = input;
        lineLeft = input;
        lineRight = input;
        high.process (left.data(), right.data(), blockSize);
        low.process (lineLeft.data(), lineRight.data(), blockSize);
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] += lineLeft[i];
            right[i] += lineRight[i];
        }
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportRealTimeFactor (state, blockSize, benchRate);
}
BENCHMARK (BM_CrossoverPair)->Arg (128);

// One stereo one-pole low-pass, called per sample as the modules do.
static void BM_OnePoleStereo (benchmark::State& state)
{
    OnePole filter;
    filter.setSampleRate ((float) benchRate);
    filter.reset();
    filter.setFrequency (1000.0f);
    filter.calc();
    runPerSampleStereo (state, filter);
}
BENCHMARK (BM_OnePoleStereo)->Arg (128);

// The sixth-order fixed low-pass (the spring reverbs' band limit), stereo.
static void BM_FixedLowPass6Stereo (benchmark::State& state)
{
    LP4k2_6P filter;
    filter.setSampleRate ((float) benchRate);
    filter.reset();
    runPerSampleStereo (state, filter);
}
BENCHMARK (BM_FixedLowPass6Stereo)->Arg (128);
