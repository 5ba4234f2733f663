// The Tunavox's shifter: its sizes by rate, the splice search on crafted
// buffers, and where its read paths splice as they shift a tone.
#include "modules/fx/pitch/tunavox/SpliceShifter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace splice_shifter_test {

namespace
{
std::vector<double> sine (int n, double hz, double fs, double amplitude = 0.5)
{
    std::vector<double> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = amplitude * std::sin (2.0 * M_PI * hz * i / fs);
    return x;
}
} // namespace

TEST (SpliceShifter, SizesByRate)
{
    const struct
    {
        float fs;
        int line, span, up, down, upFade, nearLimit, stride;
    } cases[] {
        { 44100.0f, 1103, 980, 276, 245, 27, 92, 3 },    { 48000.0f, 1200, 1067, 300, 267, 30, 100, 3 },
        { 88200.0f, 2205, 1960, 551, 490, 55, 184, 6 },  { 96000.0f, 2400, 2133, 600, 533, 60, 200, 6 },
        { 176400.0f, 4410, 3920, 1103, 980, 110, 368, 12 }, { 192000.0f, 4800, 4267, 1200, 1067, 120, 400, 12 },
        { 8000.0f, 200, 178, 50, 45, 5, 92, 3 },         { 32000.0f, 800, 711, 200, 178, 20, 92, 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fs);
        const auto z = ShifterSizes::at (c.fs);
        EXPECT_EQ (z.line, c.line);
        EXPECT_EQ (z.span, c.span);
        EXPECT_EQ (z.upSegment, c.up);
        EXPECT_EQ (z.downSegment, c.down);
        EXPECT_EQ (z.upFade, c.upFade);
        EXPECT_EQ (z.downFade, c.down);
        EXPECT_EQ (z.nearLimit, c.nearLimit);
        EXPECT_EQ (z.stride, c.stride);
    }
}

// The search on crafted buffers: the least difference wins, a later offset
// wins a tie, and with a stride the full pass around the coarse best finds an
// exact match between the coarse offsets.
TEST (SpliceShifter, TheSearchFindsTheBestMatchAndTiesGoLater)
{
    SpliceShifter shifter;
    const std::vector<float> context { 1.0f, -2.0f, 3.0f, 0.5f };
    std::vector<float> candidates (40, 9.0f);
    const auto place = [&] (int at) {
        for (size_t j = 0; j < context.size(); ++j)
            candidates[(size_t) at + j] = context[j];
    };
    place (5);
    place (17);
    EXPECT_EQ (shifter.findSplice (candidates.data(), context.data(), 4, 30, 1), 17) << "a tie: the later";
    EXPECT_EQ (shifter.findSplice (candidates.data(), context.data(), 4, 17, 1), 5) << "17 is beyond the bound";
    EXPECT_EQ (shifter.findSplice (candidates.data(), context.data(), 4, 0, 1), 0);
    EXPECT_EQ (shifter.findSplice (candidates.data(), context.data(), 4, -5, 3), 0);

    // All alike: every offset ties, the last one searched wins.
    const std::vector<float> flat (40, 0.0f);
    for (const auto& [bound, stride] : { std::pair { 10, 1 }, std::pair { 10, 3 }, std::pair { 11, 3 }, std::pair { 13, 6 } })
        EXPECT_EQ (shifter.findSplice (flat.data(), flat.data(), 4, bound, stride), bound - 1) << bound << " " << stride;

    // Stride 3: the coarse pass sums samples 0 and 3 only, at offsets 0, 3,
    // 6 ...; the match at 4 lies between them and the full pass finds it.
    std::vector<float> ramp (40);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = (float) i;
    const std::vector<float> at4 { 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f };
    EXPECT_EQ (shifter.findSplice (ramp.data(), at4.data(), 6, 30, 3), 4);
}

// At unison the voice is the input one sample late and never splices.
TEST (SpliceShifter, UnisonIsTheInputOneSampleLate)
{
    SpliceShifter shifter;
    shifter.setSampleRate (44100.0f);
    const auto x = sine (5000, 440.0, 44100.0);
    double previous = 0.0;
    for (const double v : x)
    {
        EXPECT_EQ (shifter.processMono (0, v, 1.0f), (double) (float) previous);
        previous = v;
    }
    EXPECT_EQ (shifter.getPath (0, 0).splices, 0);
}

