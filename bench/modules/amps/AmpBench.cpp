/*
 * Times the amplifier models by kind number and oversampling power: steady playing in stereo and
 * mono, channel crossfades, the warm-up, and construction. makeAmp turns a kind into a model with
 * its costly settings on, and preparedAmp adds the oversampling, rate, block size and input count
 * before the calculation that makes it ready to play. runAmp then feeds it guitar-like blocks. The
 * kind numbers tie these steps together, so a new kind has to be added to makeAmp, to the
 * oversampling choice in preparedAmp and to the registered lists.
 */
#include "AmpBenchSignal.h"
#include "RealTimeFactor.h"

#include "modules/amps/brisane/ModuleAmpBrisaneModels.h"
#include "modules/amps/columbra/ModuleColumbraPowerAmpModel.h"
#include "modules/amps/draklow/ModuleAmpDraklowModels.h"
#include "modules/amps/gravorn/ModuleAmpGravornModels.h"
#include "modules/amps/holtmere/ModuleAmpHoltmereModels.h"
#include "modules/amps/lite/ModuleAmpLiteModel.h"
#include "modules/amps/nnt/ModuleAmpNNTModels.h"
#include "modules/amps/pellion/ModuleAmpPellionModels.h"
#include "modules/amps/saffrane/ModuleAmpSaffraneModels.h"
#include "modules/amps/tarnhook/ModuleAmpTarnhookModels.h"
#include "modules/amps/tessary/ModuleAmpTessaryModels.h"
#include "modules/amps/volmund/ModuleAmpVolmundModels.h"

#include <malloc.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Handed to the models that take a curve library. The Saffrane, Brisane, Lite and Draklow models
// are constructed without it.
const juce::File library (QORBIT_CURVE_LIBRARY);

// Kinds 0..2 Tessary A..C (drive channel), 3..5 Volmund A..C (third
// voicing, mode and equalizer on), 6..8 Draklow Valve, Fet and Drive
// (compressor on), 9..11 Pellion A..C (channel 2), 12..14 Brisane I..III,
// 15 Lite (lead channel), 16..18 Holtmere A..C (Sag up), 19 Columbra Power
// Amp (top boost step), 20..22 Saffrane A..C (lead channel), 23..25
// Tarnhook A..C (vibrato channel), 30..32 Gravorn A..C (channel 2), 33
// Gravorn C on channel 0, 40 NNT A, 41 NNT B and 42 NNT C (channel 3): the
// most work each does.
constexpr int nntA = 40, nntB = 41, nntC = 42;

