/*
 * Checks three sample-by-sample smoothers in double precision. SmoothVolume scales one sample or a
 * pair, SmoothMix blends two inputs, and BlockStartVolume delays the start of a ramp until
 * fillCoeffs is called. They share one sequence: setValue stores a target, calc asks for the move,
 * and each process call advances one step. The first move after construction or a reset jumps, so
 * the tests spend one calc on the starting value before they look at a ramp.
 */
#include "support/dsp/RateBandCases.h"
#include "dsp/dynamics/SmoothVolume.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
// The gains applied to the next n samples.
std::vector<double> gains (SmoothVolume& volume, int n)
{
    std::vector<double> out ((size_t) n);
    for (auto& g : out)
    {
        // process works in place, so an input of 1 comes back as the gain itself.
        g = 1.0;
        volume.process (g);
    }
    return out;
}
} // namespace

TEST (SmoothVolume, FirstCalcJumpsThenRampsOverTheRateBandLength)
{
    for (const auto& c : rateBandCases())
    {
        SCOPED_TRACE (c.rate);
        SmoothVolume volume;
        if (c.rate > 0.0f)
            volume.setSampleRate (c.rate);
        volume.setValue (0.25f);
        volume.calc();
        EXPECT_EQ (gains (volume, 10), std::vector<double> (10, 0.25));

        volume.setValue (1.0f);
        volume.calc();
        const auto ramp = gains (volume, c.length + 10);
        // The last step is left out here and compared exactly below, since it must hit the target
        // without rounding error.
        for (int k = 0; k < c.length - 1; ++k)
            ASSERT_NEAR (ramp[(size_t) k], 0.25 + 0.75 * (k + 1.0) / c.length, 1e-12) << k;
        for (int k = c.length - 1; k < c.length + 10; ++k)
            ASSERT_EQ (ramp[(size_t) k], 1.0) << k;
    }
}

TEST (SmoothVolume, TargetWithoutCalcWaitsForTheRampsEnd)
{
    SmoothVolume volume;
    volume.setValue (1.0f);
    volume.calc();
    gains (volume, 3000);

    // Ramp over: a new target alone changes nothing.
    volume.setValue (0.5f);
    EXPECT_EQ (gains (volume, 5000), std::vector<double> (5000, 1.0));

    // During a ramp: the old step runs on and the last sample lands on the
    // target held then.
    volume.setValue (0.0f);
    volume.calc();
    // Takes the gain from 1 to 0.5, half of the 2048 steps.
    gains (volume, 1024);
    volume.setValue (0.75f);
    const auto rest = gains (volume, 1025);
    // Index 1022 is step 2047 of the old ramp, where the gain is 1 - 2047/2048. The next step is
    // the last one and takes the target of that moment, so it jumps to 0.75 and not to 0.
    EXPECT_NEAR (rest[1022], 1.0 / 2048.0, 1e-12);
    EXPECT_EQ (rest[1023], 0.75);
    EXPECT_EQ (rest[1024], 0.75);
}

TEST (SmoothVolume, NewRampMidRampStartsFromTheGainReached)
{
    SmoothVolume volume;
    volume.setValue (1.0f);
    volume.calc();
    volume.setValue (0.0f);
    volume.calc();
    // 512 of 2048 steps towards 0 leave 0.75; the next ramp spreads the missing 0.25 over a full
    // 2048 steps.
    EXPECT_DOUBLE_EQ (gains (volume, 512).back(), 0.75);
    volume.setValue (1.0f);
    volume.calc();
    const auto ramp = gains (volume, 2048);
    EXPECT_DOUBLE_EQ (ramp[0], 0.75 + 0.25 / 2048.0);
    EXPECT_EQ (ramp.back(), 1.0);
}

TEST (SmoothVolume, ResetSilencesUntilTheNextRamp)
{
    for (bool withCalc : { false, true })
    {
        SCOPED_TRACE (withCalc);
        SmoothVolume volume;
        volume.setValue (0.6f);
        volume.calc();
        gains (volume, 100);
        volume.resetCoeffs();
        if (withCalc)
        {
            volume.calc();
            // Targets are stored as float, so the expected value is 0.6f widened to double, which
            // differs from the double 0.6.
            EXPECT_EQ (gains (volume, 1)[0], (double) 0.6f);
        }
        else
        {
            const auto held = gains (volume, 2048);
            EXPECT_EQ (held[2046], 0.0);
            EXPECT_EQ (held[2047], (double) 0.6f);
        }
    }
}

