// The warm-up pedal frame, on a test kind: a gain on an all-stages object
// without curves, with a bias stand-in that shows whether the chain settled.
#include "../PedalFrameChecks.h"

#include "modules/pedals/overdrive/pro/ModuleFxProOverdriveModel.h"
#include "support/modules/WarmUpTestKind.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

using namespace pedal_test;
using namespace warm_up_test;
namespace W = WarmUpPedalParameters;

namespace
{
std::unique_ptr<GainModel> make (bool curvesLoaded = true)
{
    return std::make_unique<GainModel> (curvesLoaded);
}

// The cast is unchecked: it holds only for modules built on GainCore, such as those from make().
GainStages& stagesOf (ModuleFrame& m)
{
    return static_cast<GainCore&> (m).stages;
}

// Describes this kind to the shared checks: how to build one, how to read its active oversampling,
// its names and its parameter layout. The folder argument is ignored because the kind reads no
// curve files.
const PedalKind gainKind {
    [] (const juce::File&) -> std::unique_ptr<PedalFrame> { return make(); },
    [] (PedalFrame& m) { return stagesOf (m).getActiveOversampling(); },
    "Warm-up Gain",
    "Gain",
    {},
    {},
    W::layout,
    { W::gain, W::tone, W::level },
};

} // namespace

TEST (WarmUpPedal, NamesDefaultsAndClampedValues)
{
    auto m = make();
    EXPECT_EQ (m->getParameterNum(), 8);
    const char* names[] { "OnBypass", "InputVolume", "Type", "Gain", "Tone", "Level", "DryWet", "Oversampling" };
    const float defaults[] { 1.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f };
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), names[i]);
        EXPECT_EQ (m->getDefaultParameter (i), defaults[i]);
        EXPECT_EQ (m->getParameter (i), defaults[i]);
    }
    // One index on each side of the valid range 0 to 7: the name is empty and the default 0, with
    // no access outside the table.
    for (int outside : { -1, 8 })
    {
        EXPECT_STREQ (m->getParameterName (outside), "");
        EXPECT_EQ (m->getDefaultParameter (outside), 0.0f);
    }
    EXPECT_TRUE (m->areTablesLoaded());

    m->setParameter (W::type, 1.5f);
    EXPECT_EQ (m->getParameter (W::type), 1.0f);
    // The value stands at 1 here while the default is 0, so a refusal, which keeps 1, can be told
    // from a reset.
    m->setParameter (W::type, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (m->getParameter (W::type), 1.0f) << "a non-finite value is refused";
    m->setParameter (W::type, -0.2f);
    EXPECT_EQ (m->getParameter (W::type), 0.0f);

    // Each ninth has to come back as its own number although k/9 is rounded in single precision.
    for (int k = 0; k <= 9; ++k)
        EXPECT_EQ (W::variantOf ((float) k / 9.0f), k) << k;
    EXPECT_EQ (W::variantOf (0.5f), 4) << "4.5: the even neighbour";
    // The product is about 0.7777769, and times nine 6.99999, so the rounding has to go to the
    // nearest variant; cutting off would give 6.
    EXPECT_EQ (W::variantOf (0.11111099f * 7.0f), 7) << "the knob's snapped step";
}

// "MODULESTATE" as one table: what each text reads as, and what the module
// writes back; every other parameter keeps its default.
TEST (WarmUpPedal, StateAsOneTable)
{
    // Type and Oversampling are written as whole positions, the continuous values with five
    // decimals and OnBypass as a boolean.
    EXPECT_EQ (stateTexts (*make()->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "InputVolume=0.50000:number", "Type=0:number",
                                            "Gain=0.50000:number", "Tone=0.50000:number", "Level=0.50000:number",
                                            "DryWet=1.00000:number", "Oversampling=0:number" }));

    using Case = StateReadCase;
    // A case gives the name, the text read, the parameter, its value and the text written back.
    // Values beyond the range are clamped: "9.4" becomes 1.0 and is written as "9". "4.5" is kept
    // as 0.5 and rounded only when written, to "4". Non-finite texts leave the default. The cases
    // with -1 match no parameter, and "type" shows that names are case-sensitive.
    const auto back = expectStateTable (
        [] { return make(); },
        { Case { "Type", "7", W::type, 7.0f / 9.0f, "7" }, Case { "Type", "9.4", W::type, 1.0f, "9" },
          Case { "Type", "-2", W::type, 0.0f, "0" }, Case { "Type", "nan", W::type, 0.0f, "0" },
          Case { "Type", "4.5", W::type, 0.5f, "4" }, Case { "Oversampling", "2", W::oversampling, 2.0f / 3.0f, "2" },
          Case { "Oversampling", "30", W::oversampling, 1.0f, "3" },
          Case { "OnBypass", "false", W::onBypass, 0.0f, "false" }, Case { "Gain", "0.25", W::gain, 0.25f, "0.25000" },
          Case { "Level", "inf", W::level, 0.5f, "0.50000" }, Case { "DryWet", "-1", W::dryWet, 0.0f, "0.00000" },
          Case { "Drive", "0.9", -1, 0.0f, "" }, Case { "type", "3", -1, 0.0f, "" } },
        { 0.0f, 0.3f, 7.0f / 9.0f, 0.12345f, 0.99999f, 0.25f, 0.6f, 2.0f / 3.0f });
    // 7/9 has no exact float, yet it returns bit for bit because it travels as the whole number 7
    // and is divided by nine again on reading.
    EXPECT_EQ (back->getParameter (W::type), 7.0f / 9.0f);
}

