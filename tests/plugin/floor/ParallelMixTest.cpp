#include "plugin/floor/ParallelMix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace parallel_mix_test
{
// The share of line 2 the mix gives each of n samples: with line 1 silent
// and line 2 at 1, the output is the share itself.
std::vector<float> shares (ParallelMix& mix, int n)
{
    std::vector<float> left ((size_t) n, 0.0f), right ((size_t) n, 0.0f);
    const std::vector<float> line2 ((size_t) n, 1.0f);
    mix.mix (left.data(), right.data(), line2.data(), line2.data(), n, 1.0f);
    EXPECT_EQ (left, right);
    return left;
}

TEST (ParallelMix, TheFirstBlockAfterAResetStartsAtTheTarget)
{
    ParallelMix mix;
    mix.setSampleRate (44100.0f);
    mix.setTarget (0.3f);
    for (float share : shares (mix, 16))
        ASSERT_EQ (share, 0.3f);

    mix.setTarget (0.8f);
    mix.reset();
    EXPECT_EQ (shares (mix, 1).front(), 0.8f);
}

TEST (ParallelMix, RampsOverTheRateBandAndLandsOnTheTargetExactly)
{
    struct Case
    {
        float rate;
        int ramp;
    };
    for (const auto c : { Case { 22050.0f, 1024 }, Case { 44100.0f, 2048 }, Case { 96000.0f, 4096 },
                          Case { 192000.0f, 8192 } })
    {
        SCOPED_TRACE (c.rate);
        ParallelMix mix;
        mix.setSampleRate (c.rate);
        EXPECT_EQ (mix.getRampLength(), c.ramp);
        mix.setTarget (0.2f);
        shares (mix, 1);

        mix.setTarget (0.9f);
        const auto ramp = shares (mix, c.ramp + 64);
        // A straight line on the way (up to the rounding of the steps added).
        for (int i : { 0, c.ramp / 4, c.ramp / 2 })
            EXPECT_NEAR (ramp[(size_t) i], 0.2f + 0.7f * (float) (i + 1) / (float) c.ramp, 5e-4f) << i;
        for (size_t i = (size_t) c.ramp - 1; i < ramp.size(); ++i)
            ASSERT_EQ (ramp[i], 0.9f) << i;
    }
}

// A move of the knob during a ramp turns it from where the mix stands: the
// output never jumps.
TEST (ParallelMix, ANewTargetDuringARampTurnsWithoutAJump)
{
    ParallelMix mix;
    mix.setSampleRate (48000.0f);
    const int ramp = mix.getRampLength();
    mix.setTarget (0.0f);
    shares (mix, 1);

    mix.setTarget (1.0f);
    auto out = shares (mix, ramp / 2);
    mix.setTarget (0.0f);
    const auto back = shares (mix, ramp + 1);
    out.insert (out.end(), back.begin(), back.end());
    for (size_t i = 1; i < out.size(); ++i)
        ASSERT_LE (std::abs (out[i] - out[i - 1]), 1.0f / (float) ramp + 1e-6f) << i;
    EXPECT_EQ (out.back(), 0.0f);
}
} // namespace parallel_mix_test
