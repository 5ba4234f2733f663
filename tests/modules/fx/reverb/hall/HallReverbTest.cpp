// The Hall reverb against its design: lengths, laws, the first samples of
// its impulse responses, its levels, its decay and its clears.
#include "../../FxTestSupport.h"
#include "../ReverbTestSupport.h"

#include "modules/fx/reverb/hall/HallTank.h"
#include "modules/fx/reverb/hall/ModuleFxHallReverbModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace fx_test;
using namespace reverb_test;

namespace
{
using P = ReverbParameters::Index;

// The smallest prime not below n, by trial division over every smaller number.
int primeAtOrAbove (int n)
{
    for (;; ++n)
    {
        bool prime = n > 1;
        for (int d = 2; d < n && prime; ++d)
            prime = n % d != 0;
        if (prime)
            return n;
    }
}

// A Hall as the floor adds it, with DryLevel 0: its output is the wet alone.
std::unique_ptr<ModuleFxHallReverbModel> wetHall (float fs, int inputs, bool stereo, int block = 64)
{
    auto m = std::make_unique<ModuleFxHallReverbModel>();
    m->setParameter (P::dryLevel, 0.0f);
    m->setParameter (P::stereoOn, stereo ? 1.0f : 0.0f);
    prepare (*m, fs, block, inputs);
    return m;
}

} // namespace

TEST (HallReverb, LengthsTapsAndDepthAsOneTable)
{
    // Every base of the design at 34 125 Hz, in the order of HallLengths.
    const std::array<int, 10> allpassBases { 239, 392, 1944, 816, 1333, 205, 329, 2032, 688, 1457 };
    const std::array<int, 4> modulatedBases { 612, 1264, 368, 1340 };
    const std::array<int, 6> lineBases { 1055, 344, 1572, 625, 500, 1572 };
    const std::array<int, 7> tapBases { 468, 625, 312, 8, 40, 192, 1572 };
    HallLengths design {};
    for (size_t i = 0; i < 10; ++i)
        design.allpasses[i] = primeAtOrAbove (allpassBases[i]);
    for (size_t i = 0; i < 4; ++i)
        design.modulated[i] = primeAtOrAbove (modulatedBases[i]);
    for (size_t i = 0; i < 6; ++i)
        design.lines[i] = primeAtOrAbove (lineBases[i]);
    for (size_t i = 0; i < 7; ++i)
        design.taps[i] = primeAtOrAbove (tapBases[i]);
    design.depth = 37;
    EXPECT_EQ (design.allpasses[0], 239) << "a prime stays";
    EXPECT_EQ (design.allpasses[1], 397);

    const struct
    {
        float fs;
        HallLengths expected;
    } rates[] {
        { 34125.0f, design },
        { 44100.0f,
          { { 311, 509, 2521, 1061, 1723, 269, 431, 2633, 907, 1889 }, { 797, 1637, 479, 1733 },
            { 1367, 449, 2039, 809, 647, 2039 }, { 607, 809, 409, 11, 53, 251, 2039 }, 47 } },
        { 48000.0f,
          { { 337, 557, 2741, 1151, 1877, 293, 463, 2861, 967, 2053 }, { 863, 1777, 521, 1889 },
            { 1483, 487, 2213, 881, 709, 2213 }, { 659, 881, 439, 11, 59, 271, 2213 }, 52 } },
        { 96000.0f,
          { { 673, 1103, 5471, 2297, 3761, 577, 929, 5717, 1949, 4099 }, { 1721, 3557, 1039, 3769 },
            { 2969, 967, 4423, 1759, 1409, 4423 }, { 1319, 1759, 877, 23, 113, 541, 4423 }, 104 } },
    };
    ModuleFxHallReverbModel m;
    for (const auto& rate : rates)
    {
        SCOPED_TRACE (rate.fs);
        // A rate change at run time: the module's lengths follow it.
        prepare (m, rate.fs, 64);
        const auto& l = m.getTank().getLengths();
        EXPECT_EQ (l.allpasses, rate.expected.allpasses);
        EXPECT_EQ (l.modulated, rate.expected.modulated);
        EXPECT_EQ (l.lines, rate.expected.lines);
        EXPECT_EQ (l.taps, rate.expected.taps);
        EXPECT_EQ (l.depth, rate.expected.depth);
    }
}