// This test and those after it hand gainKind to the checks in PedalFrameChecks, so the
// expectations are kept there and this kind supplies only its description.
TEST (WarmUpPedal, BlocksPassUntouchedUntilTheFirstPreparation)
{
    expectUntouchedUntilPrepared (gainKind);
}

TEST (WarmUpPedal, FadeLengthsByRate)
{
    expectFadeLengthsByRate (gainKind);
}

TEST (WarmUpPedal, OversamplingChangeCycle)
{
    expectOversamplingChangeCycle (gainKind);
}

TEST (WarmUpPedal, DryWetZeroIsTheAlignedInput)
{
    expectDryWetZeroIsTheAlignedInput (gainKind);
}

TEST (WarmUpPedal, InputMeter)
{
    expectInputMeter (gainKind);
}

TEST (WarmUpPedal, CleanAndSilentOverTheGrid)
{
    expectCleanAndSilentOverTheGrid (gainKind, 0.3f);
}

TEST (WarmUpPedal, CleanWhileTheInputFadesAway)
{
    expectCleanWhileTheInputFadesAway (gainKind);
}

TEST (WarmUpPedal, BitIdenticalAcrossBlockSizes)
{
    expectBitIdenticalAcrossBlockSizes (gainKind);
}

TEST (WarmUpPedal, NoAllocationInProcess)
{
    expectNoAllocationInProcess (gainKind);
}

namespace
{
// `stages` refers into the module, so it has to be declared after `m`. Each test starts from a
// module prepared at the row's rate with blocks of 64.
struct WarmUpFrameTest : ::testing::TestWithParam<RateRow>
{
    std::unique_ptr<GainModel> m = make();
    GainStages& stages = stagesOf (*m);

    void SetUp() override { prepare (*m, GetParam().fs, 64); }

    // A running total that already includes the preparation's warm-up, so tests compare it before
    // and after a step.
    long subSamples() const { return stages.recorder.subSamples; }
};
} // namespace

TEST_P (WarmUpFrameTest, ThePreparationWarmsUpAndEndsOnOrBypassedWithoutAFade)
{
    const auto& row = GetParam();
    EXPECT_EQ (m->lengths().bypassFade, row.bypass);
    EXPECT_EQ (m->lengths().silenceFade, row.silence);
    EXPECT_EQ (m->lengths().warmUp, row.warmUp);
    // At the default power 0 one sample is one sub-sample, so the total equals the warm-up length
    // exactly; a second warm-up would double it.
    EXPECT_EQ (subSamples(), row.warmUp) << "one warm-up at x1";
    EXPECT_EQ (m->getProcessState(), ModuleFrame::on);

    expectPreparationSettlesABypassFade (*m, row.bypass);

    set (*m, W::oversampling, 2.0f / 3.0f);
    m->serviceRequests();
    // Half the fade's length leaves the module in the middle of the fade-out, where a forced
    // calculation has the most to settle.
    step (*m, row.silence / 2);
    ASSERT_EQ (m->getProcessState(), ModuleFrame::fadeOutToSilence);
    // Completes the whole change in one call: the fade is dropped, power 2 is applied and no work
    // is left for the service.
    m->forceCalcParams();
    EXPECT_EQ (m->getProcessState(), ModuleFrame::on);
    EXPECT_FALSE (m->hasPendingWork());
    EXPECT_EQ (stages.getActiveOversampling(), 2);
}