// Tests the kinds from the highest down, and each branch returns, so a test needs just its lower
// bound: kind 21 fails the tests for 40, 30 and 23 and is caught by the one for 20. Moving a
// branch up would let it swallow the kinds above its own. The last name in a group also takes
// numbers in the gap after it; 27, for example, would give Tarnhook C.
std::unique_ptr<ModuleFrame> makeAmp (int kind)
{
    if (kind >= nntA)
    {
        // The branches of a conditional need one common type, so each is wrapped as a pointer to
        // ModuleFrame; three make_unique results of different model types would not compile here.
        auto nnt = kind == nntA   ? std::unique_ptr<ModuleFrame> (new ModuleAmpNNTAModel (library))
                   : kind == nntB ? std::unique_ptr<ModuleFrame> (new ModuleAmpNNTBModel (library))
                                  : std::unique_ptr<ModuleFrame> (new ModuleAmpNNTCModel (library));
        nnt->setParameter (NNTParameters::channel, 1.0f);
        return nnt;
    }
    if (kind >= 30)
    {
        auto gravorn = kind == 30   ? std::unique_ptr<ModuleFrame> (new ModuleAmpGravornAModel (library))
                       : kind == 31 ? std::unique_ptr<ModuleFrame> (new ModuleAmpGravornBModel (library))
                                    : std::unique_ptr<ModuleFrame> (new ModuleAmpGravornCModel (library));
        // Kind 33 is the same model as 32 and differs just in this setting.
        gravorn->setParameter (GravornParameters::channel, kind == 33 ? 0.0f : 1.0f);
        return gravorn;
    }
    if (kind >= 23)
    {
        auto tarnhook = kind == 23   ? std::unique_ptr<ModuleFrame> (new ModuleAmpTarnhookAModel (library))
                        : kind == 24 ? std::unique_ptr<ModuleFrame> (new ModuleAmpTarnhookBModel (library))
                                     : std::unique_ptr<ModuleFrame> (new ModuleAmpTarnhookCModel (library));
        tarnhook->setParameter (TarnhookParameters::channel, 1.0f);
        return tarnhook;
    }
    if (kind >= 20)
    {
        std::unique_ptr<ModuleFrame> saffrane;
        if (kind == 20)
            saffrane = std::make_unique<ModuleAmpSaffraneAModel>();
        else if (kind == 21)
            saffrane = std::make_unique<ModuleAmpSaffraneBModel>();
        else
            saffrane = std::make_unique<ModuleAmpSaffraneCModel>();
        saffrane->setParameter (SaffraneParameters::channel, 1.0f);
        return saffrane;
    }
    if (kind == 19)
    {
        // Kept as its own model type here and converted to a ModuleFrame pointer on return.
        auto power = std::make_unique<ModuleColumbraPowerAmpModel> (library);
        power->setParameter (ColumbraParameters::inputBoost, 1.0f);
        return power;
    }
    if (kind >= 16)
    {
        auto holtmere = kind == 16   ? std::unique_ptr<ModuleFrame> (new ModuleAmpHoltmereAModel (library))
                        : kind == 17 ? std::unique_ptr<ModuleFrame> (new ModuleAmpHoltmereBModel (library))
                                     : std::unique_ptr<ModuleFrame> (new ModuleAmpHoltmereCModel (library));
        holtmere->setParameter (HoltmereParameters::sag, 1.0f);
        return holtmere;
    }
    if (kind >= 12)
    {
        // Shared by kinds 12 to 15. They are set by index 1 rather than by an enum name, so the
        // channel has to stay at that index in both the Brisane and the Lite models.
        std::unique_ptr<ModuleFrame> threeChannels;
        if (kind == 12)
            threeChannels = std::make_unique<ModuleAmpBrisaneIModel>();
        else if (kind == 13)
            threeChannels = std::make_unique<ModuleAmpBrisaneIIModel>();
        else if (kind == 14)
            threeChannels = std::make_unique<ModuleAmpBrisaneIIIModel>();
        else
            threeChannels = std::make_unique<ModuleAmpLiteModel>();
        // The middle of the range, where the other amplifiers with a channel switch are given an
        // end value.
        threeChannels->setParameter (1, 0.5f);
        return threeChannels;
    }
    if (kind >= 9)
    {
        std::unique_ptr<ModuleFrame> pellion;
        if (kind == 9)
            pellion = std::make_unique<ModuleAmpPellionAModel> (library);
        else if (kind == 10)
            pellion = std::make_unique<ModuleAmpPellionBModel> (library);
        else
            pellion = std::make_unique<ModuleAmpPellionCModel> (library);
        pellion->setParameter (PellionParameters::channel, 1.0f);
        return pellion;
    }
    if (kind >= 6)
    {
        std::unique_ptr<ModuleFrame> bass;
        if (kind == 6)
            bass = std::make_unique<ModuleAmpDraklowValveModel>();
        else if (kind == 7)
            bass = std::make_unique<ModuleAmpDraklowFetModel>();
        else
            bass = std::make_unique<ModuleAmpDraklowDriveModel>();
        bass->setParameter (DraklowParameters::compressorOn, 1.0f);
        return bass;
    }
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
    // Index 1 is used for both the Tessary and the Volmund models, so what it selects depends on
    // the kind.
    amp->setParameter (1, 1.0f);
    // Kinds from 6 up have already returned, so this means Volmund, 3 to 5.
    if (kind >= 3)
    {
        amp->setParameter (VolmundParameters::modeOn, 1.0f);
        amp->setParameter (VolmundParameters::eqOn, 1.0f);
    }
    return amp;
}

// Returns a model ready to play. The settings all go in first and forceCalcParams comes last, so
// that its calculation and warm-up use the final rate, power, block size and input count.
std::unique_ptr<ModuleFrame> preparedAmp (int kind, int power, float fs, int block, int inputs = 2)
{
    auto amp = makeAmp (kind);
    // The index of the oversampling parameter belongs to each family's own enum, so it is looked
    // up by kind with bounds that must agree with those in makeAmp. Lite, kind 15, has an enum
    // apart from Brisane's. The casts to int give the chain of different enums one type.
    const int oversampling = kind >= nntA ? (int) NNTParameters::oversampling
                             : kind >= 30 ? (int) GravornParameters::oversampling
                             : kind >= 23 ? (int) TarnhookParameters::oversampling
                             : kind >= 20 ? (int) SaffraneParameters::oversampling
                             : kind >= 19 ? (int) ColumbraParameters::oversampling
                             : kind >= 16 ? (int) HoltmereParameters::oversampling
                             : kind >= 15 ? (int) LiteParameters::oversampling
                             : kind >= 12 ? (int) BrisaneParameters::oversampling
                             : kind >= 9  ? (int) PellionParameters::oversampling
                             : kind >= 6 ? (int) DraklowParameters::oversampling
                             : kind >= 3 ? (int) VolmundParameters::oversampling
                                         : (int) TessaryParameters::oversampling;
    // Maps the four powers onto the parameter's 0..1 range: 0 gives 0, 1 gives 0.333, 2 gives
    // 0.667 and 3 gives 1.
    amp->setParameter (oversampling, (float) power / 3.0f);
    amp->reset();
    amp->setSampleRate (fs);
    amp->setExpectedSampleFrame (block, true);
    amp->setInputsUsed (inputs);
    amp->forceCalcParams();
    return amp;
}

