#include "EffectBench.h"

#include "modules/fx/modulation/whirlane/ModuleFxWhirlaneRotaryModel.h"

// The Whirlane Rotary at 48 kHz in 128-sample blocks, two inputs, StereoOn
// on (both bands panned), at its defaults (5 Hz). Counter: the model's own
// bytes (its Doppler lines are on the heap: about 0.2 MB at 48 kHz).
static void BM_WhirlaneRotary (benchmark::State& state)
{
    ModuleFxWhirlaneRotaryModel rotary;
    rotary.setParameter (WhirlaneParameters::stereoOn, 1.0f);
    rotary.reset();
    rotary.setSampleRate (48000.0f);
    rotary.setExpectedSampleFrame (128, true);
    rotary.setInputsUsed (2);
    rotary.forceCalcParams();
    runStereoEffect (state, rotary, 128, 48000.0);
    state.counters["modelBytes"] = (double) sizeof (ModuleFxWhirlaneRotaryModel);
}
BENCHMARK (BM_WhirlaneRotary);