TEST (SmoothVolume, StereoTakesOneStepPerPair)
{
    SmoothVolume volume;
    volume.setValue (0.0f);
    volume.calc();
    volume.setValue (1.0f);
    // The rate is set before calc, so the ramp uses the 1024 steps of 32000 Hz. If each channel
    // took a step of its own, the ramp would be over after 512 pairs.
    volume.setSampleRate (32000.0f);
    volume.calc();
    for (int k = 1; k <= 1024; ++k)
    {
        double left = 2.0, right = -1.0;
        volume.process (left, right);
        ASSERT_DOUBLE_EQ (left, 2.0 * k / 1024.0) << k;
        ASSERT_DOUBLE_EQ (right, -1.0 * k / 1024.0) << k;
    }
}

TEST (SmoothVolume, FreshAndFedNonsenseStaysFinite)
{
    SmoothVolume volume;
    volume.setValue (std::numeric_limits<float>::quiet_NaN());
    volume.setValue (std::numeric_limits<float>::infinity());
    volume.calc();
    double x = 0.7;
    volume.process (x);
    // Both targets are refused, so the initial target of 0 remains and the sample is silenced.
    EXPECT_EQ (x, 0.0);
}

TEST (SmoothMix, EndsGiveOneInputExactlyAndTheRampMixesLinearly)
{
    SmoothMix mix;
    mix.setSampleRate (32000.0f);
    // out starts at a value that no mix of a and b can give, which shows that process overwrites
    // it.
    double a = 0.3, b = -0.9, out = 99.0;
    mix.setValue (0.0f);
    mix.calc();
    mix.process (a, b, out);
    EXPECT_EQ (out, 0.3);
    EXPECT_EQ (a, 0.3);
    EXPECT_EQ (b, -0.9);

    mix.setValue (1.0f);
    mix.calc();
    for (int k = 1; k <= 1024; ++k)
    {
        mix.process (a, b, out);
        // The amount counts towards b: at k = 512 the result is 0.5 * 0.3 - 0.5 * 0.9 = -0.3.
        const double m = k / 1024.0;
        ASSERT_NEAR (out, (1.0 - m) * a + m * b, 1e-12) << k;
    }
    EXPECT_EQ (out, -0.9);
}

TEST (SmoothMix, TwoChannelFormTakesOneStepForBoth)
{
    SmoothMix stereo, mono;
    for (auto* m : { &stereo, &mono })
    {
        m->setValue (0.2f);
        m->calc();
        m->setValue (0.9f);
        m->calc();
    }
    for (int k = 0; k < 3000; ++k)
    {
        // With 1 and -1 as the first pair the output is 1 - 2m, so the amount m can be recovered
        // from it and applied to the second pair.
        double a1 = 1.0, b1 = -1.0, a2 = 0.5 * k, b2 = 2.0, out1 = 0.0, out2 = 0.0, expected1 = 0.0;
        stereo.process (a1, b1, out1, a2, b2, out2);
        mono.process (a1, b1, expected1);
        ASSERT_EQ (out1, expected1) << k;
        // The same amount m on the second pair.
        const double m = (expected1 - a1) / (b1 - a1);
        // Wider than elsewhere because a2 grows to about 1500 and magnifies the rounding of the
        // recovered m.
        ASSERT_NEAR (out2, (1.0 - m) * a2 + m * b2, 1e-9) << k;
    }
}

// A ramp asked for from another thread starts only at the block start that
// takes it; the first one after a reset jumps there.
TEST (BlockStartVolume, RampsStartAtTheBlockStart)
{
    BlockStartVolume v;
    v.setSampleRate (44100.0f);
    v.setValue (0.5f);
    v.calc();
    double x = 1.0;
    v.process (x);
    // calc alone changes nothing audible: the gain stays 0 until fillCoeffs takes the request.
    EXPECT_EQ (x, 0.0);
    v.fillCoeffs();
    x = 1.0;
    v.process (x);
    EXPECT_EQ (x, 0.5);

    v.setValue (1.0f);
    v.calc();
    x = 1.0;
    v.process (x);
    EXPECT_EQ (x, 0.5);
    v.fillCoeffs();
    int steps = 0;
    do
    {
        // Set to 1 again each time because process overwrites it. The limit of 10000 ends the loop
        // if the gain never arrives.
        x = 1.0;
        v.process (x);
        ++steps;
    } while (x < 1.0 && steps < 10000);
    EXPECT_EQ (steps, 2048);
    // With no new request a further block start must leave the finished gain as it is.
    v.fillCoeffs();
    x = 1.0;
    v.process (x);
    EXPECT_EQ (x, 1.0);
}