TEST (HallReverb, TheReverbCurveTheToneAndTheSmoother)
{
    const struct
    {
        float p, c;
    } curve[] { { 0.0f, 0.0f }, { 0.25f, 0.5333333f }, { 0.5f, 0.8f }, { 0.75f, 0.9333333f }, { 1.0f, 1.0f } };
    for (const auto& row : curve)
    {
        EXPECT_NEAR (ReverbParameters::curve (row.p), row.c, 2e-6f) << row.p;
        EXPECT_NEAR (ReverbParameters::decayGain (row.p), 0.99f * row.c, 2e-6f) << row.p;
    }

    for (float fs : { 44100.0f, 96000.0f })
    {
        ModuleFxHallReverbModel m;
        prepare (m, fs, 64);
        EXPECT_EQ (m.getTank().getSmoothing(), std::exp (-6.2831855f / (fs * 0.05f)));
        EXPECT_FLOAT_EQ (m.getTank().getDecay(), 0.792f) << "settled on the default";
        for (float p : { 0.0f, 0.3f, 1.0f })
        {
            set (m, P::tone, p);
            EXPECT_FLOAT_EQ (m.getTank().getToneHz(), 4250.0f) << "not before the next block";
            block (m);
            EXPECT_FLOAT_EQ (m.getTank().getToneHz(), 1000.0f + 6500.0f * p);
            set (m, P::tone, 0.5f);
            block (m);
        }
    }
}

// Reverb from 1 to 0: the decay glides per sample with the 20 Hz smoother,
// u = (u - g) k + g, so the tail fades rather than stops.
TEST (HallReverb, TurningReverbDownGlides)
{
    ModuleFxHallReverbModel m;
    m.setParameter (P::reverb, 1.0f);
    prepare (m, 44100.0f, 1);
    auto l = noise (44100, 3), r = noise (44100, 4);
    run (m, l, r, 64);
    auto tail = constant (8820, 0.0f), tailR = tail;
    run (m, tail, tailR, 64);
    ASSERT_FLOAT_EQ (m.getTank().getDecay(), 0.99f);

    set (m, P::reverb, 0.0f);
    const float k = std::exp (-6.2831855f / (44100.0f * 0.05f));
    float u = 0.99f;
    std::vector<float> out;
    for (int i = 0; i < 2000; ++i)
    {
        u = (u - 0.0f) * k + 0.0f;
        std::vector<float> x (1, 0.0f), y (1, 0.0f);
        m.processBlock (x.data(), y.data(), 1);
        ASSERT_EQ (m.getTank().getDecay(), u) << i;
        out.push_back (x[0]);
    }
    // No step in the tail's level: the first 5 ms after the change keep most
    // of the level of the 5 ms before it.
    const double before = energy (tail, tail.size() - 220, tail.size()), after = energy (out, 0, 220);
    EXPECT_GT (after, 0.3 * before);
    // And then it dies away: what the lines and all-passes held rings out.
    auto later = constant (88200, 0.0f), laterR = later;
    run (m, later, laterR, 64);
    EXPECT_LT (energy (later, later.size() - 220, later.size()), 1e-6 * before);
}

