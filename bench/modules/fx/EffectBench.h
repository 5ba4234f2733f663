#pragma once

#include "RealTimeFactor.h"

#include "plugin/floor/ModuleModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Times a prepared effect on the given material (copied block by block, the
// source repeating) in blocks of `block` at fs, and reports the real-time
// factor. beforeBlock (k) runs before block k, timed with it (an edit the host
// or a user makes).
template <class BeforeBlock>
void runStereoEffectOn (benchmark::State& state, ModuleModel& effect, int block, double fs,
                        const std::vector<float>& sourceLeft, const std::vector<float>& sourceRight,
                        BeforeBlock&& beforeBlock)
{
    std::vector<float> left ((size_t) block), right ((size_t) block);
    const size_t usable = sourceLeft.size() - sourceLeft.size() % (size_t) block;
    size_t at = 0;
    long k = 0;
    for (auto _ : state)
    {
        beforeBlock (k++);
        std::copy_n (sourceLeft.begin() + (long) at, block, left.begin());
        std::copy_n (sourceRight.begin() + (long) at, block, right.begin());
        at = (at + (size_t) block) % usable;
        effect.processBlock (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportRealTimeFactor (state, block, fs);
}

// The same on two sines (110 and 111.1 Hz, of `amplitude`, made before
// timing: some effects cost less than a sine per sample).
template <class BeforeBlock>
void runStereoEffect (benchmark::State& state, ModuleModel& effect, int block, double fs, BeforeBlock&& beforeBlock,
                      double amplitude = 0.4)
{
    const int blocks = 375;
    std::vector<float> sourceLeft ((size_t) (block * blocks)), sourceRight (sourceLeft.size());
    for (size_t i = 0; i < sourceLeft.size(); ++i)
    {
        sourceLeft[i] = (float) (amplitude * std::sin (2.0 * M_PI * 110.0 * (double) i / fs));
        sourceRight[i] = (float) (amplitude * std::sin (2.0 * M_PI * 111.1 * (double) i / fs));
    }
    runStereoEffectOn (state, effect, block, fs, sourceLeft, sourceRight, beforeBlock);
}

inline void runStereoEffect (benchmark::State& state, ModuleModel& effect, int block, double fs, double amplitude = 0.4)
{
    runStereoEffect (state, effect, block, fs, [] (long) {}, amplitude);
}

// The same on one input (as after a mono amplifier): a 110 Hz sine of 0.4.
inline void runMonoEffect (benchmark::State& state, ModuleModel& effect, int block, double fs)
{
    std::vector<float> source ((size_t) block * 375), samples ((size_t) block), unused ((size_t) block);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = (float) (0.4 * std::sin (2.0 * M_PI * 110.0 * (double) i / fs));
    size_t at = 0;
    for (auto _ : state)
    {
        std::copy_n (source.begin() + (long) at, block, samples.begin());
        at = (at + (size_t) block) % source.size();
        effect.processBlock (samples.data(), unused.data(), block);
        benchmark::DoNotOptimize (samples.data());
    }
    reportRealTimeFactor (state, block, fs);
}
