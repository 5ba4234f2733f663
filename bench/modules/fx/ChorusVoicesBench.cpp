#include "EffectBench.h"

#include "modules/fx/chorus_flanger_phaser/chorvane/ModuleFxChorvaneChorusModel.h"
#include "modules/fx/chorus_flanger_phaser/dimension/ModuleFxDimensionChorusModel.h"

// The Dimension and Chorvane choruses, stereo input, 48 kHz, 128-sample
// blocks, Depth 1; arg: StereoOn (0 dual: two or three voices a channel,
// 1 wide: one voice a side, or left, centre and right).
template <class Chorus>
static void chorusBench (benchmark::State& state)
{
    Chorus chorus;
    chorus.setParameter (ChorusParameters::stereoOn, (float) state.range (0));
    chorus.setParameter (ChorusParameters::depth, 1.0f);
    chorus.reset();
    chorus.setSampleRate (48000.0f);
    chorus.setExpectedSampleFrame (128, true);
    chorus.setInputsUsed (2);
    chorus.forceCalcParams();
    runStereoEffect (state, chorus, 128, 48000.0);
}

static void BM_DimensionChorus (benchmark::State& state)
{
    chorusBench<ModuleFxDimensionChorusModel> (state);
}
static void BM_ChorvaneChorus (benchmark::State& state)
{
    chorusBench<ModuleFxChorvaneChorusModel> (state);
}
BENCHMARK (BM_DimensionChorus)->DenseRange (0, 1);
BENCHMARK (BM_ChorvaneChorus)->DenseRange (0, 1);
