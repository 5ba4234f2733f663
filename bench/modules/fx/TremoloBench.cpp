/*
 * Times three tremolo models through one shared stereo runner. Each run builds a fresh model for
 * its kind and sets it up completely before the runner gets it.
 */
#include "EffectBench.h"

#include "modules/fx/modulation/tremolo/ModuleFxTremoloModels.h"

#include <memory>

namespace
{
// 0 Sine, 1 Square, 2 Triangle: stereo input, opposite phases, depth 1.
std::unique_ptr<ModuleModel> preparedTremolo (int kind, float fs, int block)
{
    std::unique_ptr<ModuleModel> t;
    switch (kind)
    {
        case 0: t = std::make_unique<ModuleFxSineTremoloModel>(); break;
        case 1: t = std::make_unique<ModuleFxSquareTremoloModel>(); break;
        // Kind 2 lands here, as would any other value, so the pointer is set on every path.
        default: t = std::make_unique<ModuleFxTriangleTremoloModel>(); break;
    }
    t->setParameter (PulsarTremoloParameters::stereoOn, 1.0f);
    t->setParameter (PulsarTremoloParameters::depth, 1.0f);
    t->reset();
    t->setSampleRate (fs);
    t->setExpectedSampleFrame (block, true);
    t->setInputsUsed (2);
    // Comes last, once parameters, rate, block size and input count are all set.
    t->forceCalcParams();
    return t;
}
} // namespace

// One tremolo, stereo, 48 kHz, 128-sample blocks; arg: kind (0 Sine, 1
// Square, 2 Triangle).
static void BM_Tremolo (benchmark::State& state)
{
    auto tremolo = preparedTremolo ((int) state.range (0), 48000.0f, 128);
    runStereoEffect (state, *tremolo, 128, 48000.0);
}
BENCHMARK (BM_Tremolo)->DenseRange (0, 2);
