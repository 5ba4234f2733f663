#include "RealTimeFactor.h"

#include "modules/pedals/booster/htreble/ModuleFxHoltmereTrebleBoosterModel.h"
#include "modules/pedals/distortion/bassclobrix/ModuleFxBassClobrixDistortionModel.h"
#include "modules/pedals/distortion/classic/ModuleFxClassicDistortionModel.h"
#include "modules/pedals/distortion/metal/ModuleFxMetalDistortionModel.h"
#include "modules/pedals/distortion/pro/ModuleFxProDistortionModel.h"
#include "modules/pedals/distortion/heavy/ModuleFxHeavyDistortionModel.h"
#include "modules/pedals/distortion/lead/ModuleFxLeadDistortionModel.h"
#include "modules/pedals/distortion/magnarch/ModuleFxMagnarchDistortionModel.h"
#include "modules/pedals/fuzz/big/ModuleFxBigFuzzModel.h"
#include "modules/pedals/fuzz/blimpo/ModuleFxBlimpoFuzzModel.h"
#include "modules/pedals/fuzz/luna_crumb/ModuleFxLunaCrumbFuzzModel.h"
#include "modules/pedals/fuzz/sustainer/ModuleFxSustainerFuzzModel.h"
#include "modules/pedals/fuzz/trans/ModuleFxTransFuzzModel.h"
#include "modules/pedals/fuzz/vintage/ModuleFxVintageFuzzModel.h"
#include "modules/pedals/overdrive/blues_delvane/ModuleFxBluesDelvaneOverdriveModel.h"
#include "modules/pedals/overdrive/blues/ModuleFxBluesOverdriveModel.h"
#include "modules/pedals/overdrive/boutique/ModuleFxBoutiqueOverdriveModel.h"
#include "modules/pedals/overdrive/mad/ModuleFxMadOverdriveModel.h"
#include "modules/pedals/overdrive/modern/ModuleFxModernOverdriveModel.h"
#include "modules/pedals/overdrive/pro/ModuleFxProOverdriveModel.h"
#include "modules/pedals/overdrive/blues_yowlen/ModuleFxBluesYowlenOverdriveModel.h"
#include "modules/pedals/preamp/bass_gnarvel/ModuleFxBassGnarvelPreampModel.h"
#include "modules/pedals/preamp/rovane_hb/ModuleFxRovaneHBPreampModel.h"
#include "modules/pedals/preamp/rovane_td/ModuleFxRovaneTDPreampModel.h"
#include "modules/pedals/preamp/rovane_xt/ModuleFxRovaneXTPreampModel.h"
#include "modules/pedals/preamp/rovane_td/RovaneTDStages.h"
#include "modules/pedals/preamp/bass_thudrin/ModuleFxBassThudrinPreampModel.h"
#include "support/HeapBytes.h"
#include "support/modules/WarmUpTestKind.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
const juce::File library (QORBIT_CURVE_LIBRARY);

// As the floor prepares a module: stereo, at a rate and block size.
template <class Module>
std::unique_ptr<Module> prepared (std::unique_ptr<Module> module, float fs, int block)
{
    module->reset();
    module->setSampleRate (fs);
    module->setExpectedSampleFrame (block, true);
    module->setInputsUsed (2);
    module->forceCalcParams();
    return module;
}

// Kind 4: the H-Treble Booster, on the module frame with no wet path; its
// knobs past half.
std::unique_ptr<ModuleFrame> preparedBooster (int power, float fs, int block)
{
    namespace P = HTrebleBoosterParameters;
    auto booster = std::make_unique<ModuleFxHoltmereTrebleBoosterModel> (library);
    booster->setParameter (P::hpFreq, 0.7f);
    booster->setParameter (P::level, 0.7f);
    booster->setParameter (P::oversampling, (float) power / 3.0f);
    return prepared (std::move (booster), fs, block);
}

