// The whole-sample delay: its length and delay by rate, the delay against a
// plain queue, and a reset that forgets in constant time what a clear would
// have zeroed.
#include "dsp/delay/SampleDelay.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace sample_delay_test {

namespace
{
std::vector<double> noise (int n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> d (-1.0, 1.0);
    std::vector<double> x ((size_t) n);
    for (auto& v : x)
        v = d (rng);
    return x;
}

// x delayed by `delay` samples, zeros before.
std::vector<double> queued (const std::vector<double>& x, int delay)
{
    std::deque<double> q ((size_t) delay, 0.0);
    std::vector<double> y;
    for (const double v : x)
    {
        q.push_back (v);
        y.push_back (q.front());
        q.pop_front();
    }
    return y;
}
} // namespace

TEST (SampleDelay, LengthsAndDelaysByRate)
{
    const struct
    {
        float maxMs;
        int spare;
        float fs;
        int ms;
        int length, samples;
    } cases[] {
        { 16.0f, 0, 44100.0f, 15, 706, 662 },
        { 16.0f, 0, 48000.0f, 15, 768, 720 },
        { 16.0f, 0, 88200.0f, 15, 1411, 1323 },
        { 16.0f, 0, 96000.0f, 15, 1536, 1440 },
        { 1000.0f, 1, 44100.0f, 500, 44101, 22050 },
        { 1000.0f, 1, 44100.0f, 1000, 44101, 44100 },
        { 1000.0f, 1, 192000.0f, 1000, 192001, 192000 },
        // Beyond the line: its last slot.
        { 16.0f, 0, 44100.0f, 40, 706, 705 },
        { 16.0f, 0, 44100.0f, -3, 706, 0 },
    };
    for (const auto& c : cases)
    {
        SampleDelay delay (c.maxMs, c.spare);
        delay.setSampleRate (c.fs);
        delay.setDelayMs (c.ms);
        EXPECT_EQ (delay.getLength(), c.length) << c.fs << " " << c.ms;
        EXPECT_EQ (delay.getDelaySamples(), c.samples) << c.fs << " " << c.ms;
    }
}

// One channel and a pair, over many turns of the line, against a queue; a
// delay of 0 returns the sample just written.
TEST (SampleDelay, DelaysByWholeSamples)
{
    for (int ms : { 0, 1, 7, 16 })
    {
        SampleDelay mono (16.0f), pair (16.0f);
        for (auto* d : { &mono, &pair })
        {
            d->setSampleRate (8000.0f);
            d->resetBuffer();
            d->setDelayMs (ms);
        }
        const auto x = noise (2000, 1), y = noise (2000, 2);
        const auto expectedX = queued (x, mono.getDelaySamples()), expectedY = queued (y, mono.getDelaySamples());
        for (size_t i = 0; i < x.size(); ++i)
        {
            double a = x[i], l = x[i], r = y[i];
            mono.process (a);
            pair.process (l, r);
            ASSERT_EQ (a, expectedX[i]) << ms << " " << i;
            ASSERT_EQ (l, expectedX[i]) << ms << " " << i;
            ASSERT_EQ (r, expectedY[i]) << ms << " " << i;
        }
    }
}

// After a reset the line plays as a new one: the old contents read as
// silence, and nothing was zeroed to get there.
TEST (SampleDelay, AResetForgetsWithoutClearing)
{
    SampleDelay used (1000.0f, 1), fresh (1000.0f, 1);
    for (auto* d : { &used, &fresh })
    {
        d->setSampleRate (48000.0f);
        d->resetBuffer();
        d->setDelayMs (250);
    }
    for (const double v : noise (70000, 3))
    {
        double l = v, r = -v;
        used.process (l, r);
    }
    const auto before = used.getClearedBytes();
    used.resetBuffer();
    EXPECT_EQ (used.getClearedBytes(), before);

    const auto x = noise (30000, 4);
    for (size_t i = 0; i < x.size(); ++i)
    {
        double l = x[i], r = 0.5 * x[i], fl = x[i], fr = 0.5 * x[i];
        used.process (l, r);
        fresh.process (fl, fr);
        ASSERT_EQ (l, fl) << i;
        ASSERT_EQ (r, fr) << i;
    }
}

} // namespace sample_delay_test
