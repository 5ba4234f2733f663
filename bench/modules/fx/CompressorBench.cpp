#include "EffectBench.h"

#include "modules/fx/dynamics/ModuleFxCompressorModels.h"

// A compressor at 48 kHz in 128-sample blocks on sines of 0.5 at Compressor
// 0.8, which keep the detector charging and releasing; arg: the inputs (1
// mono, 2 stereo with the link on). Counter: the model's own bytes (the
// Opto's shared drive table and the VCA's shared curves not counted).
template <class Model>
static void runCompressor (benchmark::State& state)
{
    const int inputs = (int) state.range (0);
    Model compressor;
    compressor.setParameter (Model::order.compressor, 0.8f);
    compressor.setParameter (CompressorParameters::linkOn, inputs == 2 ? 1.0f : 0.0f);
    compressor.reset();
    compressor.setSampleRate (48000.0f);
    compressor.setExpectedSampleFrame (128, true);
    compressor.setInputsUsed (inputs);
    compressor.forceCalcParams();
    runStereoEffect (state, compressor, 128, 48000.0, 0.5);
    state.counters["modelBytes"] = (double) sizeof (Model);
}

static void BM_FetCompressor (benchmark::State& state)
{
    runCompressor<ModuleFxFetCompressorModel> (state);
}
BENCHMARK (BM_FetCompressor)->Arg (1)->Arg (2);

static void BM_OptoCompressor (benchmark::State& state)
{
    runCompressor<ModuleFxOptoCompressorModel> (state);
}
BENCHMARK (BM_OptoCompressor)->Arg (1)->Arg (2);

static void BM_VcaCompressor (benchmark::State& state)
{
    runCompressor<ModuleFxVCACompressorModel> (state);
}
BENCHMARK (BM_VcaCompressor)->Arg (1)->Arg (2);
