#include "../PedalFrameChecks.h"
#include "OverdriveTestSupport.h"

#include "modules/pedals/overdrive/blues/ModuleFxBluesOverdriveModel.h"
#include "modules/pedals/overdrive/boutique/ModuleFxBoutiqueOverdriveModel.h"
#include "modules/pedals/overdrive/mad/ModuleFxMadOverdriveModel.h"
#include "modules/pedals/overdrive/modern/ModuleFxModernOverdriveModel.h"

#include <gtest/gtest.h>

#include <complex>
#include <ostream>

using namespace pedal_test;
using namespace overdrive_test;
namespace OP = OverdriveParameters;

namespace
{
using cd = std::complex<double>;

const CurveFixtures fixtures = curveFixtures ("overdrive");
const juce::File identity = fixtures.identity();

ModernOverdriveRow::Chain& modernChain (PedalFrame& m)
{
    return static_cast<ModernOverdrive2&> (m).chain;
}
BluesOverdriveRow::Chain& bluesChain (PedalFrame& m)
{
    return static_cast<BluesOverdrive2&> (m).chain;
}
MadOverdriveRow::Chain& madChain (PedalFrame& m)
{
    return static_cast<MadOverdrive2&> (m).chain;
}
BoutiqueOverdriveRow::Chain& boutiqueChain (PedalFrame& m)
{
    return static_cast<BoutiqueOverdrive2&> (m).chain;
}

struct OverdriveRow
{
    int id;
    const char* testName;
    const char* description;
    PedalKind kind;
    // The small-signal response of the chain on identity curves at x1 (the
    // curve passes its input), output scale included.
    cd (*smallSignal) (float overdrive, float tone, float level, double hz, double fs);
    // Below the limiters' knees at every knob setting.
    double smallAmplitude;
    // Seconds of silence in which the slowest pole (the output network's,
    // near 1.5 Hz for the Modern and Blues) dies away below -200 dB, or to
    // `floor`.
    float settle;
    float floor = 1e-10f;
};

cd modernSmallSignal (float overdrive, float tone, float level, double hz, double fs)
{
    return installedResponse (modernDrive (overdrive), hz, fs) * installedResponse (modernToneVolume (tone, level), hz, fs)
           * (double) 0.238f;
}

// 0.68 of the sub-sample beside 22 times it.
cd bluesSmallSignal (float overdrive, float tone, float level, double hz, double fs)
{
    return installedResponse (bluesGain (overdrive), hz, fs) * ((double) 0.68f + 22.0)
           * installedResponse (bluesFilter (tone, level), hz, fs) * (double) 0.3f;
}

// The input buffer's two one-poles, the sample plus its gain network, the
// tone stage, 0.238 x Level and the 7.2 Hz output coupling.
cd madSmallSignal (float overdrive, float tone, float level, double hz, double fs)
{
    return onePoleHighPass (33.0, hz, fs) * onePoleHighPass (16.0, hz, fs)
           * (1.0 + installedResponse (madPreFilter (overdrive, tone), hz, fs)) * installedResponse (madTone (tone), hz, fs)
           * (double) (level * 0.238f) * installedResponse ({ { 1.0, 0.022 }, { 0.0, 0.022 } }, hz, fs);
}

// The input buffer, the sample plus its gain network, the tone and volume
// network, the 4 Hz one-pole and x 0.24.
cd boutiqueSmallSignal (float overdrive, float tone, float level, double hz, double fs)
{
    return installedResponse (boutiqueInputBuffer(), hz, fs) * (1.0 + installedResponse (boutiquePreFilter (overdrive), hz, fs))
           * installedResponse (boutiqueToneVolume (tone, level), hz, fs) * onePoleHighPass (4.0, hz, fs) * (double) 0.24f;
}

const OverdriveRow rows[] {
    { 303, "Modern", "Overdrive model that can be pushed into dense distortion.",
      { [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxModernOverdriveModel> (folder); },
        [] (PedalFrame& m) { return std::get<ModernOverdriveDiodeStageOS> (modernChain (m).objects).getActiveOversampling(); },
        "Modern Overdrive", "Overdrive", fixtures, { "MDRD1.meta", "MDRD1.dat" } },
      modernSmallSignal, 0.002, 3.0f },
    { 300, "Blues", "Imitates overdriven British amps.",
      { [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxBluesOverdriveModel> (folder); },
        [] (PedalFrame& m) { return std::get<BluesOverdriveDiodeStage> (bluesChain (m).objects).getActiveOversampling(); },
        "Blues Overdrive", "Overdrive", fixtures, { "BDRD1Output.dat" } },
      bluesSmallSignal, 0.0005, 3.0f },
    // The fed-back curve's fit holds a fixed point a little off its origin:
    // a steady offset below -180 dB after the oversampling's gain.
    { 302, "Mad", "Hard, thick and retains the dynamic of your playing.",
      { [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxMadOverdriveModel> (folder); },
        [] (PedalFrame& m) { return std::get<MadOverdriveDriveStageOS> (madChain (m).objects).getActiveOversampling(); },
        "Mad Overdrive", "Overdrive", fixtures, { "MODD1.meta", "MODD1.dat" } },
      madSmallSignal, 0.002, 1.0f, 1e-9f },
    // The input buffer's slowest pole (0.095 Hz) lets what came in die away
    // by e every 1.7 s: 3 s after full-scale noise the tail is below -100 dB,
    // and falling.
    { 301, "Boutique", "A custom made overdrive, sounds fat and dynamic.",
      { [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxBoutiqueOverdriveModel> (folder); },
        [] (PedalFrame& m) { return std::get<BoutiqueOverdriveDriveStageOS> (boutiqueChain (m).objects).getActiveOversampling(); },
        "Boutique Overdrive", "Overdrive", fixtures, { "BODD1.meta", "BODD1.dat" } },
      boutiqueSmallSignal, 0.002, 3.0f, 1e-5f },
};

struct OverdriveModelTest : ::testing::TestWithParam<OverdriveRow>
{
    const PedalKind& kind() const { return GetParam().kind; }
};

// A row as the test's name gives it.
[[maybe_unused]] void PrintTo (const OverdriveRow& row, std::ostream* out)
{
    *out << row.testName;
}
} // namespace