// Switched off: a fade to dry, the chain cleared at its end and warmed up
// before it is heard again, so the next turn-on starts from a settled chain.
TEST_P (WarmUpFrameTest, ASwitchOffClearsAndWarmsUpBeforeTheNextTurnOn)
{
    const auto& row = GetParam();
    play (*m, 20);
    // Counted after playing, so clears made by the preparation do not matter and exactly one more
    // is expected.
    const int clears = stages.clears;
    set (*m, W::onBypass, 0.0f);
    EXPECT_TRUE (lengthOrOneMore (samplesUntilState (*m, ModuleFrame::bypassed), row.bypass));
    EXPECT_EQ (stages.clears, clears + 1) << "cleared where the fade ends";
    // The chain is cleared but not yet warm; the warm-up is still owed.
    EXPECT_TRUE (m->hasPendingWork());

    const long before = subSamples();
    EXPECT_TRUE (untouchedBlocks (*m, 3, 40));
    // Exactly one warm-up and nothing more: the blocks passed during bypass did not go through the
    // stages.
    EXPECT_EQ (subSamples() - before, row.warmUp);
    EXPECT_FALSE (m->hasPendingWork());

    set (*m, W::onBypass, 1.0f);
    // With silent input, anything heard comes from the chain itself. The length covers the whole
    // fade-in and 512 samples after it, so a bias step would show in the peak.
    auto l = silence (row.bypass + 512), r = l;
    run (*m, l, r, 64);
    EXPECT_EQ (m->getProcessState(), ModuleFrame::on);
    EXPECT_LT (peak (l), 1e-6f) << "a settled chain: its bias does not step";
}

// Oversampling while on: a fade to silence, silence held until the service
// rebuilds and warms up at the new power, then a fade in; while off the
// input passes untouched; the power applied already changes nothing.
TEST_P (WarmUpFrameTest, AnOversamplingChangeRebuildsAndWarmsUpBehindSilence)
{
    const auto& row = GetParam();
    set (*m, W::oversampling, 1.0f / 3.0f);
    m->serviceRequests();
    EXPECT_TRUE (lengthOrOneMore (samplesUntilState (*m, ModuleFrame::muted), row.silence));
    const long before = subSamples();
    for (int k = 0; k < 10; ++k)
    {
        // The input is far from zero on both channels, so silent output can only come from the
        // hold.
        std::vector<float> l (64, 0.5f), r (64, -0.5f);
        m->processBlock (l.data(), r.data(), 64);
        ASSERT_EQ (peak (l), 0.0f);
        ASSERT_EQ (peak (r), 0.0f);
    }
    // The loop leaves out the service on purpose: blocks alone must neither rebuild nor warm up,
    // however long the hold lasts.
    EXPECT_EQ (subSamples(), before) << "nothing runs while held";
    EXPECT_EQ (stages.getActiveOversampling(), 0);
    m->serviceRequests();
    EXPECT_EQ (stages.getActiveOversampling(), 1);
    // At power 1 each warm-up sample runs two sub-samples, so the count is twice the length in
    // samples.
    EXPECT_EQ (subSamples() - before, 2L * row.warmUp) << "warm-up pairs of two sub-samples";
    EXPECT_TRUE (lengthOrOneMore (samplesUntilState (*m, ModuleFrame::on), row.silence));

    set (*m, W::oversampling, 1.0f / 3.0f);
    EXPECT_FALSE (m->hasPendingWork()) << "the power applied";
    EXPECT_EQ (m->getProcessState(), ModuleFrame::on);

    set (*m, W::onBypass, 0.0f);
    // Only runs the fade to its end; its length is checked in the switch-off test.
    samplesUntilState (*m, ModuleFrame::bypassed);
    // While bypassed the module is not heard, so the new power is applied without a silence and
    // the state stays bypassed.
    set (*m, W::oversampling, 2.0f / 3.0f);
    EXPECT_TRUE (untouchedBlocks (*m, 6, 70));
    EXPECT_EQ (stages.getActiveOversampling(), 2);
    EXPECT_EQ (m->getProcessState(), ModuleFrame::bypassed);
    EXPECT_FALSE (m->hasPendingWork());
}

