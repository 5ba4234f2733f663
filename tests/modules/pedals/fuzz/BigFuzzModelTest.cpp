#include "../PedalFrameChecks.h"
#include "FuzzTestSupport.h"

#include "modules/pedals/fuzz/big/ModuleFxBigFuzzModel.h"

#include <gtest/gtest.h>

#include <complex>

using namespace pedal_test;
namespace FP = FuzzParameters;

namespace
{
const CurveFixtures fixtures = curveFixtures ("fuzz");
const juce::File identity = fixtures.identity();

std::unique_ptr<ModuleFxBigFuzzModel> make (const juce::File& folder)
{
    return std::make_unique<ModuleFxBigFuzzModel> (folder);
}

BigFuzzRow::Chain& chainOf (PedalFrame& m)
{
    return static_cast<BigFuzz2&> (m).chain;
}

const PedalKind bigFuzz {
    [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return make (folder); },
    [] (PedalFrame& m) { return std::get<BigFuzzDiodeStageOS> (chainOf (m).objects).getActiveOversampling(); },
    "Big Fuzz",
    "Fuzz",
    fixtures,
    { "BFZD1.meta", "BFZD1.dat" },
};

using cd = std::complex<double>;

float volumeGain (PedalFrame& m)
{
    return std::get<BigFuzzVolumeStage> (chainOf (m).objects).getGain();
}

float largestStep (const std::vector<float>& x, size_t from, size_t to)
{
    float m = 0.0f;
    for (size_t i = from + 1; i < to; ++i)
        m = std::max (m, std::abs (x[i] - x[i - 1]));
    return m;
}
} // namespace

TEST (BigFuzzModel, IdentityAndFactory)
{
    expectModelIdentity ({ 500, "Big Fuzz", "The gritty and wooly sustaining note.", "Fuzz" }, 7);
    auto m = make (identity);
    const char* names[] { "OnBypass", "InputVolume", "Fuzz", "Tone", "Level", "DryWet", "Oversampling" };
    const float defaults[] { 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f };
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), names[i]);
        EXPECT_EQ (m->getDefaultParameter (i), defaults[i]) << i;
    }
    EXPECT_STREQ (m->getParameterName (7), "");
    EXPECT_EQ (m->getDefaultParameter (-1), 0.0f);
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_TRUE (make (library)->areTablesLoaded());
}

// With the identity curve at x1 a small tone sees the whole chain as its
// designs give it: the sustain stage with its -165/28, 1000/33 into the
// limiter, the tone stage and -0.54 x Level, in level and in phase (the two
// inversions cancel).
TEST (BigFuzzModel, ASmallToneSeesTheStagesTimesTheGains)
{
    struct Case
    {
        float fuzz, tone, level;
        double fs, hz;
    };
    std::vector<Case> cases;
    for (float fuzz : { 0.0f, 0.5f, 1.0f })
        for (float tone : { 0.0f, 0.5f, 1.0f })
            cases.push_back ({ fuzz, tone, 1.0f, 44100.0, 1000.0 });
    cases.push_back ({ 0.3f, 0.8f, 0.4f, 48000.0, 300.0 });
    cases.push_back ({ 0.7f, 0.2f, 0.6f, 96000.0, 3000.0 });
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.fuzz) + " " + std::to_string (c.tone) + " " + std::to_string (c.level) + " "
                      + std::to_string (c.fs) + " " + std::to_string (c.hz));
        auto m = make (identity);
        m->setParameter (FP::fuzz, c.fuzz);
        m->setParameter (FP::tone, c.tone);
        m->setParameter (FP::level, c.level);
        prepare (*m, (float) c.fs, 64);
        // Small enough that the limiter stays below its knee.
        auto l = sine ((int) (1.5 * c.fs), c.hz, c.fs, 0.0008), r = l;
        run (*m, l, r, 64);
        const cd expected = 0.0008 * (-165.0 / 28.0) * digitalResponse (fuzz_test::bigFuzzSustain (c.fuzz), c.hz, c.fs) * (1000.0 / 33.0)
                            * digitalResponse (fuzz_test::bigFuzzTone (c.tone), c.hz, c.fs) * (-0.54 * (double) c.level);
        const cd got = componentAt (l, (size_t) (0.5 * c.fs), c.hz, c.fs);
        EXPECT_NEAR (20.0 * std::log10 (std::abs (got) / std::abs (expected)), 0.0, 0.02);
        EXPECT_NEAR (std::arg (got / expected), 0.0, 0.005);
        EXPECT_EQ (r, l);
    }
}

