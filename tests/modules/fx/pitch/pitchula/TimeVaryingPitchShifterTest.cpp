// The Pitchula's two engines: their sizes by rate, the interval table, the
// unity delay against the cookbook filters, pitch by frequency in every
// channel mode, the ratio smoother, crossfade lengths, the splice search and
// where the heads splice (silence, good matches, running crossfades, a head
// left beyond its trigger), and a pedal sweep that never crosses the writing.
#include "modules/fx/pitch/pitchula/TimeVaryingPitchShifter.h"

#include "support/dsp/CookbookBiquad.h"
#include "support/dsp/SignalChecks.h"
#include "support/dsp/ToneAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace time_varying_pitch_shifter_test {

namespace
{
// The parameter value of an interval step.
float step (int s)
{
    return (float) s / 49.0f;
}
constexpr int unisonStep = 25, plus12 = 37, minus12 = 13, plus24 = 49, minus36 = 0;

std::unique_ptr<TimeVaryingShifter> made (int engine, float fs, int startStep = unisonStep, int endStep = unisonStep,
                                          float pedal = 0.0f)
{
    std::unique_ptr<TimeVaryingShifter> e;
    if (engine == 1)
        e = std::make_unique<TimeVaryingPitchShifter>();
    else
        e = std::make_unique<TimeVaryingPitchShifter2>();
    e->setPitch (step (startStep), step (endStep), pedal);
    e->setSampleRate (fs);
    return e;
}

std::vector<float> sine (int n, double hz, double fs, double amplitude = 0.5, int from = 0)
{
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = (float) (amplitude * std::sin (2.0 * M_PI * hz * (i + from) / fs));
    return x;
}

// One sample at a time, so a test sees each sample's head.
template <class Each>
void sampleBySample (TimeVaryingShifter& e, std::vector<float>& x, Each&& each)
{
    for (size_t i = 0; i < x.size(); ++i)
    {
        e.processFx (&x[i], 1);
        each (i);
    }
}

enum class Channels
{
    mono,
    linked,
    dualMono
};

// The output of a tone through an engine: the left channel, or the mono one.
std::vector<float> shifted (TimeVaryingShifter& e, Channels channels, std::vector<float> x)
{
    if (channels == Channels::mono)
    {
        e.processFx (x.data(), (int) x.size());
        return x;
    }
    auto right = x;
    e.setLink (channels == Channels::linked);
    e.processFx (x.data(), right.data(), (int) x.size());
    return x;
}
} // namespace

TEST (TimeVaryingPitchShifter, SizesOfTheFirstEngineByRate)
{
    const struct
    {
        float fs;
        int n, c, m, h, o, d;
    } cases[] {
        { 44100.0f, 1471, 294, 44, 50, 3, 1176 },  { 48000.0f, 1601, 320, 48, 54, 3, 1280 },
        { 88200.0f, 2941, 588, 88, 100, 6, 2352 }, { 96000.0f, 3201, 640, 96, 108, 6, 2560 },
        { 176400.0f, 5881, 1176, 176, 200, 12, 4704 }, { 192000.0f, 6401, 1280, 192, 216, 12, 5120 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fs);
        const auto z = TimeVaryingSizes::at (TimeVaryingPitchShifter::design, c.fs);
        EXPECT_EQ (z.history, c.n);
        EXPECT_EQ (z.segment, c.c);
        EXPECT_EQ (z.fadeLimit, c.m);
        EXPECT_EQ (z.unityDelay, c.h);
        EXPECT_EQ (z.stride, c.o);
        EXPECT_EQ (z.windowCount, 1);
        EXPECT_EQ (z.trigger (0), c.d);
    }
}

