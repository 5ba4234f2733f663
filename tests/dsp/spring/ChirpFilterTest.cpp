#include "support/dsp/FilterResponse.h"

#include "dsp/spring/ChirpDelayLine.h"
#include "dsp/spring/ChirpDownSampleFilter.h"
#include "dsp/spring/ChirpEq.h"
#include "dsp/spring/ChirpFractionalDelay.h"
#include "dsp/spring/ChirpHP.h"
#include "dsp/spring/ChirpHighDS.h"
#include "dsp/spring/ChirpLowDSOld.h"
#include "support/AllocationCounter.h"

#include "dsp/core/StereoPair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <complex>
#include <vector>

namespace
{
std::vector<double> impulseOf (ModuleBase& block, int length)
{
    return filter_response::impulse ([&] (double x) { block.process (x); return x; }, length);
}

// Reference: M first-order all-passes (a + z^-1) / (1 + a z^-1) in direct form.
std::vector<double> cascadeReference (int sections, double a, int length)
{
    std::vector<double> h ((size_t) length, 0.0);
    h[0] = 1.0;
    for (int s = 0; s < sections; ++s)
    {
        double x1 = 0.0, y1 = 0.0;
        for (auto& v : h)
        {
            const double y = a * v + x1 - a * y1;
            x1 = v;
            y1 = y;
            v = y;
        }
    }
    return h;
}

int firstNonZero (const std::vector<double>& h)
{
    for (size_t i = 0; i < h.size(); ++i)
        if (h[i] != 0.0)
            return (int) i;
    return -1;
}
} // namespace

TEST (ChirpHighDS, WithZeroCoefficientEachSectionIsOneSampleOfDelay)
{
    for (int m : { 1, 2, 37, 100 })
    {
        ChirpHighDS cascade;
        cascade.setM ((float) m);
        cascade.setA (0.0f);
        const auto h = impulseOf (cascade, 128);
        EXPECT_EQ (firstNonZero (h), m);
        EXPECT_EQ (h[(size_t) m], 1.0);
    }
}

TEST (ChirpHighDS, MatchesACascadeOfFirstOrderAllpasses)
{
    struct Case
    {
        int sections;
        float a;
    };
    for (const auto& c : { Case { 1, 0.6f }, Case { 3, -0.45f }, Case { 100, 0.6f } })
    {
        ChirpHighDS cascade;
        cascade.setM ((float) c.sections);
        cascade.setA (c.a);
        const auto h = impulseOf (cascade, 4096);
        const auto expected = cascadeReference (c.sections, (double) c.a, 4096);
        double energy = 0.0;
        for (size_t i = 0; i < h.size(); ++i)
        {
            ASSERT_NEAR (h[i], expected[i], 1e-12) << c.sections << " at " << i;
            energy += h[i] * h[i];
        }
        EXPECT_NEAR (energy, 1.0, 1e-9) << c.sections; // all-pass
    }
}

TEST (ChirpLowDS, AllowsOneHundredAndTenSections)
{
    ChirpLowDS low;
    ChirpHighDS high;
    for (auto* cascade : { static_cast<ModuleBase*> (&low), static_cast<ModuleBase*> (&high) })
        EXPECT_EQ (dynamic_cast<ChirpAllpassCascade<110>*> (cascade) != nullptr, cascade == &low);

    struct Case
    {
        float requested;
        int low, high;
    };
    for (const auto& c : { Case { 110.0f, 110, 100 }, Case { 500.0f, 110, 100 }, Case { 3.9f, 3, 3 },
                           Case { 0.0f, 1, 1 }, Case { -5.0f, 1, 1 }, Case { std::nanf (""), 1, 1 } })
    {
        low.setM (c.requested);
        high.setM (c.requested);
        EXPECT_EQ (low.getM(), c.low) << c.requested;
        EXPECT_EQ (high.getM(), c.high) << c.requested;
    }

    low.setM (110.0f);
    low.setA (0.0f);
    EXPECT_EQ (firstNonZero (impulseOf (low, 200)), 110);

    // reset restores 100 sections of 0.6
    low.reset();
    EXPECT_EQ (low.getM(), 100);
    const auto h = impulseOf (low, 4096);
    const auto expected = cascadeReference (100, 0.6, 4096);
    for (size_t i = 0; i < h.size(); ++i)
        ASSERT_NEAR (h[i], expected[i], 1e-12) << i;
}

TEST (ChirpHighDS, StereoChannelsKeepSeparateStates)
{
    ChirpHighDS stereo, mono;
    for (auto* c : { &stereo, &mono })
    {
        c->setM (20.0f);
        c->setA (0.5f);
    }
    for (int i = 0; i < 300; ++i)
    {
        double l = i == 0 ? 1.0 : 0.0, r = 0.0, m = l;
        stereo.process (l, r);
        mono.process (m);
        ASSERT_EQ (l, m) << i;
        ASSERT_EQ (r, 0.0) << i;
    }
}

