// The Luna Crumb Fuzz as a module: its identity and state, the variant a
// Type value selects, a variant change while playing, the curve file
// missing or refused, and the frame's checks.
#include "../PedalFrameChecks.h"
#include "FuzzTestSupport.h"

#include "modules/pedals/fuzz/luna_crumb/ModuleFxLunaCrumbFuzzModel.h"

#include <gtest/gtest.h>

namespace luna_crumb_fuzz_model_test
{
using namespace pedal_test;
namespace W = WarmUpPedalParameters;

namespace
{
const CurveFixtures fixtures = curveFixtures ("fuzz");
const juce::File identity = fixtures.identity();

std::unique_ptr<ModuleFxLunaCrumbFuzzModel> make (const juce::File& folder)
{
    return std::make_unique<ModuleFxLunaCrumbFuzzModel> (folder);
}

LunaCrumbAllStages& stagesOf (PedalFrame& m)
{
    return static_cast<LunaCrumbFuzz&> (m).stages;
}

const PedalKind lunaCrumb {
    [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return make (folder); },
    [] (PedalFrame& m) { return stagesOf (m).getActiveOversampling(); },
    "Luna Crumb Fuzz",
    "Sustain",
    fixtures,
    { "FLCD1Output.dat" },
    W::layout,
    // Level 0 silences the circuit: the shared grid's first knob at 0 must not.
    { W::gain, W::tone, W::level },
};

const std::vector<RefusedCurve>& refused()
{
    static const fuzz_test::RefusedCubicCurves folders (identity, "FLCD1Output.dat");
    return folders.all();
}
} // namespace

TEST (LunaCrumbFuzzModel, IdentityNamesAndDefaults)
{
    expectModelIdentity ({ 505, "Luna Crumb Fuzz",
                           "The classic fuzz/distortion/sustainer known for its funky, soft, and muffled sound", "Fuzz" },
                         8);
    auto m = make (identity);
    expectNamesAndDefaults (*m, { "OnBypass", "InputVolume", "Type", "Sustain", "Tone", "Level", "DryWet", "Oversampling" },
                            { 1.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f });
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_TRUE (make (library)->areTablesLoaded());
}

// k / 9 selects variant k; 0.5 (4.5 ninths) goes to the even 4; the knob's
// positions, a step below k / 9, select the same variants.
TEST (LunaCrumbFuzzModel, TypeSelectsItsVariant)
{
    struct Case
    {
        float value;
        int variant;
    };
    std::vector<Case> cases { { 0.5f, 4 }, { 7.0f * 0.11111099272966385f, 7 } };
    for (int k = 0; k < 10; ++k)
        cases.push_back ({ (float) k / 9.0f, k });
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        auto m = make (identity);
        m->setParameter (W::type, c.value);
        prepare (*m, 48000.0f, 64);
        EXPECT_EQ (stagesOf (*m).getLiveType(), c.variant);
        EXPECT_EQ (stagesOf (*m).output.getComponents().rf, LunaCrumbCircuit::variantTable[(size_t) c.variant].output.rf);
    }
}

// Type is stored as its variant and read back as variant / 9; every other
// value clamped, a non-finite one refused.
TEST (LunaCrumbFuzzModel, ModuleStateTable)
{
    auto back = expectStateTable ([] { return make (identity); },
                                  { { "Type", "7", W::type, 7.0f / 9.0f, "7" },
                                    { "Type", "14", W::type, 1.0f, "9" },
                                    { "Type", "-2", W::type, 0.0f, "0" },
                                    { "Type", "nan", W::type, 0.0f, "0" },
                                    { "Oversampling", "2", W::oversampling, 2.0f / 3.0f, "2" },
                                    { "OnBypass", "True", W::onBypass, 0.0f, "false" },
                                    { "Sustain", "5", W::gain, 1.0f, "1.00000" },
                                    { "Tone", "inf", W::tone, 0.5f, "0.50000" },
                                    { "Level", "-3", W::level, 0.0f, "0.00000" },
                                    { "Fuzz", "0.9", -1, 0.0f, "" } },
                                  { 0.0f, 0.12345f, 4.0f / 9.0f, 0.3f, 0.7f, 0.25f, 0.6f, 1.0f / 3.0f });
    EXPECT_EQ (stateTexts (*back->getModuleStateElement())[(size_t) W::type], "Type=4:number");
}