// The level ramps in a straight line over the rate band's length, from the
// gain reached: -0.54 x Level after 2048 samples at 44.1 and 48 kHz, 4096 at
// 96 kHz.
TEST (BigFuzzModel, TheLevelReachesItsGainAfterTheBandLength)
{
    // The summed single-precision steps gather a rounding that grows with
    // the length.
    struct Case
    {
        float fs;
        int length;
        float tolerance;
    };
    for (const auto& c : { Case { 44100.0f, 2048, 1e-5f }, Case { 48000.0f, 2048, 1e-5f }, Case { 96000.0f, 4096, 2e-5f } })
    {
        SCOPED_TRACE (c.fs);
        auto m = make (library);
        m->setParameter (FP::level, 1.0f);
        prepare (*m, c.fs, 64);
        auto l = noise (c.length, 3, 0.1f), r = l;
        run (*m, l, r, 64);
        EXPECT_NEAR (volumeGain (*m), -0.54f, c.tolerance);

        set (*m, FP::level, 0.3f);
        std::vector<float> half ((size_t) c.length / 2, 0.0f), other = half;
        run (*m, half, other, 64);
        EXPECT_NEAR (volumeGain (*m), -0.54f + 0.5f * (0.54f - 0.162f), c.tolerance) << "halfway";
        run (*m, half, other, 64);
        EXPECT_NEAR (volumeGain (*m), -0.162f, c.tolerance);
    }
}

// Level 0 from the start: silence at once. Turned to 0 while playing: the
// ramp ends on 0 but for the rounding its summed steps gather.
TEST (BigFuzzModel, LevelZeroIsSilent)
{
    auto m = make (library);
    m->setParameter (FP::level, 0.0f);
    prepare (*m, 44100.0f, 64);
    auto l = sine (8192, 220.0, 44100.0, 0.4), r = l;
    run (*m, l, r, 64);
    EXPECT_EQ (peak (l), 0.0f);

    set (*m, FP::level, 1.0f);
    l = sine (8192, 220.0, 44100.0, 0.4), r = l;
    run (*m, l, r, 64);
    EXPECT_GT (peak (l, 4096), 0.05f);
    set (*m, FP::level, 0.0f);
    l = sine (8192, 220.0, 44100.0, 0.4), r = l;
    run (*m, l, r, 64);
    EXPECT_LT (peak (l, 2048), 1e-5f);
    EXPECT_LT (std::abs (volumeGain (*m)), 2e-5f);
}

// Turning the level up mid-note: the output grows over the ramp, with no
// step where the new value lands.
TEST (BigFuzzModel, ALevelChangeMidNoteHasNoStep)
{
    const auto render = [] (bool change) {
        auto m = make (library);
        m->setParameter (FP::level, 0.3f);
        prepare (*m, 48000.0f, 64);
        auto l = sine (24000, 196.0, 48000.0, 0.3), r = l;
        for (int start = 0; start < 24000; start += 64)
        {
            if (change && start == 12032)
                set (*m, FP::level, 1.0f);
            m->processBlock (l.data() + start, r.data() + start, 64);
        }
        return l;
    };
    const auto steady = render (false), changed = render (true);
    ASSERT_EQ (std::vector<float> (changed.begin(), changed.begin() + 12032),
               std::vector<float> (steady.begin(), steady.begin() + 12032));
    // Over the first 32 samples the new level adds less than 4 %.
    EXPECT_LE (largestStep (changed, 12031, 12031 + 33), 1.05f * largestStep (steady, 12031, 12031 + 33));
    EXPECT_GT (peak (changed, 12032 + 2048), 3.0f * peak (steady, 12032 + 2048));
}