// Two cascades run together give each one's own process, bit for bit: equal
// and unequal section counts (the longer one's tail alone), and each
// cascade's own slot phase (one had run once more before).
TEST (ChirpHighDS, TwoRunTogetherAsEachAlone)
{
    struct Case
    {
        float m1, m2;
    };
    for (const auto& c : { Case { 100.0f, 100.0f }, Case { 37.0f, 100.0f }, Case { 100.0f, 2.0f }, Case { 1.0f, 1.0f } })
    {
        ChirpHighDS together1, together2, alone1, alone2;
        for (auto* f : { &together1, &alone1 })
        {
            f->setM (c.m1);
            f->setA (-0.5f);
        }
        for (auto* f : { &together2, &alone2 })
        {
            f->setM (c.m2);
            f->setA (0.566f);
        }
        for (auto* f : { &together2, &alone2 })
        {
            double l = 0.3, r = -0.2;
            f->process (l, r);
        }
        for (int i = 0; i < 600; ++i)
        {
            const double x1 = std::sin (0.3 * i), y1 = i % 7 == 0 ? 1.0 : 0.0, x2 = std::cos (0.11 * i), y2 = -x1;
            double l1 = x1, r1 = y1, l2 = x2, r2 = y2;
            ChirpHighDS::processTogether (together1, together2, l1, r1, l2, r2);
            double a1 = x1, b1 = y1, a2 = x2, b2 = y2;
            alone1.process (a1, b1);
            alone2.process (a2, b2);
            ASSERT_EQ (l1, a1) << c.m1 << " " << i;
            ASSERT_EQ (r1, b1) << c.m1 << " " << i;
            ASSERT_EQ (l2, a2) << c.m2 << " " << i;
            ASSERT_EQ (r2, b2) << c.m2 << " " << i;
        }
    }
}

// A block through the wavefront gives the per-sample values bit for bit,
// mono and stereo, for section counts down to one and blocks of any length
// in a row (state carried from block to block, with both slot phases).
TEST (ChirpHighDS, ABlockIsItsSamplesOneByOne)
{
    const auto input = [] (int i, int channel) { return std::sin (0.37 * i + channel) + (i % 11 == 0 ? 0.8 : 0.0); };
    for (float m : { 100.0f, 37.0f, 2.0f, 1.0f })
    {
        SCOPED_TRACE (m);
        ChirpHighDS block, sampled, blockPair, sampledPair;
        for (auto* f : { &block, &sampled, &blockPair, &sampledPair })
        {
            f->setM (m);
            f->setA (-0.57f);
        }
        int i = 0;
        for (int n : { 1, 2, 5, 64, 1, 300, 99, 128 })
        {
            std::vector<double> mono ((size_t) n);
            std::vector<dsp::Pair> pair ((size_t) n);
            for (int j = 0; j < n; ++j)
            {
                mono[(size_t) j] = input (i + j, 0);
                pair[(size_t) j] = dsp::Pair { input (i + j, 1), input (i + j, 2) };
            }
            block.processBlock (mono.data(), n);
            blockPair.processBlock (pair.data(), n);
            for (int j = 0; j < n; ++j, ++i)
            {
                double x = input (i, 0), l = input (i, 1), r = input (i, 2);
                sampled.process (x);
                sampledPair.process (l, r);
                ASSERT_EQ (mono[(size_t) j], x) << i;
                ASSERT_EQ (pair[(size_t) j][0], l) << i;
                ASSERT_EQ (pair[(size_t) j][1], r) << i;
            }
        }
    }
}

// The generated 44.1 kHz set of the rate-reduction filter against its
// published figures (good to about one unit of their last digit).
TEST (ChirpDownSampleFilter, FortyFourKilohertzSetMatchesItsCheckValues)
{
    const auto& d = FixedFilterDesigns::chirpDownSample[FixedFilterDesigns::band44100];
    EXPECT_EQ (d.designRate, 44100.0);
    EXPECT_EQ (d.cutoff, 4200.0);
    const double b0 = 4.5544768e-8;
    const double binomials[6] = { 1, 10, 45, 120, 210, 252 };
    for (int k = 0; k <= 5; ++k)
        EXPECT_NEAR (d.b[k], b0 * binomials[k], 2e-7 * b0 * binomials[k]) << "b" << k;
    const double a[10] = { -8.1301313, 30.463773, -69.175984, 105.30272, -112.18696,
                           84.660868, -44.665021, 15.761252, -3.3586732, 0.32820283 };
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR (d.a[k], a[k], 2e-6) << "a" << k + 1;
}

// The sets themselves (unity at DC, half power at the cut-off, ripple,
// stability) are checked with the other fixed filters' designs.
TEST (ChirpDownSampleFilter, CutoffsByRateFamily)
{
    for (int band = 0; band < FixedFilterDesigns::bandCount; ++band)
    {
        const auto& old = FixedFilterDesigns::chirpDownSampleOld[band];
        const bool family44 = std::fmod (old.designRate, 22050.0) == 0.0;
        EXPECT_EQ (old.cutoff, family44 ? 5000.0 : 5442.0) << old.designRate;
        EXPECT_EQ (FixedFilterDesigns::chirpDownSample[band].cutoff, 4200.0);
    }

    // An object at 48 kHz passes the low band and stops the high one.
    ChirpDownSampleFilter filter;
    filter.setSampleRate (48000.0f);
    const auto h = impulseOf (filter, 8192);
    EXPECT_NEAR (std::abs (filter_response::at (h, 100.0, 48000.0)), 1.0, 0.01);
    EXPECT_LT (filter_response::dB (std::abs (filter_response::at (h, 12000.0, 48000.0))), -80.0);
}