TEST (HallReverb, FirstSamplesOfTheImpulseResponses)
{
    // Mono at 44.1 kHz: tap tD = 11 on D6, which takes the re-injected input
    // through M4, A9 and A10 in the same sample.
    {
        auto m = wetHall (44100.0f, 1, false);
        auto l = impulse (64), r = constant (64, 0.0f);
        run (*m, l, r, 64);
        EXPECT_EQ (firstNonZero (l), 10);
        EXPECT_EQ (r, l) << "mono: the left copied";
    }
    // Wide: the right output starts at tap tE = 53 on D2 after a left
    // impulse, at tF = 251 on D5 after a right one.
    const struct
    {
        bool leftImpulse;
        int right;
    } wide[] { { true, 52 }, { false, 250 } };
    for (const auto& c : wide)
    {
        auto m = wetHall (44100.0f, 2, true);
        auto l = c.leftImpulse ? impulse (512) : constant (512, 0.0f);
        auto r = c.leftImpulse ? constant (512, 0.0f) : impulse (512);
        run (*m, l, r, 64);
        EXPECT_EQ (firstNonZero (r), c.right) << c.leftImpulse;
    }
    // Two inputs, StereoOn off: two tanks, nothing crosses.
    {
        auto m = wetHall (44100.0f, 2, false);
        auto l = noise (44100, 7), r = constant (44100, 0.0f);
        run (*m, l, r, 64);
        EXPECT_EQ (firstNonZero (r), -1);
        EXPECT_NE (firstNonZero (l), -1);
    }
    // One input made stereo: the two tap sets of the one tank differ.
    {
        auto m = wetHall (44100.0f, 1, true);
        EXPECT_EQ (m->getOutputsUsed(), 2);
        auto l = noise (4410, 8), r = constant (4410, 0.0f);
        run (*m, l, r, 64);
        EXPECT_NE (l, r);
        EXPECT_NE (firstNonZero (r), -1);
    }
}

TEST (HallReverb, LevelsPassTheInputOrSilence)
{
    for (const auto& [stereo, inputs] : { std::pair { false, 1 }, std::pair { false, 2 }, std::pair { true, 2 } })
    {
        ModuleFxHallReverbModel m;
        m.setParameter (P::wetLevel, 0.0f);
        m.setParameter (P::stereoOn, stereo ? 1.0f : 0.0f);
        prepare (m, 48000.0f, 64, inputs);
        auto l = noise (9600, 1), r = noise (9600, 2);
        if (inputs == 1)
            r = l;
        const auto dl = l, dr = r;
        run (m, l, r, 64);
        EXPECT_EQ (l, dl) << "WetLevel 0, DryLevel 0.5: the input bit for bit";
        EXPECT_EQ (r, dr);

        set (m, P::dryLevel, 0.0f);
        block (m, 1);
        // The dry level's ramp runs first (one band length); after it, zeros.
        auto l2 = noise (9600, 3), r2 = noise (9600, 4);
        run (m, l2, r2, 64);
        for (size_t i = 2048; i < l2.size(); ++i)
        {
            ASSERT_EQ (l2[i], 0.0f) << i;
            ASSERT_EQ (r2[i], 0.0f) << i;
        }
    }
}

// Reverb 1, Tone 1: the loop loses about 0.44 dB per trip of 24 250 design
// samples, so the tail falls by more than 6 dB from seconds 1-3 to 15-17.
TEST (HallReverb, TheLongestTailStaysFiniteAndDecays)
{
    for (float fs : { 44100.0f, 48000.0f })
        for (bool stereo : { false, true })
        {
            SCOPED_TRACE (fs);
            ModuleFxHallReverbModel m;
            m.setParameter (P::reverb, 1.0f);
            m.setParameter (P::tone, 1.0f);
            m.setParameter (P::dryLevel, 0.0f);
            m.setParameter (P::stereoOn, stereo ? 1.0f : 0.0f);
            prepare (m, fs, 512, stereo ? 2 : 1);
            // At least 20 s at either rate.
            auto l = impulse (960000), r = impulse (960000);
            run (m, l, r, 512);
            ASSERT_EQ (firstUncleanSample (l), -1);
            ASSERT_EQ (firstUncleanSample (r), -1);
            const auto second = (size_t) fs;
            const double early = energy (l, second, 3 * second), late = energy (l, 15 * second, 17 * second);
            EXPECT_GT (late, 0.0) << "still ringing";
            EXPECT_LT (late, early * std::pow (10.0, -0.6)) << 10.0 * std::log10 (late / early) << " dB";
        }
}

