#include "EffectBench.h"

#include "modules/fx/chorus_flanger_phaser/ensemble/ModuleFxEnsembleChorusModel.h"

// The Ensemble chorus, stereo input, 48 kHz, 128-sample blocks, Depth 1;
// arg: StereoOn (0 one sweep for both voices, 1 two sweeps half a cycle apart).
static void BM_EnsembleChorus (benchmark::State& state)
{
    ModuleFxEnsembleChorusModel chorus;
    chorus.setParameter (ChorusParameters::stereoOn, (float) state.range (0));
    chorus.setParameter (ChorusParameters::depth, 1.0f);
    chorus.reset();
    chorus.setSampleRate (48000.0f);
    chorus.setExpectedSampleFrame (128, true);
    chorus.setInputsUsed (2);
    chorus.forceCalcParams();
    runStereoEffect (state, chorus, 128, 48000.0);
}
BENCHMARK (BM_EnsembleChorus)->DenseRange (0, 1);