TEST (ChirpFractionalDelay, ZeroCoefficientDelaysByMTimesK)
{
    ChirpFractionalDelay delay;
    delay.setSampleRate (44100.0f);
    delay.setFractionalDelay (25.0f, 4.0f, 0.0f, 300.0f);
    EXPECT_EQ (delay.getIntegerDelay(), 100);
    const auto h = impulseOf (delay, 256);
    for (size_t i = 0; i < h.size(); ++i)
        EXPECT_NEAR (h[i], i == 100 ? 1.0 : 0.0, 1e-15) << i;
}

// The delay is the cascade's group delay at f; the all-pass makes the phase
// delay at f equal to it, fraction included.
TEST (ChirpFractionalDelay, PhaseDelayAtTheDesignFrequencyIsTheGroupDelay)
{
    const double fs = 48000.0;
    struct Case
    {
        float m, k, a, f;
    };
    for (const auto& c : { Case { 30, 4, 0.6f, 200 }, Case { 55, 8, 0.7f, 500 }, Case { 10, 2, -0.3f, 1000 } })
    {
        ChirpFractionalDelay delay;
        delay.setSampleRate ((float) fs);
        delay.setFractionalDelay (c.m, c.k, c.a, c.f);

        const double w = 2.0 * M_PI * (double) c.f / fs;
        const double a = (double) c.a;
        const double tau = (1.0 - a * a) * (double) c.m * (double) c.k / (1.0 + 2.0 * a * std::cos ((double) c.k * w) + a * a);

        const auto h = impulseOf (delay, 16384);
        const auto response = filter_response::at (h, (double) c.f, fs);
        EXPECT_NEAR (std::abs (response), 1.0, 1e-6);
        // unwrap around the expected delay
        const double phase = -std::arg (response * std::polar (1.0, w * tau));
        EXPECT_NEAR (tau + phase / w, tau, 0.01) << c.m << " " << c.k;
    }
}

TEST (ChirpDelayLine, SegmentsAreRoundedUpToPrimes)
{
    struct Prime
    {
        int n, p;
    };
    for (const auto& c : { Prime { -2, -2 }, Prime { 0, 0 }, Prime { 3, 3 }, Prime { 4, 5 }, Prime { 6, 7 },
                           Prime { 7, 7 }, Prime { 9, 11 }, Prime { 18, 19 }, Prime { 25, 29 }, Prime { 121, 127 },
                           Prime { 1994, 1997 } })
        EXPECT_EQ (ChirpDelayLine::nextPrime (c.n), c.p) << c.n;

    struct Segments
    {
        int total;
        float k;
        int l1, l2, l3;
    };
    // 2 k Nripple = 1.5 rounds to 2 (halves to even), 2.5 to 2
    for (const auto& c : { Segments { 30, 4.0f, 7, 5, 19 }, Segments { 3, 1.5f, 1, 2, 0 },
                           Segments { 3, 2.5f, 1, 2, 0 }, Segments { 2502, 4.25f, 503, 5, 1997 } })
    {
        ChirpDelayLine line;
        line.setL (c.total, c.k);
        EXPECT_EQ (line.getL(), c.total);
        EXPECT_EQ (line.getL1(), c.l1) << c.total;
        EXPECT_EQ (line.getL2(), c.l2) << c.total;
        EXPECT_EQ (line.getL3(), c.l3) << c.total;
    }
}

TEST (ChirpDelayLine, WithoutTapsOrWanderingItIsAPureDelay)
{
    std::vector<float> noise (ChirpDelayLine::noiseTableSize, 0.7f);
    ChirpDelayLine line;
    line.setNoiseTable (noise.data(), 100);
    line.setRandom (0.0f);
    line.setGecho (0.0f);
    line.setGripple (0.0f);
    line.setL (1234, 4.0f);
    for (int i = 0; i < 3000; ++i)
    {
        double x = std::sin (0.01 * i) + (i == 7 ? 1.0 : 0.0);
        line.process (x, 0.8f); // external depth 0: the modulation input has no effect
        const double expected = i >= 1234 ? std::sin (0.01 * (i - 1234)) + (i == 1241 ? 1.0 : 0.0) : 0.0;
        ASSERT_NEAR (x, expected, 1e-12) << i;
    }
}

// An impulse with only the echo tap: the echo is written L3 + L1 back when
// the impulse is L3 old, so it leaves L1 before the impulse itself.
TEST (ChirpDelayLine, EchoTapArrivesOneSegmentEarly)
{
    ChirpDelayLine line;
    line.setRandom (0.0f);
    line.setGripple (0.0f);
    line.setGecho (0.25f);
    line.setL (1000, 4.0f); // segments 211, 5, 787
    const auto h = impulseOf (line, 1100);
    for (size_t i = 0; i < h.size(); ++i)
        EXPECT_NEAR (h[i], i == 1000 ? 1.0 : (i == 1000 - 211 ? 0.25 : 0.0), 1e-15) << i;
}

