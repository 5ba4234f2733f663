#include "RealTimeFactor.h"

#include "modules/fx/delay/ModuleFxAnalogDelayModel.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
long long liveHeapBytes()
{
    const auto info = mallinfo2();
    return (long long) info.uordblks + (long long) info.hblkhd;
}

// Stereo input, stereo modulation at a 2.5 ms sweep, the default echo.
template <class Model>
std::unique_ptr<ModuleModel> preparedDelay (float fs, int block)
{
    auto d = std::make_unique<Model>();
    d->setParameter (DelayParameters::stereoModOn, 1.0f);
    d->setParameter (DelayParameters::depth, 0.5f);
    d->reset();
    d->setSampleRate (fs);
    d->setExpectedSampleFrame (block, true);
    d->setInputsUsed (2);
    d->forceCalcParams();
    return d;
}
} // namespace

// The Analog Delay, stereo, 48 kHz, 128-sample blocks; "bytes": the heap one
// prepared instance holds.
static void BM_AnalogDelay (benchmark::State& state)
{
    const int block = 128, blocks = 375;
    const auto before = liveHeapBytes();
    auto delay = preparedDelay<ModuleFxAnalogDelayModel> (48000.0f, block);
    const auto bytes = liveHeapBytes() - before;
    std::vector<float> sourceLeft ((size_t) (block * blocks)), sourceRight (sourceLeft.size());
    for (size_t i = 0; i < sourceLeft.size(); ++i)
    {
        sourceLeft[i] = (float) (0.4 * std::sin (2.0 * M_PI * 110.0 * (double) i / 48000.0));
        sourceRight[i] = (float) (0.4 * std::sin (2.0 * M_PI * 111.1 * (double) i / 48000.0));
    }
    std::vector<float> left ((size_t) block), right ((size_t) block);
    size_t at = 0;
    for (auto _ : state)
    {
        std::copy_n (sourceLeft.begin() + (long) at, block, left.begin());
        std::copy_n (sourceRight.begin() + (long) at, block, right.begin());
        at = (at + (size_t) block) % sourceLeft.size();
        delay->processBlock (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportRealTimeFactor (state, block, 48000.0);
    state.counters["bytes"] = (double) bytes;
}
BENCHMARK (BM_AnalogDelay);