TEST_P (OverdriveModelTest, IdentityAndFactory)
{
    expectModelIdentity ({ GetParam().id, kind().displayName, GetParam().description, "Overdrive" }, 7);
    auto m = kind().make (identity);
    const char* names[] { "OnBypass", "InputVolume", "Overdrive", "Tone", "Level", "DryWet", "Oversampling" };
    const float defaults[] { 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f };
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), names[i]);
        EXPECT_EQ (m->getDefaultParameter (i), defaults[i]) << i;
        EXPECT_EQ (m->getParameter (i), defaults[i]) << i;
    }
    EXPECT_STREQ (m->getParameterName (7), "");
    EXPECT_STREQ (m->getParameterName (-1), "");
    EXPECT_EQ (m->getDefaultParameter (7), 0.0f);
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_TRUE (kind().make (library)->areTablesLoaded());
}

// With identity curves at x1 a small tone sees the whole chain as its stages'
// designs give it, times the output scale, in level and in phase.
TEST_P (OverdriveModelTest, ASmallToneSeesTheStagesTimesTheOutputScale)
{
    struct Case
    {
        float overdrive, tone, level;
        double fs;
    };
    std::vector<Case> cases;
    for (float overdrive : { 0.0f, 0.5f, 1.0f })
        for (float tone : { 0.0f, 0.5f, 1.0f })
            cases.push_back ({ overdrive, tone, 0.7f, 44100.0 });
    cases.push_back ({ 0.3f, 0.8f, 1.0f, 48000.0 });
    cases.push_back ({ 0.7f, 0.2f, 0.4f, 96000.0 });
    for (const auto& c : cases)
        for (double hz : { 100.0, 1000.0, 5000.0 })
        {
            SCOPED_TRACE (std::to_string (c.overdrive) + " " + std::to_string (c.tone) + " " + std::to_string (c.level) + " "
                          + std::to_string (c.fs) + " " + std::to_string (hz));
            auto m = kind().make (identity);
            m->setParameter (OP::overdrive, c.overdrive);
            m->setParameter (OP::tone, c.tone);
            m->setParameter (OP::level, c.level);
            prepare (*m, (float) c.fs, 64);
            // Whole periods after a second to settle.
            const int settle = (int) c.fs, periods = (int) std::round (0.5 * hz);
            const int n = settle + (int) std::round (periods * c.fs / hz);
            auto l = sine (n, hz, c.fs, GetParam().smallAmplitude), r = l;
            run (*m, l, r, 64);
            const cd expected = GetParam().smallAmplitude * GetParam().smallSignal (c.overdrive, c.tone, c.level, hz, c.fs);
            const cd got = componentAt (l, (size_t) settle, hz, c.fs);
            EXPECT_NEAR (20.0 * std::log10 (std::abs (got) / std::abs (expected)), 0.0, 0.01);
            EXPECT_NEAR (std::arg (got / expected), 0.0, 0.002);
            EXPECT_EQ (r, l);
        }
}

