#include "EffectBench.h"

#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxElectroFlangerModel.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxRoyalFlangerModel.h"

// The Royal and Electro flangers, stereo input, 48 kHz, 128-sample blocks,
// Depth 1, Feedback 0.8, Delay 0.3; arg: StereoOn (0 one sweep for both
// lines, 1 the right half a cycle later).
template <class Model>
static void BM_BbdFlanger (benchmark::State& state)
{
    using P = FlangerParameters::Index;
    Model flanger;
    flanger.setParameter (P::stereoOn, (float) state.range (0));
    flanger.setParameter (P::depth, 1.0f);
    flanger.setParameter (P::feedback, 0.8f);
    flanger.setParameter (P::delay, 0.3f);
    flanger.reset();
    flanger.setSampleRate (48000.0f);
    flanger.setExpectedSampleFrame (128, true);
    flanger.setInputsUsed (2);
    flanger.forceCalcParams();
    runStereoEffect (state, flanger, 128, 48000.0);
}
BENCHMARK_TEMPLATE (BM_BbdFlanger, ModuleFxRoyalFlangerModel)->Name ("BM_RoyalFlanger")->DenseRange (0, 1);
BENCHMARK_TEMPLATE (BM_BbdFlanger, ModuleFxElectroFlangerModel)->Name ("BM_ElectroFlanger")->DenseRange (0, 1);
