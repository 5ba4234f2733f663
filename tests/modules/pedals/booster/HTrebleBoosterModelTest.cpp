// The H-Treble Booster on the module frame: its parameters and stored state,
// the frame's fades and warm-ups around its chain (no wet path: the dry share
// of a fade is the raw input), pass-through without its curve, and clean,
// block-size-independent output that falls to exact zeros in silence.
#include "../PedalFrameChecks.h"

#include "modules/pedals/booster/htreble/ModuleFxHoltmereTrebleBoosterModel.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

// This directory's tests compile as one unit: names of its own.
namespace h_treble_booster_model_test {

using namespace pedal_test;
namespace HP = HTrebleBoosterParameters;

namespace
{
const CurveFixtures fixtures = curveFixtures ("booster");
const juce::File identity = fixtures.identity();

std::unique_ptr<ModuleFxHoltmereTrebleBoosterModel> make (const juce::File& folder)
{
    return std::make_unique<ModuleFxHoltmereTrebleBoosterModel> (folder);
}

HTrebleBoosterChain& chainOf (ModuleFrame& m)
{
    return static_cast<HoltmereTrebleBooster&> (m).getChain();
}

// The booster as the pedal frame's checks take a kind: where its
// oversampling is, and the power its chain runs at.
struct BoosterKind
{
    std::function<std::unique_ptr<ModuleFrame> (const juce::File&)> make;
    std::function<int (ModuleFrame&)> activePower;
    CurveFixtures fixtures;
    struct
    {
        int oversampling;
    } layout;
};

const BoosterKind booster {
    [] (const juce::File& folder) -> std::unique_ptr<ModuleFrame> { return make (folder); },
    [] (ModuleFrame& m) { return chainOf (m).getActiveOversampling(); },
    fixtures,
    { HP::oversampling },
};

// The largest magnitude from `from` on.
float peakFrom (const std::vector<float>& x, size_t from)
{
    float p = 0.0f;
    for (size_t i = from; i < x.size(); ++i)
        p = std::max (p, std::abs (x[i]));
    return p;
}

// Where a decay ends: the direct forms' denormal guard rounds their state to
// multiples of 2^-119 (about 1.5e-36), and a pole above 0.5 holds a tail of a
// few of them (about -700 dBFS). An offset the bias left would stand at
// 1.5146 h (0.15 at Level 0.1), 600 dB above.
constexpr float decayFloor = 1e-30f;
} // namespace

TEST (HTrebleBoosterModel, IdentityParametersAndClampedValues)
{
    expectModelIdentity ({ 700, "H-Treble Booster", "Overdriven booster that focuses to increase the high frequency.", "Booster" },
                         4);
    auto m = make (identity);
    const char* names[] { "OnBypass", "HPFreq", "Level", "Oversampling" };
    const float defaults[] { 1.0f, 0.5f, 0.5f, 0.0f };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), names[i]);
        EXPECT_EQ (m->getDefaultParameter (i), defaults[i]) << i;
        EXPECT_EQ (m->getParameter (i), defaults[i]) << i;
    }
    for (int outside : { -1, 4, 9 })
    {
        EXPECT_STREQ (m->getParameterName (outside), "");
        EXPECT_EQ (m->getDefaultParameter (outside), 0.0f);
    }
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_TRUE (make (library)->areTablesLoaded());

    m->setParameter (HP::level, 1.5f);
    EXPECT_EQ (m->getParameter (HP::level), 1.0f);
    for (float hostile : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity() })
    {
        m->setParameter (HP::level, hostile);
        EXPECT_EQ (m->getParameter (HP::level), 1.0f) << "a non-finite value is refused";
    }
    m->setParameter (HP::hpFreq, -0.2f);
    EXPECT_EQ (m->getParameter (HP::hpFreq), 0.0f);
}

