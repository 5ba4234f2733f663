#include "EffectBench.h"

#include "modules/fx/filters/hplp/ModuleFxHPLPFilterModel.h"
#include "modules/fx/utility/ModuleFxUtilityModels.h"
#include "support/HeapBytes.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace
{
// A module at 48 kHz in 128-sample blocks, stereo, with the settings;
// "bytes": the heap one prepared instance holds, "modelBytes": the model
// itself.
template <class Model>
void runPrepared (benchmark::State& state, std::initializer_list<std::pair<int, float>> settings)
{
    const auto before = liveHeapBytes();
    auto m = std::make_unique<Model>();
    for (const auto& [index, value] : settings)
        m->setParameter (index, value);
    m->reset();
    m->setSampleRate (48000.0f);
    m->setExpectedSampleFrame (128, true);
    m->setInputsUsed (2);
    m->forceCalcParams();
    state.counters["bytes"] = (double) (liveHeapBytes() - before);
    state.counters["modelBytes"] = (double) sizeof (Model);
    runStereoEffect (state, *m, 128, 48000.0);
}
} // namespace

// 24 dB per octave both ways (every section runs at every slope).
static void BM_HPLPFilter24dB (benchmark::State& state)
{
    namespace HP = HPLPFilterParameters;
    runPrepared<ModuleFxHPLPFilterModel> (
        state, { { HP::hpOrderType, 1.0f }, { HP::lpOrderType, 1.0f }, { HP::hpFreq, 0.5f }, { HP::lpFreq, 0.5f } });
}
BENCHMARK (BM_HPLPFilter24dB);

// Narrowed, panned and inverted.
static void BM_StereoPanner (benchmark::State& state)
{
    namespace SP = StereoPannerParameters;
    runPrepared<ModuleFxStereoPannerModel> (state, { { SP::width, 0.4f }, { SP::panning, 0.3f }, { SP::phaseOn, 1.0f } });
}
BENCHMARK (BM_StereoPanner);

// The W-taper at half way, x2.
static void BM_VolumeWTaper (benchmark::State& state)
{
    namespace VP = VolumeParameters;
    runPrepared<ModuleFxVolumeModel> (state, { { VP::potType, 1.0f }, { VP::maxOutputType, 0.5f }, { VP::level, 0.5f } });
}
BENCHMARK (BM_VolumeWTaper);
