/*
 * Feeds synthesized windows to a pitch detector and checks the single float that comes back: a
 * frequency in Hz, or exactly -1 when there is no pitch. A detector is built from a sample rate, a
 * window length and a threshold, and getPitch then takes a bare pointer, so the buffer must hold
 * at least that window length. Accuracy is judged in cents, which makes a tolerance mean the same
 * musical error at low and high pitches.
 */
#include "dsp/pitch/PitchDetect.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
std::vector<float> sine (double frequency, double sampleRate, int n, double amplitude = 0.5)
{
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = (float) (amplitude * std::sin (6.283185307179586 * frequency * i / sampleRate + 0.3));
    return x;
}

// An octave is 1200 cents, so 882 Hz against 441 Hz gives 1200, and 0.5 cents at 441 Hz is about
// 0.13 Hz.
double cents (double measured, double expected)
{
    return 1200.0 * std::log2 (measured / expected);
}
} // namespace

// The owners' set-ups: the tuner (threshold 0.05) and the harmony generator
// (0.35, on a decimated rate), with a pitch whose period is a whole number of
// samples and several that are not.
TEST (PitchDetect, FindsTheFrequencyOfASine)
{
    struct Case
    {
        float sampleRate;
        int window;
        float threshold;
        double frequency;
        double toleranceCents;
    };
    const Case cases[] = {
        { 44100.0f, 1024, 0.05f, 441.0, 0.5 }, // a period of exactly 100 samples
        { 44100.0f, 2048, 0.05f, 82.41, 1.0 }, // low E
        { 48000.0f, 2048, 0.05f, 110.0, 1.0 },
        { 48000.0f, 1024, 0.05f, 1318.5, 2.0 },
        { 12000.0f, 512, 0.35f, 196.0, 1.0 },
    };
    for (const auto& c : cases)
    {
        PitchDetect detector (c.sampleRate, c.window, c.threshold);
        const auto x = sine (c.frequency, c.sampleRate, c.window);
        const float pitch = detector.getPitch (x.data());
        // A result of -1 would make the ratio negative and its log2 NaN, so the test stops here
        // and names the frequency instead.
        ASSERT_GT (pitch, 0.0f) << c.frequency;
        EXPECT_NEAR (cents (pitch, c.frequency), 0.0, c.toleranceCents) << c.frequency << " got " << pitch;
    }
}

// A rich tone must give its fundamental, not its strong second harmonic.
TEST (PitchDetect, PrefersTheFundamentalOfAHarmonicTone)
{
    const double sr = 48000.0, f = 146.83;
    std::vector<float> x ((size_t) 2048);
    for (int i = 0; i < 2048; ++i)
    {
        const double t = 6.283185307179586 * f * i / sr;
        // The second harmonic (0.5) outweighs the fundamental (0.3). Locking on to it would report
        // about 293.66 Hz, 1200 cents off where 2 are allowed.
        x[(size_t) i] = (float) (0.3 * std::sin (t) + 0.5 * std::sin (2.0 * t + 1.0) + 0.2 * std::sin (3.0 * t + 2.0));
    }
    PitchDetect detector ((float) sr, 2048, 0.05f);
    EXPECT_NEAR (cents (detector.getPitch (x.data()), f), 0.0, 2.0);
}

TEST (PitchDetect, NoPitchInSilenceConstantOrNoise)
{
    PitchDetect detector (44100.0f, 1024, 0.05f);
    // A constant equals itself at every lag, so self-similarity alone would find a period in it.
    const std::vector<float> silence (1024, 0.0f), constant (1024, 0.7f);
    EXPECT_EQ (detector.getPitch (silence.data()), -1.0f);
    EXPECT_EQ (detector.getPitch (constant.data()), -1.0f);

    std::mt19937 rng (42);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    for (int trial = 0; trial < 5; ++trial)
    {
        std::vector<float> noise (1024);
        for (auto& v : noise)
            v = dist (rng);
        EXPECT_EQ (detector.getPitch (noise.data()), -1.0f) << trial;
    }
}

// A window too short to hold three lags reports no pitch and reads only what
// it was given.
TEST (PitchDetect, TinyWindowsReportNoPitch)
{
    const float samples[5] = { 0.1f, -0.4f, 0.9f, 0.2f, -0.3f };
    for (int window : { -8, 0, 1, 2, 3, 4, 5 })
    {
        PitchDetect detector (44100.0f, window, 0.5f);
        EXPECT_EQ (detector.getPitch (samples), -1.0f) << window;
    }
}

TEST (PitchDetect, NonFiniteInputReportsNoPitch)
{
    auto x = sine (441.0, 44100.0, 1024);
    // The same sine without this one NaN is found at 441 Hz by the first case of
    // FindsTheFrequencyOfASine.
    x[10] = std::nanf ("");
    PitchDetect detector (44100.0f, 1024, 0.05f);
    EXPECT_EQ (detector.getPitch (x.data()), -1.0f);
}

TEST (PitchDetect, KeepsNoStateAndAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    PitchDetect detector (44100.0f, 1024, 0.05f);
    const auto a = sine (441.0, 44100.0, 1024), b = sine (220.5, 44100.0, 1024);
    const float first = detector.getPitch (a.data());
    float again;
    {
        // Counting starts after the detector and both sines exist, so their own allocations stay
        // out of it.
        ScopedAllocationCounter counter;
        detector.getPitch (b.data());
        again = detector.getPitch (a.data());
        EXPECT_EQ (counter.count(), 0);
    }
    // Exact equality, with no tolerance: analysing b in between must leave nothing behind that
    // shifts the second result for a.
    EXPECT_EQ (first, again);
}