TEST (BigFuzzModel, BlocksPassUntouchedUntilTheFirstPreparation)
{
    expectUntouchedUntilPrepared (bigFuzz);
}

TEST (BigFuzzModel, FadeLengthsByRate)
{
    expectFadeLengthsByRate (bigFuzz);
}

TEST (BigFuzzModel, OversamplingChangeCycle)
{
    expectOversamplingChangeCycle (bigFuzz);
}

TEST (BigFuzzModel, DryWetZeroIsTheAlignedInput)
{
    expectDryWetZeroIsTheAlignedInput (bigFuzz);
}

TEST (BigFuzzModel, InputMeter)
{
    expectInputMeter (bigFuzz);
}

TEST (BigFuzzModel, ModuleState)
{
    expectModuleState (bigFuzz);
}

TEST (BigFuzzModel, AMissingOrBrokenCurveFileLeavesTheModuleInert)
{
    expectInertWithoutItsCurves (bigFuzz);
    // Each check of the reader: the name field, the float at 164, the tag,
    // the data's length.
    const fuzz_test::RefusedCurves refused (identity, "BFZD1");
    ASSERT_EQ (refused.all().size(), 4u);
    for (const auto& c : refused.all())
    {
        SCOPED_TRACE (c.fault);
        auto m = make (c.folder);
        expectInertPassThrough (*m, { { FP::fuzz, 0.9f }, { FP::oversampling, 1.0f }, { FP::onBypass, 0.0f },
                                      { FP::onBypass, 1.0f }, { FP::tone, 0.1f }, { FP::level, 0.2f } });
        EXPECT_EQ (m->getInputMeterLevel(), 0.0f);
    }
}

TEST (BigFuzzModel, StaysCleanAndFallsSilentOverTheParameterGrid)
{
    expectCleanAndSilentOverTheGrid (bigFuzz, 1.0f);
}

TEST (BigFuzzModel, NothingSubnormalLeavesAsTheInputFadesAway)
{
    expectCleanWhileTheInputFadesAway (bigFuzz);
}

TEST (BigFuzzModel, OutputIsBitIdenticalAcrossBlockSizes)
{
    expectBitIdenticalAcrossBlockSizes (bigFuzz);
}

TEST (BigFuzzModel, ProcessAllocatesNothing)
{
    expectNoAllocationInProcess (bigFuzz);
}

namespace
{
// A row with a fixed gain after its chain, as the Vintage and Sustainer
// Fuzzes have.
struct GainedBigFuzzRow : BigFuzzRow
{
    static constexpr DistortionRowTraits traits { .gainAfter = 1.42f };
};
using GainedBigFuzz = FrameKind<DistortionPedal<GainedBigFuzzRow>, PedalParameters::stateEntries, "Gained Fuzz", "", "Fuzz">;
} // namespace

// The gain scales the chain's output, in single precision, before the dry/wet
// mix; a row without one is left alone.
TEST (BigFuzzModel, ARowsFixedGainFollowsItsChain)
{
    GainedBigFuzz gained (library);
    ModuleFxBigFuzzModel plain (library);
    for (ModuleFrame* m : { (ModuleFrame*) &gained, (ModuleFrame*) &plain })
    {
        m->setParameter (FP::fuzz, 0.8f);
        prepare (*m, 48000.0f, 64);
    }
    auto l = noise (4096, 21, 0.2f), r = noise (4096, 22, 0.2f);
    auto gainedL = l, gainedR = r;
    run (plain, l, r, 64);
    run (gained, gainedL, gainedR, 64);
    ASSERT_GT (peak (l), 0.05f);
    for (size_t i = 0; i < l.size(); ++i)
    {
        ASSERT_EQ (gainedL[i], l[i] * 1.42f) << i;
        ASSERT_EQ (gainedR[i], r[i] * 1.42f) << i;
    }
}
