#include "EffectBench.h"

#include "modules/fx/reverb/spring/ModuleFxSpringReverbModel.h"

#include <memory>

namespace
{
std::unique_ptr<ModuleFxSpringReverbModel> preparedSpring (bool wide, int inputs, float fs, int block)
{
    auto spring = std::make_unique<ModuleFxSpringReverbModel>();
    spring->setParameter (ReverbParameters::stereoOn, wide ? 1.0f : 0.0f);
    spring->setParameter (ReverbParameters::reverb, 0.8f);
    spring->reset();
    spring->setSampleRate (fs);
    spring->setExpectedSampleFrame (block, true);
    spring->setInputsUsed (inputs);
    spring->forceCalcParams();
    return spring;
}
} // namespace

// The Spring, 128-sample blocks: stereo input at 48 kHz (the 48 kHz path),
// arg 1 wide, 0 dual mono; arg 2: mono at 44.1 kHz.
static void BM_SpringReverb (benchmark::State& state)
{
    const bool mono = state.range (0) == 2;
    const float fs = mono ? 44100.0f : 48000.0f;
    auto spring = preparedSpring (state.range (0) == 1, mono ? 1 : 2, fs, 128);
    runStereoEffect (state, *spring, 128, (double) fs);
    state.counters["tankMB"] = (double) spring->getTank().bytesHeld() / 1.0e6;
}
BENCHMARK (BM_SpringReverb)->Arg (1)->Arg (0)->Arg (2);

// One clear at the end of a fade-out at 192 kHz: only what a read can reach.
static void BM_SpringReverbClear192k (benchmark::State& state)
{
    auto spring = preparedSpring (true, 2, 192000.0f, 128);
    for (auto _ : state)
    {
        spring->resetBuffer();
        benchmark::ClobberMemory();
    }
    state.counters["tankMB_192k"] = (double) spring->getTank().bytesHeld() / 1.0e6;
}
BENCHMARK (BM_SpringReverbClear192k)->Unit (benchmark::kMicrosecond);
