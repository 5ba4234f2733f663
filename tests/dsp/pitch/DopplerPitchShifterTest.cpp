#include "support/dsp/ToneAnalysis.h"

#include "dsp/pitch/DopplerPitchShifter.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
void setUp (DopplerPitchShifter& shifter, float rate, float semitones, float fine, float delay, float feedback)
{
    shifter.setSampleRate (rate);
    shifter.setSemiTone (semitones);
    shifter.setFine (fine);
    shifter.setDelay (delay);
    shifter.setFeedback (feedback);
    shifter.calc();
    shifter.reset();
    shifter.calc();
}
} // namespace

TEST (DopplerPitchShifter, BufferIsAPowerOfTwoOfHalfASecond)
{
    struct Case
    {
        float rate;
        int length;
    };
    for (const auto& c : { Case { 44100.0f, 32768 }, Case { 48000.0f, 32768 }, Case { 96000.0f, 65536 },
                           Case { 192000.0f, 131072 } })
    {
        DopplerPitchShifter shifter;
        shifter.setSampleRate (c.rate);
        EXPECT_EQ (shifter.getBufferLength(), c.length) << c.rate;
    }
    EXPECT_STREQ (DopplerPitchShifter().getName(), "Pitch Shifter");
}

TEST (DopplerPitchShifter, OctaveUpTapsSweepAtMinusOneSamplePerSample)
{
    DopplerPitchShifter shifter;
    setUp (shifter, 44100.0f, 12.0f, 0.5f, 0.0f, 0.0f);
    EXPECT_NEAR (shifter.getRatio(), 2.0000012, 1e-7);
    EXPECT_NEAR (shifter.getWindowLength(), 17640.02, 0.01);
    EXPECT_NEAR (shifter.getTapRate(), -1.0, 2e-6);
    EXPECT_EQ (shifter.getTapOffset (0), shifter.getWindowLength());
    EXPECT_EQ (shifter.getTapOffset (1), shifter.getWindowLength() / 2.0);
}

// With no shift tap 1 wraps to zero gain at once and tap 2 stands at half
// the window with gain 1: a delay of base + W/2 - 1 samples, W/2 = 22.05 at
// 44.1 kHz, read by linear interpolation.
TEST (DopplerPitchShifter, NoShiftIsADelayOfBasePlusHalfAWindow)
{
    DopplerPitchShifter shifter;
    setUp (shifter, 44100.0f, 0.0f, 0.5f, 0.01f, 0.0f); // base about 441
    std::mt19937 rng (9);
    std::uniform_real_distribution<double> dist (-1.0, 1.0);
    std::vector<double> x (2000);
    for (auto& v : x)
        v = dist (rng);

    const double delayInSamples = shifter.getBaseDelay() + 22.05 - 1.0;
    const int whole = (int) delayInSamples;
    const double fraction = delayInSamples - whole;
    for (int n = 0; n < (int) x.size(); ++n)
    {
        double y = x[(size_t) n];
        shifter.process (y);
        auto at = [&] (int i) { return i >= 0 ? x[(size_t) i] : 0.0; };
        const double expected = (1.0 - fraction) * at (n - whole) + fraction * at (n - whole - 1);
        ASSERT_NEAR (y, expected, 1e-9) << n;
    }
}

// Each tap plays the sine at ratio times its frequency; the cross-fade hands
// over between two phases and a tap's phase jumps when it wraps, so the
// strongest line of the output may sit up to one sweep rate (|1 - r| fs / W,
// a few hertz) from the shifted frequency.
TEST (DopplerPitchShifter, ShiftedSineHasTheShiftedFrequency)
{
    const double sr = 48000.0, f0 = 330.0;
    struct Case
    {
        float semitones, fine;
    };
    for (const auto& c : { Case { 12.0f, 0.5f }, Case { 7.0f, 0.5f }, Case { -5.0f, 0.5f }, Case { -12.0f, 0.5f },
                           Case { 0.0f, 0.75f }, Case { 3.0f, 0.3f } })
    {
        DopplerPitchShifter shifter;
        setUp (shifter, (float) sr, c.semitones, c.fine, 0.0f, 0.0f);
        const double steps = (double) std::trunc (c.semitones) + 2.0 * (double) c.fine - 1.0;
        const double expected = f0 * std::pow (2.0, steps / 12.0);
        // Long enough to hold several sweeps of the taps across their window.
        std::vector<double> y;
        for (int i = 0; i < 150000; ++i)
        {
            double x = 0.5 * std::sin (6.283185307179586 * f0 * i / sr);
            shifter.process (x);
            if (i >= 150000 - 131072)
                y.push_back (x);
        }
        const auto tone = measureTone (y, sr, expected);
        const double sweepRate = std::abs (1.0 - shifter.getRatio()) * sr / shifter.getWindowLength();
        EXPECT_NEAR (tone.frequency, expected, sweepRate) << c.semitones << " " << c.fine;
        EXPECT_GT (tone.purity, 0.5) << c.semitones << " " << c.fine;
    }
}

