#include "dsp/core/ValueGlide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The values of n samples.
template <typename T>
std::vector<T> take (ValueGlide<T>& glide, int n)
{
    std::vector<T> v;
    for (int i = 0; i < n; ++i)
        v.push_back (glide.next());
    return v;
}
} // namespace

// 10 ms at every rate, in whole samples.
TEST (ValueGlide, LastsTenMillisecondsAtEveryRate)
{
    struct Row
    {
        double fs;
        int samples;
    };
    for (const Row& row : { Row { 8000.0, 80 }, Row { 44100.0, 441 }, Row { 48000.0, 480 }, Row { 96000.0, 960 },
                            Row { 384000.0, 3840 } })
    {
        EXPECT_EQ (ValueGlide<float>::lengthAt (row.fs), row.samples) << row.fs;
        ValueGlide<double> g;
        g.setSampleRate (row.fs);
        g.jumpTo (0.0);
        g.glideTo (1.0);
        EXPECT_EQ (g.remaining(), row.samples);
        take (g, row.samples - 1);
        EXPECT_TRUE (g.isGliding());
        EXPECT_EQ (g.next(), 1.0) << "the last step lands on the target";
        EXPECT_FALSE (g.isGliding());
    }
}

// Equal steps from where the value stands; a new target on the way goes on
// from the value reached, never jumping.
TEST (ValueGlide, GlidesInEqualStepsFromWhereItStands)
{
    ValueGlide<double> g;
    g.setSampleRate (48000.0);
    g.jumpTo (0.25);
    g.glideTo (0.75);
    const auto first = take (g, 100);
    for (size_t i = 1; i < first.size(); ++i)
        EXPECT_NEAR (first[i] - first[i - 1], 0.5 / 480.0, 1e-12);
    const double reached = first.back();
    g.glideTo (-1.0);
    const double next = g.next();
    EXPECT_NEAR (next - reached, (-1.0 - reached) / 480.0, 1e-12) << "a full glide's length from the value reached";
    take (g, 479);
    EXPECT_EQ (g.value(), -1.0);
}

// Held still, the value is the target itself, bit for bit: a setting held
// steady computes as it would without a glide.
TEST (ValueGlide, HeldStillItIsItsTarget)
{
    ValueGlide<float> g;
    g.setSampleRate (44100.0);
    const float target = 0.1f + 0.2f;
    g.glideTo (target);
    EXPECT_FALSE (g.isGliding()) << "the first value, before any jump, is taken at once";
    EXPECT_EQ (g.next(), target);
    g.jumpTo (0.3333333f);
    g.glideTo (0.3333333f);
    EXPECT_FALSE (g.isGliding()) << "the target held changes nothing";
    g.glideTo (target);
    take (g, 441);
    for (float v : take (g, 10))
        EXPECT_EQ (v, target);
    EXPECT_EQ (g.target(), target);
    EXPECT_EQ (g.remaining(), 0);
}

// A new rate while gliding keeps the share done and the distance left.
TEST (ValueGlide, ANewRateKeepsTheShareDone)
{
    ValueGlide<double> g;
    g.setSampleRate (48000.0);
    g.jumpTo (0.0);
    g.glideTo (1.0);
    take (g, 240);
    g.setSampleRate (96000.0);
    EXPECT_EQ (g.remaining(), 480);
    const auto rest = take (g, 480);
    EXPECT_EQ (rest.back(), 1.0);
    EXPECT_LE (*std::max_element (rest.begin(), rest.end()), 1.0);
}

// A glide that has arrived stays on its target at a new rate (its last step
// is not taken again for the longer length's extra samples).
TEST (ValueGlide, ArrivedItStaysOnItsTargetAtANewRate)
{
    for (double fs : { 96000.0, 24000.0 })
    {
        ValueGlide<double> g;
        g.setSampleRate (48000.0);
        g.jumpTo (0.0);
        g.glideTo (1.0);
        take (g, 480);
        g.setSampleRate (fs);
        EXPECT_FALSE (g.isGliding()) << fs;
        for (double v : take (g, 960))
            ASSERT_EQ (v, 1.0) << fs;
    }
}
