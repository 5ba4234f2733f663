#include "dsp/dynamics/PeakMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace
{
// The meter stepped sample by sample: the reference reading. `falling`
// counts the samples since the reading last rose.
float steppedReading (float reading, const float* block, int n, float decay, int& falling)
{
    for (int i = 0; i < n; ++i)
    {
        const float a = std::min (std::abs (block[i]), 1.0f);
        if (a > reading)
        {
            reading = a;
            falling = 0;
            continue;
        }
        reading *= decay;
        ++falling;
        if (reading < 2.0e-8f)
            reading = 0.0f;
    }
    return std::isfinite (reading) ? reading : 0.0f;
}
} // namespace

TEST (PeakMeter, FollowsTheSteppedMeterWithinOneStepOfFall)
{
    // Bursts at levels from -120 dBFS to beyond full scale over silence, in
    // blocks of every size the road uses: as prepared, shorter (as hosts
    // may send) and longer.
    std::mt19937 rng (5);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    const std::pair<int, int> blockAndPrepared[] = { { 1, 1 }, { 3, 7 }, { 16, 16 }, { 128, 4096 }, { 4096, 1024 } };
    for (double rate : { 8000.0, 44100.0, 48000.0, 192000.0 })
        for (auto [blockSize, prepared] : blockAndPrepared)
        {
            PeakMeter meter;
            meter.prepare (rate, prepared);
            const float decay = std::pow (2.0f, -1.0f / (0.5f * (float) rate));
            // One step's fall, and the rounding of the stepped product of
            // all the falls since the last rise and of the block's.
            const double step = 1.0 / (double) decay - 1.0;
            int falling = 0;
            std::vector<float> block ((size_t) blockSize);
            float stepped = 0.0f, blocked = 0.0f;
            const int blocks = std::max (40, (int) (rate * 0.6) / blockSize);
            for (int b = 0; b < blocks; ++b)
            {
                const float level = std::pow (10.0f, (float) ((b * 7) % 15 - 12) * 0.5f);
                const bool quiet = (b / 5) % 3 == 2;
                float largest = 0.0f;
                for (auto& s : block)
                {
                    s = quiet ? 0.0f : level * u (rng);
                    largest = std::max (largest, std::abs (s));
                }
                float peak = -1.0f;
                stepped = steppedReading (stepped, block.data(), blockSize, decay, falling);
                const double tolerance = step + (falling + 2 * blockSize) * std::ldexp (1.0, -24);
                blocked = meter.process (blocked, block.data(), blockSize, peak);
                ASSERT_EQ (peak, largest);
                ASSERT_NEAR (blocked, stepped, std::max (2.0e-8, tolerance * (double) stepped))
                    << rate << " Hz, block " << blockSize << ", " << b;
            }
        }
}

TEST (PeakMeter, FallsSixDecibelsEveryHalfSecondAndEndsAtZero)
{
    PeakMeter meter;
    meter.prepare (48000.0, 480);
    std::vector<float> silence (480, 0.0f);
    const float one = 1.0f;
    float peak = 0.0f;
    float reading = meter.process (0.0f, &one, 1, peak);
    EXPECT_EQ (reading, 1.0f);
    for (int b = 0; b < 50; ++b)
        reading = meter.process (reading, silence.data(), 480, peak);
    // As stepping did: the per-sample fall in single precision is off by up
    // to 3e-8, 7e-4 over a half second.
    EXPECT_NEAR (reading, 0.5f, 1e-3f);
    for (int b = 0; b < 3000; ++b)
        reading = meter.process (reading, silence.data(), 480, peak);
    EXPECT_EQ (reading, 0.0f);
    EXPECT_EQ (peak, 0.0f);
}

TEST (PeakMeter, NonFiniteSamples)
{
    PeakMeter meter;
    meter.prepare (48000.0, 8);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float withNaN[] = { 0.25f, nan, -0.5f, nan, 0.0f, nan, 0.1f, nan };
    float peak = 0.0f;
    EXPECT_NEAR (meter.process (0.0f, withNaN, 8, peak), 0.5f, 1e-4f);
    EXPECT_EQ (peak, 0.5f);
    const float withInf[] = { 0.25f, -inf, 0.0f };
    EXPECT_NEAR (meter.process (0.0f, withInf, 3, peak), 1.0f, 1e-4f);
    EXPECT_EQ (peak, inf);
    EXPECT_EQ (meter.process (nan, withNaN + 4, 1, peak), 0.0f);
}