// "MODULESTATE" as one table: what each text reads as and what the module
// writes back; every other parameter keeps its default.
TEST (HTrebleBoosterModel, StateAsOneTable)
{
    EXPECT_EQ (stateTexts (*make (identity)->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "HPFreq=0.50000:number", "Level=0.50000:number",
                                            "Oversampling=0:number" }));
    using Case = StateReadCase;
    expectStateTable ([] { return make (identity); },
                      { Case { "Oversampling", "2", HP::oversampling, 2.0f / 3.0f, "2" },
                        Case { "Oversampling", "30", HP::oversampling, 1.0f, "3" },
                        Case { "Oversampling", "-1", HP::oversampling, 0.0f, "0" },
                        Case { "Oversampling", "nan", HP::oversampling, 0.0f, "0" },
                        Case { "OnBypass", "false", HP::onBypass, 0.0f, "false" },
                        Case { "OnBypass", "1", HP::onBypass, 0.0f, "false" },
                        Case { "HPFreq", "0.25", HP::hpFreq, 0.25f, "0.25000" },
                        Case { "HPFreq", "nan", HP::hpFreq, 0.5f, "0.50000" },
                        Case { "Level", "inf", HP::level, 0.5f, "0.50000" },
                        Case { "Level", "-3", HP::level, 0.0f, "0.00000" },
                        Case { "Level", "7", HP::level, 1.0f, "1.00000" }, Case { "Drive", "0.9", -1, 0.0f, "" },
                        Case { "level", "0.9", -1, 0.0f, "" } },
                      { 0.0f, 0.12345f, 0.99999f, 1.0f / 3.0f });
}

TEST (HTrebleBoosterModel, FadeLengthsByRate)
{
    expectFadeLengthsByRate (booster);
}

TEST (HTrebleBoosterModel, OversamplingChangeCycle)
{
    expectOversamplingChangeCycle (booster);
}

namespace
{
// On the identity curve: the bias (1.5146) reaches the output stage whole,
// so a chain heard before it settled steps by about 0.15 at Level 0.5.
struct BoosterFrameTest : ::testing::TestWithParam<RateRow>
{
    std::unique_ptr<ModuleFxHoltmereTrebleBoosterModel> m = make (identity);

    void SetUp() override { prepare (*m, GetParam().fs, 64); }

    // Silence through a module that has just become audible: its peak.
    float peakOfSilence (int samples)
    {
        auto l = silence (samples), r = l;
        run (*m, l, r, 64);
        return std::max (peak (l), peak (r));
    }
};
} // namespace

// A preparation warms the chain up and ends on (or bypassed) with no fade,
// whatever fade was running.
TEST_P (BoosterFrameTest, ThePreparationEndsOnOrBypassedWithoutAFade)
{
    const auto& row = GetParam();
    EXPECT_EQ (m->lengths().bypassFade, row.bypass);
    EXPECT_EQ (m->lengths().silenceFade, row.silence);
    EXPECT_EQ (m->lengths().warmUp, row.warmUp);
    EXPECT_EQ (m->getProcessState(), ModuleFrame::on);
    EXPECT_EQ (m->getWetGain(), 1.0);
    EXPECT_LT (peakOfSilence (256), 1e-6f) << "warmed up: the bias does not step";

    expectPreparationSettlesABypassFade (*m, row.bypass);
    EXPECT_FALSE (m->hasPendingWork());
}

// Switched off: a fade to dry, the chain cleared at its end and warmed up
// while the input passes untouched, so the next turn-on is settled.
TEST_P (BoosterFrameTest, ASwitchOffWarmsTheChainUpBeforeTheNextTurnOn)
{
    const auto& row = GetParam();
    play (*m, 20);
    set (*m, HP::onBypass, 0.0f);
    EXPECT_TRUE (lengthOrOneMore (samplesUntilState (*m, ModuleFrame::bypassed), row.bypass));
    EXPECT_TRUE (m->hasPendingWork()) << "a warm-up asked for";
    EXPECT_TRUE (untouchedBlocks (*m, 3, 40));
    EXPECT_FALSE (m->hasPendingWork());

    set (*m, HP::onBypass, 1.0f);
    EXPECT_LT (peakOfSilence (row.bypass + 512), 1e-6f) << "a settled chain: its bias does not step";
    EXPECT_EQ (m->getProcessState(), ModuleFrame::on);
}

