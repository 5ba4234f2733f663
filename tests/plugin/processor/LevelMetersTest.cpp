// The level meters and the clip light on their own, fed blocks directly.
#include "plugin/processor/LevelMeters.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A silent block with one sample at its end.
std::vector<float> endingWith (int n, float last)
{
    // n must be at least 1, since n - 1 zeros come first. The peak sits on the last sample, so a
    // falling meter has no time to drop before it is read.
    std::vector<float> block ((size_t) (n - 1), 0.0f);
    block.push_back (last);
    return block;
}
} // namespace

TEST (LevelMeters, AMonoInputReadsTheLeftChannelOnBoth)
{
    for (const bool stereo : { true, false })
    {
        LevelMeters meters;
        meters.prepare (48000.0f, 64, 64);
        const auto left = endingWith (64, 0.8f), right = endingWith (64, 0.4f);
        meters.measureInput (left.data(), right.data(), 64, stereo);
        EXPECT_EQ (meters.getInputLeft(), 0.8f) << stereo;
        EXPECT_EQ (meters.getInputRight(), stereo ? 0.4f : 0.8f) << stereo;
        // The output meters are the output's alone.
        EXPECT_EQ (meters.getOutputLeft(), 0.0f);
        EXPECT_EQ (meters.getOutputRight(), 0.0f);

        // Left and right are swapped against the input call, so a meter fed from the wrong side
        // would read 0.8 where 0.4 is due. The last argument is the limiter state, off here.
        meters.measureOutput (right.data(), left.data(), 64, false);
        EXPECT_EQ (meters.getOutputLeft(), 0.4f);
        EXPECT_EQ (meters.getOutputRight(), 0.8f);
    }
}

TEST (LevelMeters, TheClipLightHoldsThreeSecondsOfAnnouncedBlocks)
{
    struct Case
    {
        float rate;
        int block;
        // Whole blocks in three seconds, rounded down: 3 x 48000 / 512 = 281.25 gives 281, and 3 x
        // 44100 / 64 = 2067.2 gives 2067.
        int litAfter; // blocks after the one over full scale
    };
    for (const auto c : { Case { 48000.0f, 512, 281 }, Case { 44100.0f, 64, 2067 }, Case { 44100.0f, 1000, 132 } })
    {
        LevelMeters meters;
        meters.prepare (c.rate, c.block, c.block);
        // The peak is negative and goes to the right channel, so the clip check has to look at the
        // magnitude and beyond the left channel.
        const auto over = endingWith (c.block, -1.01f), quiet = endingWith (c.block, 0.0f);
        meters.measureOutput (quiet.data(), over.data(), c.block, false);
        EXPECT_EQ (meters.getClip(), 1.0f) << c.block;
        int litAfter = 0;
        // Ten blocks past the expected end are run, so a light that stays on too long, or comes
        // back, raises litAfter.
        for (int b = 1; b <= c.litAfter + 10; ++b)
        {
            meters.measureOutput (quiet.data(), quiet.data(), c.block, false);
            if (meters.getClip() == 1.0f)
                litAfter = b;
        }
        EXPECT_EQ (litAfter, c.litAfter) << c.block;
    }
}

TEST (LevelMeters, OnlyTheOutputAboveFullScaleLightsTheClipAndNeverUnderTheLimiter)
{
    // Exactly 1.0 is full scale but not above it, so that block must leave the light dark.
    const auto over = endingWith (64, 1.5f), full = endingWith (64, 1.0f);
    {
        LevelMeters meters;
        meters.prepare (48000.0f, 64, 64);
        meters.measureInput (over.data(), over.data(), 64, true);
        meters.measureOutput (full.data(), full.data(), 64, false);
        EXPECT_EQ (meters.getInputLeft(), 1.0f); // held to full scale
        EXPECT_EQ (meters.getClip(), 0.0f);
    }
    {
        LevelMeters meters;
        meters.prepare (48000.0f, 64, 64);
        meters.measureOutput (over.data(), over.data(), 64, true);
        EXPECT_EQ (meters.getClip(), 0.0f);
    }
}

TEST (LevelMeters, PreparingAgainClearsEveryReading)
{
    LevelMeters meters;
    meters.prepare (48000.0f, 64, 64);
    const auto over = endingWith (64, 1.5f);
    meters.measureInput (over.data(), over.data(), 64, true);
    meters.measureOutput (over.data(), over.data(), 64, false);
    ASSERT_EQ (meters.getClip(), 1.0f);

    meters.prepare (44100.0f, 128, 128);
    EXPECT_EQ (meters.getInputLeft(), 0.0f);
    EXPECT_EQ (meters.getInputRight(), 0.0f);
    EXPECT_EQ (meters.getOutputLeft(), 0.0f);
    EXPECT_EQ (meters.getOutputRight(), 0.0f);
    EXPECT_EQ (meters.getClip(), 0.0f);
    // And the light stays dark on quiet blocks.
    const std::vector<float> quiet (128, 0.0f);
    // A hold count left over from before the second prepare() could light the clip again on this
    // block.
    meters.measureOutput (quiet.data(), quiet.data(), 128, false);
    EXPECT_EQ (meters.getClip(), 0.0f);
}
