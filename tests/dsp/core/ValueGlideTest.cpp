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

// A dip: asked, the change is taken only once the value stands on 0 (the
// block start after the glide down); asked back on the way, it turns up from
// the value reached and nothing is taken; not heard, at once.
TEST (ValueDip, TakesAChangeAtTheBottomOnly)
{
    const struct
    {
        const char* name;
        bool heard;
        int askedBlocks; // blocks of 100 samples asked, then not
        int takenAt;     // the block start that takes it, -1 none
    } cases[] {
        { "held", true, 10, 5 },
        { "asked back halfway", true, 3, -1 },
        { "not heard", false, 1, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ValueDip<float> dip;
        dip.setSampleRate (48000.0); // 480 samples down
        dip.jumpTo (1.0f);
        EXPECT_FALSE (dip.isDipped());
        int takenAt = -1;
        float lowest = 1.0f;
        for (int b = 0; b < 12 && takenAt < 0; ++b)
        {
            if (dip.follow (b < c.askedBlocks, c.heard))
                takenAt = b;
            for (int i = 0; i < 100; ++i)
                lowest = std::min (lowest, dip.next());
        }
        EXPECT_EQ (takenAt, c.takenAt);
        if (c.takenAt > 0)
            EXPECT_EQ (lowest, 0.0f);
        if (c.takenAt < 0)
        {
            EXPECT_GT (lowest, 0.3f) << "turned up on the way down";
            EXPECT_FALSE (dip.isDipped()) << "back on 1";
            EXPECT_EQ (dip.value(), 1.0f);
        }
    }
    ValueDip<double> dip;
    dip.jumpTo (1.0);
    dip.follow (true);
    for (int i = 0; i < 1000; ++i)
        dip.next();
    EXPECT_TRUE (dip.isDipped()) << "held at the bottom";
}

// y = v x + (1 - v) dry along the glide; held on 1 the processed block
// stays bit for bit, on 0 the dry copy does.
TEST (ValueGlide, CrossfadesAProcessedBlockWithItsDryCopy)
{
    const std::vector<float> dry (600, 0.25f), processed (600, -0.5f);
    for (const bool mono : { false, true })
    {
        ValueGlide<float> share;
        share.setSampleRate (48000.0);
        share.jumpTo (1.0f);
        auto l = processed, r = processed;
        crossfadeWithDry (share, l.data(), mono ? nullptr : r.data(), dry.data(), dry.data(), 600);
        EXPECT_EQ (l, processed);

        share.jumpTo (0.0f);
        l = processed;
        crossfadeWithDry (share, l.data(), nullptr, dry.data(), nullptr, 600);
        EXPECT_EQ (l, dry);

        share.glideTo (1.0f);
        l = processed;
        r = processed;
        crossfadeWithDry (share, l.data(), mono ? nullptr : r.data(), dry.data(), dry.data(), 600);
        for (int i = 0; i < 600; ++i)
        {
            const double v = std::min (1.0, (i + 1) / 480.0);
            ASSERT_NEAR (l[(size_t) i], v * -0.5 + (1.0 - v) * 0.25, 1e-5) << "float steps; " << i;
            if (! mono)
                ASSERT_EQ (r[(size_t) i], l[(size_t) i]) << "one step a pair";
        }
        if (mono)
            EXPECT_EQ (r, processed) << "no right channel touched";
    }
}

// Values gliding together each go on until they arrive, also one started a
// block after the others; held still, each is its target bit for bit.
TEST (ValueGlides, EachGoesOnUntilItArrives)
{
    ValueGlides<float, 3> g;
    g.setSampleRate (48000.0);
    g.jumpTo ({ 0.0f, 1.0f, 0.5f });
    EXPECT_FALSE (g.isGliding());
    g.glideTo ({ 1.0f, 1.0f, 0.5f });
    EXPECT_TRUE (g.isGliding());
    for (int i = 0; i < 200; ++i)
        g.next();
    EXPECT_NEAR (g[0], 200.0f / 480.0f, 1e-5f);
    g.glideTo ({ 1.0f, 0.0f, 0.5f }); // the second starts 200 samples later
    for (int i = 0; i < 280; ++i)
        g.next();
    EXPECT_EQ (g[0], 1.0f) << "arrived";
    EXPECT_TRUE (g.isGliding()) << "the second still on its way";
    EXPECT_NEAR (g[1], 1.0f - 280.0f / 480.0f, 1e-5f);
    for (int i = 0; i < 200; ++i)
        g.next();
    EXPECT_EQ (g[1], 0.0f);
    EXPECT_FALSE (g.isGliding());
    EXPECT_EQ (g[2], 0.5f) << "held still throughout";

    g.glideTo ({ 0.3f, 0.7f, 0.1f });
    g.next();
    g.settle();
    EXPECT_FALSE (g.isGliding());
    EXPECT_EQ (g[0], 0.3f);
    EXPECT_EQ (g[1], 0.7f);
    EXPECT_EQ (g[2], 0.1f);
}

// A corner glides in equal octaves: every step multiplies the frequency by
// the same ratio, the middle is the geometric mean and the last step is the
// frequency set itself, however far it went; held still, it is its target.
TEST (FrequencyGlide, GlidesInEqualOctavesAndLandsOnTheFrequency)
{
    for (const auto& [from, to] : { std::pair { 100.0f, 20000.0f }, std::pair { 8000.0f, 80.0f } })
    {
        FrequencyGlide f;
        f.setSampleRate (48000.0);
        f.jumpTo (from);
        EXPECT_EQ (f.next(), from);
        f.glideTo (to);
        std::vector<float> hz;
        while (f.isGliding())
            hz.push_back (f.next());
        ASSERT_EQ ((int) hz.size(), ValueGlide<float>::lengthAt (48000.0));
        const double ratio = std::pow ((double) to / (double) from, 1.0 / (double) hz.size());
        for (size_t i = 1; i + 1 < hz.size(); ++i)
            ASSERT_NEAR ((double) hz[i] / (double) hz[i - 1], ratio, 1e-4) << i;
        EXPECT_NEAR ((double) hz[hz.size() / 2 - 1], std::sqrt ((double) from * (double) to), 1e-3 * (double) to);
        EXPECT_EQ (hz.back(), to);
        EXPECT_EQ (f.next(), to);
        EXPECT_EQ (f.target(), to);
    }
}
