#include "../PedalFrameChecks.h"
#include "FuzzTestSupport.h"

#include "modules/pedals/fuzz/blimpo/ModuleFxBlimpoFuzzModel.h"
#include "modules/pedals/fuzz/sustainer/ModuleFxSustainerFuzzModel.h"
#include "modules/pedals/fuzz/trans/ModuleFxTransFuzzModel.h"
#include "modules/pedals/fuzz/vintage/ModuleFxVintageFuzzModel.h"

#include <gtest/gtest.h>

#include <complex>
#include <ostream>

namespace trans_blimpo_fuzz_model_test
{
using namespace pedal_test;
using namespace fuzz_test;
namespace FP = FuzzParameters;
using cd = std::complex<double>;

const CurveFixtures fixtures = curveFixtures ("fuzz");
const juce::File identity = fixtures.identity();

TransFuzzRow::Chain& transChain (PedalFrame& m)
{
    return static_cast<TransFuzz2&> (m).chain;
}
BlimpoFuzzRow::Chain& blimpoChain (PedalFrame& m)
{
    return static_cast<BlimpoFuzz2&> (m).chain;
}

// Both Trans clippers rebuild together: a power only when they agree.
int transPower (PedalFrame& m)
{
    const int first = std::get<1> (transChain (m).objects).getActiveOversampling();
    return first == std::get<2> (transChain (m).objects).getActiveOversampling() ? first : -1;
}
VintageFuzzRow::Chain& vintageChain (PedalFrame& m)
{
    return static_cast<VintageFuzz2&> (m).chain;
}
// Both Vintage clippers likewise.
int vintagePower (PedalFrame& m)
{
    const int first = std::get<2> (vintageChain (m).objects).getActiveOversampling();
    return first == std::get<4> (vintageChain (m).objects).getActiveOversampling() ? first : -1;
}
int sustainerPower (PedalFrame& m)
{
    return std::get<SustainerFuzzDiodeStage> (static_cast<SustainerFuzz2&> (m).chain.objects).getActiveOversampling();
}

struct FuzzRow
{
    int id;
    const char* testName;
    const char* description;
    PedalKind kind;
    // The chain's small-signal response on identity curves at x1, the gain
    // after it included.
    cd (*smallSignal) (float fuzz, float tone, float level, double hz, double fs);
    // Below the limiters' knees at every knob setting.
    double smallAmplitude;
    // Seconds of silence in which the slowest pole dies away below `floor`:
    // the Trans output stage's 6.1 Hz below -200 dB; the Blimpo gain stage's
    // 1.6 Hz falls by e each 0.1 s, and below -160 dB (rather than after a
    // further half second of oversampled silence) shows it falling. The
    // Vintage tone network's 0.95 Hz pole falls by e each 0.17 s: below
    // -120 dB after 0.8 s shows it falling; the Sustainer fuzz stage's 4.1 Hz
    // pole is below -200 dB after 1 s.
    float settle, floor;
    // Seconds after Level goes to 0 while playing by which the wet path is
    // below -120 dB (the coefficient ramp, then the slowest pole's charge).
    float silentAfter;
    // Each way its curve files are refused.
    const std::vector<RefusedCurve>& (*refused)();
};

// The gain stage, 30.303 into each clipper, the tone and output stages,
// x -1.5 after them.
cd transSmallSignal (float fuzz, float tone, float level, double hz, double fs)
{
    return digitalResponse (transSustain (fuzz), hz, fs) * 30.303 * 30.303 * digitalResponse (transTone (tone), hz, fs)
           * digitalResponse (transOutput (level), hz, fs) * -1.5;
}

// The gain stage, the clipper at gain 1, the network, the 7.2 Hz output
// coupling (220 nF into 100 kOhm), x 1.2 after them.
cd blimpoSmallSignal (float fuzz, float tone, float level, double hz, double fs)
{
    const Polynomials coupling { { 1.0, 0.022 }, { 0.0, 0.022 } };
    return digitalResponse (blimpoGain (fuzz), hz, fs) * digitalResponse (blimpoToneVolume (tone, level), hz, fs)
           * digitalResponse (coupling, hz, fs) * (double) 1.2f;
}

// The first stage, the gain stage, the clipper at gain 1, the second stage,
// the second clipper, the tone network, x 1.42 after them.
cd vintageSmallSignal (float fuzz, float tone, float level, double hz, double fs)
{
    return digitalResponse (vintageFirst(), hz, fs) * digitalResponse (vintageGain (fuzz), hz, fs)
           * digitalResponse (vintageSecond(), hz, fs) * digitalResponse (vintageTone (tone, level), hz, fs) * (double) 1.42f;
}

// The input stage, the fuzz stage, the post-gain stage, the clipper at gain
// 1, the tone network, x 0.65 after them.
cd sustainerSmallSignal (float fuzz, float tone, float level, double hz, double fs)
{
    return digitalResponse (sustainerInput(), hz, fs) * digitalResponse (sustainerCream (fuzz), hz, fs)
           * digitalResponse (sustainerPostGain(), hz, fs) * digitalResponse (sustainerTone (tone, level), hz, fs)
           * (double) 0.65f;
}

// Made at first use, kept for the program's run.
const std::vector<RefusedCurve>& transRefused()
{
    static const RefusedCurves refused (identity, "TFZD1", "BFZD1.meta");
    return refused.all();
}
const std::vector<RefusedCurve>& blimpoRefused()
{
    static const RefusedCubicCurves refused (identity, "YFZD1Output.dat");
    return refused.all();
}

const std::vector<RefusedCurve>& vintageRefused()
{
    static const RefusedCurves refused (identity, "VFZD1", "SFZD1.meta");
    return refused.all();
}
const std::vector<RefusedCurve>& sustainerRefused()
{
    static const RefusedCurves refused (identity, "SFZD1", "VFZD1.meta");
    return refused.all();
}

const FuzzRow rows[] {
    { 501, "Trans", "Blistering rhythm and singing leads.",
      { [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxTransFuzzModel> (folder); },
        transPower, "Trans Fuzz", "Fuzz", fixtures, { "TFZD1.meta", "TFZD1.dat" } },
      transSmallSignal, 0.0001, 0.65f, 1e-10f, 0.75f, transRefused },
    { 504, "Blimpo", "The vintage british rock sound.",
      { [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxBlimpoFuzzModel> (folder); },
        [] (PedalFrame& m) { return std::get<BlimpoFuzzDiodeStage> (blimpoChain (m).objects).getActiveOversampling(); },
        "Blimpo Fuzz", "Fuzz", fixtures, { "YFZD1Output.dat" } },
      blimpoSmallSignal, 0.001, 1.7f, 1e-8f, 0.75f, blimpoRefused },
    { 502, "Vintage", "The familiar fuzzy transistor sound.",
      { [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxVintageFuzzModel> (folder); },
        vintagePower, "Vintage Fuzz", "Fuzz", fixtures, { "VFZD1.meta", "VFZD1.dat" } },
      vintageSmallSignal, 0.0001, 0.8f, 1e-6f, 1.6f, vintageRefused },
    { 503, "Sustainer", "Modern recreation of the sound from the 60's.",
      { [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxSustainerFuzzModel> (folder); },
        sustainerPower, "Sustainer Fuzz", "Fuzz", fixtures, { "SFZD1.meta", "SFZD1.dat" } },
      sustainerSmallSignal, 0.0001, 1.0f, 1e-10f, 0.75f, sustainerRefused },
};

struct TransBlimpoFuzzModelTest : ::testing::TestWithParam<FuzzRow>
{
    const PedalKind& kind() const { return GetParam().kind; }
};

[[maybe_unused]] void PrintTo (const FuzzRow& row, std::ostream* out)
{
    *out << row.testName;
}

TEST_P (TransBlimpoFuzzModelTest, IdentityAndFactory)
{
    expectModelIdentity ({ GetParam().id, kind().displayName, GetParam().description, "Fuzz" }, 7);
    auto m = kind().make (identity);
    const char* names[] { "OnBypass", "InputVolume", "Fuzz", "Tone", "Level", "DryWet", "Oversampling" };
    const float defaults[] { 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f };
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), names[i]);
        EXPECT_EQ (m->getDefaultParameter (i), defaults[i]) << i;
        EXPECT_EQ (m->getParameter (i), defaults[i]) << i;
    }
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_TRUE (kind().make (library)->areTablesLoaded());
}