// Kind 0: Pro Overdrive, 1: Classic Distortion, 2: Big Fuzz, 3: the warm-up
// frame around the tests' gain (what the second generation's frame costs by
// itself), 4: Modern Overdrive, 5: Blues Overdrive, 6: Bass Gnarvel Preamp,
// 7: the H-Treble Booster, 8: Bass Clobrix Distortion, 9: Trans Fuzz, 10:
// Blimpo Fuzz, 11: Blues Yowlen Overdrive, 12: Metal Distortion, 13: Pro
// Distortion, 14: Heavy Distortion, 15: Lead Distortion, 16: Mad Overdrive,
// 17: Boutique Overdrive, 18: Blues Delvane Overdrive, 19-21: the Magnarch
// Distortion's three channels, 22-23: the Rovane HB Preamp's clean and drive
// channels, 24 and 25: the Luna Crumb Fuzz's variants 0 and 9, 26: the Bass
// Thudrin Preamp, 27: Vintage Fuzz, 28: Sustainer Fuzz, 29-30: the Rovane
// TD Preamp's channels 0 and 1, 31-32: the Rovane XT Preamp with the boost
// off and on. Knobs past half, so the clipper works on
// every sample.
std::unique_ptr<ModuleFrame> preparedPedal (int kind, int power, float fs, int block)
{
    if (kind == 7)
        return preparedBooster (power, fs, block);
    std::unique_ptr<PedalFrame> pedal;
    std::vector<int> knobs { PedalParameters::firstKnob, PedalParameters::secondKnob, PedalParameters::thirdKnob };
    switch (kind)
    {
        case 0: pedal = std::make_unique<ModuleFxProOverdriveModel> (library); break;
        case 1: pedal = std::make_unique<ModuleFxClassicDistortionModel> (library); break;
        case 2: pedal = std::make_unique<ModuleFxBigFuzzModel> (library); break;
        case 4: pedal = std::make_unique<ModuleFxModernOverdriveModel> (library); break;
        case 5: pedal = std::make_unique<ModuleFxBluesOverdriveModel> (library); break;
        case 9: pedal = std::make_unique<ModuleFxTransFuzzModel> (library); break;
        case 10: pedal = std::make_unique<ModuleFxBlimpoFuzzModel> (library); break;
        case 12: pedal = std::make_unique<ModuleFxMetalDistortionModel> (library); break;
        case 13: pedal = std::make_unique<ModuleFxProDistortionModel> (library); break;
        case 14: pedal = std::make_unique<ModuleFxHeavyDistortionModel> (library); break;
        case 15: pedal = std::make_unique<ModuleFxLeadDistortionModel> (library); break;
        case 16: pedal = std::make_unique<ModuleFxMadOverdriveModel> (library); break;
        case 17: pedal = std::make_unique<ModuleFxBoutiqueOverdriveModel> (library); break;
        case 27: pedal = std::make_unique<ModuleFxVintageFuzzModel> (library); break;
        case 28: pedal = std::make_unique<ModuleFxSustainerFuzzModel> (library); break;
        case 6:
        {
            namespace G = GnarvelPreampParameters;
            pedal = std::make_unique<ModuleFxBassGnarvelPreampModel> (library);
            knobs = { G::gain, G::low, G::mid, G::high, G::volume };
            break;
        }
        case 8:
        {
            namespace G = ToneStackPedalParameters;
            pedal = std::make_unique<ModuleFxBassClobrixDistortionModel> (library);
            knobs = { G::gain, G::low, G::mid, G::high, G::volume };
            break;
        }
        case 11:
            pedal = std::make_unique<ModuleFxBluesYowlenOverdriveModel> (library);
            knobs = { WarmUpPedalParameters::gain, WarmUpPedalParameters::tone, WarmUpPedalParameters::level };
            break;
        case 18:
        {
            namespace W = WarmUpPedalParameters;
            pedal = std::make_unique<ModuleFxBluesDelvaneOverdriveModel> (library);
            knobs = { W::gain, W::tone, W::level };
            break;
        }
        case 19:
        case 20:
        case 21:
        {
            namespace M = MagnarchParameters;
            pedal = std::make_unique<ModuleFxMagnarchDistortionModel> (library);
            pedal->setParameter (M::channelType, (float) (kind - 19) / 2.0f);
            knobs = { M::gain, M::low, M::mid, M::high, M::level };
            break;
        }
        case 22:
        case 23:
        {
            namespace H = RovaneHBParameters;
            pedal = std::make_unique<ModuleFxRovaneHBPreampModel> (library);
            pedal->setParameter (H::channelType, (float) (kind - 22));
            knobs = { H::cleanLevel, H::driveGain, H::driveLow, H::driveHigh, H::driveLevel };
            break;
        }
        case 24:
        case 25:
        {
            namespace W = WarmUpPedalParameters;
            pedal = std::make_unique<ModuleFxLunaCrumbFuzzModel> (library);
            pedal->setParameter (W::type, kind == 24 ? 0.0f : 1.0f);
            knobs = { W::gain, W::tone, W::level };
            break;
        }
        case 26:
        {
            namespace G = PresenceStackPedalParameters;
            pedal = std::make_unique<ModuleFxBassThudrinPreampModel> (library);
            knobs = { G::gain, G::low, G::high, G::presence, G::volume };
            break;
        }
        case 29:
        case 30:
        {
            namespace T = RovaneTDParameters;
            pedal = std::make_unique<ModuleFxRovaneTDPreampModel> (library);
            pedal->setParameter (T::channelType, (float) (kind - 29));
            knobs = { T::gain, T::bias, T::low, T::high, T::level };
            break;
        }
        case 31:
        case 32:
        {
            namespace X = RovaneXTParameters;
            pedal = std::make_unique<ModuleFxRovaneXTPreampModel> (library);
            pedal->setParameter (X::boostOffOn, (float) (kind - 31));
            knobs = { X::boostLevel, X::edge, X::gain, X::low, X::high, X::level };
            break;
        }
        default:
            pedal = std::make_unique<warm_up_test::GainModel>();
            knobs = { WarmUpPedalParameters::gain, WarmUpPedalParameters::tone, WarmUpPedalParameters::level };
            break;
    }
    for (int knob : knobs)
        pedal->setParameter (knob, 0.7f);
    pedal->setParameter (pedal->layout().oversampling, (float) power / 3.0f);
    return prepared (std::move (pedal), fs, block);
}