// Switched off halfway in and on again halfway out: the gains turn back
// from where they stand, one fade step per sample.
TEST_P (WarmUpFrameTest, AReversedFadeGoesOnFromTheGainsReached)
{
    const auto& row = GetParam();
    // A fade covers the full gain range in row.bypass samples, so this is the largest change one
    // sample may bring.
    const double fadeStep = 1.0 / row.bypass;
    double previous = m->getWetGain(), largestStep = 0.0;
    // With a fade of 1000 samples as an example: off at 0, on at 500 with the gain near 0.5, back
    // at full by about 1000, off again at 1500 and bypassed by about 2500. The 4000 samples leave
    // room for the last fade to end.
    for (int i = 0; i < 4 * row.bypass; ++i)
    {
        if (i == 0 || i == row.bypass * 3 / 2)
            set (*m, W::onBypass, 0.0f);
        if (i == row.bypass / 2)
            set (*m, W::onBypass, 1.0f);
        // One sample at a time, so a jump cannot hide between two readings of the gain.
        step (*m, 1);
        largestStep = std::max (largestStep, std::abs (m->getWetGain() - previous));
        previous = m->getWetGain();
        if (i == row.bypass / 2)
        {
            // Two steps of tolerance allow for the switch being taken a sample earlier or later; a
            // fade restarted from 0 or 1 would be far outside it.
            EXPECT_NEAR (m->getWetGain(), 0.5, 2.0 * fadeStep) << "the fade in starts from halfway";
        }
    }
    // The tiny factor allows for double rounding in the gain differences.
    EXPECT_LE (largestStep, fadeStep * (1.0 + 1e-9));
    EXPECT_EQ (m->getProcessState(), ModuleFrame::bypassed);
}