// An octave up splices whenever the read position comes within the near
// limit of the writing; an octave down when it has fallen d - t behind (735
// samples at 44.1 kHz). Each path of every form splices so.
TEST (SpliceShifter, SplicesAtTheirDistances)
{
    for (float fs : { 44100.0f, 48000.0f, 88200.0f })
        for (float ratio : { 2.0f, 0.5f, 1.5f, 0.75f })
            for (int form = 0; form < 3; ++form)
            {
                SCOPED_TRACE (::testing::Message() << fs << " Hz, ratio " << ratio << ", form " << form);
                SpliceShifter shifter;
                shifter.setSampleRate (fs);
                shifter.setUpward (1, ratio > 1.0f);
                const auto& z = shifter.getSizes();
                const auto x = sine ((int) fs / 2, 196.0, fs);
                const int paths = form == 2 ? 2 : 1;
                long seen[2] {};
                int splices = 0;
                for (const double v : x)
                {
                    double l = v, r = 0.7 * v;
                    if (form == 0)
                        shifter.processMono (1, v, ratio);
                    else if (form == 1)
                        shifter.processLinked (1, l, r, ratio);
                    else
                        shifter.processSplit (1, l, r, ratio);
                    for (int c = 0; c < paths; ++c)
                    {
                        const auto& path = shifter.getPath (1, c);
                        if (path.splices == seen[c])
                            continue;
                        seen[c] = path.splices;
                        ++splices;
                        EXPECT_EQ (path.lastSpliceUp, ratio > 1.0f);
                        if (ratio > 1.0f)
                            EXPECT_LE (path.lastSpliceDistance, z.nearLimit);
                        else
                            EXPECT_EQ (path.lastSpliceDistance, z.span - z.downSegment);
                        EXPECT_EQ (path.fadeCounter, 1) << "the crossfade starts";
                    }
                }
                EXPECT_GT (splices, 5 * paths);
                EXPECT_EQ (shifter.getPath (0, 0).splices, 0) << "the other voice";
            }
    EXPECT_EQ (ShifterSizes::at (44100.0f).span - ShifterSizes::at (44100.0f).downSegment, 735);
}

// Linked with equal channels, the decisions on their mean are those of each
// channel alone: the linked pair equals two split paths, bit for bit.
TEST (SpliceShifter, ALinkedPairOfEqualChannelsIsTwoSplitPaths)
{
    for (float ratio : { 1.8f, 0.6f })
    {
        SpliceShifter linked, split;
        for (auto* s : { &linked, &split })
        {
            s->setSampleRate (48000.0f);
            s->setUpward (0, ratio > 1.0f);
        }
        for (const double v : sine (48000, 233.0, 48000.0))
        {
            double a = v, b = v, c = v, d = v;
            linked.processLinked (0, a, b, ratio);
            split.processSplit (0, c, d, ratio);
            ASSERT_EQ (a, c);
            ASSERT_EQ (b, d);
        }
        EXPECT_GT (linked.getPath (0, 0).splices, 10);
    }
}

// The waveform-matched splices and their crossfades keep a shifted sine
// smooth: no step between samples much larger than the shifted sine's own.
TEST (SpliceShifter, SplicesDoNotClick)
{
    const double fs = 44100.0;
    for (const auto& [hz, ratio] : { std::pair { 110.0, 2.0f }, std::pair { 220.0, 0.5f }, std::pair { 196.0, 1.25f } })
    {
        SpliceShifter shifter;
        shifter.setSampleRate ((float) fs);
        shifter.setUpward (0, ratio > 1.0f);
        const auto x = sine (44100, hz, fs);
        double previous = 0.0, largest = 0.0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            const double y = shifter.processMono (0, x[i], ratio);
            if (i > 4000)
                largest = std::max (largest, std::abs (y - previous));
            previous = y;
        }
        const double own = 0.5 * 2.0 * M_PI * hz * (double) ratio / fs;
        EXPECT_LT (largest, 2.0 * own) << hz << " " << ratio;
        EXPECT_GT (shifter.getPath (0, 0).splices, 10);
    }
}

// A reset: lines and buffers zeroed (a few thousand floats), every read
// position one sample behind the writing.
TEST (SpliceShifter, AResetStartsFromSilence)
{
    SpliceShifter shifter;
    shifter.setSampleRate (48000.0f);
    shifter.setUpward (0, true);
    for (const double v : sine (20000, 300.0, 48000.0))
    {
        double l = v, r = v;
        shifter.processLinked (0, l, r, 2.0f);
        shifter.processSplit (1, l, r, 0.5f);
    }
    const auto before = shifter.getClearedBytes();
    shifter.reset();
    const auto& z = shifter.getSizes();
    const long long expected = (long long) sizeof (float) * (7LL * z.line + 5LL * std::max (z.upSegment, z.downSegment));
    EXPECT_EQ (shifter.getClearedBytes() - before, expected);
    for (int v = 0; v < 2; ++v)
        for (int c = 0; c < 2; ++c)
        {
            EXPECT_EQ (shifter.getPath (v, c).position, (float) (z.line - 1));
            EXPECT_EQ (shifter.getPath (v, c).fadeCounter, SpliceShifter::noFade);
        }
    for (int i = 0; i < 3000; ++i)
    {
        double l = 0.0, r = 0.0;
        shifter.processLinked (0, l, r, 2.0f);
        ASSERT_EQ (l, 0.0) << i;
        EXPECT_EQ (shifter.processMono (1, 0.0, 0.5f), 0.0);
    }
}

} // namespace splice_shifter_test
