#include "EffectBench.h"

#include "modules/fx/delay/analog/ModuleFxAnalogDelayModel.h"
#include "modules/fx/delay/digital/ModuleFxDigitalDelayModel.h"
#include "modules/fx/delay/lofi/ModuleFxLoFiDelayModel.h"
#include "modules/fx/delay/reverse/ModuleFxReverseDelayModel.h"
#include "modules/fx/delay/tape/ModuleFxTapeDelayModel.h"
#include "modules/fx/delay/repetra/ModuleFxRepetraAnalogDelayModel.h"
#include "support/HeapBytes.h"

#include <memory>

namespace
{
// Stereo input, stereo modulation at a 2.5 ms sweep, the default echo, with
// ping-pong or without.
template <class Model>
std::unique_ptr<ModuleModel> preparedDelay (float fs, int block, bool pingPong = false)
{
    auto d = std::make_unique<Model>();
    d->setParameter (DelayParameters::stereoModOn, 1.0f);
    d->setParameter (DelayParameters::depth, 0.5f);
    d->setParameter (DelayParameters::pingpongOn, pingPong ? 1.0f : 0.0f);
    d->reset();
    d->setSampleRate (fs);
    d->setExpectedSampleFrame (block, true);
    d->setInputsUsed (2);
    d->forceCalcParams();
    return d;
}

// A delay, stereo, 48 kHz, 128-sample blocks; "bytes": the heap one
// prepared instance holds, "modelBytes": the model itself.
template <class Model>
void runDelay (benchmark::State& state, bool pingPong)
{
    const auto before = liveHeapBytes();
    auto delay = preparedDelay<Model> (48000.0f, 128, pingPong);
    state.counters["bytes"] = (double) (liveHeapBytes() - before);
    state.counters["modelBytes"] = (double) sizeof (Model);
    runStereoEffect (state, *delay, 128, 48000.0);
}
} // namespace

static void BM_AnalogDelay (benchmark::State& state)
{
    runDelay<ModuleFxAnalogDelayModel> (state, false);
}
BENCHMARK (BM_AnalogDelay);

// The Analog Delay at its defaults on one input, 48 kHz, 128-sample blocks.
static void BM_AnalogDelayMono (benchmark::State& state)
{
    ModuleFxAnalogDelayModel delay;
    delay.reset();
    delay.setSampleRate (48000.0f);
    delay.setExpectedSampleFrame (128, true);
    delay.setInputsUsed (1);
    delay.forceCalcParams();
    runMonoEffect (state, delay, 128, 48000.0);
}
BENCHMARK (BM_AnalogDelayMono);

static void BM_DigitalDelay (benchmark::State& state)
{
    runDelay<ModuleFxDigitalDelayModel> (state, false);
}
BENCHMARK (BM_DigitalDelay);

static void BM_DigitalDelayPingPong (benchmark::State& state)
{
    runDelay<ModuleFxDigitalDelayModel> (state, true);
}
BENCHMARK (BM_DigitalDelayPingPong);

static void BM_LoFiDelay (benchmark::State& state)
{
    runDelay<ModuleFxLoFiDelayModel> (state, false);
}
BENCHMARK (BM_LoFiDelay);

static void BM_LoFiDelayPingPong (benchmark::State& state)
{
    runDelay<ModuleFxLoFiDelayModel> (state, true);
}
BENCHMARK (BM_LoFiDelayPingPong);

static void BM_TapeDelay (benchmark::State& state)
{
    runDelay<ModuleFxTapeDelayModel> (state, false);
}
BENCHMARK (BM_TapeDelay);

static void BM_TapeDelayPingPong (benchmark::State& state)
{
    runDelay<ModuleFxTapeDelayModel> (state, true);
}
BENCHMARK (BM_TapeDelayPingPong);

static void BM_ReverseDelay (benchmark::State& state)
{
    runDelay<ModuleFxReverseDelayModel> (state, false);
}
BENCHMARK (BM_ReverseDelay);

static void BM_ReverseDelayPingPong (benchmark::State& state)
{
    runDelay<ModuleFxReverseDelayModel> (state, true);
}
BENCHMARK (BM_ReverseDelayPingPong);
namespace
{
// The Repetra Delay on an engine, stereo, 48 kHz, 128-sample blocks, at its
// defaults; switching: every block starts a crossfade to the next engine
// (each block then runs two engines); "bytes" as the other delays'.
void runRepetra (benchmark::State& state, int engine, bool switching)
{
    using R = RepetraParameters::Index;
    const auto before = liveHeapBytes();
    auto delay = std::make_unique<ModuleFxRepetraAnalogDelayModel>();
    delay->setParameter (R::delayType, 0.5f * (float) engine);
    delay->reset();
    delay->setSampleRate (48000.0f);
    delay->setExpectedSampleFrame (128, true);
    delay->setInputsUsed (2);
    delay->forceCalcParams();
    state.counters["bytes"] = (double) (liveHeapBytes() - before);
    if (! switching)
    {
        runStereoEffect (state, *delay, 128, 48000.0);
        return;
    }
    // Two requests a crossfade (2048 samples): 0 to 1, back to 0 (reversed),
    // and so on, so that a crossfade always runs.
    runStereoEffect (state, *delay, 128, 48000.0, [&delay] (long k) {
        if (k % 8 == 0)
        {
            delay->setParameter (R::delayType, (k / 8) % 2 == 0 ? 0.5f : 0.0f);
            delay->calcParameter (R::delayType);
        }
    });
}
} // namespace

static void BM_RepetraDelay (benchmark::State& state)
{
    runRepetra (state, (int) state.range (0), false);
}
BENCHMARK (BM_RepetraDelay)->DenseRange (0, 2);

static void BM_RepetraDelaySwitching (benchmark::State& state)
{
    runRepetra (state, 0, true);
}
BENCHMARK (BM_RepetraDelaySwitching);
