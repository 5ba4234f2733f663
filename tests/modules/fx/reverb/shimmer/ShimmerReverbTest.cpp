// The Shimmer reverb against its design: lengths, laws, the band limits and
// the shifter's filters against their one-pole designs, the octave up, the
// tail through a full recompute, the routing and the longest tail.
#include "../../FxTestSupport.h"
#include "../ReverbTestSupport.h"

#include "modules/fx/reverb/ReverbLengths.h"
#include "modules/fx/reverb/shimmer/ModuleFxShimmerReverbModel.h"
#include "support/dsp/FilterResponse.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <vector>

namespace shimmer_reverb_test
{
namespace
{
using namespace fx_test;
using namespace reverb_test;
using P = ReverbParameters::Index;

// The largest prime not above n (n itself up to 3), by trial division over
// every smaller number.
int primeAtOrBelow (int n)
{
    if (n <= 3)
        return n;
    for (;; --n)
    {
        bool prime = true;
        for (int d = 2; d < n && prime; ++d)
            prime = n % d != 0;
        if (prime)
            return n;
    }
}

// A Shimmer as the floor adds it, with DryLevel 0: its output is the wet
// alone (at WetLevel 0.5, unity gain).
std::unique_ptr<ModuleFxShimmerReverbModel> wet (float fs, int inputs, bool stereo, float reverb = 0.5f,
                                                 float tone = 0.5f)
{
    auto m = std::make_unique<ModuleFxShimmerReverbModel>();
    m->setParameter (P::dryLevel, 0.0f);
    m->setParameter (P::stereoOn, stereo ? 1.0f : 0.0f);
    m->setParameter (P::reverb, reverb);
    m->setParameter (P::tone, tone);
    prepare (*m, fs, 64, inputs);
    return m;
}

// The one-pole design (1 - p) / (1 - p z^-1), p = exp (-2 pi fc / fs), on
// the unit circle at hz; its high-pass output is 1 minus it.
std::complex<double> onePole (double fc, double hz, double fs)
{
    const double p = std::exp (-2.0 * M_PI * fc / fs);
    const auto zInverse = std::polar (1.0, -2.0 * M_PI * hz / fs);
    return (1.0 - p) / (1.0 - p * zInverse);
}

// The DFT of a chain's impulse response (long enough for the slowest pole
// to have died away) against the design.
void expectResponse (const std::function<double (double)>& chain, const std::function<std::complex<double> (double)>& design,
                     double fs)
{
    const auto h = filter_response::impulse (chain, (int) (fs / 2.0));
    for (double hz : { 20.0, 70.0, 300.0, 1000.0, 4000.0, 0.4 * fs })
    {
        const auto measured = filter_response::at (h, hz, fs), expected = design (hz);
        EXPECT_LT (std::abs (measured - expected), 1e-9 + 1e-9 * std::abs (expected)) << hz << " Hz at " << fs;
    }
}

// The strongest sinusoid of y between 100 Hz and 4 kHz: a Hann-windowed DFT
// scanned in 4 Hz steps (a quarter second holds a main lobe of +-8 Hz),
// then in 0.2 Hz steps around the best.
double strongestComponent (const std::vector<float>& y, double fs)
{
    const size_t n = y.size();
    std::vector<double> windowed (n);
    for (size_t i = 0; i < n; ++i)
        windowed[i] = (double) y[i] * 0.5 * (1.0 - std::cos (2.0 * M_PI * (double) i / (double) n));
    const auto magnitude = [&] (double hz) {
        const double c = 2.0 * std::cos (2.0 * M_PI * hz / fs);
        double s1 = 0.0, s2 = 0.0;
        for (double v : windowed)
        {
            const double s0 = v + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return s1 * s1 + s2 * s2 - c * s1 * s2;
    };
    double best = 0.0, bestHz = 0.0;
    const auto scan = [&] (double from, double to, double step) {
        for (double hz = from; hz <= to; hz += step)
            if (const double m = magnitude (hz); m > best)
            {
                best = m;
                bestHz = hz;
            }
    };
    scan (100.0, 4000.0, 4.0);
    scan (bestHz - 4.0, bestHz + 4.0, 0.2);
    return bestHz;
}
} // namespace

TEST (ShimmerReverb, LengthsTapsAndDepthAsOneTable)
{
    const struct
    {
        float fs;
        ShimmerLengths expected;
    } rates[] {
        { 44100.0f,
          { { 293, 421, 631, 857 }, { 2393, 2753, 3023, 2441 }, { 3347, 2557, 3797, 2647 }, { 6823, 5641, 7621, 8521 },
            { 0, 3593, 4013, 5351, 0, 1759, 2357, 4339 }, 95 } },
        { 48000.0f,
          { { 317, 463, 691, 929 }, { 2609, 3011, 3301, 2657 }, { 3643, 2801, 4133, 2879 }, { 7417, 6143, 8297, 9257 },
            { 0, 3911, 4363, 5827, 0, 1913, 2557, 4729 }, 104 } },
    };
    ModuleFxShimmerReverbModel m;
    for (const auto& rate : rates)
    {
        SCOPED_TRACE (rate.fs);
        prepare (m, rate.fs, 64);
        const auto& l = m.getTank().getLengths();
        EXPECT_EQ (l.diffusers, rate.expected.diffusers);
        EXPECT_EQ (l.modulated, rate.expected.modulated);
        EXPECT_EQ (l.allpasses, rate.expected.allpasses);
        EXPECT_EQ (l.lines, rate.expected.lines);
        EXPECT_EQ (l.taps, rate.expected.taps);
        EXPECT_EQ (l.depth, rate.expected.depth) << "scaled, not moved to a prime";
    }
}

TEST (ShimmerReverb, PrimeDownAsOneTable)
{
    const struct
    {
        int n, expected;
    } rows[] { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 3 }, { 7, 7 }, { 10, 7 }, { 24, 23 }, { 8521, 8521 },
               { 8522, 8521 }, { 299, 293 } };
    for (const auto& row : rows)
    {
        EXPECT_EQ (ReverbLengths::nextPrimeDown (row.n), row.expected) << row.n;
        EXPECT_EQ (primeAtOrBelow (row.n), row.expected) << "the oracle, " << row.n;
        EXPECT_EQ (ReverbLengths::primeDown (row.n, 1.0f), row.expected) << row.n;
    }
    // The product is truncated first: 156 x 1.9173913 = 299.1 -> 299 -> 293.
    EXPECT_EQ (ReverbLengths::primeDown (156, ReverbLengths::scale (44100.0f, 23000.0f)), 293);
    EXPECT_EQ (ReverbLengths::primeUp (156, ReverbLengths::scale (44100.0f, 23000.0f)), 307) << "the other way";
}

// Reverb's decay at the block start, 0.99 C(p); Tone's target is p itself
// (no curve), so 0.5 blends the limited and unlimited signals evenly.
TEST (ShimmerReverb, TheDecayAndToneLaws)
{
    const struct
    {
        float p, g;
    } rows[] { { 0.0f, 0.0f }, { 0.5f, 0.792f }, { 1.0f, 0.99f } };
    for (const auto& row : rows)
    {
        auto m = wet (48000.0f, 1, false, row.p, row.p);
        EXPECT_NEAR (m->getTank().getDecay(), row.g, 1e-6f) << row.p;
        EXPECT_EQ (m->getTank().getToneTarget(), row.p);
        EXPECT_EQ (m->getTank().getTone(), row.p) << "settled";
        block (*m, 256);
        EXPECT_EQ (m->getTank().getTone(), row.p) << "u = t stays on t";
    }
}

// Each branch's band limit (4 kHz low-pass, then the 70 Hz one-pole's
// high-pass output) and the shifter's feedback path (5 kHz low-pass twice,
// 40 Hz high-pass twice), each stage as the tank set it up, probed on a
// module thrown away afterwards; at 8 kHz the 4 kHz corner is held at
// 0.45 fs.
TEST (ShimmerReverb, BandLimitsAndShifterFiltersAreTheirOnePoleDesigns)
{
    for (float fs : { 8000.0f, 48000.0f })
    {
        SCOPED_TRACE (fs);
        const double rate = (double) fs, lowCorner = std::min (4000.0, 0.45 * rate);
        auto m = wet (fs, 1, false);
        const auto& tank = m->getTank();
        for (int branch = 0; branch < 4; ++branch)
        {
            auto& low = const_cast<OnePoleV2&> (tank.getLowPass (branch));
            auto& high = const_cast<OnePoleV2&> (tank.getHighPass (branch));
            expectResponse (
                [&] (double x) {
                    low.processLP (x);
                    high.processHP (x);
                    return x;
                },
                [&] (double hz) { return onePole (lowCorner, hz, rate) * (1.0 - onePole (70.0, hz, rate)); }, rate);
        }

        OnePole* stages[4];
        for (int k = 0; k < 4; ++k)
            stages[k] = &const_cast<OnePole&> (tank.getShifter().getFeedbackFilter (k));
        expectResponse (
            [&] (double x) {
                stages[0]->processLP (x);
                stages[1]->processLP (x);
                stages[2]->processHP (x);
                stages[3]->processHP (x);
                return x;
            },
            [&] (double hz) {
                const auto lp = onePole (5000.0, hz, rate), hp = 1.0 - onePole (40.0, hz, rate);
                return lp * lp * hp * hp;
            },
            rate);
    }
}

// Reverb 0, Tone 1, WetLevel 1, DryLevel 0: the shifted sine is the
// strongest part of the wet signal once the pre-delay has passed.
TEST (ShimmerReverb, ASineComesOutAnOctaveUp)
{
    for (float fs : { 44100.0f, 48000.0f })
    {
        ModuleFxShimmerReverbModel m;
        m.setParameter (P::reverb, 0.0f);
        m.setParameter (P::tone, 1.0f);
        m.setParameter (P::wetLevel, 1.0f);
        m.setParameter (P::dryLevel, 0.0f);
        prepare (m, fs, 64, 1);
        const int n = (int) (0.75f * fs);
        auto l = sine (n, 440.0, (double) fs, 0.5), r = constant (n, 0.0f);
        run (m, l, r, 64);
        // A quarter second, well after the pre-delay.
        const std::vector<float> after (l.begin() + (long) (0.5f * fs), l.end());
        EXPECT_NEAR (strongestComponent (after, (double) fs), 880.0, 8.8) << fs;
    }
}

// The shifter as the tank set it up (probed on a module thrown away
// afterwards): nothing of an impulse before the pre-delay of 0.075 fs;
// without its feedback each tap's copy has passed by the pre-delay plus one
// window, about 0.475 fs, while the fed-back copies follow later.
TEST (ShimmerReverb, TheShiftedCopiesOfAnImpulseFollowThePreDelay)
{
    for (float fs : { 44100.0f, 48000.0f })
        for (bool feedback : { true, false })
        {
            SCOPED_TRACE (testing::Message() << fs << (feedback ? " with" : " without") << " feedback");
            auto m = wet (fs, 1, false);
            auto& shifter = const_cast<DopplerPitchShifter&> (m->getTank().getShifter());
            if (! feedback)
                shifter.setFeedback (0.0f);
            const int n = (int) (0.6f * fs);
            std::vector<double> y ((size_t) n);
            for (int i = 0; i < n; ++i)
            {
                double x = i == 0 ? 1.0 : 0.0;
                shifter.process (x);
                y[(size_t) i] = x;
            }
            const auto nonZero = [] (double v) { return v != 0.0; };
            const long first = std::find_if (y.begin(), y.end(), nonZero) - y.begin();
            const long last = n - 1 - (std::find_if (y.rbegin(), y.rend(), nonZero) - y.rbegin());
            const long preDelay = (long) (0.075f * fs);
            EXPECT_GE (first, preDelay);
            EXPECT_LT (first, (long) (0.475f * fs)) << "a copy within the window";
            if (feedback)
            {
                EXPECT_GT (last, (long) (0.475f * fs)) << "the fed-back copies follow";
            }
            else
            {
                EXPECT_LE (last, (long) (0.475f * fs) + 2);
                EXPECT_GT (last, (long) (0.4f * fs));
            }
        }
}

// Reverb 0: nothing goes round the tank, so the tail dies with the shifter's
// own fed-back copies; those climb on, a fainter copy two octaves up.
TEST (ShimmerReverb, ReverbZeroStillClimbsTwoOctaves)
{
    const auto lateShare = [] (float reverb) {
        auto m = wet (44100.0f, 1, false, reverb, 1.0f);
        auto l = impulse (3 * 44100), r = constant (3 * 44100, 0.0f);
        run (*m, l, r, 64);
        return std::sqrt (energy (l, 2 * 44100, 3 * 44100) / energy (l, 0, 3 * 44100));
    };
    const double none = lateShare (0.0f), some = lateShare (0.5f);
    EXPECT_LT (none, 1e-3);
    EXPECT_GT (some, 30.0 * none);

    auto m = wet (48000.0f, 1, false, 0.0f, 1.0f);
    auto l = sine (48000, 440.0, 48000.0, 0.5), r = constant (48000, 0.0f);
    run (*m, l, r, 64);
    const double octave = amplitudeAt (l, 880.0, 48000.0, 24000, 24000);
    const double twoOctaves = amplitudeAt (l, 1760.0, 48000.0, 24000, 24000);
    const double between = amplitudeAt (l, 1320.0, 48000.0, 24000, 24000);
    EXPECT_GT (twoOctaves, 4.0 * between) << "a line at 1760 Hz";
    EXPECT_LT (twoOctaves, octave) << "fainter than the first octave";
}

// A full recompute (a preset load) leaves a ringing tail alone; one that
// leaves the module off clears it, so nothing old returns at the next
// switch-on.
TEST (ShimmerReverb, AFullRecomputeKeepsTheRingingTail)
{
    const auto tailAfter = [] (bool recompute, float on) {
        auto m = wet (48000.0f, 1, false, 0.8f);
        auto l = noise (9600, 1), r = l;
        run (*m, l, r, 64);
        if (recompute)
        {
            m->setParameter (P::onBypass, on);
            m->forceCalcParams();
        }
        if (on == 0.0f)
        {
            block (*m, 64);
            set (*m, P::onBypass, 1.0f);
        }
        auto quiet = constant (9600, 0.0f), quietR = quiet;
        run (*m, quiet, quietR, 64);
        return quiet;
    };
    const auto plain = tailAfter (false, 1.0f), kept = tailAfter (true, 1.0f);
    EXPECT_NE (kept[0], 0.0f) << "no reset to zero";
    const double keptEnergy = energy (kept, 0, kept.size()), plainEnergy = energy (plain, 0, plain.size());
    EXPECT_NEAR (keptEnergy / plainEnergy, 1.0, 0.05) << "the tail as without the recompute";
    EXPECT_EQ (firstNonZero (tailAfter (true, 0.0f)), -1) << "switched off by the recompute: cleared";
}

// A rate change leaves every line and the shifter cleared at its new length:
// silence follows at once.
TEST (ShimmerReverb, ARateChangeClearsTheTank)
{
    auto m = wet (48000.0f, 2, false, 0.9f);
    auto l = noise (9600, 1), r = noise (9600, 2);
    run (*m, l, r, 64);
    m->setSampleRate (96000.0f);
    m->forceCalcParams();
    auto quiet = constant (19200, 0.0f), quietR = quiet;
    run (*m, quiet, quietR, 64);
    EXPECT_EQ (firstNonZero (quiet), -1);
    EXPECT_EQ (firstNonZero (quietR), -1);
}

// One input after StereoOn changed while two were in use: the block
// arrangement follows the switch as getOutputsUsed announces it, two
// different outputs when on, the mono output copied when off.
TEST (ShimmerReverb, RoutingAgreesWithTheOutputsAnnounced)
{
    for (bool stereo : { true, false })
    {
        SCOPED_TRACE (stereo);
        auto m = wet (48000.0f, 2, ! stereo);
        set (*m, P::stereoOn, stereo ? 1.0f : 0.0f);
        m->setInputsUsed (1);
        EXPECT_EQ (m->getOutputsUsed(), stereo ? 2 : 1);
        auto l = noise (9600, 3), r = constant (9600, 0.0f);
        run (*m, l, r, 64);
        if (stereo)
        {
            EXPECT_NE (l, r);
            EXPECT_NE (firstNonZero (r), -1);
        }
        else
        {
            EXPECT_EQ (l, r);
        }
    }
}

// Dual mono: each channel plays as the mono module does, the shifter's one
// write position and pair of taps and the LFOs serving both.
TEST (ShimmerReverb, DualMonoIsTheMonoTankOnEachChannel)
{
    auto mono = wet (48000.0f, 1, false, 0.8f, 0.3f), dual = wet (48000.0f, 2, false, 0.8f, 0.3f);
    auto x = noise (9600, 5), y = noise (9600, 6);
    auto monoL = x, unused = constant (9600, 0.0f), monoR = y, unused2 = unused;
    run (*mono, monoL, unused, 64);
    auto other = wet (48000.0f, 1, false, 0.8f, 0.3f);
    run (*other, monoR, unused2, 64);
    run (*dual, x, y, 64);
    EXPECT_EQ (x, monoL);
    EXPECT_EQ (y, monoR);
}

// Reverb 1, Tone 1: the ring loses at least 4 x 0.09 dB per trip of a little
// over a second (more at the top, where the modulated reads interpolate), and
// stays finite for 20 s.
TEST (ShimmerReverb, TheLongestTailStaysFiniteAndDecays)
{
    const juce::ScopedNoDenormals noDenormals;
    for (float fs : { 8000.0f, 44100.0f, 48000.0f })
    {
        SCOPED_TRACE (fs);
        auto m = wet (fs, 1, false, 1.0f, 1.0f);
        const int n = (int) (20.0f * fs), second = (int) fs;
        auto l = constant (n, 0.0f), r = l;
        if (! l.empty())
            l[0] = 1.0f;
        run (*m, l, r, 512);
        ASSERT_EQ (firstUncleanSample (l), -1);
        const double early = energy (l, (size_t) second, (size_t) (3 * second));
        const double late = energy (l, (size_t) (17 * second), (size_t) (19 * second));
        EXPECT_GT (late, 0.0) << "still ringing";
        EXPECT_LT (late, early * std::pow (10.0, -0.6)) << 10.0 * std::log10 (late / early) << " dB";
    }
}
} // namespace shimmer_reverb_test
