/*
 * Measures whole amplifier models in two ways: the cost of processing audio blocks, and the time
 * of one parameter recalculation. Both benchmarks get their model from preparedAmp, which selects
 * the kind, applies the settings and runs forceCalcParams once before any timing starts.
 */
#include "RealTimeFactor.h"

#include "modules/amps/tessary/ModuleAmpTessaryModels.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
const juce::File library (QORBIT_CURVE_LIBRARY);

std::unique_ptr<AmpFrame> makeAmp (int kind)
{
    switch (kind)
    {
        case 0: return std::make_unique<ModuleAmpTessaryAModel> (library);
        case 1: return std::make_unique<ModuleAmpTessaryBModel> (library);
        // Any kind other than 0 or 1 ends up here, so an out-of-range number still yields a model.
        default: return std::make_unique<ModuleAmpTessaryCModel> (library);
    }
}

std::unique_ptr<AmpFrame> preparedAmp (int kind, int power, float fs, int block)
{
    auto amp = makeAmp (kind);
    amp->setParameter (1, 1.0f); // drive channel
    // The parameter takes the power scaled to 0..1: power 0 gives 0, power 2 about 0.67 and power
    // 3 gives 1.
    amp->setParameter (10, (float) power / 3.0f);
    amp->reset();
    amp->setSampleRate (fs);
    amp->setExpectedSampleFrame (block, true);
    amp->setInputsUsed (2);
    amp->forceCalcParams();
    return amp;
}
} // namespace

// One Tessary amplifier, stereo, 48 kHz, 128-sample blocks; args: kind (0 A,
// 1 B, 2 C), oversampling power (factor 2^p).
static void BM_TessaryAmp (benchmark::State& state)
{
    const int kind = (int) state.range (0), power = (int) state.range (1), block = 128;
    auto amp = preparedAmp (kind, power, 48000.0f, block);
    std::vector<float> left ((size_t) block), right ((size_t) block);
    double phase = 0.0;
    for (auto _ : state)
    {
        for (int i = 0; i < block; ++i)
        {
            left[(size_t) i] = (float) (0.4 * std::sin (phase));
            right[(size_t) i] = (float) (0.4 * std::sin (phase * 1.01));
            phase += 2.0 * M_PI * 110.0 / 48000.0;
        }
        amp->processBlock (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
    }
    reportRealTimeFactor (state, block, 48000.0);
}
BENCHMARK (BM_TessaryAmp)->ArgsProduct ({ { 0, 1, 2 }, { 0, 1, 2, 3 } });

// Wall time of a prepare (coefficients and the 0.35 s warm-up of one channel).
static void BM_TessaryWarmUp (benchmark::State& state)
{
    const int kind = (int) state.range (0), power = (int) state.range (1);
    auto amp = preparedAmp (kind, power, 48000.0f, 128);
    // preparedAmp has already done one calculation untimed, so each iteration repeats it on a
    // model that is set up.
    for (auto _ : state)
        amp->forceCalcParams();
    state.SetLabel ("wall time per warm-up");
}
// Real time is used since the default CPU time covers the calling thread only and would miss work
// done on others. Only the lowest and highest powers run, giving six cases.
BENCHMARK (BM_TessaryWarmUp)->ArgsProduct ({ { 0, 1, 2 }, { 0, 3 } })->Unit (benchmark::kMillisecond)->UseRealTime();
