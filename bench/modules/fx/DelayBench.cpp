#include "EffectBench.h"

#include "modules/fx/delay/ModuleFxAnalogDelayModel.h"
#include "support/HeapBytes.h"

#include <memory>

namespace
{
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
    const auto before = liveHeapBytes();
    auto delay = preparedDelay<ModuleFxAnalogDelayModel> (48000.0f, 128);
    state.counters["bytes"] = (double) (liveHeapBytes() - before);
    runStereoEffect (state, *delay, 128, 48000.0);
}
BENCHMARK (BM_AnalogDelay);
