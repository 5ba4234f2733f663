#include "RealTimeFactor.h"

#include "modules/amps/columbra/ModuleColumbraPowerAmpModel.h"
#include "modules/amps/holtmere/ModuleAmpHoltmereModels.h"
#include "modules/amps/tessary/ModuleAmpTessaryModels.h"
#include "modules/amps/volmund/ModuleAmpVolmundModels.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
const juce::File library (QORBIT_CURVE_LIBRARY);

// Kinds 0..2 Tessary A..C (drive channel), 3..5 Volmund A..C (third
// voicing, mode and equalizer on): the most work each does.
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
        default: amp = std::make_unique<ModuleAmpVolmundCModel> (library); break;
    }
    amp->setParameter (1, 1.0f);
    if (kind >= 3)
    {
        amp->setParameter (VolmundParameters::modeOn, 1.0f);
        amp->setParameter (VolmundParameters::eqOn, 1.0f);
    }
    return amp;
}

// Blocks of a guitar-like tone through a prepared amplifier at 48 kHz.
void playBlocks (benchmark::State& state, ModuleFrame& amp, int block)
{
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
        amp.processBlock (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
    }
    reportRealTimeFactor (state, block, 48000.0);
}

std::unique_ptr<ModuleFrame> preparedAmp (int kind, int power, float fs, int block, int inputs = 2)
{
    auto amp = makeAmp (kind);
    const int oversampling = kind >= 3 ? (int) VolmundParameters::oversampling : (int) TessaryParameters::oversampling;
    amp->setParameter (oversampling, (float) power / 3.0f);
    amp->reset();
    amp->setSampleRate (fs);
    amp->setExpectedSampleFrame (block, true);
    amp->setInputsUsed (inputs);
    amp->forceCalcParams();
    return amp;
}

const std::vector<int64_t> kinds { 0, 1, 2, 3, 4, 5 };
} // namespace

// One amplifier, 48 kHz, 128-sample blocks; args: kind (0..2 Tessary A..C,
// 3..5 Volmund A..C), oversampling power (factor 2^p).
static void runAmp (benchmark::State& state, int inputs)
{
    const int kind = (int) state.range (0), power = (int) state.range (1), block = 128;
    auto amp = preparedAmp (kind, power, 48000.0f, block, inputs);
    playBlocks (state, *amp, block);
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

// Kinds by module id on the generated library, each doing the most work it
// can: 115..117 Holtmere A..C with Sag up, 130 Columbra Power Amp at its top
// boost step.
static std::unique_ptr<ModuleFrame> preparedKind (int id, int power)
{
    std::unique_ptr<ModuleFrame> amp;
    int oversampling = 0;
    switch (id)
    {
        case 115:
        case 116:
        case 117:
            if (id == 115)
                amp = std::make_unique<ModuleAmpHoltmereAModel> (library);
            else if (id == 116)
                amp = std::make_unique<ModuleAmpHoltmereBModel> (library);
            else
                amp = std::make_unique<ModuleAmpHoltmereCModel> (library);
            amp->setParameter (HoltmereParameters::sag, 1.0f);
            oversampling = HoltmereParameters::oversampling;
            break;
        default:
            amp = std::make_unique<ModuleColumbraPowerAmpModel> (library);
            amp->setParameter (ColumbraParameters::inputBoost, 1.0f);
            oversampling = ColumbraParameters::oversampling;
            break;
    }
    amp->setParameter (oversampling, (float) power / 3.0f);
    amp->reset();
    amp->setSampleRate (48000.0f);
    amp->setExpectedSampleFrame (128, true);
    amp->setInputsUsed (2);
    amp->forceCalcParams();
    return amp;
}

// Stereo, 48 kHz, 128-sample blocks; args: module id, oversampling power.
static void BM_AmpKind (benchmark::State& state)
{
    auto amp = preparedKind ((int) state.range (0), (int) state.range (1));
    playBlocks (state, *amp, 128);
}
BENCHMARK (BM_AmpKind)->ArgsProduct ({ { 115, 116, 117, 130 }, { 0, 1, 2, 3 } });

// Wall time of a prepare of a kind by id.
static void BM_AmpKindWarmUp (benchmark::State& state)
{
    auto amp = preparedKind ((int) state.range (0), (int) state.range (1));
    for (auto _ : state)
        amp->forceCalcParams();
    state.SetLabel ("wall time per warm-up");
}
BENCHMARK (BM_AmpKindWarmUp)->ArgsProduct ({ { 115, 116, 117, 130 }, { 0, 3 } })->Unit (benchmark::kMillisecond)->UseRealTime();