// With identity curves at x1 a small tone sees the whole chain as its stages'
// designs give it, in level and in phase: the knobs set before the module is
// prepared reach their stages.
TEST_P (TransBlimpoFuzzModelTest, ASmallToneSeesTheStagesTimesTheGains)
{
    struct Case
    {
        float fuzz, tone, level;
        double fs, hz;
    };
    std::vector<Case> cases;
    for (float fuzz : { 0.0f, 0.5f, 1.0f })
        for (float tone : { 0.0f, 1.0f })
            cases.push_back ({ fuzz, tone, 1.0f, 44100.0, 1000.0 });
    cases.push_back ({ 0.3f, 0.8f, 0.4f, 48000.0, 300.0 });
    cases.push_back ({ 0.7f, 0.2f, 0.6f, 96000.0, 3000.0 });
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.fuzz) + " " + std::to_string (c.tone) + " " + std::to_string (c.level) + " "
                      + std::to_string (c.fs) + " " + std::to_string (c.hz));
        auto m = kind().make (identity);
        m->setParameter (FP::fuzz, c.fuzz);
        m->setParameter (FP::tone, c.tone);
        m->setParameter (FP::level, c.level);
        prepare (*m, (float) c.fs, 64);
        const int settle = (int) (0.5 * c.fs), periods = (int) std::round (0.25 * c.hz);
        const int n = settle + (int) std::round (periods * c.fs / c.hz);
        auto l = sine (n, c.hz, c.fs, GetParam().smallAmplitude), r = l;
        run (*m, l, r, 64);
        const cd expected = GetParam().smallAmplitude * GetParam().smallSignal (c.fuzz, c.tone, c.level, c.hz, c.fs);
        const cd got = componentAt (l, (size_t) settle, c.hz, c.fs);
        EXPECT_NEAR (20.0 * std::log10 (std::abs (got) / std::abs (expected)), 0.0, 0.01);
        EXPECT_NEAR (std::arg (got / expected), 0.0, 0.002);
        EXPECT_EQ (r, l);
    }
}