// An oversampling change while on: silence held until the service rebuilds
// and warms up at the new power, then a settled fade in.
TEST_P (BoosterFrameTest, AnOversamplingChangeWarmsUpBehindTheSilence)
{
    const auto& row = GetParam();
    set (*m, HP::oversampling, 1.0f);
    m->serviceRequests();
    EXPECT_TRUE (lengthOrOneMore (samplesUntilState (*m, ModuleFrame::muted), row.silence));
    EXPECT_LT (peakOfSilence (640), 1e-6f) << "held silent";
    m->serviceRequests();
    EXPECT_EQ (chainOf (*m).getActiveOversampling(), row.fs > 50000.0f ? 2 : 3);
    // The audio thread takes the fade in at its next block.
    EXPECT_LT (peakOfSilence (64), 1e-6f);
    EXPECT_EQ (m->getProcessState(), ModuleFrame::fadeInFromSilence);
    EXPECT_LT (peakOfSilence (row.silence + 256), 1e-6f) << "warmed up at the new power";
    EXPECT_EQ (m->getProcessState(), ModuleFrame::on);
}

// The dry share of a fade is the input itself, not delayed by the
// oversampling filters: at Level 0 (no wet signal) and x8, a turn-on is the
// input times the falling dry gain, a turn-off the input times the rising one.
TEST_P (BoosterFrameTest, TheDryShareOfAFadeIsTheRawInput)
{
    const auto& row = GetParam();
    m->setParameter (HP::level, 0.0f);
    m->setParameter (HP::oversampling, 1.0f);
    m->setParameter (HP::onBypass, 0.0f);
    prepare (*m, row.fs, 64);
    for (const bool on : { true, false })
    {
        SCOPED_TRACE (on);
        set (*m, HP::onBypass, on ? 1.0f : 0.0f);
        auto l = noise (row.bypass + 64, 31), r = noise (row.bypass + 64, 32);
        const auto inL = l, inR = r;
        run (*m, l, r, 64);
        for (size_t i = 0; i < l.size(); ++i)
        {
            const double share = std::clamp ((double) i / (double) row.bypass, 0.0, 1.0), dry = on ? 1.0 - share : share;
            ASSERT_NEAR (l[i], dry * (double) inL[i], 1e-6) << i;
            ASSERT_NEAR (r[i], dry * (double) inR[i], 1e-6) << i;
        }
        EXPECT_EQ (m->getProcessState(), on ? ModuleFrame::on : ModuleFrame::bypassed);
        m->serviceRequests();
    }
}

