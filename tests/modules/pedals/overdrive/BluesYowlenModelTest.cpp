// The Blues Yowlen Overdrive on the warm-up pedal frame: its identity,
// parameters and stored state, pass-through without any of its three
// curves, clean output that is block-size independent, the same in mono and
// stereo and exactly zero in silence for every circuit type.
#include "../PedalFrameChecks.h"

#include "modules/pedals/overdrive/blues_yowlen/ModuleFxBluesYowlenOverdriveModel.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace blues_yowlen_model_test {

using namespace pedal_test;
namespace W = WarmUpPedalParameters;

namespace
{
const CurveFixtures fixtures = curveFixtures ("overdrive");

std::unique_ptr<ModuleFxBluesYowlenOverdriveModel> make (const juce::File& folder)
{
    return std::make_unique<ModuleFxBluesYowlenOverdriveModel> (folder);
}

BluesYowlenAllStages& stagesOf (ModuleFrame& m)
{
    return static_cast<BluesYowlenOverdrive&> (m).stages;
}

const PedalKind kind {
    [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return make (folder); },
    [] (PedalFrame& m) { return stagesOf (m).getActiveOversampling(); },
    "Blues Yowlen Overdrive",
    "Gain",
    fixtures,
    { "BYL1MIN_VO.dat", "BYLOPAMP1.dat", "BYLOPAMP2.dat" },
    W::layout,
    { W::gain, W::tone, W::level },
};

std::unique_ptr<ModuleFxBluesYowlenOverdriveModel> preparedAt (int type, float fs, int power, int inputs = 2)
{
    auto m = make (library);
    m->setParameter (W::type, (float) type / 9.0f);
    m->setParameter (W::gain, 0.8f);
    m->setParameter (W::oversampling, (float) power / 3.0f);
    prepare (*m, fs, 128, inputs);
    return m;
}
} // namespace

TEST (BluesYowlenModel, IdentityParametersAndState)
{
    expectModelIdentity ({ 306, "Blues Yowlen Overdrive", "The historic overdrive of a vintage British blues combo amp.",
                           "Overdrive" },
                         8);
    auto m = make (fixtures.identity());
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_TRUE (make (library)->areTablesLoaded());
    const char* names[] { "OnBypass", "InputVolume", "Type", "Gain", "Tone", "Level", "DryWet", "Oversampling" };
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ (m->getParameterName (i), names[i]);
    EXPECT_STREQ (m->getParameterName (8), "");
    EXPECT_EQ (m->getDefaultParameter (8), 0.0f);

    using Case = StateReadCase;
    expectStateTable ([] { return make (fixtures.identity()); },
                      { Case { "Type", "5", W::type, 5.0f / 9.0f, "5" }, Case { "Type", "12", W::type, 1.0f, "9" },
                        Case { "Type", "nan", W::type, 0.0f, "0" }, Case { "Gain", "0.75", W::gain, 0.75f, "0.75000" },
                        Case { "Tone", "-1", W::tone, 0.0f, "0.00000" }, Case { "Level", "inf", W::level, 0.5f, "0.50000" },
                        Case { "Drive", "0.9", -1, 0.0f, "" } },
                      { 1.0f, 0.3f, 2.0f / 9.0f, 0.12345f, 0.99999f, 0.25f, 0.6f, 1.0f / 3.0f });
}

TEST (BluesYowlenModel, EachCurveMissingOrRefusedLeavesTheInputUntouched)
{
    expectInertWithoutItsCurves (kind);
}

TEST (BluesYowlenModel, CleanAndSilentOverTheGrid)
{
    // Type 0's output coupling (100 nF into 1 MOhm) lets the charge that
    // clipped noise leaves on it (up to about 0.03) decay with 0.1 s, at any
    // rate: below -40 dBFS after 0.25 s here; how far it falls, below.
    expectCleanAndSilentOverTheGrid (kind, 0.25f, 1e-2f);
}

// After loud noise the tail falls below -140 dBFS within 1.5 s (ten time
// constants of the output coupling and more) and on towards nothing, never
// through a subnormal number.
TEST (BluesYowlenModel, TheTailAfterNoiseDecaysToSilence)
{
    auto m = preparedAt (0, 48000.0f, 0);
    auto l = noise (4800, 11, 1.0f), r = noise (4800, 12, 1.0f);
    run (*m, l, r, 128);
    std::vector<float> sl (72000, 0.0f), sr = sl;
    run (*m, sl, sr, 128);
    EXPECT_LT (peak (sl, sl.size() - 256), 1e-7f);
    EXPECT_LT (peak (sr, sr.size() - 256), 1e-7f);
    std::vector<float> later (480000, 0.0f), laterR = later;
    run (*m, later, laterR, 4096);
    ASSERT_EQ (firstUncleanSample (later), -1);
    EXPECT_LT (peak (later, later.size() - 256), 1e-25f);
}

TEST (BluesYowlenModel, CleanWhileTheInputFadesAway)
{
    expectCleanWhileTheInputFadesAway (kind);
}

TEST (BluesYowlenModel, BitIdenticalAcrossBlockSizes)
{
    expectBitIdenticalAcrossBlockSizes (kind);
}

TEST (BluesYowlenModel, NoAllocationInProcess)
{
    expectNoAllocationInProcess (kind);
}

TEST (BluesYowlenModel, DryWetZeroIsTheAlignedInput)
{
    expectDryWetZeroIsTheAlignedInput (kind);
}

// Every type: exact zeros from silence after the warm-up; mono is the left
// of stereo (type 5 at one level in both); a loud input stays finite and
// within the op-amps' rails.
TEST (BluesYowlenModel, EveryTypeSilentCleanAndTheSameInMonoAndStereo)
{
    for (int type = 0; type <= 9; ++type)
        for (auto [fs, power] : { std::pair { 44100.0f, 0 }, std::pair { 96000.0f, 2 } })
        {
            SCOPED_TRACE ("type " + std::to_string (type) + " x" + std::to_string (1 << power));
            auto stereo = preparedAt (type, fs, power);
            std::vector<float> l (2048, 0.0f), r = l;
            run (*stereo, l, r, 128);
            EXPECT_EQ (peak (l), 0.0f);
            EXPECT_EQ (peak (r), 0.0f);

            auto mono = preparedAt (type, fs, power, 1);
            auto x = noise (4096, 7, 2.0f), left = x, right = x, single = x, ignored = x;
            run (*stereo, left, right, 128);
            run (*mono, single, ignored, 128);
            ASSERT_EQ (firstUncleanSample (left), -1);
            EXPECT_EQ (left, right);
            EXPECT_EQ (single, left);
            EXPECT_GT (peak (left), 0.01f);
            EXPECT_LT (peak (left), 8.0f);
        }
}

} // namespace blues_yowlen_model_test