TEST (ChirpDelayLine, ReadDelayStaysInsideTheBuffer)
{
    std::vector<float> noise (ChirpDelayLine::noiseTableSize, 1.0f);
    ChirpDelayLine line;
    line.setNoiseTable (noise.data(), 70000);
    line.setRandom (1e9f);
    line.setDelayDepth (1e9f);
    line.setL (1 << 30, 1e9f);
    for (int i = 0; i < 1000; ++i)
    {
        double l = std::sin (0.1 * i), r = l;
        line.process (l, r, i % 2 == 0 ? 1.0f : std::nanf (""));
        ASSERT_TRUE (std::isfinite (l) && std::isfinite (r)) << i;
    }
}

// An owner may size the ring for a longer line: the total is kept and read
// at its own distance (the 16 384 ring keeps it at 16 000).
TEST (ChirpDelayLine, ARingSizedByItsOwnerHoldsALongerLine)
{
    for (const auto& [capacity, kept] : { std::pair { 0, 16000 }, std::pair { 32768, 25013 } })
    {
        SCOPED_TRACE (capacity);
        ChirpDelayLine line;
        if (capacity > 0)
            line.setCapacity (capacity);
        line.setRandom (0.0f);
        line.setGecho (0.0f);
        line.setGripple (0.0f);
        line.setL (25013, 4.0f);
        EXPECT_EQ (line.getL(), kept);
        EXPECT_EQ (line.getCapacity(), capacity > 0 ? capacity : 16384);
        int arrival = -1;
        for (int i = 0; i < 30000 && arrival < 0; ++i)
        {
            double x = i == 0 ? 1.0 : 0.0;
            line.process (x);
            if (x != 0.0)
                arrival = i;
        }
        EXPECT_EQ (arrival, kept);
    }
}

// The audio thread's clear reaches only what a read or a tap can reach after
// the restart, and that is enough: silence follows, from a ring written all
// round, for the line and the align delay alike.
TEST (ChirpDelayLine, AClearWithinTheReachLeavesSilence)
{
    std::vector<float> noise (ChirpDelayLine::noiseTableSize);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = (float) ((i * 7919) % 1000) / 1000.0f;
    ChirpDelayLine line;
    line.setNoiseTable (noise.data(), 5);
    line.setRandom (40.0f);
    line.setDelayDepth (30.0f);
    line.setL (9001, 5.0f);
    EXPECT_EQ (line.reach(), 9001 + 40 + 30 + 2);
    ChirpFractionalDelay align;
    align.setSampleRate (44100.0f);
    align.setFractionalDelay (100.0f, 8.0f, -0.5f, 10000.0f);
    for (int i = 0; i < 40000; ++i)
    {
        double l = std::sin (0.3 * i), r = std::cos (0.2 * i), a = l;
        line.process (l, r, (float) (i % 3) / 2.0f);
        align.process (a);
    }
    line.resetReach();
    align.resetReach();
    for (int i = 0; i < 40000; ++i)
    {
        double l = 0.0, r = 0.0, a = 0.0;
        line.process (l, r, (float) (i % 3) / 2.0f);
        align.process (a);
        ASSERT_EQ (l, 0.0) << i;
        ASSERT_EQ (r, 0.0) << i;
        ASSERT_EQ (a, 0.0) << i;
    }
}

// An owner that knows a run's reads before its writes: every run's reads
// ahead, then its writes behind, give process's samples bit for bit for runs
// up to aheadLimit(), with the taps, the wandering and the LFO. One sample
// past the nearest tap (L3 back) the run reads a slot it has yet to write.
TEST (ChirpDelayLine, ReadsAheadOfItsWritesAsProcessUpToTheLimit)
{
    std::vector<float> noise (ChirpDelayLine::noiseTableSize);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = (float) ((i * 7919) % 1000) / 1000.0f;
    const auto input = [] (int i) { return std::pair { std::sin (0.37 * i) + 0.1, std::cos (0.23 * i) }; };
    const auto mod = [] (int i) { return (float) std::sin (0.01 * i); };
    struct Case
    {
        float random, lfo;
        int limit;
        std::vector<int> equalRuns, differentRuns;
    };
    // L 500: segments 101, 5, 397. Without depths the nearest tap limits,
    // with them the nearest read (500 - 150 - 100, less one).
    for (const auto& c : { Case { 0.0f, 0.0f, 397, { 1, 2, 396, 397 }, { 398 } },
                           Case { 150.0f, 100.0f, 249, { 1, 3, 248, 249 }, {} } })
    {
        const auto setUp = [&] (ChirpDelayLine& line)
        {
            line.setNoiseTable (noise.data(), 5);
            line.setRandom (c.random);
            line.setDelayDepth (c.lfo);
            line.setGecho (0.3f);
            line.setGripple (0.2f);
            line.setL (500, 5.0f);
        };
        constexpr int length = 3000;
        ChirpDelayLine reference;
        setUp (reference);
        EXPECT_EQ (reference.getL3(), 397);
        EXPECT_EQ (reference.aheadLimit(), c.limit);
        std::vector<double> expected;
        for (int i = 0; i < length; ++i)
        {
            auto [l, r] = input (i);
            reference.process (l, r, mod (i));
            expected.insert (expected.end(), { l, r });
        }
        const auto inRuns = [&] (int run)
        {
            ChirpDelayLine line;
            setUp (line);
            std::vector<double> out;
            for (int from = 0; from < length; from += run)
            {
                const int count = std::min (run, length - from);
                for (int i = from; i < from + count; ++i)
                {
                    double l = 0.0, r = 0.0;
                    line.readAhead (l, r, mod (i));
                    out.insert (out.end(), { l, r });
                }
                for (int i = from; i < from + count; ++i)
                {
                    const auto [l, r] = input (i);
                    line.writeBehind (from + count - i, l, r);
                }
            }
            return out;
        };
        for (int run : c.equalRuns)
            EXPECT_EQ (inRuns (run), expected) << c.limit << " " << run;
        for (int run : c.differentRuns)
            EXPECT_NE (inRuns (run), expected) << c.limit << " " << run;
    }
}