// Without its curves the module passes every block through untouched, in
// every state it is sent to, and never runs its stages.
TEST_P (WarmUpFrameTest, WithoutItsCurvesEveryBlockPassesUntouched)
{
    auto inert = make (false);
    EXPECT_FALSE (inert->areTablesLoaded());
    prepare (*inert, GetParam().fs, 64);
    // The edits build on each other: the module is off after the second, on after the third, and
    // keeps the new oversampling, type and gain for those that follow. The empty first one checks
    // the module as prepared.
    const std::function<void()> edits[] {
        [] {},
        [&] { set (*inert, W::onBypass, 0.0f); },
        [&] { set (*inert, W::onBypass, 1.0f); },
        [&] { set (*inert, W::oversampling, 1.0f); },
        [&] { set (*inert, W::type, 0.5f); },
        [&] { set (*inert, W::gain, 1.0f); },
        [&] { inert->resetBufferASync(); },
        [&] { inert->calc(); },
    };
    for (size_t e = 0; e < std::size (edits); ++e)
    {
        edits[e]();
        EXPECT_TRUE (untouchedBlocks (*inert, 4, (unsigned) (10 * e))) << e;
    }
    // Zero over the module's whole life, so the preparation ran no warm-up either.
    EXPECT_EQ (stagesOf (*inert).recorder.subSamples, 0);
    EXPECT_EQ (inert->getInputMeterLevel(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Rates, WarmUpFrameTest, ::testing::ValuesIn (frameRates),
                          [] (const auto& row) { return std::to_string ((int) row.param.fs); });

// A container's fade-out clears the module from outside: blocks are held
// silent until a warm-up has run behind the frame's hold, then the chain is
// heard settled. A first-generation pedal plays on at once, as a clear of
// its chain, bit for bit.
TEST (WarmUpPedal, AClearFromOutsideIsHeldSilentUntilTheChainIsWarm)
{
    for (float fs : { 44100.0f, 96000.0f })
    {
        SCOPED_TRACE (fs);
        auto m = make();
        // Set before the preparation, so the module starts at power 1 without a change cycle and
        // its warm-up counts two sub-samples per sample.
        m->setParameter (W::oversampling, 1.0f / 3.0f);
        prepare (*m, fs, 64);
        auto& stages = stagesOf (*m);
        play (*m, 20);

        m->resetBufferASync();
        // Checked before any block is processed: the hold begins with the call itself, so the
        // cleared chain is not heard even in the next block.
        EXPECT_EQ (m->getProcessState(), ModuleFrame::muted);
        const long before = stages.recorder.subSamples;
        int silentBlocks = 0;
        // Ends when the sub-sample count moves, the sign that the warm-up has run. The limit of
        // ten stops the test from hanging if it does not.
        while (stages.recorder.subSamples == before && silentBlocks < 10)
        {
            auto l = noise (64, 7), r = noise (64, 8);
            m->processBlock (l.data(), r.data(), 64);
            ASSERT_EQ (peak (l), 0.0f) << silentBlocks;
            ASSERT_EQ (peak (r), 0.0f) << silentBlocks;
            ++silentBlocks;
            // Called after the block, so the first block meets a chain that is still cold and has
            // to be silent. This order is why one silent block is expected.
            m->serviceRequests();
        }
        EXPECT_EQ (stages.recorder.subSamples - before, 2L * m->lengths().warmUp);
        EXPECT_EQ (silentBlocks, 1) << "the hold taken at the clear, the warm-up at the first service";
        EXPECT_FALSE (m->hasPendingWork());

        // Long enough for the fade-in from silence to end, so the tone below meets the module at
        // full gain.
        auto l = silence (m->lengths().silenceFade + 256), r = l;
        run (*m, l, r, 64);
        EXPECT_EQ (m->getProcessState(), ModuleFrame::on);
        EXPECT_LT (peak (l), 1e-6f) << "a settled chain: its bias does not step";
        auto tone = sine (1024, 440.0, (double) fs), right = tone;
        run (*m, tone, right, 64);
        EXPECT_GT (peak (tone), 0.4f) << "heard again";
    }

    // The first generation: the clear from outside leaves the module playing.
    std::unique_ptr<ModuleFxProOverdriveModel> pair[2];
    // Two equal pedals get equal input. One is cleared through resetBufferASync, the other
    // directly through resetBuffer, and equal output shows that both do the same.
    for (auto& p : pair)
    {
        p = std::make_unique<ModuleFxProOverdriveModel> (library);
        prepare (*p, 48000.0f, 64);
    }
    for (int b = 0; b < 40; ++b)
    {
        // Left seeds run from 20 to 59 and right seeds from 60 to 99, so no noise block is used
        // twice.
        auto l = noise (64, 20 + (unsigned) b), r = noise (64, 60 + (unsigned) b);
        auto l2 = l, r2 = r;
        pair[0]->processBlock (l.data(), r.data(), 64);
        pair[1]->processBlock (l2.data(), r2.data(), 64);
        ASSERT_EQ (l, l2) << b;
        ASSERT_EQ (r, r2) << b;
        // The clear falls after block 10 has been compared, while the pedals are full of signal;
        // blocks 11 to 39 show whether the two ways differ.
        if (b == 10)
        {
            pair[0]->resetBufferASync();
            pair[1]->resetBuffer();
            EXPECT_EQ (pair[0]->getProcessState(), ModuleFrame::on);
            EXPECT_FALSE (pair[0]->hasPendingWork());
        }
    }
}

// A type change reaches the per-sample choices at the next block start,
// whichever thread sets it, with no crossfade and no warm-up; its
// coefficients are recomputed on the message thread.
TEST (WarmUpPedal, ATypeChangeActsAtTheNextBlockStart)
{
    auto m = make();
    // Power 2 runs four sub-samples per sample, so a block of 16 leaves 64 records.
    m->setParameter (W::oversampling, 2.0f / 3.0f);
    prepare (*m, 48000.0f, 64);
    auto& stages = stagesOf (*m);
    set (*m, W::type, 3.0f / 9.0f);
    EXPECT_EQ (stages.storedType, 3);
    const int recomputes = stages.typeRecomputes;
    const long before = stages.recorder.subSamples;

    // Switched on after the preparation, so the warm-up's sub-samples are not among the records.
    stages.recorder.recording = true;
    const auto block = [&m] {
        auto l = noise (16, 1), r = noise (16, 2);
        m->processBlock (l.data(), r.data(), 16);
    };
    block();
    set (*m, W::type, 7.0f / 9.0f);
    // Set from the test's own thread, the recompute happens within the call.
    EXPECT_EQ (stages.typeRecomputes, recomputes + 1);
    block();
    // From another thread: the stored value acts at the next block start, its
    // recompute waits for the service.
    std::thread host ([&m] {
        m->setParameter (W::type, 1.0f);
        m->calcParameter (W::type);
    });
    // Joined before anything is checked, so the new value is certainly stored when the next block
    // starts.
    host.join();
    EXPECT_EQ (stages.typeRecomputes, recomputes + 1);
    // Processed before the service on purpose: the block has to use variant 9 although its
    // coefficients have not been recomputed yet.
    block();
    m->serviceRequests();
    EXPECT_EQ (stages.typeRecomputes, recomputes + 2);
    EXPECT_EQ (stages.storedType, 9);
    stages.recorder.recording = false;

    const auto& recorder = stages.recorder;
    ASSERT_EQ (recorder.recorded, 3 * 16 * 4);
    // Records 0 to 63 belong to the first block, 64 to 127 to the second and 128 to 191 to the
    // third. A change taken late or in the middle of a block would leave a wrong variant at one of
    // these borders.
    for (int i = 0; i < recorder.recorded; ++i)
        ASSERT_EQ (recorder.variants[(size_t) i], i < 64 ? 3 : i < 128 ? 7 : 9) << i;
    // The total matches the 192 recorded sub-samples, so nothing else ran in between.
    EXPECT_EQ (recorder.subSamples - before, 3 * 16 * 4) << "no warm-up";
    EXPECT_EQ (m->getProcessState(), ModuleFrame::on);
    EXPECT_FALSE (m->isCrossfading());
    EXPECT_FALSE (m->hasPendingWork());
}
