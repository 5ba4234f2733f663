#include "RealTimeFactor.h"
#include "modules/amps/AmpBenchSignal.h"

#include "modules/amps/brisane/ModuleAmpBrisaneModels.h"
#include "modules/amps/lite/ModuleAmpLiteModel.h"
#include "modules/amps/tessary/ModuleAmpTessaryModels.h"
#include "modules/amps/volmund/ModuleAmpVolmundModels.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
const juce::File library (QORBIT_CURVE_LIBRARY);

// Kinds 0..2 Tessary A..C (drive channel), 3..5 Volmund A..C (third
// voicing, mode and equalizer on), 6..8 Brisane I..III and 9 Lite (lead
// channel): the most work each does.
std::unique_ptr<ModuleFrame> makeAmp (int kind)
{
    std::unique_ptr<ModuleFrame> amp;
    switch (kind)
    {
        case 0: amp = std::make_unique<ModuleAmpTessaryAModel> (library); break;
        case 1: amp = std::make_unique<ModuleAmpTessaryBModel> (library); break;
        case 2: amp = std::make_unique<ModuleAmpTessaryCModel> (library); break;
        case 3: amp = std::make_unique<ModuleAmpVolmundAModel> (library); break;
        case 4: amp = std::make_unique<ModuleAmpVolmundBModel> (library); break;
        case 5: amp = std::make_unique<ModuleAmpVolmundCModel> (library); break;
        case 6: amp = std::make_unique<ModuleAmpBrisaneIModel>(); break;
        case 7: amp = std::make_unique<ModuleAmpBrisaneIIModel>(); break;
        case 8: amp = std::make_unique<ModuleAmpBrisaneIIIModel>(); break;
        default: amp = std::make_unique<ModuleAmpLiteModel>(); break;
    }
    amp->setParameter (1, kind >= 6 ? 0.5f : 1.0f);
    if (kind >= 3 && kind <= 5)
    {
        amp->setParameter (VolmundParameters::modeOn, 1.0f);
        amp->setParameter (VolmundParameters::eqOn, 1.0f);
    }
    return amp;
}

std::unique_ptr<ModuleFrame> preparedAmp (int kind, int power, float fs, int block, int inputs = 2)
{
    auto amp = makeAmp (kind);
    int oversampling = (int) TessaryParameters::oversampling;
    if (kind >= 3 && kind <= 5)
        oversampling = (int) VolmundParameters::oversampling;
    else if (kind >= 6 && kind <= 8)
        oversampling = (int) BrisaneParameters::oversampling;
    else if (kind == 9)
        oversampling = (int) LiteParameters::oversampling;
    amp->setParameter (oversampling, (float) power / 3.0f);
    amp->reset();
    amp->setSampleRate (fs);
    amp->setExpectedSampleFrame (block, true);
    amp->setInputsUsed (inputs);
    amp->forceCalcParams();
    return amp;
}

const std::vector<int64_t> kinds { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
const std::vector<int64_t> threeChannelKinds { 6, 7, 8, 9 };
} // namespace

// One amplifier, 48 kHz, 128-sample blocks; args: kind (0..2 Tessary A..C,
// 3..5 Volmund A..C, 6..8 Brisane I..III, 9 Lite), oversampling power
// (factor 2^p).
static void runAmp (benchmark::State& state, int inputs)
{
    const int kind = (int) state.range (0), power = (int) state.range (1), block = 128;
    auto amp = preparedAmp (kind, power, 48000.0f, block, inputs);
    std::vector<float> left ((size_t) block), right ((size_t) block);
    double phase = 0.0;
    for (auto _ : state)
    {
        fillGuitarLikeBlock (left, right, phase);
        amp->processBlock (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
    }
    reportRealTimeFactor (state, block, 48000.0);
}

// Stereo.
static void BM_Amp (benchmark::State& state)
{
    runAmp (state, 2);
}
BENCHMARK (BM_Amp)->ArgsProduct ({ kinds, { 0, 1, 2, 3 } });

// One input channel (the floor's default: a guitar on a mono track).
static void BM_AmpMono (benchmark::State& state)
{
    runAmp (state, 1);
}
BENCHMARK (BM_AmpMono)->ArgsProduct ({ kinds, { 0, 1, 2, 3 } });

// Wall time of a prepare (coefficients and the 0.35 s warm-up of one chain).
static void BM_AmpWarmUp (benchmark::State& state)
{
    const int kind = (int) state.range (0), power = (int) state.range (1);
    auto amp = preparedAmp (kind, power, 48000.0f, 128);
    for (auto _ : state)
        amp->forceCalcParams();
    state.SetLabel ("wall time per warm-up");
}
BENCHMARK (BM_AmpWarmUp)->ArgsProduct ({ kinds, { 0, 3 } })->Unit (benchmark::kMillisecond)->UseRealTime();

// A channel crossfade that never ends: each time one has finished, the next
// switch (between the lead channels) is asked for and prepared outside the
// timing, so every timed block plays two channels.
static void BM_AmpCrossfade (benchmark::State& state)
{
    const int kind = (int) state.range (0), power = (int) state.range (1), block = 128;
    auto amp = preparedAmp (kind, power, 48000.0f, block);
    std::vector<float> left ((size_t) block), right ((size_t) block);
    double phase = 0.0;
    bool toBoost = true;
    for (auto _ : state)
    {
        if (! amp->isCrossfading())
        {
            state.PauseTiming();
            amp->setParameter (1, toBoost ? 1.0f : 0.5f);
            amp->calcParameter (1);
            amp->serviceRequests();
            toBoost = ! toBoost;
            state.ResumeTiming();
        }
        fillGuitarLikeBlock (left, right, phase);
        amp->processBlock (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
    }
    reportRealTimeFactor (state, block, 48000.0);
}
BENCHMARK (BM_AmpCrossfade)->ArgsProduct ({ threeChannelKinds, { 0, 3 } });