// Level 0 from the start: the wet path is silent at once. Turned to 0 while
// playing: silent once the coefficient ramp has run and the filters' last
// charge has died away (the row's time).
TEST_P (TransBlimpoFuzzModelTest, LevelZeroIsSilent)
{
    auto m = kind().make (library);
    m->setParameter (FP::level, 0.0f);
    m->setParameter (FP::fuzz, 1.0f);
    prepare (*m, 48000.0f, 64);
    auto l = sine (4096, 220.0, 48000.0, 0.4), r = l;
    run (*m, l, r, 64);
    EXPECT_EQ (peak (l), 0.0f);
    EXPECT_EQ (peak (r), 0.0f);

    set (*m, FP::level, 1.0f);
    l = sine (8192, 220.0, 48000.0, 0.4), r = l;
    run (*m, l, r, 64);
    EXPECT_GT (peak (l, 4096), 0.05f);
    set (*m, FP::level, 0.0f);
    const int silentFrom = (int) (GetParam().silentAfter * 48000.0f);
    l = sine (silentFrom + 12000, 220.0, 48000.0, 0.4), r = l;
    run (*m, l, r, 64);
    EXPECT_LT (peak (l, (size_t) silentFrom), 1e-6f);
}

// A knob set beyond its range plays as its end: the laws never see it (the
// Vintage and Sustainer tone laws put poles in the right half-plane at Tone
// 2, the Sustainer's at Tone -1 too).
TEST_P (TransBlimpoFuzzModelTest, AKnobBeyondItsRangePlaysAsItsEnd)
{
    for (const auto& [beyond, end] : { std::pair { 2.0f, 1.0f }, std::pair { -1.0f, 0.0f } })
        for (int knob : { FP::fuzz, FP::tone, FP::level })
        {
            SCOPED_TRACE (std::to_string (knob) + " " + std::to_string (beyond));
            auto played = [&] (float value) {
                auto m = kind().make (library);
                m->setParameter (FP::level, 1.0f);
                m->setParameter (knob, value);
                prepare (*m, 48000.0f, 64);
                auto l = noise (9600, 3, 0.2f), r = l;
                run (*m, l, r, 64);
                return l;
            };
            const auto l = played (beyond);
            EXPECT_EQ (firstUncleanSample (l), -1);
            EXPECT_EQ (l, played (end));
        }
}