TEST (ChirpEq, BelowThirtyFourKilohertzItIsAOnePoleLowPass)
{
    ChirpEq eq;
    eq.setSampleRate (32000.0f);
    eq.setB (2200.0f);
    eq.setFc (4000.0f);
    eq.calc();
    EXPECT_TRUE (eq.isFallback());
    const double m = std::exp (-2.0 * M_PI * 2200.0 / 32000.0);
    const auto h = impulseOf (eq, 64);
    for (size_t n = 0; n < h.size(); ++n)
        EXPECT_NEAR (h[n], (1.0 - m) * std::pow (m, (double) n), 1e-6) << n;
}

// Set up at a low rate first, the block must still become the resonator when
// the host moves to a normal rate.
TEST (ChirpEq, ReturnsToTheResonatorAtHigherRates)
{
    ChirpEq eq;
    eq.setSampleRate (32000.0f);
    eq.setSampleRate (48000.0f);
    eq.setFc (4800.0f); // K = 5: the resonator answers only every fifth sample
    eq.calc();
    EXPECT_FALSE (eq.isFallback());
    const auto h = impulseOf (eq, 8);
    EXPECT_GT (h[0], 0.0);
    for (int n = 1; n < 5; ++n)
        EXPECT_EQ (h[(size_t) n], 0.0) << n;
}

// With a whole-number stretch the block is exactly
// G (1 - z^-2K) / (1 + c1 z^-K + c2 z^-2K).
TEST (ChirpEq, WholeStretchIsTheResonatorWithDelaysOfK)
{
    const float fs = 48000.0f, fpeak = 10.0f, bandwidth = 2200.0f;
    ChirpEq eq;
    eq.setSampleRate (fs);
    eq.setFpeak (fpeak);
    eq.setB (bandwidth);
    eq.setFc (4800.0f); // K = 5
    eq.calc();
    ASSERT_EQ (eq.getK(), 5.0f);

    const int k = 5;
    const double r = 1.0 - M_PI * (double) bandwidth * k / (double) fs;
    const double c1 = -(1.0 + r * r) * std::cos (2.0 * M_PI * (double) fpeak * k / (double) fs);
    const double c2 = r * r, g = (1.0 - r * r) * 0.5;
    std::vector<double> expected (400, 0.0);
    for (int n = 0; n < 400; ++n)
    {
        const double x = n == 0 ? 1.0 : 0.0;
        const double x2k = n == 2 * k ? 1.0 : 0.0;
        expected[(size_t) n] = g * (x - x2k) - c1 * (n >= k ? expected[(size_t) (n - k)] : 0.0)
                               - c2 * (n >= 2 * k ? expected[(size_t) (n - 2 * k)] : 0.0);
    }
    const auto h = impulseOf (eq, 400);
    for (size_t n = 0; n < h.size(); ++n)
        ASSERT_NEAR (h[n], expected[n], 1e-6) << n;
}

// With a fractional stretch K every unit delay of the resonator becomes
// A(z) = z^-K1 (eta + z^-1) / (1 + eta z^-1), K1 = round (K) - 1 and
// eta = (1 - d) / (1 + d) with d = K - K1: a delay of K at low frequencies
// and an all-pass everywhere, so the peaks keep the resonator's unit gain.
TEST (ChirpEq, FractionalStretchIsTheResonatorOnAllpassDelays)
{
    const float fs = 44100.0f, fpeak = 300.0f; // far from DC: a short impulse response
    struct Case
    {
        float fc, bandwidth;
    };
    for (const auto& c : { Case { 4400.0f, 2200.0f }, Case { 1700.0f, 800.0f }, Case { 1000.0f, 300.0f } })
    {
        ChirpEq eq;
        eq.setSampleRate (fs);
        eq.setFpeak (fpeak);
        eq.setB (c.bandwidth);
        eq.setFc (c.fc);
        eq.calc();
        const double k = (double) eq.getK();
        ASSERT_NE (k, std::round (k));

        const int k1 = (int) std::nearbyint (k) - 1;
        const double d = k - k1, eta = (1.0 - d) / (1.0 + d);
        const double r = (double) (1.0f - 3.1415927f * c.bandwidth * eq.getK() / fs);
        const double c1 = -(1.0 + r * r) * std::cos (2.0 * M_PI * (double) fpeak * k / (double) fs), c2 = r * r;
        const double g = (1.0 - r * r) * 0.5;

        const auto h = impulseOf (eq, 1 << 14);
        double highest = 0.0;
        for (double f = 20.0; f < 22000.0; f *= 1.02)
        {
            const auto z1 = std::polar (1.0, -2.0 * M_PI * f / (double) fs);
            const auto a = std::pow (z1, k1) * (eta + z1) / (1.0 + eta * z1);
            const auto expected = g * (1.0 - a * a) / (1.0 + c1 * a + c2 * a * a);
            const auto measured = filter_response::at (h, f, (double) fs);
            ASSERT_NEAR (std::abs (measured - expected), 0.0, 1e-4) << c.fc << " at " << f;
            highest = std::max (highest, std::abs (measured));
        }
        EXPECT_LE (highest, 1.0 + 1e-4) << c.fc;
        EXPECT_GT (highest, 0.98) << c.fc;
    }
}

