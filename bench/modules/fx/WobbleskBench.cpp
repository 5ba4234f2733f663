#include "EffectBench.h"

#include "modules/fx/modulation/wobblesk/ModuleFxWobbleskVibratoModel.h"

// The Wobblesk Vibrato at 48 kHz in 128-sample blocks, two inputs, StereoOn
// on with LinkOn off (two envelope channels, both LFOs). Counter: the model's
// own bytes.
static void BM_WobbleskVibrato (benchmark::State& state)
{
    ModuleFxWobbleskVibratoModel vibrato;
    vibrato.setParameter (AutoVibratoParameters::stereoOn, 1.0f);
    vibrato.reset();
    vibrato.setSampleRate (48000.0f);
    vibrato.setExpectedSampleFrame (128, true);
    vibrato.setInputsUsed (2);
    vibrato.forceCalcParams();
    runStereoEffect (state, vibrato, 128, 48000.0);
    state.counters["modelBytes"] = (double) sizeof (ModuleFxWobbleskVibratoModel);
}
BENCHMARK (BM_WobbleskVibrato);
