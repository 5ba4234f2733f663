#include "EffectBench.h"

#include "modules/fx/dynamics/gate/ModuleFxSilencerGateModel.h"

// The Silencer Noise Gate at 48 kHz in 128-sample blocks, stereo and linked,
// on sines of 0.4 that cross its threshold (0.025 at Threshold 0.5) twice a
// period, so it opens and closes on every cycle. Counter: the model's own
// bytes.
static void BM_SilencerGate (benchmark::State& state)
{
    ModuleFxSilencerGateModel gate;
    gate.setParameter (NoiseGateParameters::threshold, 0.5f);
    gate.setParameter (NoiseGateParameters::linkOn, 1.0f);
    gate.reset();
    gate.setSampleRate (48000.0f);
    gate.setExpectedSampleFrame (128, true);
    gate.setInputsUsed (2);
    gate.forceCalcParams();
    runStereoEffect (state, gate, 128, 48000.0);
    state.counters["modelBytes"] = (double) sizeof (ModuleFxSilencerGateModel);
}
BENCHMARK (BM_SilencerGate);
