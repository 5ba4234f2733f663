#include "SaffraneTestSupport.h"

#include "support/dsp/SignalChecks.h"

#include <gtest/gtest.h>

#include <cfenv>

namespace saffrane_ab_channels_test
{
using namespace saffrane_test;

namespace
{
// The step gain g / K of a channel's saturating one-pole after a rebuild.
template <class Channel>
double stepOf (Channel& c)
{
    return c.saturation.step() / SaffraneRules::K;
}
} // namespace

TEST (SaffraneABChannels, StepGainsByRate)
{
    struct Case
    {
        float fs;
        int power;
        double cleanA, leadA;
    };
    for (const auto& c : { Case { 44100.0f, 0, 0.8820079, 0.7594335 }, Case { 44100.0f, 2, 0.4139115, 0.2996602 } })
    {
        Prepared<SaffraneACleanChannel> clean (c.fs, c.power, {});
        Prepared<SaffraneALeadChannel> lead (c.fs, c.power, {});
        EXPECT_NEAR (stepOf (clean.channel.object), c.cleanA, 5e-8) << c.power;
        EXPECT_NEAR (stepOf (lead.channel.object), c.leadA, 5e-8) << c.power;
    }
    Prepared<SaffraneBCleanChannel> b (44100.0f, 0, {});
    EXPECT_NEAR (stepOf (b.channel.object), 0.956786, 5e-7);
}

// Gain 0 (A) or Master 0 (A and B) gives exact zeros once the ramps have
// ended; a knob turned down on a playing channel ends there too.
TEST (SaffraneABChannels, GainOrMasterZeroGiveExactZeros)
{
    const auto silentAfter = [] (auto& amp, int from)
    {
        auto l = noise (16384, 1), r = noise (16384, 2);
        amp.run (l, r, 128);
        return peak (l, (size_t) from) == 0.0f && peak (r, (size_t) from) == 0.0f;
    };
    Knobs noGain, noMaster;
    noGain.gain = 0.0f;
    noMaster.master = 0.0f;
    {
        Prepared<SaffraneACleanChannel> a (48000.0f, 1, noGain), b (48000.0f, 1, noMaster);
        EXPECT_TRUE (silentAfter (a, 0));
        EXPECT_TRUE (silentAfter (b, 0));
    }
    {
        Prepared<SaffraneALeadChannel> a (48000.0f, 1, noGain), b (48000.0f, 1, noMaster);
        EXPECT_TRUE (silentAfter (a, 0));
        EXPECT_TRUE (silentAfter (b, 0));
    }
    {
        Prepared<SaffraneBCleanChannel> clean (48000.0f, 1, noMaster);
        Prepared<SaffraneBLeadChannel> lead (48000.0f, 1, noMaster);
        EXPECT_TRUE (silentAfter (clean, 0));
        EXPECT_TRUE (silentAfter (lead, 0));
    }
    // Turned down while playing at 1x: B's master is the last stage, so zeros
    // follow its ramp (2048 samples at 48 kHz); A's gain stage is the first,
    // and the states after it die away.
    Prepared<SaffraneBLeadChannel> turned (48000.0f, 0, {});
    auto l = noise (4096, 3), r = l;
    turned.run (l, r, 128);
    turned.channel.object.setMaster (0.0f);
    turned.channel.object.recalc (ChainKnob::master);
    EXPECT_TRUE (silentAfter (turned, 2048 + 128));
    Prepared<SaffraneALeadChannel> turnedA (48000.0f, 0, {});
    turnedA.run (l, r, 128);
    turnedA.channel.object.setGain (0.0f);
    turnedA.channel.object.recalc (ChainKnob::gain);
    auto x = noise (96000, 4), y = x;
    turnedA.run (x, y, 128);
    EXPECT_LT (peak (x, 48000), 1e-6f);
}

// Driven at +-10 full scale the B lead stays finite and bounded.
TEST (SaffraneABChannels, BLeadAtTenTimesFullScale)
{
    for (int power : { 0, 3 })
    {
        Knobs loud { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
        Prepared<SaffraneBLeadChannel> amp (44100.0f, power, loud);
        std::feclearexcept (FE_INVALID | FE_OVERFLOW);
        auto l = noise (44100, 4, 10.0f), r = noise (44100, 5, 10.0f);
        for (size_t i = 0; i < l.size(); ++i)
            if ((i / 100) % 2 == 0)
                l[i] = (i % 2 == 0) ? 10.0f : -10.0f;
        amp.run (l, r, 256);
        EXPECT_FALSE (std::fetestexcept (FE_INVALID | FE_OVERFLOW)) << power;
        EXPECT_EQ (firstUncleanSample (l), -1) << power;
        EXPECT_EQ (firstUncleanSample (r), -1) << power;
        // The curve (-1.4678..1), the output high-pass (at most twice), the
        // presence stage (at most 1 + 100000 / 500) and x 0.1 bound it.
        EXPECT_LT (peak (l), 60.0f) << power;
        EXPECT_LT (peak (r), 60.0f) << power;
    }
}
} // namespace saffrane_ab_channels_test