TEST_P (TransBlimpoFuzzModelTest, BlocksPassUntouchedUntilTheFirstPreparation)
{
    expectUntouchedUntilPrepared (kind());
}

TEST_P (TransBlimpoFuzzModelTest, FadeLengthsByRate)
{
    expectFadeLengthsByRate (kind());
}

TEST_P (TransBlimpoFuzzModelTest, OversamplingChangeCycle)
{
    expectOversamplingChangeCycle (kind());
}

TEST_P (TransBlimpoFuzzModelTest, DryWetZeroIsTheAlignedInput)
{
    expectDryWetZeroIsTheAlignedInput (kind());
}

TEST_P (TransBlimpoFuzzModelTest, InputMeter)
{
    expectInputMeter (kind());
}

TEST_P (TransBlimpoFuzzModelTest, ModuleState)
{
    expectModuleState (kind());
}

// Each file missing or malformed, and each way the reader refuses one: the
// module passes its input through, whatever is edited.
TEST_P (TransBlimpoFuzzModelTest, AMissingOrRefusedCurveLeavesTheModuleInert)
{
    expectInertWithoutItsCurves (kind());
    const auto& refused = GetParam().refused();
    ASSERT_GE (refused.size(), 5u);
    for (const auto& c : refused)
    {
        SCOPED_TRACE (c.fault);
        auto m = kind().make (c.folder);
        EXPECT_FALSE (m->areTablesLoaded());
        expectInertPassThrough (*m, { { FP::fuzz, 0.9f }, { FP::oversampling, 1.0f }, { FP::onBypass, 0.0f },
                                      { FP::onBypass, 1.0f }, { FP::tone, 0.1f }, { FP::level, 0.2f } });
        EXPECT_EQ (m->getInputMeterLevel(), 0.0f);
    }
}

TEST_P (TransBlimpoFuzzModelTest, StaysCleanAndFallsSilentOverTheParameterGrid)
{
    expectCleanAndSilentOverTheGrid (kind(), GetParam().settle, GetParam().floor);
}

TEST_P (TransBlimpoFuzzModelTest, NothingSubnormalLeavesAsTheInputFadesAway)
{
    expectCleanWhileTheInputFadesAway (kind());
}

TEST_P (TransBlimpoFuzzModelTest, OutputIsBitIdenticalAcrossBlockSizes)
{
    expectBitIdenticalAcrossBlockSizes (kind());
}

TEST_P (TransBlimpoFuzzModelTest, ProcessAllocatesNothing)
{
    expectNoAllocationInProcess (kind());
}

INSTANTIATE_TEST_SUITE_P (Kinds, TransBlimpoFuzzModelTest, ::testing::ValuesIn (rows),
                          [] (const auto& row) { return std::string (row.param.testName); });
} // namespace trans_blimpo_fuzz_model_test