TEST (ChirpEq, StretchOutsideTheBuffersIsLimited)
{
    for (float fc : { 100000.0f, 10.0f, 0.0f, -5.0f })
    {
        ChirpEq eq;
        eq.setSampleRate (48000.0f);
        eq.setFc (fc);
        eq.calc();
        EXPECT_GE (eq.getK1(), 2) << fc;
        EXPECT_LE (eq.getK1(), 64) << fc;
        for (int i = 0; i < 2000; ++i)
        {
            double x = std::sin (0.05 * i);
            eq.process (x);
            ASSERT_TRUE (std::isfinite (x)) << fc;
        }
    }
}

TEST (ChirpHP, RemovesDcAndIsHalfPowerAtItsFrequency)
{
    for (float fs : { 44100.0f, 96000.0f })
    {
        ChirpHP hp;
        hp.setSampleRate (fs);
        hp.setFreq (40.0f);
        hp.calc();
        EXPECT_EQ (hp.getB0() - hp.getB1(), 0.0);
        const auto h = impulseOf (hp, 1 << 16);
        EXPECT_NEAR (std::abs (filter_response::at (h, 40.0, (double) fs)), M_SQRT1_2, 1e-4) << fs;
        EXPECT_NEAR (std::abs (filter_response::at (h, (double) fs / 2.0, (double) fs)), 1.0, 1e-6) << fs;

        hp.resetBuffer();
        double x = 0.0;
        for (int i = 0; i < (int) fs; ++i)
        {
            x = 0.8;
            hp.process (x);
        }
        EXPECT_LT (std::abs (x), 1e-9);
    }
}

TEST (ChirpLowDSOld, DefaultSegmentsAt44100)
{
    ChirpLowDSOld chirp;
    EXPECT_EQ (chirp.getK(), 4);
    EXPECT_EQ (chirp.getL(), 2370);
    EXPECT_EQ (chirp.getL1(), 474);
    EXPECT_EQ (chirp.getL2(), 5);
    EXPECT_EQ (chirp.getL3(), 1891);
}

TEST (ChirpLowDSOld, RateReductionFollowsTheBand)
{
    struct Case
    {
        float rate;
        int k;
    };
    for (const auto& c : { Case { 32000.0f, 2 }, Case { 48000.0f, 4 }, Case { 96000.0f, 8 }, Case { 192000.0f, 16 } })
    {
        ChirpLowDSOld chirp;
        chirp.setSampleRate (c.rate);
        EXPECT_EQ (chirp.getK(), c.k) << c.rate;
    }
}

// With pure-delay sections (a = 0) and no feedback, the block is the
// high-pass, the rate-reduction filter, one input in four kept (each pair of
// sections delays by two kept samples), and the rate-restoration filter.
TEST (ChirpLowDSOld, AtFortyEightKilohertzThreeOfFourInputsBecomeZeros)
{
    const float fs = 48000.0f;
    ChirpLowDSOld chirp;
    chirp.setSampleRate (fs);
    chirp.setA (0.0f);
    chirp.setM (1.0f);
    chirp.setGlf (0.0f);
    chirp.reset();

    ChirpHP hp;
    ChirpDownSampleFilterOld reduce, restore;
    hp.setSampleRate (fs);
    hp.setFreq (40.0f);
    hp.calc();
    reduce.setSampleRate (fs);
    restore.setSampleRate (fs);

    std::vector<double> reduced;
    for (int n = 0; n < 3000; ++n)
    {
        const double x = std::sin (0.02 * n) + (n == 10 ? 1.0 : 0.0);
        double v = 4.0 * x;
        hp.process (v);
        reduce.process (v);
        reduced.push_back (v);
        double kept = n % 4 == 0 && n >= 8 ? reduced[(size_t) (n - 8)] : 0.0;
        restore.process (kept);

        double y = x;
        chirp.process (y);
        ASSERT_NEAR (y, kept, 1e-12) << n;
    }
}

TEST (ChirpLowDSOld, SettersRecomputeSegmentsWithinTheBuffer)
{
    ChirpLowDSOld chirp;
    chirp.setSampleRate (48000.0f);
    chirp.setTD (0.1f); // g = int (0.25 * 2 * 50 * 4) = 100
    EXPECT_EQ (chirp.getL(), 4700);
    EXPECT_EQ (chirp.getL1(), 940);
    chirp.setFreq (1000.0f); // Kf = 24, L2 = 24
    EXPECT_EQ (chirp.getL2(), 24);
    EXPECT_EQ (chirp.getL3(), 4700 - 940 - 24);

    chirp.setTD (10.0f);
    EXPECT_LE (chirp.getL() + 2 * 4, ChirpLowDSOld::bufferSize - 2);
    chirp.setTD (-1.0f);
    EXPECT_EQ (chirp.getL(), 0);
}

