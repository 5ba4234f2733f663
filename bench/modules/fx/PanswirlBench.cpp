#include "EffectBench.h"

#include "modules/fx/modulation/panswirl/ModuleFxPanswirlOpticalVibeModel.h"

// The Panswirl Optical Vibe at 48 kHz in 128-sample blocks, two inputs,
// swept at its default 2 Hz with Depth 1; arg: StereoOn (0 one lamp for both
// channels, 1 two lamps in opposite phase, a power each). Counter: the
// model's own bytes (its tables are shared by every instance).
static void BM_PanswirlVibe (benchmark::State& state)
{
    ModuleFxPanswirlOpticalVibeModel vibe;
    vibe.setParameter (VibeParameters::depth, 1.0f);
    vibe.setParameter (VibeParameters::stereoOn, (float) state.range (0));
    vibe.reset();
    vibe.setSampleRate (48000.0f);
    vibe.setExpectedSampleFrame (128, true);
    vibe.setInputsUsed (2);
    vibe.forceCalcParams();
    runStereoEffect (state, vibe, 128, 48000.0);
    state.counters["modelBytes"] = (double) sizeof (ModuleFxPanswirlOpticalVibeModel);
}
BENCHMARK (BM_PanswirlVibe)->DenseRange (0, 1);