// A variant change while a tone plays: the blocks before it as without it,
// the next block already another sound, no silent sample, no warm-up.
TEST (LunaCrumbFuzzModel, AVariantChangeActsFromTheNextBlockWithoutSilence)
{
    auto changed = make (library), kept = make (library);
    for (auto* m : { changed.get(), kept.get() })
        prepare (*m, 48000.0f, 128);
    auto input = sine (128 * 40, 196.0, 48000.0, 0.3);
    std::vector<float> a = input, b = input;
    for (int block = 0; block < 40; ++block)
    {
        if (block == 20)
        {
            set (*changed, W::type, 7.0f / 9.0f);
            changed->serviceRequests();
        }
        const size_t at = (size_t) block * 128;
        std::vector<float> ar (a.begin() + (long) at, a.begin() + (long) at + 128), br = ar;
        changed->processBlock (a.data() + at, ar.data(), 128);
        kept->processBlock (b.data() + at, br.data(), 128);
    }
    EXPECT_TRUE (std::equal (a.begin(), a.begin() + 20 * 128, b.begin()));
    EXPECT_NE (a[20 * 128], b[20 * 128]) << "the first sample of the next block";
    for (size_t i = 20 * 128; i < a.size(); ++i)
        ASSERT_NE (a[i], 0.0f) << i;
    EXPECT_EQ (stagesOf (*changed).getLiveType(), 7);
    EXPECT_EQ (changed->getProcessState(), 2);
}

// The frame's warm-up: int (0.35 fs) zero pairs.
TEST (LunaCrumbFuzzModel, WarmUpLengthsByRate)
{
    for (const auto& row : frameRates)
    {
        auto m = make (identity);
        prepare (*m, row.fs, 64);
        EXPECT_EQ (m->lengths().warmUp, row.warmUp) << row.fs;
    }
}

// Missing, malformed, and each way the reader refuses the file: the module
// passes its input through, whatever is edited.
TEST (LunaCrumbFuzzModel, AMissingOrRefusedCurveLeavesTheModuleInert)
{
    expectInertWithoutItsCurves (lunaCrumb);
    ASSERT_GE (refused().size(), 5u);
    for (const auto& c : refused())
    {
        SCOPED_TRACE (c.fault);
        auto m = make (c.folder);
        EXPECT_FALSE (m->areTablesLoaded());
        expectInertPassThrough (*m, { { W::type, 1.0f }, { W::oversampling, 1.0f }, { W::onBypass, 0.0f },
                                      { W::onBypass, 1.0f }, { W::gain, 0.9f }, { W::level, 0.2f } });
        EXPECT_EQ (m->getInputMeterLevel(), 0.0f);
    }
}

TEST (LunaCrumbFuzzModel, BlocksPassUntouchedUntilTheFirstPreparation)
{
    expectUntouchedUntilPrepared (lunaCrumb);
}

TEST (LunaCrumbFuzzModel, FadeLengthsByRate)
{
    expectFadeLengthsByRate (lunaCrumb);
}

TEST (LunaCrumbFuzzModel, OversamplingChangeCycle)
{
    expectOversamplingChangeCycle (lunaCrumb);
}

TEST (LunaCrumbFuzzModel, DryWetZeroIsTheAlignedInput)
{
    expectDryWetZeroIsTheAlignedInput (lunaCrumb);
}

TEST (LunaCrumbFuzzModel, InputMeter)
{
    expectInputMeter (lunaCrumb);
}

// About 75 dB of small-signal gain behind the sustain and level networks'
// 69 ms corners: a burst's tail falls some 120 dB a second. Over the grid it
// is still falling after 0.4 s; with every knob at its top (the slowest
// tail) it is below -120 dBFS after 1.5 s.
TEST (LunaCrumbFuzzModel, CleanAndSilentOverTheGrid)
{
    expectCleanAndSilentOverTheGrid (lunaCrumb, 0.4f, 0.05f);
    {
        auto m = preparedOnTheLibrary (lunaCrumb, 48000.0f, 0, { 1.0f, 1.0f, 1.0f }, 256);
        auto l = noise (4800, 11, 1.0f), r = noise (4800, 12, 1.0f);
        run (*m, l, r, 256);
        std::vector<float> sl (72000, 0.0f), sr = sl;
        run (*m, sl, sr, 256);
        EXPECT_EQ (firstUncleanSample (sl), -1);
        EXPECT_LT (peak (sl, 72000 - 4800), 1e-6f);
        EXPECT_LT (peak (sr, 72000 - 4800), 1e-6f);
        EXPECT_LT (peak (sl, 72000 - 4800), 0.01f * peak (sl, 48000 - 4800)) << "falling";
    }
}

// The output stage's limiter and x 0.4 hold the output below 1.8.
TEST (LunaCrumbFuzzModel, CleanWhenDrivenHard)
{
    expectCleanWhenDrivenHard (lunaCrumb, { W::gain, W::tone, W::level }, 1.8f);
}

TEST (LunaCrumbFuzzModel, CleanWhileTheInputFadesAway)
{
    expectCleanWhileTheInputFadesAway (lunaCrumb);
}

TEST (LunaCrumbFuzzModel, BitIdenticalAcrossBlockSizes)
{
    expectBitIdenticalAcrossBlockSizes (lunaCrumb);
}

TEST (LunaCrumbFuzzModel, NoAllocationInProcess)
{
    expectNoAllocationInProcess (lunaCrumb);
}
} // namespace luna_crumb_fuzz_model_test