TEST (ChirpBlocks, SilenceStaysSilentAndNothingAllocates)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    std::vector<float> noise (ChirpDelayLine::noiseTableSize);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = (float) ((i * 7919) % 65536) / 65536.0f;

    ChirpHighDS high;
    ChirpLowDS low;
    ChirpDownSampleFilter down;
    ChirpFractionalDelay fractional;
    ChirpDelayLine line;
    ChirpEq eq;
    ChirpHP hp;
    ChirpLowDSOld old;
    fractional.setFractionalDelay (50.0f, 4.0f, 0.6f, 200.0f);
    line.setNoiseTable (noise.data(), 1234);
    line.setL (2000, 4.0f);
    eq.setSampleRate (48000.0f);
    eq.setFc (4000.0f);
    eq.calc();
    ModuleBase* blocks[] = { &high, &low, &down, &fractional, &line, &eq, &hp, &old };

    ScopedAllocationCounter counter;
    for (auto* block : blocks)
        for (int i = 0; i < 20000; ++i)
        {
            double l = 0.0, r = 0.0;
            block->process (l, r);
            double m = 0.0;
            block->process (m);
            ASSERT_EQ (l, 0.0);
            ASSERT_EQ (r, 0.0);
            ASSERT_EQ (m, 0.0);
        }
    EXPECT_EQ (counter.count(), 0);
}

