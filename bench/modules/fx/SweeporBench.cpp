#include "EffectBench.h"

#include "modules/fx/modulation/sweepor/ModuleFxSweeporModulatedFilterModel.h"

// The Sweepor Modulated Filter at 48 kHz in 128-sample blocks, two inputs,
// StereoOn in spread mode, the distortion on; arg: the oversampling power
// 0..3. Counter: the model's own bytes.
static void BM_SweeporFilter (benchmark::State& state)
{
    ModuleFxSweeporModulatedFilterModel sweepor;
    sweepor.setParameter (SweeporParameters::stereoOn, 1.0f);
    sweepor.setParameter (SweeporParameters::distOn, 1.0f);
    sweepor.setParameter (SweeporParameters::lfoDepth, 1.0f);
    sweepor.setParameter (SweeporParameters::oversampling, (float) state.range (0) / 3.0f);
    sweepor.reset();
    sweepor.setSampleRate (48000.0f);
    sweepor.setExpectedSampleFrame (128, true);
    sweepor.setInputsUsed (2);
    sweepor.forceCalcParams();
    runStereoEffect (state, sweepor, 128, 48000.0);
    state.counters["modelBytes"] = (double) sizeof (ModuleFxSweeporModulatedFilterModel);
}
BENCHMARK (BM_SweeporFilter)->DenseRange (0, 3);
