#include "EffectBench.h"

#include "modules/fx/modulation/belltwist/ModuleFxBelltwistRingModulatorModel.h"

// The Belltwist Ring Modulator at 48 kHz in 128-sample blocks, two inputs,
// StereoOn on (the mirrored right carrier), full depth; arg: the LFO mode (0
// SINE, 4 ENVELOPE). Counter: the model's own bytes.
static void BM_BelltwistRingModulator (benchmark::State& state)
{
    ModuleFxBelltwistRingModulatorModel ring;
    ring.setParameter (RingModulatorParameters::lfoMode, (float) state.range (0) / 4.0f);
    ring.setParameter (RingModulatorParameters::stereoOn, 1.0f);
    ring.setParameter (RingModulatorParameters::lfoDepth, 1.0f);
    ring.reset();
    ring.setSampleRate (48000.0f);
    ring.setExpectedSampleFrame (128, true);
    ring.setInputsUsed (2);
    ring.forceCalcParams();
    runStereoEffect (state, ring, 128, 48000.0);
    state.counters["modelBytes"] = (double) sizeof (ModuleFxBelltwistRingModulatorModel);
}
BENCHMARK (BM_BelltwistRingModulator)->Arg (0)->Arg (4);
