#include "EffectBench.h"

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