// Without its curve (missing, or refused) every block passes untouched, in
// every state the module is sent to.
TEST_P (BoosterFrameTest, WithoutItsCurveEveryBlockPassesUntouched)
{
    for (const char* fault : { "missing", "malformed" })
    {
        SCOPED_TRACE (fault);
        const auto folder = fixtures.without (fault, "HTBR1Output.dat");
        ASSERT_TRUE (folder.isDirectory()) << folder.getFullPathName();
        auto inert = make (folder);
        EXPECT_FALSE (inert->areTablesLoaded());
        prepare (*inert, GetParam().fs, 64);
        const std::function<void()> edits[] {
            [] {},
            [&] { set (*inert, HP::onBypass, 0.0f); },
            [&] { set (*inert, HP::onBypass, 1.0f); },
            [&] { set (*inert, HP::oversampling, 1.0f); },
            [&] { set (*inert, HP::hpFreq, 1.0f); },
            [&] { set (*inert, HP::level, 1.0f); },
            [&] { inert->resetBufferASync(); },
            [&] { inert->calc(); },
            [&] { inert->forceCalcParams(); },
        };
        for (size_t e = 0; e < std::size (edits); ++e)
        {
            edits[e]();
            EXPECT_TRUE (untouchedBlocks (*inert, 4, (unsigned) (10 * e))) << e;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, BoosterFrameTest, ::testing::ValuesIn (frameRates),
                          [] (const auto& row) { return std::to_string ((int) row.param.fs); });

// Each way the curve file can be wrong is refused, and the module passes its
// input: the name field, the version word, the float after it, a count that
// is not positive, a file shorter or longer than its count.
TEST (HTrebleBoosterModel, EveryRefusedHeaderLeavesTheModuleInert)
{
    juce::MemoryBlock good;
    ASSERT_TRUE (identity.getChildFile ("HTBR1Output.dat").loadFileAsData (good));
    const auto patched = [&good] (size_t offset, std::int32_t value) {
        auto bytes = good;
        std::memcpy (static_cast<char*> (bytes.getData()) + offset, &value, sizeof value);
        return bytes;
    };
    std::int32_t oneAsFloat;
    const float one = 1.0f;
    std::memcpy (&oneAsFloat, &one, sizeof one);
    auto otherName = good;
    std::memcpy (otherName.getData(), "HTBR2Output.dat", 16);
    auto shorter = good, longer = good;
    shorter.setSize (good.getSize() - 4);
    longer.append ("\0\0\0\0", 4);
    const std::pair<const char*, juce::MemoryBlock> faults[] {
        { "name", otherName },           { "version", patched (128, 2) }, { "float after it", patched (132, oneAsFloat) },
        { "count 0", patched (144, 0) }, { "count -5", patched (144, -5) }, { "shorter", shorter },
        { "longer", longer },
    };
    for (const auto& [fault, bytes] : faults)
    {
        SCOPED_TRACE (fault);
        TemporaryFolder folder;
        ASSERT_TRUE (folder.file ("HTBR1Output.dat").replaceWithData (bytes.getData(), bytes.getSize()));
        auto m = make (folder.get());
        expectInertPassThrough (*m, { { HP::hpFreq, 0.9f }, { HP::oversampling, 1.0f }, { HP::onBypass, 0.0f },
                                      { HP::onBypass, 1.0f }, { HP::level, 0.2f } });
    }
}

// A container's fade-out clears the module from outside: it is held silent
// until the service has warmed its chain up, then fades in settled.
TEST (HTrebleBoosterModel, AClearFromOutsideIsHeldSilentUntilTheChainIsWarm)
{
    auto m = make (identity);
    m->setParameter (HP::oversampling, 1.0f / 3.0f);
    prepare (*m, 48000.0f, 64);
    play (*m, 20);
    m->resetBufferASync();
    EXPECT_EQ (m->getProcessState(), ModuleFrame::muted);
    // Held since the clear: silent until the first service has warmed it up.
    auto l0 = noise (64, 7), r0 = noise (64, 8);
    m->processBlock (l0.data(), r0.data(), 64);
    ASSERT_EQ (peak (l0), 0.0f);
    ASSERT_EQ (peak (r0), 0.0f);
    m->serviceRequests();
    EXPECT_FALSE (m->hasPendingWork());
    auto l = silence (m->lengths().silenceFade + 256), r = l;
    run (*m, l, r, 64);
    EXPECT_EQ (m->getProcessState(), ModuleFrame::on);
    EXPECT_LT (peak (l), 1e-6f) << "a settled chain: its bias does not step";
}

// The bias's offset is taken off by the output stage before the decimation
// filter: after the warm-up, silence in gives silence out at every power (and
// again once a burst has died away), on the generated curve and on the
// identity curve, whose bias reaches the output stage whole. What remains is
// the direct forms' rounding floor, never an offset.
TEST (HTrebleBoosterModel, SilenceGivesSilenceAtEveryPower)
{
    CaseSpread spread;
    for (const auto& folder : { library, identity })
        for (float fs : { 8000.0f, 44100.0f, 96000.0f, 384000.0f })
            for (int power : { 0, 1, 2, 3 })
            {
                if (! spread.take())
                    continue;
                SCOPED_TRACE (folder.getFileName() + " " + juce::String (fs) + " x" + juce::String (1 << power));
                auto m = make (folder);
                m->setParameter (HP::level, 1.0f);
                m->setParameter (HP::oversampling, (float) power / 3.0f);
                prepare (*m, fs, 256);
                auto l = silence ((int) fs / 10), r = l;
                run (*m, l, r, 256);
                EXPECT_LT (std::max (peakFrom (l, 0), peakFrom (r, 0)), decayFloor) << "after the warm-up";

                auto burstL = noise ((int) fs / 20, 5, 1.0f), burstR = noise ((int) fs / 20, 6, 1.0f);
                run (*m, burstL, burstR, 256);
                EXPECT_GT (peak (burstL), 0.01f);
                l = silence ((int) fs), r = l;
                run (*m, l, r, 256);
                EXPECT_LT (std::max (peakFrom (l, l.size() / 2), peakFrom (r, r.size() / 2)), decayFloor) << "after the burst";
            }
}

// Full-scale noise over the knobs' ends at every rate from 8 to 384 kHz,
// every power and blocks of 1 to 4096 samples: only clean samples leave.
TEST (HTrebleBoosterModel, StaysCleanOverRatesPowersKnobsAndBlocks)
{
    CaseSpread spread;
    int block = 0;
    const int blocks[] { 1, 64, 1000, 4096 };
    for (float fs : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
        for (int power : { 0, 1, 2, 3 })
            for (auto [hpFreq, level] : { std::pair { 0.0f, 1.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f }, { 0.3f, 0.7f } })
            {
                if (! spread.take())
                    continue;
                const int n = blocks[(size_t) (block++ % 4)];
                SCOPED_TRACE (std::to_string (fs) + " x" + std::to_string (1 << power) + " " + std::to_string (hpFreq) + " "
                              + std::to_string (level) + " block " + std::to_string (n));
                auto m = make (library);
                m->setParameter (HP::hpFreq, hpFreq);
                m->setParameter (HP::level, level);
                m->setParameter (HP::oversampling, (float) power / 3.0f);
                prepare (*m, fs, n);
                auto l = noise ((int) fs / 20, 11, 1.0f), r = noise ((int) fs / 20, 12, 1.0f);
                run (*m, l, r, n);
                ASSERT_EQ (firstUncleanSample (l), -1);
                ASSERT_EQ (firstUncleanSample (r), -1);
                if (level > 0.0f)
                    EXPECT_GT (peak (l), 0.05f);
                else
                    EXPECT_EQ (peak (l), 0.0f) << "Level 0: the output stage passes nothing";
            }
}

TEST (HTrebleBoosterModel, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (int power : { 0, 1, 3 })
    {
        SCOPED_TRACE (power);
        expectSameBitsAtBlockSizes (
            [power]() -> std::unique_ptr<ModuleFrame> {
                auto m = make (library);
                m->setParameter (HP::hpFreq, 0.8f);
                m->setParameter (HP::level, 0.6f);
                m->setParameter (HP::oversampling, (float) power / 3.0f);
                return m;
            },
            48000.0f, { 1, 64, 1000, 4096 }, 9000);
    }
}

TEST (HTrebleBoosterModel, ProcessAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    auto m = make (library);
    m->setParameter (HP::oversampling, 1.0f);
    prepare (*m, 48000.0f, 256);
    auto l = noise (256, 5), r = noise (256, 6);
    std::vector<float> longL (4096, 0.1f), longR (4096, 0.1f);
    ScopedAllocationCounter counter;
    for (int k = 0; k < 100; ++k)
    {
        if (k == 20)
            set (*m, HP::onBypass, 0.0f);
        if (k == 40)
            set (*m, HP::onBypass, 1.0f);
        if (k == 60)
            set (*m, HP::hpFreq, 0.9f);
        if (k == 70)
            set (*m, HP::level, 0.1f);
        m->processBlock (l.data(), r.data(), 256);
    }
    m->setInputsUsed (1);
    m->processBlock (l.data(), r.data(), 256);
    // Longer than expected: in pieces.
    m->processBlock (longL.data(), longR.data(), 4096);
    EXPECT_EQ (counter.count(), 0);
}

} // namespace h_treble_booster_model_test