// Level 0: the wet path is silent, on the generated curves, whatever the
// other knobs say; half wet then gives half the aligned input, exactly.
TEST_P (OverdriveModelTest, LevelZeroSilencesTheWetPath)
{
    for (int power : { 0, 2 })
        for (float dryWet : { 1.0f, 0.5f })
        {
            SCOPED_TRACE (std::to_string (power) + " " + std::to_string (dryWet));
            auto m = kind().make (library);
            m->setParameter (OP::level, 0.0f);
            m->setParameter (OP::overdrive, 1.0f);
            m->setParameter (OP::tone, 0.8f);
            m->setParameter (PedalLayout::inputVolume, 1.0f);
            m->setParameter (P::dryWet, dryWet);
            m->setParameter (P::oversampling, (float) power / 3.0f);
            prepare (*m, 48000.0f, 64);

            OversamplingAlignment aligner;
            aligner.setSampleRate (48000.0f);
            aligner.setOversampling (power);
            aligner.calc();
            auto l = noise (8192, 1, 0.8f), r = noise (8192, 2, 0.8f);
            auto dryL = l, dryR = r;
            run (*m, l, r, 64);
            for (int start = 0; start < 8192; start += 64)
                aligner.process (dryL.data() + start, dryR.data() + start, 64);
            const float dry = 1.0f - dryWet;
            for (size_t i = 0; i < l.size(); ++i)
            {
                ASSERT_EQ (l[i], dry * dryL[i]) << i;
                ASSERT_EQ (r[i], dry * dryR[i]) << i;
            }
        }
}

// A step to a constant input: the tone and volume network holds no DC, so
// the wet path settles back to 0.
TEST_P (OverdriveModelTest, ADcInputSettlesToZero)
{
    for (float overdrive : { 0.0f, 1.0f })
    {
        auto m = kind().make (library);
        m->setParameter (OP::overdrive, overdrive);
        m->setParameter (OP::level, 1.0f);
        prepare (*m, 48000.0f, 256);
        // After the level's ramp from the preparation.
        std::vector<float> l (96000, 0.3f), r (96000, -0.2f);
        std::fill (l.begin(), l.begin() + 8192, 0.0f);
        std::fill (r.begin(), r.begin() + 8192, 0.0f);
        run (*m, l, r, 256);
        EXPECT_GT (peak (l), 0.01f) << "the step is heard";
        EXPECT_LT (peak (l, l.size() - 4800), 1e-4f) << overdrive;
        EXPECT_LT (peak (r, r.size() - 4800), 1e-4f) << overdrive;
    }
}

TEST_P (OverdriveModelTest, BlocksPassUntouchedUntilTheFirstPreparation)
{
    expectUntouchedUntilPrepared (kind());
}

TEST_P (OverdriveModelTest, FadeLengthsByRate)
{
    expectFadeLengthsByRate (kind());
}

TEST_P (OverdriveModelTest, OversamplingChangeCycle)
{
    expectOversamplingChangeCycle (kind());
}

TEST_P (OverdriveModelTest, DryWetZeroIsTheAlignedInput)
{
    expectDryWetZeroIsTheAlignedInput (kind());
}

TEST_P (OverdriveModelTest, InputMeter)
{
    expectInputMeter (kind());
}

TEST_P (OverdriveModelTest, ModuleState)
{
    expectModuleState (kind());
}

TEST_P (OverdriveModelTest, AMissingOrBrokenCurveFileLeavesTheModuleInert)
{
    expectInertWithoutItsCurves (kind());
}

TEST_P (OverdriveModelTest, StaysCleanAndFallsSilentOverTheParameterGrid)
{
    expectCleanAndSilentOverTheGrid (kind(), GetParam().settle, GetParam().floor);
}

TEST_P (OverdriveModelTest, NothingSubnormalLeavesAsTheInputFadesAway)
{
    expectCleanWhileTheInputFadesAway (kind());
}

TEST_P (OverdriveModelTest, OutputIsBitIdenticalAcrossBlockSizes)
{
    expectBitIdenticalAcrossBlockSizes (kind());
}

TEST_P (OverdriveModelTest, ProcessAllocatesNothing)
{
    expectNoAllocationInProcess (kind());
}

INSTANTIATE_TEST_SUITE_P (Kinds, OverdriveModelTest, ::testing::ValuesIn (rows),
                          [] (const auto& row) { return std::string (row.param.testName); });

// Each way a short or inconsistent curve file is refused: the module passes
// its input through, whatever is edited, never with a partly filled curve.
TEST (BluesOverdriveModel, ARefusedCurveLeavesTheModuleInert)
{
    const RefusedCurves1 refused (identity, "BDRD1Output.dat");
    ASSERT_EQ (refused.all().size(), 7u);
    for (const auto& c : refused.all())
    {
        SCOPED_TRACE (c.fault);
        ModuleFxBluesOverdriveModel m (c.folder);
        expectInertPassThrough (m, { { OP::overdrive, 0.9f }, { P::oversampling, 1.0f }, { P::onBypass, 0.0f },
                                     { P::onBypass, 1.0f }, { OP::tone, 0.1f }, { OP::level, 0.2f } });
        EXPECT_EQ (m.getInputMeterLevel(), 0.0f);
        EXPECT_FALSE (std::get<BluesOverdriveDiodeStage> (m.chain.objects).getReader().hasTable());
    }
}