TEST (HallReverb, ClearsLeaveExactSilence)
{
    // After a fade-out the tank is cleared: switched on with silence, zeros.
    {
        auto m = wetHall (44100.0f, 2, false);
        auto l = noise (44100, 1), r = noise (44100, 2);
        run (*m, l, r, 64);
        set (*m, P::onBypass, 0.0f);
        auto fade = constant (1024, 0.0f), fadeR = fade;
        run (*m, fade, fadeR, 64);
        set (*m, P::onBypass, 1.0f);
        auto quiet = constant (44100, 0.0f), quietR = quiet;
        run (*m, quiet, quietR, 64);
        EXPECT_EQ (firstNonZero (quiet), -1);
        EXPECT_EQ (firstNonZero (quietR), -1);
    }
    // With two inputs, a StereoOn change clears the tank once the wet
    // signal has dipped to silence.
    for (bool toWide : { true, false })
    {
        auto m = wetHall (44100.0f, 2, ! toWide);
        auto l = noise (44100, 1), r = noise (44100, 2);
        run (*m, l, r, 64);
        set (*m, P::stereoOn, toWide ? 1.0f : 0.0f);
        auto quiet = constant (4410, 0.0f), quietR = quiet;
        run (*m, quiet, quietR, 64);
        const size_t dip = stereoDip (44100.0f, 64);
        EXPECT_NE (firstNonZero (quiet), -1) << "the tail while dipping";
        EXPECT_EQ (firstNonZero (samplesFrom (quiet, dip)), -1) << toWide;
        EXPECT_EQ (firstNonZero (samplesFrom (quietR, dip)), -1) << toWide;
    }
}

// Mono runs at once give every sample the sample-by-sample tank gives, bit for
// bit: runs shorter and longer than the tank takes at once, a decay glide
// inside a run, a clear on the audio thread (the lines forgetting, then
// played round) and the shortest lines, at the lowest rate.
TEST (HallReverb, MonoRunsMatchTheSampleBySampleTank)
{
    const struct
    {
        float fs;
        int run;
    } cases[] { { 8000.0f, 1 }, { 8000.0f, 500 }, { 44100.0f, 37 }, { 48000.0f, 64 },
                { 48000.0f, 65 }, { 48000.0f, 128 }, { 192000.0f, 1000 } };
    for (const auto& c : cases)
    {
        HallTank bySample, byRun;
        for (HallTank* t : { &bySample, &byRun })
        {
            t->setSampleRate (c.fs);
            t->resetBuffer();
            t->setFixed();
            t->setTone (0.3f);
            t->setDecay (0.9f);
            t->settle();
            t->calc();
        }
        const auto in = noise ((int) c.fs, 11);
        std::vector<double> x (in.begin(), in.end()), expected (x.size()), got (x.size());
        const int n = (int) x.size();
        for (int from = 0; from < n; from += c.run)
        {
            const int count = std::min (c.run, n - from);
            // A quarter in, the decay turns down; halfway, the tank clears.
            if (from <= n / 4 && n / 4 < from + count)
                for (HallTank* t : { &bySample, &byRun })
                    t->setDecay (0.4f);
            if (from <= n / 2 && n / 2 < from + count)
                for (HallTank* t : { &bySample, &byRun })
                    t->forgetBuffer();
            for (int i = from; i < from + count; ++i)
                expected[(size_t) i] = bySample.process (x[(size_t) i]);
            byRun.process (x.data() + from, got.data() + from, count);
        }
        int firstDifference = -1;
        for (int i = 0; i < n && firstDifference < 0; ++i)
            if (std::memcmp (&expected[(size_t) i], &got[(size_t) i], sizeof (double)) != 0)
                firstDifference = i;
        EXPECT_EQ (firstDifference, -1) << c.fs << " Hz, runs of " << c.run;
        EXPECT_NE (firstNonZero (std::vector<float> (got.begin(), got.end())), -1);
    }
}