TEST (TimeVaryingPitchShifter, SizesOfTheSecondEngineByRate)
{
    const struct
    {
        float fs;
        int n, c, m, s, h, o;
        std::array<int, 7> lengths, quarters, triggers;
    } cases[] {
        { 44100.0f, 2206, 441, 44, 551, 92, 5, { 2205, 1889, 1654, 1470, 1323, 1203, 1103 },
          { 551, 472, 413, 367, 330, 300, 275 }, { 1654, 1417, 1241, 1103, 993, 903, 828 } },
        { 48000.0f, 2401, 480, 48, 600, 100, 5, { 2400, 2057, 1800, 1600, 1440, 1309, 1200 },
          { 600, 514, 450, 400, 360, 327, 300 }, { 1800, 1543, 1350, 1200, 1080, 982, 900 } },
        { 96000.0f, 4801, 960, 96, 1200, 200, 10, { 4800, 4113, 3600, 3200, 2879, 2618, 2400 },
          { 1200, 1028, 900, 800, 719, 654, 600 }, { 3600, 3085, 2700, 2400, 2160, 1964, 1800 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fs);
        const auto z = TimeVaryingSizes::at (TimeVaryingPitchShifter2::design, c.fs);
        EXPECT_EQ (z.history, c.n);
        EXPECT_EQ (z.segment, c.c);
        EXPECT_EQ (z.fadeLimit, c.m);
        EXPECT_EQ (z.bufferSegment, c.s);
        EXPECT_EQ (z.unityDelay, c.h);
        EXPECT_EQ (z.stride, c.o);
        ASSERT_EQ (z.windowCount, 7);
        EXPECT_EQ (z.lengths, c.lengths);
        EXPECT_EQ (z.quarters, c.quarters);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ (z.trigger (i), c.triggers[(size_t) i]) << i;
        EXPECT_FLOAT_EQ (z.thresholds[0], 0.0f);
        EXPECT_FLOAT_EQ (z.thresholds[6], 0.12f);
    }
}

TEST (TimeVaryingPitchShifter, IntervalTable)
{
    const struct
    {
        float value;
        int semitones;
    } cases[] { { 0.0f, -36 }, { 1.0f / 49.0f, -24 }, { 24.0f / 49.0f, -1 }, { 25.0f / 49.0f, 0 },
                { 37.0f / 49.0f, 12 }, { 1.0f, 24 }, { 1.1f, 0 }, { -0.1f, 0 },
                // A half step rounds away from zero.
                { 0.5f / 49.0f, -24 }, { 24.5f / 49.0f, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (TimeVaryingShifter::convertPitch01 (c.value), c.semitones) << c.value;
    EXPECT_EQ (TimeVaryingShifter::convertPitch01 (std::nanf ("")), 0);
}

// At unity the wet path is the input through the conditioning filters,
// delayed exactly h; the dry gain is 0.
TEST (TimeVaryingPitchShifter, DefaultsDelayTheFilteredInputByTheUnityDelay)
{
    const struct
    {
        int engine;
        float fs;
        int h;
    } cases[] { { 1, 44100.0f, 50 }, { 1, 48000.0f, 54 }, { 1, 96000.0f, 108 },
                { 2, 44100.0f, 92 }, { 2, 48000.0f, 100 }, { 2, 96000.0f, 200 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.engine << " at " << c.fs);
        auto e = made (c.engine, c.fs);
        std::vector<float> x (2000, 0.0f);
        x[0] = 1.0f;
        x[300] = -0.5f;
        std::vector<double> expected (x.begin(), x.end());
        expected = cookbook (expected, true, 10.0, c.fs);
        for (int k = 0; k < (c.engine == 1 ? 2 : 4); ++k)
            expected = cookbook (expected, false, 17000.0, c.fs);
        expected = cookbook (expected, false, 20000.0, c.fs);
        e->processFx (x.data(), (int) x.size());
        double worst = 0.0;
        for (int i = 0; i < (int) x.size(); ++i)
        {
            const double want = i < c.h ? 0.0 : expected[(size_t) (i - c.h)];
            worst = std::max (worst, std::abs ((double) x[(size_t) i] - want));
        }
        EXPECT_LT (worst, 1e-6);
        EXPECT_EQ (e->getDistance (0), c.h);
        EXPECT_EQ (e->getSplices (0).count, 0);
    }
}

// An octave up and down from 220 Hz, in every channel mode of both engines.
TEST (TimeVaryingPitchShifter, OctavesByFrequency)
{
    const double fs = 44100.0;
    for (int engine : { 1, 2 })
        for (const auto& [interval, hz] : { std::pair { plus12, 440.0 }, std::pair { minus12, 110.0 } })
            for (auto channels : { Channels::mono, Channels::linked, Channels::dualMono })
            {
                SCOPED_TRACE (::testing::Message() << engine << " " << hz << " " << (int) channels);
                auto e = made (engine, (float) fs, interval, interval);
                const auto y = shifted (*e, channels, sine (24000, 220.0, fs));
                const std::vector<double> tail (y.end() - 16384, y.end());
                const auto tone = measureTone (tail, fs, hz);
                EXPECT_NEAR (tone.frequency, hz, 0.005 * hz);
                EXPECT_GT (tone.purity, 0.8);
                EXPECT_GT (e->getSplices (0).count, 10);
            }
}

// The pedal halfway from -12 to +12 is unity: the delay holds at h.
TEST (TimeVaryingPitchShifter, APedalAtUnityHoldsTheDelay)
{
    for (int engine : { 1, 2 })
    {
        auto e = made (engine, 44100.0f, minus12, plus12, 0.5f);
        EXPECT_EQ (e->getRatio(), 1.0f);
        auto x = sine (8000, 220.0, 44100.0);
        e->processFx (x.data(), (int) x.size());
        EXPECT_EQ (e->getRate(), 1.0f);
        EXPECT_EQ (e->getDistance (0), e->getSizes().unityDelay) << engine;
        EXPECT_EQ (e->getSplices (0).count, 0) << engine;
    }
}

// The rate follows the smoothed ratio only in steps above 0.001, and locks
// onto unity within 0.9999 .. 1.0001.
TEST (TimeVaryingPitchShifter, TheRateFollowsInStepsAndLocksOntoUnity)
{
    // Pedal positions between unison and +1 semitone: ratio 2^(p / 12).
    const auto pedalFor = [] (double ratio) { return (float) (12.0 * std::log2 (ratio)); };
    enum Expect
    {
        holds,
        follows,
        locks
    };
    const struct
    {
        double from, to;
        Expect expect;
        const char* what;
    } cases[] {
        { 1.03, 1.03 + 0.0008, holds, "a change under 0.001 is not followed" },
        { 1.03, 1.03 + 0.002, follows, "a larger one is" },
        { 1.03, 1.03 - 0.002, follows, "downwards too" },
        // Followed down to about 1.0005, then locked on entering 1 +- 0.0001.
        { 1.0015, 1.00005, locks, "locked onto unity" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto e = made (1, 44100.0f, unisonStep, unisonStep + 1, pedalFor (c.from));
        const float before = e->getRate();
        e->setPitch (step (unisonStep), step (unisonStep + 1), pedalFor (c.to));
        std::vector<float> x (4410, 0.0f);
        e->processFx (x.data(), (int) x.size());
        if (c.expect == holds)
            EXPECT_EQ (e->getRate(), before);
        else if (c.expect == locks)
            EXPECT_EQ (e->getRate(), 1.0f);
        else
        {
            EXPECT_NE (e->getRate(), before);
            EXPECT_LE (std::abs (e->getRate() - e->getRatio()), 0.001f);
        }
    }
}

TEST (TimeVaryingPitchShifter, CrossfadeLengths)
{
    const struct
    {
        int engine, interval;
        float fs;
        int length;
    } cases[] {
        { 1, plus24, 44100.0f, 11 },   { 1, minus36, 44100.0f, 293 }, { 1, unisonStep, 44100.0f, 44 },
        { 2, minus36, 44100.0f, 274 }, { 2, plus24, 44100.0f, 11 },
        // Never below two samples, where the weight divides by R - 1.
        { 1, plus24, 8000.0f, 2 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (made (c.engine, c.fs, c.interval, c.interval)->getFadeLength(), c.length)
            << c.engine << " " << c.interval << " " << c.fs;
}

// The search keeps a later offset on a tie, and reports its least and the
// greatest cost it evaluated.
TEST (TimeVaryingPitchShifter, TheSearchReportsItsBestAndWorstCosts)
{
    SpliceSearch search;
    search.setCapacity (8, 64);
    const std::vector<float> context { 1.0f, -1.0f, 2.0f, 0.0f };
    std::vector<float> candidates (40, 0.0f);
    for (int at : { 6, 18 })
        for (size_t j = 0; j < context.size(); ++j)
            candidates[(size_t) at + j] = context[j];
    for (int stride : { 1, 3 })
    {
        const auto found = search.match (candidates.data(), context.data(), 4, 30, stride);
        EXPECT_EQ (found.offset, 18) << stride;
        EXPECT_EQ (found.least, 0.0f) << stride;
        EXPECT_GT (found.largest, 0.0f) << stride;
    }
    const auto none = search.match (candidates.data(), context.data(), 4, 0, 3);
    EXPECT_EQ (none.offset, 0);
    EXPECT_EQ (none.largest, 0.0f);
    // All costs 0: the ratio is not a number and no window accepts it.
    const std::vector<float> flat (40, 0.0f);
    const auto silent = search.match (flat.data(), flat.data(), 4, 30, 3);
    EXPECT_EQ (silent.offset, 29);
    EXPECT_FALSE (silent.least / silent.largest < 0.12f);
}

// In digital silence every match of a smaller window is 0 / 0: the second
// engine splices at window 0 alone. A steady tone matches well at window 6.
TEST (TimeVaryingPitchShifter, SecondEnginePitchDownWindows)
{
    const struct
    {
        double hz;
        int window, distance;
    } cases[] { { 0.0, 0, 1654 }, { 441.0, 6, 828 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hz);
        // A steady history first, then the ratio glides down.
        auto e = made (2, 44100.0f);
        auto steady = sine (4000, c.hz, 44100.0);
        e->processFx (steady.data(), (int) steady.size());
        e->setPitch (step (minus12), step (minus12), 0.0f);
        auto x = sine (6000, c.hz, 44100.0, 0.5, 4000);
        TimeVaryingShifter::SpliceRecord firstSplice;
        sampleBySample (*e, x, [&] (size_t) {
            if (firstSplice.count == 0)
                firstSplice = e->getSplices (0);
        });
        ASSERT_EQ (firstSplice.count, 1);
        EXPECT_EQ (firstSplice.window, c.window);
        EXPECT_EQ (firstSplice.distance, c.distance);
    }
}

// A smaller window waits for the running crossfade; the largest does not.
TEST (TimeVaryingPitchShifter, SmallerWindowsWaitForARunningCrossfade)
{
    for (const int fadeCount : { 0, TimeVaryingShifter::noFade })
    {
        SCOPED_TRACE (fadeCount);
        auto e = made (2, 44100.0f, minus12, minus12);
        auto x = sine (20000, 441.0, 44100.0);
        e->processFx (x.data(), (int) x.size());
        ASSERT_EQ (e->getRate(), e->getRatio());
        // One sample before window 6's trigger.
        e->placeHead (0, 827.6f, fadeCount);
        const long before = e->getSplices (0).count;
        auto next = sine (4, 441.0, 44100.0, 0.5, 20000);
        e->processFx (next.data(), (int) next.size());
        if (fadeCount == 0)
        {
            EXPECT_EQ (e->getSplices (0).count, before);
        }
        else
        {
            EXPECT_EQ (e->getSplices (0).count, before + 1);
            EXPECT_EQ (e->getSplices (0).window, 6);
            EXPECT_EQ (e->getSplices (0).distance, 828);
        }
    }
}

// A pitch-up splice can leave the head beyond the pitch-down trigger; when
// the ratio then falls below 1 the head splices at once, rather than
// passing the writing with no crossfade.
TEST (TimeVaryingPitchShifter, AHeadBeyondItsTriggerSplicesDownAtOnce)
{
    for (int engine : { 1, 2 })
    {
        SCOPED_TRACE (engine);
        auto e = made (engine, 44100.0f, minus12, minus12);
        auto x = sine (20000, 220.0, 44100.0);
        e->processFx (x.data(), (int) x.size());
        const int beyond = e->getSizes().trigger (0) + (engine == 1 ? 1 : 46);
        e->placeHead (0, (float) beyond - 0.4f, TimeVaryingShifter::noFade);
        const long before = e->getSplices (0).count;
        auto next = sine (1, 220.0, 44100.0, 0.5, 20000);
        e->processFx (next.data(), 1);
        EXPECT_EQ (e->getSplices (0).count, before + 1);
        EXPECT_EQ (e->getSplices (0).window, 0);
        EXPECT_EQ (e->getSplices (0).distance, beyond);
        EXPECT_LT (e->getDistance (0), beyond);
    }
}

// The pedal swept -12 -> +12 -> -12: between splices the head moves by its
// rate alone (it never passes the writing), and no step of the output is
// larger than a crossfade between two views of the tone can make.
TEST (TimeVaryingPitchShifter, APedalSweepNeverCrossesTheWriting)
{
    const double fs = 44100.0;
    for (int engine : { 1, 2 })
    {
        SCOPED_TRACE (engine);
        auto e = made (engine, (float) fs, minus12, plus12, 0.0f);
        const int n = 4 * 44100;
        auto x = sine (n, 110.0, fs);
        int previous = e->getDistance (0);
        long splices = 0;
        float worstStep = 0.0f, last = 0.0f;
        bool crossed = false;
        for (int i = 0; i < n; ++i)
        {
            if (i % 64 == 0)
            {
                const double t = (double) i / n;
                e->setPitch (step (minus12), step (plus12), (float) (t < 0.5 ? 2.0 * t : 2.0 - 2.0 * t));
            }
            e->processFx (&x[(size_t) i], 1);
            const int distance = e->getDistance (0);
            if (e->getSplices (0).count == splices && std::abs (distance - previous) > 2)
                crossed = true;
            splices = e->getSplices (0).count;
            previous = distance;
            if (i > 0)
                worstStep = std::max (worstStep, std::abs (x[(size_t) i] - last));
            last = x[(size_t) i];
        }
        EXPECT_FALSE (crossed);
        EXPECT_GT (splices, 20);
        // The tone at 220 Hz moves at most 0.016 per sample.
        EXPECT_LT (worstStep, 0.08f);
        EXPECT_EQ (firstUncleanSample (x), -1);
    }
}

// Linked: one head for both channels, so a scaled right channel stays the
// scaled left. A change of link restarts from silent histories.
TEST (TimeVaryingPitchShifter, LinkedChannelsSpliceTogetherAndALinkChangeRestarts)
{
    for (int engine : { 1, 2 })
    {
        SCOPED_TRACE (engine);
        auto e = made (engine, 44100.0f, plus12, plus12);
        auto l = sine (8000, 220.0, 44100.0);
        std::vector<float> r (l.size());
        for (size_t i = 0; i < l.size(); ++i)
            r[i] = -0.5f * l[i];
        e->processFx (l.data(), r.data(), (int) l.size());
        EXPECT_GT (e->getSplices (0).count, 2);
        for (size_t i = 0; i < l.size(); ++i)
            ASSERT_NEAR (r[i], -0.5f * l[i], 1e-6f) << i;

        e->setPitch (step (unisonStep), step (unisonStep), 0.0f);
        e->setLink (false);
        auto l2 = sine (400, 220.0, 44100.0), r2 = l2;
        e->processFx (l2.data(), r2.data(), (int) l2.size());
        const int h = e->getSizes().unityDelay;
        for (int i = 0; i < h; ++i)
            ASSERT_EQ (l2[(size_t) i], 0.0f) << i;
        EXPECT_NE (l2[(size_t) h + 20], 0.0f);
    }
}

// Every sample clean at the extreme intervals, over rates and tones.
TEST (TimeVaryingPitchShifter, CleanAtEveryRate)
{
    for (int engine : { 1, 2 })
        for (float fs : { 8000.0f, 22050.0f, 44100.0f, 192000.0f, 384000.0f })
            for (int interval : { minus36, plus24 })
            {
                auto e = made (engine, fs, interval, interval);
                auto l = sine (6000, 997.0, fs, 0.9), r = sine (6000, 331.0, fs, 0.9);
                e->setLink (false);
                e->processFx (l.data(), r.data(), (int) l.size());
                EXPECT_EQ (firstUncleanSample (l), -1) << engine << " " << fs << " " << interval;
                EXPECT_EQ (firstUncleanSample (r), -1) << engine << " " << fs << " " << interval;
            }
}
} // namespace time_varying_pitch_shifter_test