// The numbers 26 to 29 are unused, and the NNT kinds are registered on their own lines. This list
// must be defined before the BENCHMARK lines that use it, because they run during static
// initialization, in the order of the file.
const std::vector<int64_t> kinds { 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                   14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33 };
} // namespace

// One amplifier, 48 kHz, 128-sample blocks; args: kind (0..2 Tessary A..C,
// 3..5 Volmund A..C, 6..8 Draklow Valve, Fet, Drive, 9..11 Pellion A..C,
// 12..14 Brisane I..III, 15 Lite, 16..18 Holtmere A..C, 19 Columbra Power
// Amp, 20..22 Saffrane A..C, 23..25 Tarnhook A..C, 30..32 Gravorn A..C, 33
// Gravorn C channel 0, 40 NNT A, 41 NNT B and 42 NNT C channel 3),
// oversampling power (factor 2^p).
// crossfading: every block plays two channels (the last two), the switches
// (their warm-ups on the service timer) left out of the time.
static void runAmp (benchmark::State& state, int inputs, bool crossfading = false)
{
    const int kind = (int) state.range (0), power = (int) state.range (1), block = 128;
    auto amp = preparedAmp (kind, power, 48000.0f, block, inputs);
    std::vector<float> left ((size_t) block), right ((size_t) block);
    double phase = 0.0;
    float channel = 1.0f;
    // Kinds 12 to 15 switch between 1.0 and 0.5, the others between 1.0 and 0.
    const float otherChannel = kind >= 12 && kind <= 15 ? 0.5f : 0.0f;
    for (auto _ : state)
    {
        // Waits for the running crossfade to end before starting another, so a switch never cuts
        // one short.
        if (crossfading && ! amp->isCrossfading())
        {
            state.PauseTiming();
            // The exact comparison is sound because channel is only ever given the constants 1.0,
            // 0.5 and 0. For Pellion the values run 0, 1, 0, 1 from the first switch on.
            channel = channel == 1.0f ? otherChannel : 1.0f;
            amp->setParameter (1, channel);
            // The new value is first set, then calculated, and the work it asked for is done at
            // once by serviceRequests rather than left to a timer. With the clock paused none of
            // this enters the figure.
            amp->calcParameter (1);
            amp->serviceRequests();
            state.ResumeTiming();
        }
        // Writes both channels anew, since processBlock overwrites them. The phase is carried over
        // from block to block, and making the signal is part of the measured time.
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
// Thirty kinds at four powers make 120 runs; the next line adds 12 under the same name.
BENCHMARK (BM_Amp)->ArgsProduct ({ kinds, { 0, 1, 2, 3 } });
BENCHMARK (BM_Amp)->ArgsProduct ({ { nntA, nntB, nntC }, { 0, 1, 2, 3 } });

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
    // Already prepared once, so the loop times repeated preparations of the same object and not
    // its construction.
    auto amp = preparedAmp (kind, power, 48000.0f, 128);
    for (auto _ : state)
        amp->forceCalcParams();
    state.SetLabel ("wall time per warm-up");
}
// UseRealTime makes the benchmark go by the wall clock instead of the thread's CPU time. Just the
// lowest and highest powers are run, factors 1 and 8.
BENCHMARK (BM_AmpWarmUp)->ArgsProduct ({ kinds, { 0, 3 } })->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_AmpWarmUp)->ArgsProduct ({ { nntA, nntB, nntC }, { 0, 3 } })->Unit (benchmark::kMillisecond)->UseRealTime();

// One Draklow module made and dropped (kinds 6..8), after a first one has
// built the computed curves: wall time, and the heap the module holds.
static void BM_BassAmpConstruction (benchmark::State& state)
{
    const int kind = (int) state.range (0);
    // The result is dropped at the end of the statement; it is made for what it leaves behind.
    makeAmp (kind);
    double held = 0.0;
    for (auto _ : state)
    {
        // Bytes in use on the heap according to glibc, read before and after while the module is
        // alive. Both readings fall inside the timed part.
        const auto before = mallinfo2().uordblks;
        auto amp = makeAmp (kind);
        // Converting to double before subtracting avoids the wrap-around of unsigned values should
        // the second reading be the smaller. The counter shows the last iteration's value.
        held = (double) mallinfo2().uordblks - (double) before;
        benchmark::DoNotOptimize (amp.get());
    }
    state.counters["heapBytes"] = held;
    state.SetLabel ("construction and destruction");
}
BENCHMARK (BM_BassAmpConstruction)->DenseRange (6, 8)->Unit (benchmark::kMicrosecond);

// Stereo during channel crossfades.
static void BM_AmpCrossfade (benchmark::State& state)
{
    runAmp (state, 2, true);
}
// Limited to the Pellion, Brisane and Lite kinds.
BENCHMARK (BM_AmpCrossfade)->ArgsProduct ({ { 9, 10, 11, 12, 13, 14, 15 }, { 0, 1, 2, 3 } });