constexpr int benchBlock = 128;

// Stereo sines near 110 Hz at -10 dBFS, in blocks at 48 kHz, through
// process (left, right, n).
template <class Process>
void playSines (benchmark::State& state, Process&& process)
{
    std::vector<float> left ((size_t) benchBlock), right ((size_t) benchBlock);
    double phase = 0.0;
    for (auto _ : state)
    {
        for (int i = 0; i < benchBlock; ++i)
        {
            left[(size_t) i] = (float) (0.3 * std::sin (phase));
            right[(size_t) i] = (float) (0.3 * std::sin (phase * 1.01));
            phase += 2.0 * M_PI * 110.0 / 48000.0;
        }
        process (left.data(), right.data(), benchBlock);
        benchmark::DoNotOptimize (left.data());
    }
    reportRealTimeFactor (state, benchBlock, 48000.0);
}

const std::vector<int64_t> kinds { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32 };
} // namespace

// One pedal, stereo, 48 kHz, 128-sample blocks; args: kind (0 Pro Overdrive,
// 1 Classic Distortion, 2 Big Fuzz, 3 the warm-up frame alone, 4 Modern
// Overdrive, 5 Blues Overdrive, 6 Bass Gnarvel Preamp, 7 H-Treble Booster,
// 8 Bass Clobrix Distortion, 9 Trans Fuzz, 10 Blimpo Fuzz, 11 Blues Yowlen
// Overdrive, 12 Metal Distortion, 13 Pro Distortion, 14 Heavy Distortion, 15
// Lead Distortion, 16 Mad Overdrive, 17 Boutique Overdrive, 18 Blues Delvane
// Overdrive, 19-21 Magnarch Distortion channels 0-2, 22-23 Rovane HB Preamp
// clean and drive, 24 and 25 Luna Crumb Fuzz variants 0 and 9, 26 Bass
// Thudrin Preamp, 27 Vintage Fuzz, 28 Sustainer Fuzz, 29-30 Rovane TD Preamp
// channels 0 and 1, 31-32 Rovane XT Preamp boost off and on),
// oversampling power (factor 2^p); "bytes": the heap one prepared instance holds.
static void BM_Pedal (benchmark::State& state)
{
    const int kind = (int) state.range (0), power = (int) state.range (1);
    const auto before = liveHeapBytes();
    auto pedal = preparedPedal (kind, power, 48000.0f, benchBlock);
    state.counters["bytes"] = (double) (liveHeapBytes() - before);
    playSines (state, [&pedal] (float* l, float* r, int n) { pedal->processBlock (l, r, n); });
}
BENCHMARK (BM_Pedal)->ArgsProduct ({ kinds, { 0, 1, 2, 3 } });

