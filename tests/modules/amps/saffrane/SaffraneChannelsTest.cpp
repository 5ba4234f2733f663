#include "SaffraneTestSupport.h"

#include "support/AllocationCounter.h"
#include "support/Sanitized.h"
#include "support/dsp/SignalChecks.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <random>

namespace saffrane_channels_test
{
using namespace saffrane_test;

template <class Channel>
class SaffraneChannels : public ::testing::Test
{
};
TYPED_TEST_SUITE (SaffraneChannels, Channels, ChannelNames);

TYPED_TEST (SaffraneChannels, SilenceAfterResetIsExactZeros)
{
    channel_test::expectSilenceAfterResetIsExactZeros<Prepared<TypeParam>> ({ 44100.0f, 96000.0f, 192000.0f });
}

// Before the first calc, and after the coefficients are cleared, any input
// comes out silent.
TYPED_TEST (SaffraneChannels, SilentBeforeTheFirstCalc)
{
    ObjectChannel<TypeParam> fresh;
    auto l = noise (1024, 3), r = noise (1024, 4);
    fresh.process (l.data(), r.data(), 1024);
    EXPECT_EQ (peak (l), 0.0f);
    EXPECT_EQ (peak (r), 0.0f);

    Prepared<TypeParam> amp (48000.0f, 1, {});
    amp.channel.resetCoeffs();
    auto x = noise (1024, 5);
    amp.runMono (x, 128);
    EXPECT_EQ (peak (x), 0.0f);
}

// Mono is the left side of stereo, bit for bit, whatever the right side
// carries; Master 0 gives exact zeros.
TYPED_TEST (SaffraneChannels, MonoIsTheLeftOfStereoAndMasterZeroIsSilent)
{
    for (int power : { 0, 3 })
    {
        Prepared<TypeParam> stereo (48000.0f, power, {}), mono (48000.0f, power, {});
        auto l = noise (4096, 6), r = noise (4096, 7), m = l;
        stereo.run (l, r, 100);
        mono.runMono (m, 100);
        EXPECT_EQ (l, m) << power;
        EXPECT_GT (peak (l, 2048), 1e-3f);
    }

    Knobs quiet;
    quiet.master = 0.0f;
    Prepared<TypeParam> muted (48000.0f, 2, quiet);
    auto l = noise (4096, 8), r = noise (4096, 9);
    muted.run (l, r, 64);
    EXPECT_EQ (peak (l), 0.0f);
    EXPECT_EQ (peak (r), 0.0f);
}

// At 8x each host sample is eight passes of the chain, the first carrying
// 8 x and the others zeros; the output is the first one's.
TYPED_TEST (SaffraneChannels, EightTimesIsEightPassesPerSample)
{
    Prepared<TypeParam> blockWise (44100.0f, 3, {}), bySubSample (44100.0f, 3, {});
    EXPECT_EQ (blockWise.channel.object.getActiveOversampling(), 3);
    auto x = noise (512, 10);
    auto out = x;
    blockWise.runMono (out, 512);
    bySubSample.channel.object.fillCoeffs();
    for (size_t k = 0; k < x.size(); ++k)
    {
        double v = (double) x[k] * 8.0;
        bySubSample.channel.object.processDsp (v);
        ASSERT_EQ (out[k], (float) v) << k;
        for (int j = 1; j < 8; ++j)
        {
            double zero = 0.0;
            bySubSample.channel.object.processZeroDsp (zero);
        }
    }
}

// An 8x request at 96 kHz runs at 4x, every stage at 384 kHz.
TYPED_TEST (SaffraneChannels, OversamplingIsCappedByTheRate)
{
    Prepared<TypeParam> amp (96000.0f, 3, {});
    auto& o = amp.channel.object;
    EXPECT_EQ (o.getActiveOversampling(), 2);
    EXPECT_EQ (o.getOversampledRate(), 384000.0f);
    o.forEachPart (
        [] (auto& p)
        {
            if constexpr (requires { p.getSampleRate(); })
            {
                EXPECT_EQ (p.getSampleRate(), 384000.0f);
            }
            if constexpr (requires { p.step(); })
            {
                EXPECT_NEAR (p.step() / SaffraneRules::K,
                             1.0 - std::exp (-2.0 * M_PI * (double) std::decay_t<decltype (p)>::cornerHz / 384000.0),
                             1e-12);
            }
        });
}

// Over knobs, rates from 8 to 384 kHz and every power, full-scale noise:
// finite output, no invalid operation or overflow, the same bits at block
// sizes 1, 64 and 1000.
TYPED_TEST (SaffraneChannels, SweepStaysFiniteAndBlockSizesAgree)
{
    const Knobs settings[] { {}, { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f }, { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f },
                             { 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f } };
    CaseSpread spread;
    for (const auto& knobs : settings)
        for (float fs : { 8000.0f, 44100.0f, 96000.0f, 192000.0f, 384000.0f })
            for (int power = 0; power <= 3; ++power)
            {
                if (! spread.take())
                    continue;
                const auto input = noise (3000, 11, 1.0f);
                std::vector<float> reference;
                for (int block : { 1, 64, 1000 })
                {
                    Prepared<TypeParam> amp (fs, power, knobs);
                    auto l = input, r = noise (3000, 12, 1.0f);
                    std::feclearexcept (FE_INVALID | FE_OVERFLOW);
                    amp.run (l, r, block);
                    EXPECT_FALSE (std::fetestexcept (FE_INVALID | FE_OVERFLOW)) << fs << " Hz, power " << power;
                    EXPECT_EQ (firstUncleanSample (l), -1) << fs << " Hz, power " << power;
                    EXPECT_EQ (firstUncleanSample (r), -1) << fs << " Hz, power " << power;
                    if (reference.empty())
                        reference = l;
                    else
                        EXPECT_EQ (l, reference) << fs << " Hz, power " << power << ", block " << block;
                }
            }
}

// Knob changes between blocks are whole sets at a block start; processing
// allocates nothing.
TYPED_TEST (SaffraneChannels, KnobSoakAndNothingAllocates)
{
    Prepared<TypeParam> amp (48000.0f, 3, {});
    std::mt19937 rng (13);
    std::uniform_real_distribution<float> knob (0.0f, 1.0f);
    const bool counting = ScopedAllocationCounter::isAvailable();
    for (int block = 0; block < 100; ++block)
    {
        auto& o = amp.channel.object;
        Knobs { knob (rng), knob (rng), knob (rng), knob (rng), knob (rng), knob (rng) }.applyTo (o);
        for (auto knob : { ChainKnob::gain, ChainKnob::tone, ChainKnob::presence, ChainKnob::master })
            o.recalc (knob);
        auto l = noise (128, (unsigned) block, 1.0f), r = l;
        ScopedAllocationCounter counter;
        amp.run (l, r, 128);
        amp.runMono (l, 128);
        if (counting)
        {
            ASSERT_EQ (counter.count(), 0);
        }
        ASSERT_EQ (firstUncleanSample (l), -1);
    }
}
} // namespace saffrane_channels_test
