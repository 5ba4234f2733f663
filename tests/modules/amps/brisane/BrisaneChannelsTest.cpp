#include "BrisaneChannelTestSupport.h"

#include "support/AllocationCounter.h"
#include "support/Sanitized.h"
#include "support/dsp/SignalChecks.h"

#include <gtest/gtest.h>

#include <cfenv>

namespace brisane_channels_test
{
using namespace brisane_test;

template <class Channel>
class BrisaneChannels : public ::testing::Test
{
};
TYPED_TEST_SUITE (BrisaneChannels, AllChannels, ChannelNames);

// After a reset, silence stays exact zeros at every power and rate: every
// curve gives 0 for 0 and every state starts from rest.
TYPED_TEST (BrisaneChannels, SilenceAfterResetIsExactZeros)
{
    channel_test::expectSilenceAfterResetIsExactZeros<Prepared<TypeParam>> ({ 44100.0f, 48000.0f, 96000.0f, 192000.0f });
}

// Sound then a long silence: every output sample is zero or normal, with no
// flush of subnormal numbers by the processor.
TYPED_TEST (BrisaneChannels, SilenceAfterSoundLeavesNoSubnormals)
{
    for (int power : { 0, 2 })
    {
        Prepared<TypeParam> amp (48000.0f, power, {});
        auto l = noise (96000, 16), r = noise (96000, 17);
        std::fill (l.begin() + 4800, l.end(), 0.0f);
        std::fill (r.begin() + 4800, r.end(), 0.0f);
        amp.run (l, r, 512);
        EXPECT_EQ (firstUncleanSample (l), -1) << power;
        EXPECT_EQ (firstUncleanSample (r), -1) << power;
    }
}

// Equal sides give bit-equal outputs, equal to the mono output; a signal on
// one side never reaches the other.
TYPED_TEST (BrisaneChannels, StereoSidesAreTheMonoChainApart)
{
    for (int power : { 0, 2 })
    {
        Prepared<TypeParam> stereo (48000.0f, power, {}), mono (48000.0f, power, {}), oneSided (48000.0f, power, {});
        auto l = sine (4096, 220.0, 48000.0, 0.6), r = l, m = l;
        stereo.run (l, r, 128);
        mono.runMono (m, 128);
        EXPECT_EQ (l, r);
        EXPECT_EQ (l, m);
        EXPECT_GT (peak (l), 1e-3f);

        auto a = noise (4096, 3), silent = std::vector<float> (4096, 0.0f);
        oneSided.run (a, silent, 128);
        EXPECT_EQ (peak (silent), 0.0f);
    }
}

// Master 0 silences every channel exactly; Gain 0 silences the lead
// channels once their output high-pass has settled.
TYPED_TEST (BrisaneChannels, GainAndMasterAtZero)
{
    Knobs quiet;
    quiet.master = 0.0f;
    Prepared<TypeParam> muted (48000.0f, 1, quiet);
    auto l = noise (8192, 4), r = noise (8192, 5);
    muted.run (l, r, 64);
    EXPECT_EQ (peak (l), 0.0f);
    EXPECT_EQ (peak (r), 0.0f);

    Knobs noGain;
    noGain.gain = 0.0f;
    Prepared<TypeParam> gainless (48000.0f, 1, noGain);
    auto x = noise (48000, 6), y = noise (48000, 7);
    gainless.run (x, y, 64);
    EXPECT_LT (peak (x, 24000), 1e-9f);
    EXPECT_LT (peak (y, 24000), 1e-9f);

    // And with both up the channel sounds.
    Prepared<TypeParam> playing (48000.0f, 1, {});
    auto a = sine (4800, 220.0, 48000.0, 0.3), b = a;
    playing.run (a, b, 64);
    EXPECT_GT (peak (a, 2400), 0.01f);
}

// Huge inputs and a random soak of the knobs (recomputed between blocks)
// leave the output finite and raise no invalid operation.
TYPED_TEST (BrisaneChannels, HugeInputsAndKnobSoakStayFinite)
{
    for (int power : { 0, 3 })
    {
        Prepared<TypeParam> amp (44100.0f, power, {});
        std::mt19937 rng (11);
        std::uniform_real_distribution<float> knob (0.0f, 1.0f);
        std::feclearexcept (FE_INVALID);
        for (int block = 0; block < 200; ++block)
        {
            auto& o = amp.channel.object;
            o.setGain (knob (rng));
            o.setBass (knob (rng));
            o.setMiddle (knob (rng));
            o.setTreble (knob (rng));
            o.setMaster (knob (rng));
            o.recalc (ChainKnob::gain);
            o.recalc (ChainKnob::tone);
            o.recalc (ChainKnob::master);
            std::vector<float> l (64), r (64);
            for (size_t i = 0; i < 64; ++i)
            {
                l[i] = (i + (size_t) block) % 3 == 0 ? 1e6f : -1e6f;
                r[i] = knob (rng) * 2e6f - 1e6f;
            }
            amp.run (l, r, 64);
            for (size_t i = 0; i < 64; ++i)
                ASSERT_TRUE (std::isfinite (l[i]) && std::isfinite (r[i])) << block;
        }
        EXPECT_FALSE (std::fetestexcept (FE_INVALID));
    }
}

// Blocks of any length give the same bits; processing allocates nothing.
TYPED_TEST (BrisaneChannels, BlockLengthsAgreeAndNothingAllocates)
{
    const auto input = noise (3000, 8);
    std::vector<std::vector<float>> outputs;
    for (int block : { 1, 64, 1000 })
    {
        Prepared<TypeParam> amp (48000.0f, 1, {});
        auto l = input, r = input;
        amp.run (l, r, block);
        outputs.push_back (l);
    }
    EXPECT_EQ (outputs[0], outputs[1]);
    EXPECT_EQ (outputs[0], outputs[2]);

    if (! ScopedAllocationCounter::isAvailable())
        return;
    Prepared<TypeParam> amp (48000.0f, 3, {});
    auto l = input, r = input;
    ScopedAllocationCounter counter;
    amp.run (l, r, 128);
    amp.runMono (l, 128);
    EXPECT_EQ (counter.count(), 0);
}

// A full recalculation applies every value at once: the channel then plays
// as one built with those values from the start.
TYPED_TEST (BrisaneChannels, ForceCalcAppliesAtOnce)
{
    Knobs first, second;
    second.gain = 0.9f;
    second.low = 0.1f;
    second.mid = 0.8f;
    second.high = 0.3f;
    second.master = 0.7f;
    Prepared<TypeParam> moved (48000.0f, 1, first), fresh (48000.0f, 1, second);
    auto warm = noise (1000, 9), warmR = warm;
    moved.run (warm, warmR, 100);
    second.applyTo (moved.channel.object);
    moved.channel.forceCalc (1);

    const auto input = noise (4096, 10);
    auto a = input, ar = input, b = input, br = input;
    moved.run (a, ar, 128);
    fresh.run (b, br, 128);
    EXPECT_EQ (a, b);
}

template <class Channel>
class BrisaneCurveChannels : public ::testing::Test
{
};
TYPED_TEST_SUITE (BrisaneCurveChannels, CurveTableChannels, ChannelNames);

// Every instance reads the one table of each curve.
TYPED_TEST (BrisaneCurveChannels, CurveTablesAreSharedByEveryInstance)
{
    TypeParam a, b;
    expectSharedTables (a, b);
}

// A request beyond what the rate allows runs at the capped power: 3 at 96 kHz
// runs at 384 kHz, where every stage works.
TYPED_TEST (BrisaneChannels, OversamplingIsCappedByTheRate)
{
    Prepared<TypeParam> amp (96000.0f, 3, {});
    EXPECT_EQ (amp.channel.object.getActiveOversampling(), 2);
    EXPECT_EQ (amp.channel.object.getOversampledRate(), 384000.0f);
    EXPECT_EQ (amp.channel.object.toneStack.getSampleRate(), 384000.0f);
    EXPECT_EQ (amp.channel.object.master.getSampleRate(), 384000.0f);
}

namespace
{
// A stage whose ramp can be watched.
template <class Stage>
struct Watched : Stage
{
    bool ramping() const { return this->ramp.running(); }
};

// Sub-samples of the ramp after a knob change: none before the block start
// that takes it.
template <class Stage>
int rampLength (float fs)
{
    Watched<Stage> stage;
    stage.setSampleRate (fs);
    stage.setHigh (0.2f);
    stage.calc();
    stage.fillCoeffs();
    double x = 0.0;
    for (int i = 0; i < 100000 && stage.ramping(); ++i)
        stage.process (x);
    stage.setHigh (0.9f);
    stage.calc();
    for (int i = 0; i < 10; ++i)
        stage.process (x);
    if (stage.ramping())
        return -1;
    stage.fillCoeffs();
    int n = 0;
    while (stage.ramping() && n < 100000)
    {
        stage.process (x);
        ++n;
    }
    return n;
}
} // namespace

// A knob change ramps from the next block over the band's length at the
// stage's rate; the Brisane III clean stack's base ramps twice as long.
TEST (BrisaneToneStackRamps, LengthsByRate)
{
    EXPECT_EQ (rampLength<BrisaneICleanLeadTS> (44100.0f), 2048);
    EXPECT_EQ (rampLength<BrisaneIIILeadTS> (44100.0f), 2048);
    EXPECT_EQ (rampLength<BrisaneIIICleanTS> (44100.0f), 4096);
    EXPECT_EQ (rampLength<BrisaneIICleanLeadTS> (44100.0f), 2048);
    EXPECT_EQ (rampLength<BrisaneIILeadBoostTS> (96000.0f), 4096);
    EXPECT_EQ (rampLength<BrisaneILeadBoostTS> (384000.0f), 8192);
    EXPECT_EQ (rampLength<BrisaneIIICleanTS> (384000.0f), 16384);
}
} // namespace brisane_channels_test