TEST (DopplerPitchShifter, SilenceStaysSilentWithFeedback)
{
    DopplerPitchShifter shifter;
    setUp (shifter, 48000.0f, 12.0f, 0.5f, 0.05f, 0.7f);
    for (int i = 0; i < 50000; ++i)
    {
        double l = 0.0, r = 0.0, m = 0.0;
        shifter.process (l, r);
        shifter.process (m);
        ASSERT_EQ (l, 0.0);
        ASSERT_EQ (r, 0.0);
        ASSERT_EQ (m, 0.0);
    }
}

// Each channel of the stereo form, feedback filters included, is the mono
// form on that channel.
TEST (DopplerPitchShifter, StereoChannelsAreIndependent)
{
    DopplerPitchShifter stereo, left, right;
    for (auto* s : { &stereo, &left, &right })
        setUp (*s, 48000.0f, 7.0f, 0.6f, 0.02f, 0.6f);
    std::mt19937 rng (4);
    std::uniform_real_distribution<double> dist (-1.0, 1.0);
    for (int i = 0; i < 20000; ++i)
    {
        double l = dist (rng), r = i % 3 == 0 ? dist (rng) : 0.0, ml = l, mr = r;
        stereo.process (l, r);
        left.process (ml);
        right.process (mr);
        ASSERT_EQ (l, ml) << i;
        ASSERT_EQ (r, mr) << i;
    }
}

// Settings beyond what the buffer holds are limited so that every tap stays
// within one buffer length behind the write index.
TEST (DopplerPitchShifter, SettingsAreLimitedToTheBuffer)
{
    struct Case
    {
        float semitones, delay;
    };
    for (const auto& c : { Case { 12.0f, 5.0f }, Case { 36.0f, 0.0f }, Case { 36.0f, 1.0f }, Case { -48.0f, 2.0f },
                           Case { std::nanf (""), 0.1f }, Case { 1e9f, -3.0f } })
    {
        DopplerPitchShifter shifter;
        setUp (shifter, 44100.0f, c.semitones, 0.5f, c.delay, 0.9f);
        EXPECT_LT (shifter.getBaseDelay() + shifter.getWindowLength(), (double) shifter.getBufferLength())
            << c.semitones << " " << c.delay;
        EXPECT_GE (shifter.getBaseDelay(), 0.0);
        for (int i = 0; i < 5000; ++i)
        {
            double x = i == 7 ? std::nan ("") : std::sin (0.03 * i);
            shifter.process (x);
            ASSERT_TRUE (std::isfinite (x)) << c.semitones << " " << i;
        }
    }
}

TEST (DopplerPitchShifter, ProcessingAndCalcAllocateNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    DopplerPitchShifter shifter;
    setUp (shifter, 48000.0f, 12.0f, 0.5f, 0.05f, 0.5f);
    ScopedAllocationCounter counter;
    for (int i = 0; i < 10000; ++i)
    {
        if (i % 2500 == 0)
        {
            shifter.setSemiTone ((float) (i / 2500));
            shifter.calc();
        }
        double l = std::sin (0.01 * i), r = l;
        shifter.process (l, r);
    }
    EXPECT_EQ (counter.count(), 0);
}

// The audio thread's clear zeroes nothing, yet plays on exactly as a full
// clear does, in both forms and after the write index has wrapped; the taps
// keep their phases through both.
TEST (DopplerPitchShifter, ForgetPlaysOnAsAFullClearAndZeroesNothing)
{
    DopplerPitchShifter forgetting, cleared;
    for (auto* s : { &forgetting, &cleared })
        setUp (*s, 48000.0f, 12.0f, 0.5f, 0.075f, 0.25f);
    std::mt19937 rng (12);
    std::uniform_real_distribution<double> dist (-1.0, 1.0);
    for (int i = 0; i < 40000; ++i)
    {
        double l = dist (rng), r = dist (rng), l2 = l, r2 = r;
        forgetting.process (l, r);
        cleared.process (l2, r2);
    }
    const long long zeroed = forgetting.getClearedBytes();
    forgetting.forget();
    EXPECT_EQ (forgetting.getClearedBytes(), zeroed) << "nothing zeroed";
    cleared.resetBuffer();
    EXPECT_EQ (cleared.getClearedBytes() - zeroed, 2LL * 32768 * (long long) sizeof (double)) << "the full clear";
    EXPECT_EQ (forgetting.getTapOffset (0), cleared.getTapOffset (0));

    for (int i = 0; i < 100000; ++i)
    {
        // Silence first, then a sparse signal, past two wraps of the buffer.
        const double x = i < 20000 || i % 7 != 0 ? 0.0 : dist (rng);
        double l = x, r = -0.5 * x, l2 = l, r2 = r;
        if (i < 60000)
        {
            forgetting.process (l, r);
            cleared.process (l2, r2);
            ASSERT_EQ (r, r2) << i;
        }
        else
        {
            forgetting.process (l);
            cleared.process (l2);
        }
        ASSERT_EQ (l, l2) << i;
        if (i < 20000)
        {
            ASSERT_EQ (l, 0.0) << i;
        }
    }
}