namespace
{
// Blocks of a two-channel pedal (a ChannelPedal `kind`, playing channel 0)
// while a channel crossfade runs (both channels play): each crossfade's
// switch and warm-up are left out of the timing.
void crossfadingBlocks (benchmark::State& state, int kind)
{
    auto pedal = preparedPedal (kind, (int) state.range (0), 48000.0f, benchBlock);
    const int parameter = ChannelPedalParameters::channelType;
    int channel = 0;
    playSines (state,
               [&] (float* l, float* r, int n)
               {
                   if (! pedal->isCrossfading())
                   {
                       state.PauseTiming();
                       channel = 1 - channel;
                       pedal->setParameter (parameter, (float) channel);
                       pedal->calcParameter (parameter);
                       pedal->serviceRequests();
                       state.ResumeTiming();
                   }
                   pedal->processBlock (l, r, n);
               });
}
} // namespace

// A Rovane HB Preamp block while a channel crossfade runs, stereo, 48 kHz,
// 128-sample blocks; arg: oversampling power.
static void BM_RovaneHBCrossfadingBlock (benchmark::State& state)
{
    crossfadingBlocks (state, 22);
}
BENCHMARK (BM_RovaneHBCrossfadingBlock)->DenseRange (0, 3);

// A Rovane TD Preamp block while a channel crossfade runs (four circuits
// play), stereo, 48 kHz, 128-sample blocks; arg: oversampling power.
static void BM_RovaneTDCrossfadingBlock (benchmark::State& state)
{
    crossfadingBlocks (state, 29);
}
BENCHMARK (BM_RovaneTDCrossfadingBlock)->DenseRange (0, 3);

// A Rovane XT Preamp block while the boost crossfades (both circuits play),
// stereo, 48 kHz, 128-sample blocks; arg: oversampling power.
static void BM_RovaneXTCrossfadingBlock (benchmark::State& state)
{
    crossfadingBlocks (state, 31);
}
BENCHMARK (BM_RovaneXTCrossfadingBlock)->DenseRange (0, 3);

// What the service timer spends on one preparation of a pedal (its rebuild
// and, for the warm-up kinds, 0.35 s of silence through the chain), at
// 48 kHz; args: kind, oversampling power.
static void BM_PedalPreparation (benchmark::State& state)
{
    auto pedal = preparedPedal ((int) state.range (0), (int) state.range (1), 48000.0f, 128);
    for (auto _ : state)
        pedal->forceCalcParams();
}
BENCHMARK (BM_PedalPreparation)->ArgsProduct ({ { 6, 8, 19 }, { 0, 3 } })->Unit (benchmark::kMillisecond);

namespace
{
// As the preamp prepares a channel circuit: its curves, the rate, its knobs
// past half (the tubes bend on every sample), then its coefficients.
template <class Circuit>
std::unique_ptr<FxModuleBase> preparedCircuit (const RovaneTDCurves& curves, int power)
{
    auto circuit = std::make_unique<Circuit>();
    if constexpr (Circuit::biased)
        circuit->setCurves (curves.biasTube, curves.biasTube);
    else
        circuit->setCurves (curves.tube, curves.tube);
    circuit->setSampleRate (48000.0f);
    circuit->setGain (0.7f);
    circuit->setLow (0.7f);
    circuit->setHigh (0.7f);
    circuit->setLevel (0.7f);
    circuit->setNumOfOversampling (power);
    circuit->forceCalcParams();
    return circuit;
}
} // namespace

// One channel circuit of the Rovane TD Preamp, stereo, 48 kHz, 128-sample
// blocks; args: object (0 the normal circuit of channel 1, 1 its bias
// circuit), oversampling power; "bytes": the heap one prepared circuit holds
// (the curves are the preamp's, shared by its four circuits).
static void BM_RovaneTDCircuit (benchmark::State& state)
{
    static const RovaneTDCurves curves = [] {
        RovaneTDCurves c;
        c.load (library);
        return c;
    }();
    const int object = (int) state.range (0), power = (int) state.range (1);
    const auto before = liveHeapBytes();
    auto circuit = object == 0 ? preparedCircuit<RovaneTDAllStages> (curves, power)
                               : preparedCircuit<RovaneTDBiasAllStages> (curves, power);
    state.counters["bytes"] = (double) (liveHeapBytes() - before);
    playSines (state, [&circuit] (float* l, float* r, int n) { circuit->process (l, r, n); });
}
BENCHMARK (BM_RovaneTDCircuit)->ArgsProduct ({ { 0, 1 }, { 0, 1, 2, 3 } });