// Rings sized for a delay at the rate: the smallest power of two above the
// delay with the widest jitter, never below the usual size; the line then
// keeps its whole length where the usual ring would cut it.
TEST (ChirpLowDSOld, ReservedRingsHoldTheDelayAtTheRate)
{
    const struct
    {
        float fs, seconds;
        int ring;
    } rows[] { { 48000.0f, 0.0727f, 16384 }, { 192000.0f, 0.0727f, 16384 }, { 384000.0f, 0.0727f, 32768 },
               { 384000.0f, 0.2f, 131072 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (::testing::Message() << row.fs << " Hz, " << row.seconds << " s");
        ChirpLowDSOld chirp;
        chirp.setSampleRate (row.fs);
        chirp.reserveDelay (row.seconds);
        chirp.setTD (row.seconds);
        EXPECT_EQ (chirp.getRingSize(), row.ring);
        if (row.ring > ChirpLowDSOld::bufferSize)
        {
            EXPECT_GT (row.seconds * row.fs + 2 * ChirpLowDSOld::maxDepth + 2, (float) (row.ring / 2)) << "the smallest";
        }
        // TD fs less the cascade's group delay (0.4 / 1.6) 2 x 50 x K at the
        // default a = 0.6.
        const double g = std::floor (0.4 / 1.6 * 100.0 * chirp.getK());
        EXPECT_EQ (chirp.getL(), (int) std::nearbyint (row.seconds * row.fs - (float) g));
    }
}

// A clear touches only what a read or a tap can reach from the restart: the
// output after it is the output of a stage cleared whole, bit for bit (no
// jitter, so that the noise drawn in between does not matter).
TEST (ChirpLowDSOld, AClearOfTheReachableSpanPlaysAsAFreshStage)
{
    for (float fs : { 48000.0f, 384000.0f })
    {
        SCOPED_TRACE (fs);
        const auto setUp = [fs] (ChirpLowDSOld& c) {
            c.setSampleRate (fs);
            c.reserveDelay (0.0727f);
            c.setTD (0.0727f);
            c.setRandom (0);
            c.setGlf (-0.7f);
        };
        ChirpLowDSOld used, fresh;
        setUp (used);
        setUp (fresh);
        for (int n = 0; n < 40000; ++n)
        {
            double l = std::sin (0.01 * n), r = std::cos (0.013 * n);
            used.process (l, r);
        }
        used.resetBuffer();
        for (int n = 0; n < 40000; ++n)
        {
            double a = n == 0 ? 1.0 : 0.0, b = a, c = a, d = a;
            used.process (a, b);
            fresh.process (c, d);
            ASSERT_EQ (a, c) << n;
            ASSERT_EQ (b, d) << n;
        }
    }
}

// Stages run together play what each plays alone, bit for bit: four mono
// lanes of different sections and coefficients (one out of phase), and two
// stereo lanes.
TEST (ChirpLowDSOld, StagesRunTogetherPlayAsEachAlone)
{
    const auto setUp = [] (ChirpLowDSOld& c, float sections, float a) {
        c.setSampleRate (48000.0f);
        c.setM (sections);
        c.setA (a);
        c.setGlf (-0.7f);
        c.setTD (0.06f);
    };
    for (int channels : { 1, 2 })
    {
        SCOPED_TRACE (channels);
        const int lanes = channels == 1 ? 4 : 2;
        std::array<ChirpLowDSOld, 4> together, alone;
        const float sections[4] { 50.0f, 55.0f, 49.0f, 54.0f }, coefficients[4] { 0.7f, 0.7f, 0.75f, 0.75f };
        for (int i = 0; i < lanes; ++i)
        {
            setUp (together[(size_t) i], sections[i], coefficients[i]);
            setUp (alone[(size_t) i], sections[i], coefficients[i]);
        }
        // One stage a sample ahead: its cascade runs on other samples.
        double skip[2] = { 0.0, 0.0 };
        together[1].process (skip[0], skip[1]);
        alone[1].process (skip[0], skip[1]);
        for (int n = 0; n < 6000; ++n)
        {
            double t[4][2], s[4][2];
            std::array<ChirpLowDSOld::Lane, 4> list {};
            for (int i = 0; i < lanes; ++i)
            {
                t[i][0] = s[i][0] = std::sin (0.01 * (n + 7 * i)) * (n < 3000 ? 1.0 : 0.0);
                t[i][1] = s[i][1] = -t[i][0];
                list[(size_t) i] = { &together[(size_t) i], t[i], channels };
                if (channels == 1)
                    alone[(size_t) i].process (s[i][0]);
                else
                    alone[(size_t) i].process (s[i][0], s[i][1]);
            }
            ChirpLowDSOld::processTogether (list.data(), lanes);
            for (int i = 0; i < lanes; ++i)
                for (int c = 0; c < channels; ++c)
                    ASSERT_EQ (t[i][c], s[i][c]) << n << " " << i << " " << c;
        }
    }
}

// Stages run a block at a time play what they play one sample at a time, bit
// for bit: mono and stereo lanes, one lane out of phase, blocks of one and
// at and around the chunk the delay line allows (a line shorter than a chunk
// and a longer one), and a line without room that falls back to samples;
// with and without the wide vectors.
TEST (ChirpLowDSOld, ABlockPlaysAsItsSamplesOneByOne)
{
    struct Row
    {
        int channels;
        float seconds;
        bool wide;
    };
    for (const Row row : { Row { 1, 0.006f, false }, Row { 2, 0.006f, false }, Row { 1, 0.06f, false },
                           Row { 2, 0.0f, false }, Row { 1, 0.006f, true }, Row { 2, 0.06f, true } })
    {
        SCOPED_TRACE (testing::Message() << row.channels << " channels, " << row.seconds << " s, wide " << row.wide);
        ChirpLowDSOld::allowWideVectors (row.wide);
        const int lanes = row.channels == 1 ? 4 : 2;
        std::array<ChirpLowDSOld, 4> block, sampled;
        const float sections[4] { 50.0f, 55.0f, 49.0f, 54.0f }, coefficients[4] { 0.7f, 0.7f, 0.75f, 0.75f };
        for (int i = 0; i < lanes; ++i)
            for (auto* c : { &block[(size_t) i], &sampled[(size_t) i] })
            {
                c->setSampleRate (48000.0f);
                c->setM (sections[i]);
                c->setA (coefficients[i]);
                c->setGlf (-0.7f);
                c->setTD (row.seconds + 0.001f * (float) i);
                c->setRandom (4 + i);
            }
        double skip[2] = { 0.0, 0.0 };
        block[1].process (skip[0], skip[1]);
        sampled[1].process (skip[0], skip[1]);

        int chunk = ChirpLowDSOld::maxChunk;
        for (int i = 0; i < lanes; ++i)
            chunk = std::min (chunk, block[(size_t) i].chunkLimit());
        if (row.seconds == 0.0f)
        {
            EXPECT_EQ (chunk, 0);
        }
        else if (row.seconds < 0.01f)
        {
            EXPECT_LT (chunk, ChirpLowDSOld::maxChunk) << "the line, not the chunk, sets the length";
        }
        const int c = std::max (chunk, 2);

        const auto input = [] (int n, int lane, int channel) {
            return n < 3000 ? std::sin (0.01 * (n + 7 * lane) + channel) + (n % 97 == 0 ? 0.9 : 0.0) : 0.0;
        };
        int n = 0;
        for (int length : { 1, 2, c - 1, c, c + 1, 2 * c + 3, 1, 300, 4096 })
        {
            std::vector<double> data[4][2];
            std::array<ChirpLowDSOld::BlockLane, 4> list {};
            for (int i = 0; i < lanes; ++i)
            {
                for (int ch = 0; ch < row.channels; ++ch)
                {
                    data[i][ch].resize ((size_t) length);
                    for (int j = 0; j < length; ++j)
                        data[i][ch][(size_t) j] = input (n + j, i, ch);
                }
                list[(size_t) i] = { &block[(size_t) i], { data[i][0].data(), data[i][1].data() }, row.channels };
            }
            ChirpLowDSOld::processBlockTogether (list.data(), lanes, length);
            for (int j = 0; j < length; ++j, ++n)
                for (int i = 0; i < lanes; ++i)
                {
                    double s[2] = { input (n, i, 0), input (n, i, 1) };
                    if (row.channels == 1)
                        sampled[(size_t) i].process (s[0]);
                    else
                        sampled[(size_t) i].process (s[0], s[1]);
                    for (int ch = 0; ch < row.channels; ++ch)
                        ASSERT_EQ (data[i][ch][(size_t) j], s[ch]) << "sample " << n << ", lane " << i;
                }
        }
    }
    ChirpLowDSOld::allowWideVectors (true);
}
