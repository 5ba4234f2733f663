/*
 * Checks a block-based volume stage by reading its gain curve directly: blocks of ones go in, so
 * what comes out is the gain. A target set with setValue is taken up at the start of the next
 * block and reached in a linear ramp whose length depends on the sample rate. forceCalcParams
 * jumps there instead, so most tests call it first to fix the ramp's starting point. Further tests
 * compare the mono and stereo forms and sweep random targets over rates and block sizes.
 */
#include "support/dsp/RateBandCases.h"
#include "support/dsp/SignalChecks.h"
#include "dsp/dynamics/SmoothVolumeFx.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace
{
// The gains the stage applies to the next n samples, fed as blocks of at most
// blockSize ones.
std::vector<float> gains (SmoothVolumeFx& volume, int n, int blockSize = 100)
{
    // Reading the gains also advances the stage: a second call continues the ramp where the first
    // one stopped.
    std::vector<float> out ((size_t) n, 1.0f);
    for (int start = 0; start < n; start += blockSize)
        volume.process (out.data() + start, std::min (blockSize, n - start));
    return out;
}
} // namespace

TEST (SmoothVolumeFx, RampsOverTheRateBandLengthAndEndsOnTarget)
{
    for (const auto& c : rateBandCases())
    {
        SCOPED_TRACE (c.rate);
        SmoothVolumeFx volume;
        // A case without a positive rate leaves the stage at its default, which must have a ramp
        // length of its own.
        if (c.rate > 0.0f)
            volume.setSampleRate (c.rate);
        volume.setValue (1.0f);
        // The first block takes the target at once.
        for (float g : gains (volume, 64))
            ASSERT_EQ (g, 1.0f);

        volume.setValue (0.5f);
        const auto ramp = gains (volume, c.length + 300);
        // Sample k carries the gain after k + 1 steps, so the ramp moves on its very first sample
        // and is complete at index length - 1.
        for (int k = 0; k < c.length; ++k)
            ASSERT_NEAR (ramp[(size_t) k], 1.0f - 0.5f * float (k + 1) / float (c.length), 1e-6f) << k;
        // From the last step on the comparison is exact: the ramp must land on the target, without
        // a remainder from the summed steps.
        for (int k = c.length - 1; k < c.length + 300; ++k)
            ASSERT_EQ (ramp[(size_t) k], 0.5f) << k;
    }
}

TEST (SmoothVolumeFx, NewTargetMidRampStartsFromTheGainReached)
{
    SmoothVolumeFx volume;
    volume.setSampleRate (44100.0f);
    volume.setValue (1.0f);
    // Without this the first block would jump straight to the 0 set next, and there would be no
    // ramp to interrupt.
    volume.forceCalcParams();
    volume.setValue (0.0f);
    // 1024 of 2048 steps take the gain from 1 to 0.5.
    EXPECT_FLOAT_EQ (gains (volume, 1024).back(), 0.5f);

    volume.setValue (1.0f);
    // The new ramp has the full 2048 steps for the remaining 0.5, so half of it gives 0.75. Blocks
    // of 37 do not divide 2048, so the ramp ends inside a block.
    const auto ramp = gains (volume, 2048 + 10, 37);
    EXPECT_FLOAT_EQ (ramp[0], 0.5f + 0.5f / 2048.0f);
    EXPECT_FLOAT_EQ (ramp[1023], 0.75f);
    EXPECT_EQ (ramp[2047], 1.0f);
    EXPECT_EQ (ramp.back(), 1.0f);
}

// The processor's way: the gain is taken at prepare time, and the next host
// change must ramp, not jump.
TEST (SmoothVolumeFx, ForceCalcParamsJumpsAndTheNextChangeRamps)
{
    SmoothVolumeFx volume;
    volume.setSampleRate (48000.0f);
    volume.setValue (1.5f);
    volume.forceCalcParams();
    for (float g : gains (volume, 300))
        ASSERT_EQ (g, 1.5f);

    volume.setValue (0.5f);
    const auto ramp = gains (volume, 2048);
    EXPECT_FLOAT_EQ (ramp[0], 1.5f - 1.0f / 2048.0f);
    EXPECT_EQ (ramp.back(), 0.5f);
}

TEST (SmoothVolumeFx, ResetCoeffsSilencesUntilTheNextRamp)
{
    SmoothVolumeFx volume;
    volume.setValue (1.0f);
    volume.forceCalcParams();
    volume.resetCoeffs();
    // The reset clears the gain but keeps the target, which is why the stage can return to 1 by
    // itself.
    EXPECT_EQ (volume.getValue(), 1.0f);
    // Without calc: silent for one ramp length, then the target.
    const auto held = gains (volume, 2049);
    // The range leaves out the last two values, so it covers indices 0 to 2046; index 2047 is the
    // 2048th sample, where the target appears.
    EXPECT_EQ (*std::max_element (held.begin(), held.end() - 2), 0.0f);
    EXPECT_EQ (held[2047], 1.0f);

    // With calc: the first ramp after a reset jumps.
    volume.resetCoeffs();
    volume.calc();
    EXPECT_EQ (gains (volume, 1)[0], 1.0f);
}

