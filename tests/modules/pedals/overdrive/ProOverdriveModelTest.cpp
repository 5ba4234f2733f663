/*
 * Runs the Pro Overdrive model through shared pedal checks and writes out two tests of its own:
 * the parameter table and the signal chain. One constant description of the pedal, with its
 * factory, oversampling accessor, names and curve files, feeds the shared checks that need to
 * build models. The chain test makes its model on the identity curves and compares it with the
 * separate stages run by hand.
 */
#include "../PedalFrameChecks.h"

#include "modules/pedals/overdrive/pro/ModuleFxProOverdriveModel.h"

#include <gtest/gtest.h>

#include <cmath>

// This directory's tests compile as one unit: names of its own.
namespace pro_overdrive_model_test {

using namespace pedal_test;
namespace PO = ProOverdriveParameters;

namespace
{
// Must stay above identity and proOverdrive: both read it during static initialisation, which
// follows the order of definition within a unit.
const CurveFixtures fixtures = curveFixtures ("overdrive");
const juce::File identity = fixtures.identity();

std::unique_ptr<ModuleFxProOverdriveModel> make (const juce::File& folder)
{
    return std::make_unique<ModuleFxProOverdriveModel> (folder);
}

// The accessor's downcast is unchecked, so it may only be given a frame that really is a
// ProOverdrive2.
const PedalKind proOverdrive {
    [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return make (folder); },
    [] (PedalFrame& m) { return static_cast<ProOverdrive2&> (m).clipper.getActiveOversampling(); },
    "Pro Overdrive",
    "Overdrive",
    fixtures,
    { "PDRD1.meta", "PDRD1.dat" },
};
} // namespace

TEST (ProOverdriveModel, IdentityAndFactory)
{
    expectModelIdentity ({ 304, "Pro Overdrive", "Warm and tight, the classic mid-boosted overdrive sound.", "Overdrive" }, 7);
    auto m = make (identity);
    const char* names[] { "OnBypass", "InputVolume", "Overdrive", "Tone", "Level", "DryWet", "Oversampling" };
    const float defaults[] { 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f };
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), names[i]);
        EXPECT_EQ (m->getDefaultParameter (i), defaults[i]);
        EXPECT_EQ (m->getParameter (i), defaults[i]);
    }
    // One step outside either end of 0 to 6 must give an empty name, and index 7 a default of 0.
    EXPECT_STREQ (m->getParameterName (7), "");
    EXPECT_STREQ (m->getParameterName (-1), "");
    EXPECT_EQ (m->getDefaultParameter (7), 0.0f);
    EXPECT_TRUE (m->areTablesLoaded());
}

TEST (ProOverdriveModel, BlocksPassUntouchedUntilTheFirstPreparation)
{
    expectUntouchedUntilPrepared (proOverdrive);
}

// With identity curves at x1 the chain is linear up to the limiter: the
// input stage, the stage input plus the limited gain stage, the tone stage
// and its x1.2; Level 0 silences it.
TEST (ProOverdriveModel, TheChainInOrder)
{
    for (float level : { 0.0f, 0.7f })
    {
        auto m = make (identity);
        m->setParameter (PO::overdrive, 0.3f);
        m->setParameter (PO::tone, 0.8f);
        m->setParameter (PO::level, level);
        prepare (*m, 44100.0f, 64, 1);

        ProOverdriveInputStage input;
        ProOverdrivePreClipperFilter preFilter;
        ProOverdriveToneStage tone;
        input.setSampleRate (44100.0f);
        preFilter.setSampleRate (44100.0f);
        tone.setSampleRate (44100.0f);
        preFilter.setDrive (0.3f);
        tone.setTone (0.8f);
        tone.setLevel (level);
        // Rates and knobs are set before calc(), which turns them into the coefficients.
        input.calc();
        preFilter.calc();
        tone.calc();

        // InputVolume stays at its default 0.5 and the expected chain has no gain for it, so 0.5
        // must act as unity.
        auto l = sine (4096, 330.0, 44100.0, 0.2), r = l;
        auto expected = l;
        run (*m, l, r, 64);
        for (int start = 0; start < 4096; start += 64)
        {
            float* x = expected.data() + start;
            input.process (x, 64);
            for (int i = 0; i < 64; ++i)
            {
                // The filter and limiter work on a copy, so x[i] still holds the clean signal when
                // the result is added. With 0.1 in x[i] and 0.5 from the limiter, the tone stage
                // receives 0.6.
                double v = (double) x[i];
                preFilter.process (v);
                x[i] += (float) OpampLimiter::limit (v);
            }
            tone.process (x, 64);
            for (int i = 0; i < 64; ++i)
                x[i] *= 1.2f;
        }
        if (level == 0.0f)
        {
            EXPECT_EQ (peak (l), 0.0f);
            continue;
        }
        // The tolerance is relative with a small floor for zero crossings: an expected 0.2 allows
        // 2.001e-6.
        for (size_t i = 0; i < l.size(); ++i)
            ASSERT_NEAR (l[i], expected[i], 1e-5f * std::abs (expected[i]) + 1e-9f) << i;
        // Two silent signals would also match, so the output must be audible.
        EXPECT_GT (peak (l), 0.1f);
    }
}

TEST (ProOverdriveModel, FadeLengthsByRate)
{
    expectFadeLengthsByRate (proOverdrive);
}

TEST (ProOverdriveModel, OversamplingChangeCycle)
{
    expectOversamplingChangeCycle (proOverdrive);
}

TEST (ProOverdriveModel, DryWetZeroIsTheAlignedInput)
{
    expectDryWetZeroIsTheAlignedInput (proOverdrive);
}

TEST (ProOverdriveModel, InputMeter)
{
    expectInputMeter (proOverdrive);
}

TEST (ProOverdriveModel, ModuleState)
{
    expectModuleState (proOverdrive);
}

TEST (ProOverdriveModel, AMissingOrBrokenCurveFileLeavesTheModuleInert)
{
    expectInertWithoutItsCurves (proOverdrive);
}

// The tone stage's slowest pole (its output coupling, about 1.6 Hz) needs
// some 2.3 s to fall by 10^10.
TEST (ProOverdriveModel, StaysCleanAndFallsSilentOverTheParameterGrid)
{
    // At 1.6 Hz the time constant is about 0.1 s; times ln(10^10), about 23, that gives 2.3 s, so
    // 3 leaves a margin.
    expectCleanAndSilentOverTheGrid (proOverdrive, 3.0f);
}

TEST (ProOverdriveModel, NothingSubnormalLeavesAsTheInputFadesAway)
{
    expectCleanWhileTheInputFadesAway (proOverdrive);
}

TEST (ProOverdriveModel, OutputIsBitIdenticalAcrossBlockSizes)
{
    expectBitIdenticalAcrossBlockSizes (proOverdrive);
}

TEST (ProOverdriveModel, ProcessAllocatesNothing)
{
    expectNoAllocationInProcess (proOverdrive);
}

} // namespace pro_overdrive_model_test
