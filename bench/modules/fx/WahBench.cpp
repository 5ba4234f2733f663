#include "EffectBench.h"

#include "modules/fx/filters/mu/ModuleFxMuFilterModel.h"
#include "modules/fx/filters/wah/ModuleFxWahModels.h"
#include "support/HeapBytes.h"

#include <memory>

namespace
{
// A wah at 48 kHz in 128-sample blocks, stereo, EnvAmount 0.5 so that the
// envelope moves the coefficients every sample; "bytes": the heap one
// prepared instance holds, "modelBytes": the model itself.
template <class Model>
void runWah (benchmark::State& state, bool linked)
{
    const auto before = liveHeapBytes();
    auto wah = std::make_unique<Model>();
    wah->setParameter (WahParameters::envAmount, 0.5f);
    wah->setParameter (WahParameters::linkOn, linked ? 1.0f : 0.0f);
    wah->reset();
    wah->setSampleRate (48000.0f);
    wah->setExpectedSampleFrame (128, true);
    wah->setInputsUsed (2);
    wah->forceCalcParams();
    state.counters["bytes"] = (double) (liveHeapBytes() - before);
    state.counters["modelBytes"] = (double) sizeof (Model);
    runStereoEffect (state, *wah, 128, 48000.0);
}
} // namespace

// The linked CB (one coefficient set a sample) and the unlinked AX (one a
// channel).
static void BM_CBWahLinked (benchmark::State& state)
{
    runWah<ModuleFxCBWahFilterModel> (state, true);
}
BENCHMARK (BM_CBWahLinked);

static void BM_AXWahUnlinked (benchmark::State& state)
{
    runWah<ModuleFxAXWahFilterModel> (state, false);
}
BENCHMARK (BM_AXWahUnlinked);

namespace
{
// The Mu Filter in band pass, unlinked, EnvAmount 0.5 (the coefficients move
// every sample on each channel); with `crossfading` every block start asks
// for the engine not running, so that a type crossfade (two engines) always
// runs.
void runMuFilter (benchmark::State& state, bool crossfading)
{
    namespace MF = MuFilterParameters;
    const auto before = liveHeapBytes();
    auto mu = std::make_unique<ModuleFxMuFilterModel>();
    mu->setParameter (MF::filterType, 0.5f);
    mu->setParameter (MF::ofWah (WahParameters::envAmount), 0.5f);
    mu->reset();
    mu->setSampleRate (48000.0f);
    mu->setExpectedSampleFrame (128, true);
    mu->setInputsUsed (2);
    mu->forceCalcParams();
    state.counters["bytes"] = (double) (liveHeapBytes() - before);
    state.counters["modelBytes"] = (double) sizeof (ModuleFxMuFilterModel);
    auto* m = mu.get();
    runStereoEffect (state, *mu, 128, 48000.0,
                     [m, crossfading] (long)
                     {
                         if (! crossfading)
                             return;
                         m->setParameter (MF::filterType, m->getRunningEngine() == 1 ? 0.0f : 0.5f);
                         m->calcParameter (MF::filterType);
                     });
}
} // namespace

static void BM_MuFilterBandPass (benchmark::State& state)
{
    runMuFilter (state, false);
}
BENCHMARK (BM_MuFilterBandPass);

static void BM_MuFilterCrossfading (benchmark::State& state)
{
    runMuFilter (state, true);
}
BENCHMARK (BM_MuFilterCrossfading);