TEST (SmoothVolumeFx, StereoAppliesOneGainToBothChannels)
{
    // Both stages get identical settings and so the same ramp from 0.2 to 1.7. The mono one then
    // serves as reference for each channel in turn.
    SmoothVolumeFx stereo, mono;
    for (auto* v : { &stereo, &mono })
    {
        v->setSampleRate (96000.0f);
        v->setValue (0.2f);
        v->forceCalcParams();
        v->setValue (1.7f);
    }
    std::vector<float> left (5000), right (5000);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = float (i % 17) * 0.05f - 0.4f;
        right[i] = float (i % 5) * -0.1f;
    }
    // Copied before the loop because processing overwrites left and right.
    auto monoLeft = left, monoRight = right;
    for (int start = 0; start < 5000; start += 512)
    {
        const int n = std::min (512, 5000 - start);
        stereo.process (left.data() + start, right.data() + start, n);
        mono.process (monoLeft.data() + start, n);
    }
    // The mono stage has finished its ramp: the right channel gets the same
    // gains as the left one did.
    mono.setValue (0.2f);
    // Puts the mono stage back to 0.2 so that it can replay the same ramp for the right channel.
    mono.forceCalcParams();
    mono.setValue (1.7f);
    for (int start = 0; start < 5000; start += 512)
        mono.process (monoRight.data() + start, std::min (512, 5000 - start));
    EXPECT_EQ (left, monoLeft);
    EXPECT_EQ (right, monoRight);
}

TEST (SmoothVolumeFx, RefusesNonFiniteTargetsAndEmptyBlocks)
{
    SmoothVolumeFx volume;
    volume.setValue (0.8f);
    volume.forceCalcParams();
    volume.setValue (std::numeric_limits<float>::quiet_NaN());
    volume.setValue (std::numeric_limits<float>::infinity());
    EXPECT_EQ (volume.getValue(), 0.8f);

    // An empty block only notices the new target.
    volume.setValue (0.4f);
    // Null pointers are allowed here because the counts are 0 and -5. Neither call may use up a
    // step: the first real sample still has the gain 0.8 - 0.4/2048.
    volume.process (nullptr, 0);
    volume.process (nullptr, nullptr, -5);
    const auto ramp = gains (volume, 2048);
    EXPECT_FLOAT_EQ (ramp[0], 0.8f - 0.4f / 2048.0f);
    EXPECT_EQ (ramp.back(), 0.4f);
}

// A new rate in the middle of a ramp keeps the ramp's course: it neither
// stops short of the target nor runs past it.
TEST (SmoothVolumeFx, RateChangeMidRampStillLandsOnTarget)
{
    struct Case
    {
        float from, to;
        int done, remaining;
    };
    // 512 samples at 32000 Hz are half of a 1024-sample ramp, which leaves half of the 8192 used
    // at 192000 Hz, 4096. The other way, 6144 of 8192 leaves a quarter, 256 of 1024.
    for (const Case c : { Case { 32000.0f, 192000.0f, 512, 4096 }, { 192000.0f, 32000.0f, 6144, 256 } })
    {
        SCOPED_TRACE (c.from);
        SmoothVolumeFx volume;
        volume.setSampleRate (c.from);
        volume.setValue (0.0f);
        volume.forceCalcParams();
        volume.setValue (1.0f);
        // The gains are not needed; the call only moves the ramp forward.
        gains (volume, c.done);
        volume.setSampleRate (c.to);
        const auto rest = gains (volume, 9000);
        EXPECT_LE (*std::max_element (rest.begin(), rest.end()), 1.0f);
        // One sample before the expected end the gain must still be short of 1, which catches a
        // ramp that finishes too soon.
        EXPECT_LT (rest[(size_t) c.remaining - 2], 1.0f);
        EXPECT_EQ (rest[(size_t) c.remaining - 1], 1.0f);
    }
}

TEST (SmoothVolumeFx, SweepsStayCleanBoundedAndAllocationFree)
{
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f), target (0.0f, 2.0f);
    for (float rate : { 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f })
        for (int blockSize : { 1, 7, 128, 4096 })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, blocks of " << blockSize);
            SmoothVolumeFx volume;
            volume.setSampleRate (rate);
            volume.setValue (1.0f);
            volume.forceCalcParams();
            std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
            std::vector<float> inLeft ((size_t) blockSize), zeros ((size_t) blockSize, 0.0f);
            float highest = 1.0f;
            // The added 8 gives the largest blocks enough target changes: 40000 / 4096 is only 9,
            // which makes 17 blocks.
            for (int block = 0; block < 40000 / blockSize + 8; ++block)
            {
                if (block % 3 == 0)
                {
                    volume.setValue (block % 9 == 0 ? 0.0f : target (rng));
                    // Keeps the largest target so far, not the current one, because a ramp may
                    // still be on its way down from an earlier, higher value.
                    highest = std::max (highest, volume.getValue());
                }
                for (auto& x : inLeft)
                    x = sample (rng);
                left = inLeft;
                right = zeros;
                {
                    ScopedAllocationCounter counter; // counts nothing in sanitizer builds
                    volume.process (left.data(), right.data(), blockSize);
                    ASSERT_EQ (counter.count(), 0);
                }
                ASSERT_EQ (firstUncleanSample (left), -1);
                // Silence must stay silence, so the stage may scale the signal but add nothing to
                // it.
                ASSERT_EQ (right, zeros);
                // No sample may be amplified beyond the highest target; the factor just above 1
                // leaves room for single-precision rounding.
                for (int i = 0; i < blockSize; ++i)
                    ASSERT_LE (std::abs (left[(size_t) i]), highest * std::abs (inLeft[(size_t) i]) * 1.000001f);
            }
        }
}
