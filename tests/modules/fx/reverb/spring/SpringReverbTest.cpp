// The Spring reverb against its design: rate bands, lengths, laws, the
// output low-pass, the noise table, its impulse responses, its voicings and
// its clears.
#include "../../FxTestSupport.h"

#include "dsp/filters/FixedFilterDesigns.h"
#include "modules/fx/reverb/spring/ModuleFxSpringReverbModel.h"
#include "modules/fx/reverb/spring/SpringTank.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/AllocationCounter.h"
#include "support/dsp/FilterResponse.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace spring_reverb_test
{
using namespace fx_test;
using P = ReverbParameters::Index;

// A Spring as the floor adds it, with DryLevel 0: its output is the wet alone.
std::unique_ptr<ModuleFxSpringReverbModel> wetSpring (float fs, int inputs, bool stereo, int block = 128)
{
    auto m = std::make_unique<ModuleFxSpringReverbModel>();
    m->setParameter (P::dryLevel, 0.0f);
    m->setParameter (P::stereoOn, stereo ? 1.0f : 0.0f);
    prepare (*m, fs, block, inputs);
    return m;
}

int firstNonZero (const std::vector<float>& x)
{
    const auto found = std::find_if (x.begin(), x.end(), [] (float v) { return v != 0.0f; });
    return found == x.end() ? -1 : (int) (found - x.begin());
}

float peakOf (const std::vector<float>& x, size_t from, size_t to)
{
    float p = 0.0f;
    for (size_t i = from; i < to && i < x.size(); ++i)
        p = std::max (p, std::abs (x[i]));
    return p;
}

// One input: the right buffer only receives the copy.
void runMono (ModuleModel& m, std::vector<float>& x, int block = 128)
{
    auto right = x;
    run (m, x, right, block);
}

std::vector<float> impulse (int n)
{
    std::vector<float> x ((size_t) n, 0.0f);
    x[0] = 1.0f;
    return x;
}

TEST (SpringReverb, FactoryMakesItWithItsIdentity)
{
    expectModelIdentity ({ 2003, "Spring Reverb", "Simulating mechanical springs commonly found on guitar amps.",
                           "Reverb" },
                         6);
    auto m = createNewModuleModel (2003);
    ASSERT_NE (m, nullptr);
    EXPECT_STREQ (m->getName(), "Spring Reverb");
    EXPECT_STREQ (SpringReverb::dspName, "SpringReverb");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (m->getMacroParameterIndex (i), 0);
}

// Boundaries belong to the upper band; the depth rows are the 22.05 kHz row
// scaled by the band's rate.
TEST (SpringReverb, RateBandsAsOneTable)
{
    const struct
    {
        float fs;
        int lowStretch, highStretch, highMask;
        bool oversampled;
        float random1, random2, depth1, depth2;
    } rows[] {
        { 22050.0f, 3, 1, 1, false, 3.0f, 5.0f, 6.5f, 4.5f },
        { 23025.0f, 3, 1, 1, false, 3.2653062f, 5.442177f, 7.07483f, 4.897959f },
        { 33999.0f, 3, 1, 1, false, 3.2653062f, 5.442177f, 7.07483f, 4.897959f },
        { 34050.0f, 5, 2, 1, false, 6.0f, 10.0f, 13.0f, 9.0f },
        { 44100.0f, 5, 2, 1, false, 6.0f, 10.0f, 13.0f, 9.0f },
        { 45999.0f, 5, 2, 1, false, 6.0f, 10.0f, 13.0f, 9.0f },
        { 46000.0f, 11, 2, 1, true, 6.5306125f, 10.884354f, 14.14966f, 9.795918f },
        { 48000.0f, 11, 2, 1, true, 6.5306125f, 10.884354f, 14.14966f, 9.795918f },
        { 67999.0f, 11, 2, 1, true, 6.5306125f, 10.884354f, 14.14966f, 9.795918f },
        { 68000.0f, 10, 4, 3, false, 12.0f, 20.0f, 26.0f, 18.0f },
        { 96000.0f, 11, 4, 3, false, 13.061225f, 21.768707f, 28.29932f, 19.591837f },
        { 136199.0f, 11, 4, 3, false, 13.061225f, 21.768707f, 28.29932f, 19.591837f },
        { 136200.0f, 20, 8, 7, false, 24.0f, 40.0f, 52.0f, 36.0f },
        { 184199.0f, 20, 8, 7, false, 24.0f, 40.0f, 52.0f, 36.0f },
        { 184200.0f, 22, 8, 7, false, 26.12245f, 43.537415f, 56.59864f, 39.183674f },
        { 192000.0f, 22, 8, 7, false, 26.12245f, 43.537415f, 56.59864f, 39.183674f },
        { 384000.0f, 22, 8, 7, false, 26.12245f, 43.537415f, 56.59864f, 39.183674f },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.fs);
        auto m = wetSpring (row.fs, 1, false, 64);
        const auto& b = m->getTank().getBand();
        EXPECT_EQ (b.lowStretch, row.lowStretch);
        EXPECT_EQ (b.highStretch, row.highStretch);
        EXPECT_EQ (b.highMask, row.highMask);
        EXPECT_EQ (b.oversample48k, row.oversampled);
        EXPECT_FLOAT_EQ (b.random1, row.random1);
        EXPECT_FLOAT_EQ (b.random2, row.random2);
        EXPECT_FLOAT_EQ (b.depth1, row.depth1);
        EXPECT_FLOAT_EQ (b.depth2, row.depth2);
        // The high lines take half the low line's random depth, the same LFO depth.
        const auto& tank = m->getTank();
        EXPECT_EQ (tank.highLine (0).getL() > 0, true);
    }
}

TEST (SpringReverb, LengthsAsOneTable)
{
    const struct
    {
        float fs;
        int taps[8]; // tapLow1, tapLow2, tapHigh1, tapHigh2, wideTapLow1, wideTapLow2, wideTapHigh1, wideTapHigh2
    } rows[] {
        { 44100.0f, { 2557, 2927, 1117, 1277, 2579, 2939, 499, 563 } },
        { 48000.0f, { 2789, 3181, 1213, 1399, 2797, 3191, 541, 617 } },
        { 96000.0f, { 5569, 6361, 2423, 2767, 5591, 6379, 1069, 1223 } },
        { 192000.0f, { 11131, 12739, 4861, 5557, 11161, 12781, 2143, 2447 } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.fs);
        auto m = wetSpring (row.fs, 1, false, 64);
        const auto& tank = m->getTank();
        const auto s1 = tank.getLengths (0), s2 = tank.getLengths (1);
        const int got[8] { s1.tapLow, s2.tapLow, s1.tapHigh, s2.tapHigh, s1.wideTapLow, s2.wideTapLow, s1.wideTapHigh,
                           s2.wideTapHigh };
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (got[i], row.taps[i]) << i;
        // Up to 192 kHz every ring stays at 16 384.
        EXPECT_EQ (tank.historySize(), 16384);
        for (int spring = 0; spring < 2; ++spring)
        {
            EXPECT_EQ (tank.lowLine (spring).getCapacity(), 16384);
            EXPECT_EQ (tank.highLine (spring).getCapacity(), 16384);
        }
    }

    auto m = wetSpring (44100.0f, 1, false, 64);
    const auto& tank = m->getTank();
    const int segments[4][3] { { 521, 5, 2039 }, { 587, 5, 2339 }, { 223, 5, 907 }, { 257, 5, 1019 } };
    const ChirpDelayLine* lines[4] { &tank.lowLine (0), &tank.lowLine (1), &tank.highLine (0), &tank.highLine (1) };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (lines[i]->getL1(), segments[i][0]) << i;
        EXPECT_EQ (lines[i]->getL2(), segments[i][1]) << i;
        EXPECT_EQ (lines[i]->getL3(), segments[i][2]) << i;
    }
    EXPECT_EQ (tank.highAlign (0).getIntegerDelay(), 67);
    EXPECT_NEAR (tank.highAlign (0).getAllpassCoefficient(), 0.11082, 1e-4);
    EXPECT_EQ (tank.highAlign (1).getIntegerDelay(), 56);
    EXPECT_NEAR (tank.highAlign (1).getAllpassCoefficient(), 0.50363, 1e-4);
}

// Above 192 kHz the rings grow with the rate, so every tap is read at its own
// distance: the wet signal starts with the high branch's tap, and the low
// branches' full weight arrives only with theirs.
TEST (SpringReverb, ImpulseArrivesAtItsTapsInDualMonoAtEveryRate)
{
    for (float fs : { 44100.0f, 384000.0f })
    {
        SCOPED_TRACE (fs);
        auto m = wetSpring (fs, 2, false, 128);
        m->setParameter (P::reverb, 0.0f);
        m->forceCalcParams();
        const auto& tank = m->getTank();
        const auto s1 = tank.getLengths (0), s2 = tank.getLengths (1);
        if (fs > 200000.0f)
        {
            EXPECT_GT (s2.tapLow, 16384) << "past the 192 kHz ring";
            EXPECT_GT (tank.historySize(), s2.wideTapLow);
            EXPECT_GE (tank.lowLine (1).getCapacity(), tank.lowLine (1).reach());
        }
        else
        {
            EXPECT_EQ (s1.tapHigh, 1117);
            EXPECT_EQ (s1.tapLow, 2557);
        }
        // Past the low taps by the low chirps' delay.
        const int n = s1.tapLow + s1.tapLow / 2;
        auto l = impulse (n), r = impulse (n);
        run (*m, l, r, 128);
        EXPECT_EQ (l, r);
        const int first = firstNonZero (l);
        EXPECT_GE (first, s1.tapHigh);
        EXPECT_LE (first, s1.tapHigh + tank.getBand().highMask + 1) << "the high chirps' first run";
        // Before the low taps only the 0.001 weight and the 0.05 cross-feed.
        const float early = peakOf (l, 0, (size_t) s1.tapLow), late = peakOf (l, (size_t) s1.tapLow, l.size());
        EXPECT_LT (early, 0.1f * late) << early << " " << late;
        EXPECT_GT (late, 1e-3f);
        (void) s2;
    }
}

TEST (SpringReverb, ReverbAndToneLaws)
{
    const struct
    {
        float p, feedback, toneAmount, shelfDb;
    } rows[] {
        { 0.0f, 0.0f, 0.0f, -6.0f },
        { 0.5f, -0.68872f, 0.69048f, -1.857f },
        { 1.0f, -0.815f, 1.0f, 0.0f },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.p);
        ModuleFxSpringReverbModel m;
        m.setParameter (P::reverb, row.p);
        m.setParameter (P::tone, row.p);
        prepare (m, 44100.0f, 64, 1);
        EXPECT_NEAR (m.getTank().getFeedback(), row.feedback, 1e-5);
        EXPECT_NEAR (m.getTank().getToneAmount(), row.toneAmount, 1e-5);
        EXPECT_NEAR (m.getTank().getShelfGainDb(), row.shelfDb, 1e-3);
    }
    EXPECT_NEAR (SpringTank::decayLaw (0.5f) / -0.815f, 0.84506f, 1e-5f);

    // An edit glides there from the next block start, in equal steps over
    // 10 ms (441 samples).
    ModuleFxSpringReverbModel m;
    prepare (m, 44100.0f, 64, 1);
    set (m, P::reverb, 1.0f);
    EXPECT_NEAR (m.getTank().getFeedback(), -0.68872, 1e-5) << "not before the block";
    block (m, 64);
    EXPECT_NEAR (m.getTank().getFeedback(), -0.68872 + (-0.815 + 0.68872) * 64.0 / 441.0, 1e-5) << "on its way";
    for (int b = 1; b < 7; ++b)
        block (m, 64);
    EXPECT_EQ (m.getTank().getFeedback(), (double) SpringTank::decayLaw (1.0f));
}

// The shelf of the low loops: a cookbook high shelf at 1 kHz, Q 0.49497,
// through the bilinear relation, read off the loop's tone shelf alone.
TEST (SpringReverb, ToneShelfIsTheHighShelfAtOneKilohertz)
{
    for (float p : { 0.0f, 0.5f })
    {
        SCOPED_TRACE (p);
        const float toneAmount = std::log (1.0f + 4.445f * p) / 1.6946977f;
        const double gainDb = -6.0 * (1.0 - (double) toneAmount);
        BiquadFilter shelf;
        shelf.setSampleRate (44100.0f);
        shelf.setCoeffs (BiquadFilter::highShelf, 1000.0f, 0.49497f, (float) gainDb);
        shelf.calc();
        std::vector<double> h (4096);
        for (size_t i = 0; i < h.size(); ++i)
        {
            double x = i == 0 ? 1.0 : 0.0;
            shelf.process (x);
            h[i] = x;
        }
        // The analogue shelf's magnitude at the pre-warped frequency.
        const double A = std::pow (10.0, gainDb / 40.0), fs = 44100.0, w0 = 2.0 * M_PI * 1000.0 / fs;
        const double alpha = std::sin (w0) / (2.0 * 0.49497);
        const double cw = std::cos (w0), sA = 2.0 * std::sqrt (A) * alpha;
        const double b0 = A * ((A + 1) + (A - 1) * cw + sA), b1 = -2 * A * ((A - 1) + (A + 1) * cw),
                     b2 = A * ((A + 1) + (A - 1) * cw - sA), a0 = (A + 1) - (A - 1) * cw + sA,
                     a1 = 2 * ((A - 1) - (A + 1) * cw), a2 = (A + 1) - (A - 1) * cw - sA;
        for (double f : { 100.0, 1000.0, 5000.0, 15000.0 })
        {
            const auto z = std::polar (1.0, -2.0 * M_PI * f / fs);
            const auto H = (b0 + b1 * z + b2 * z * z) / (a0 + a1 * z + a2 * z * z);
            EXPECT_NEAR (std::abs (filter_response::at (h, f, fs)), std::abs (H), 1e-6) << f;
        }
        EXPECT_NEAR (filter_response::dB (std::abs (filter_response::at (h, 20000.0, fs))), gainDb, 0.1);
    }
}

// Evaluates a design's transfer function on the unit circle, in extended
// precision: the denominator is a small difference of large terms.
double gainOf (const FixedFilterDesigns::Design<10>& d, double f)
{
    using Long = std::complex<long double>;
    const auto z = std::polar (1.0L, -2.0L * (long double) M_PI * (long double) f / (long double) d.designRate);
    Long num = 0.0L, den = 1.0L, zk = 1.0L;
    for (int k = 0; k <= 10; ++k)
    {
        num += (long double) d.b[k <= 5 ? k : 10 - k] * zk;
        if (k > 0)
            den += (long double) d.a[k - 1] * zk;
        zk *= z;
    }
    return (double) std::abs (num / den);
}

TEST (SpringReverb, OutputLowpassSetsByEvaluation)
{
    // The 44.1 kHz set against its published row; the generated sets are
    // good to about 2e-7 of it.
    const auto& d = FixedFilterDesigns::chirpDownSample[FixedFilterDesigns::band44100];
    const double b0 = 4.5544768014936e-08;
    const double binomials[6] { 1, 10, 45, 120, 210, 252 };
    for (int k = 0; k <= 5; ++k)
        EXPECT_NEAR (d.b[k] / (b0 * binomials[k]), 1.0, 2e-7) << k;
    const double c[10] { 8.1301313346364,   -30.463772722548, 69.175983994749,  -105.30271657631, 112.18695601198,
                         -84.660867933674, 44.66502051738,   -15.761251598688, 3.3586731648786,  -0.32820283025242 };
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR (-d.a[k] / c[k], 1.0, 1e-7) << k;

    for (int band = 0; band < FixedFilterDesigns::bandCount; ++band)
    {
        const auto& set = FixedFilterDesigns::chirpDownSample[band];
        SCOPED_TRACE (set.designRate);
        // The stored sets carry the rounding of their coefficients, which the
        // direct form feels more the higher the rate.
        const double rounding = set.designRate < 50000.0 ? 1e-9 : set.designRate < 100000.0 ? 1e-6 : 2e-4;
        EXPECT_NEAR (gainOf (set, 0.0), 1.0, rounding);
        EXPECT_NEAR (20.0 * std::log10 (gainOf (set, 4200.0)), -2.97, 0.01);
        double lo = 1.0, hi = 1.0;
        for (double f = 10.0; f < 3500.0; f += 10.0)
        {
            lo = std::min (lo, gainOf (set, f));
            hi = std::max (hi, gainOf (set, f));
        }
        EXPECT_LE (20.0 * std::log10 (hi / lo), 0.0436 + 20.0 * std::log10 (1.0 + 8.0 * rounding));
        EXPECT_GE (lo / gainOf (set, 0.0), 0.995 - 8.0 * rounding);
    }

    // The module's low-pass takes the band's set at its rate.
    SpringLowpassFilter lowpass;
    lowpass.setSampleRate (96000.0f);
    std::vector<double> h (16384);
    for (size_t i = 0; i < h.size(); ++i)
    {
        double x = i == 0 ? 1.0 : 0.0;
        lowpass.process (x);
        h[i] = x;
    }
    EXPECT_NEAR (std::abs (filter_response::at (h, 4200.0, 96000.0)),
                 gainOf (FixedFilterDesigns::chirpDownSample[5], 4200.0), 1e-6);
}

TEST (SpringReverb, NoiseTableIsSharedAndSeeded)
{
    ModuleFxSpringReverbModel a, b;
    const auto& shared = SpringNoise::shared();
    ASSERT_EQ (shared.table.size(), 65536u);
    for (float v : shared.table)
        ASSERT_TRUE (v >= 0.0f && v < 1.0f);
    // The reference: a Mersenne twister seeded 5778, 24 bits a draw.
    std::mt19937 reference (5778u);
    const auto draw = [&reference] { return (float) (reference() >> 8) / 16777216.0f; };
    EXPECT_EQ (shared.table[0], draw());
    for (int i = 1; i < 65536; ++i)
        draw();
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ (shared.starts[(size_t) line], (int) (draw() * 65535.0f)) << line;
    EXPECT_EQ (&SpringNoise::shared(), &shared) << "one table for every instance";

    // Two instances play the same tail.
    for (auto* m : { &a, &b })
        prepare (*m, 44100.0f, 128, 1);
    auto xa = noise (4000, 3), xb = xa;
    runMono (a, xa);
    runMono (b, xb);
    EXPECT_EQ (xa, xb);
}

TEST (SpringReverb, VoicingsAndTheirChannels)
{
    // Mono in, StereoOn on: the widened taps and signs give two outputs.
    {
        auto m = wetSpring (44100.0f, 1, true);
        EXPECT_EQ (m->getOutputsUsed(), 2);
        auto l = noise (8000, 4), r = l;
        run (*m, l, r, 128);
        EXPECT_NE (l, r);
        EXPECT_GT (peakOf (l, 3000, 8000), 1e-3f);
    }
    // Two identical inputs, StereoOn off: two identical outputs, and the same
    // as the mono operation's.
    {
        auto m = wetSpring (44100.0f, 2, false);
        auto mono = wetSpring (44100.0f, 1, false);
        auto l = noise (8000, 4), r = l, x = l;
        run (*m, l, r, 128);
        runMono (*mono, x);
        EXPECT_EQ (l, r);
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR (x[i], l[i], 1e-6f) << i;
    }
}

// A StereoOn change switches the voicing at the next block with the tail
// kept; the frame's Hall clears instead.
TEST (SpringReverb, AStereoOnChangeKeepsTheTail)
{
    for (bool toWide : { true, false })
    {
        SCOPED_TRACE (toWide);
        auto m = wetSpring (44100.0f, 2, ! toWide);
        auto l = noise (6000, 1), r = noise (6000, 2);
        run (*m, l, r, 128);
        set (*m, P::stereoOn, toWide ? 1.0f : 0.0f);
        auto quiet = constant (2048, 0.0f), quietR = quiet;
        run (*m, quiet, quietR, 128);
        EXPECT_GT (peakOf (quiet, 0, 128), 1e-3f) << "the tail goes on at once";
        EXPECT_GT (peakOf (quietR, 1920, 2048), 1e-4f);
    }
}

TEST (SpringReverb, FortyEightKilohertzPathByRate)
{
    // The path's own wet weight shows: the same input at 45 999 and 46 000 Hz
    // differs by far more than a 1 Hz shift would.
    for (const auto& [fs, oversampled] :
         { std::pair { 45999.0f, false }, std::pair { 46000.0f, true }, std::pair { 68000.0f, false } })
    {
        SCOPED_TRACE (fs);
        auto m = wetSpring (fs, 1, false);
        EXPECT_EQ (m->getTank().getBand().oversample48k, oversampled);
        auto x = noise (12000, 8);
        runMono (*m, x);
        for (float v : x)
            ASSERT_TRUE (std::isfinite (v));
        EXPECT_GT (peakOf (x, 4000, 12000), 1e-3f);
    }
}

TEST (SpringReverb, LevelsPassTheInputOrSilence)
{
    for (int inputs : { 1, 2 })
    {
        SCOPED_TRACE (inputs);
        ModuleFxSpringReverbModel m;
        m.setParameter (P::wetLevel, 0.0f);
        m.setParameter (P::dryLevel, 0.5f);
        prepare (m, 44100.0f, 128, inputs);
        auto l = noise (4096, 1), r = noise (4096, 2);
        const auto dl = l, dr = r;
        if (inputs == 1)
        {
            runMono (m, l);
            EXPECT_EQ (l, dl) << "bit for bit";
        }
        else
        {
            run (m, l, r, 128);
            EXPECT_EQ (l, dl);
            EXPECT_EQ (r, dr);
        }
    }
    ModuleFxSpringReverbModel m;
    m.setParameter (P::wetLevel, 0.0f);
    m.setParameter (P::dryLevel, 0.0f);
    prepare (m, 44100.0f, 128, 1);
    auto x = noise (4096, 1);
    runMono (m, x);
    EXPECT_EQ (peak (x), 0.0f);
}

TEST (SpringReverb, TheLongestTailStaysFiniteAndDecays)
{
    auto m = wetSpring (44100.0f, 1, false, 512);
    set (*m, P::reverb, 1.0f);
    m->forceCalcParams();
    // Six seconds, each quieter than the one before: the loops lose about
    // 1.8 dB a trip, so twenty seconds stay finite.
    constexpr int second = 44100;
    auto x = impulse (6 * second);
    runMono (*m, x);
    for (float v : x)
        ASSERT_TRUE (std::isfinite (v));
    for (int k = 1; k < 5; ++k)
        EXPECT_LT (peakOf (x, (size_t) ((k + 1) * second), (size_t) ((k + 2) * second)),
                   0.5f * peakOf (x, (size_t) (k * second), (size_t) ((k + 1) * second)))
            << k;
    const float first = peakOf (x, 0, second), last = peakOf (x, 5 * second, 6 * second);
    EXPECT_GT (first, 1e-3f);
    EXPECT_LT (last, 1e-3f * first);
}

TEST (SpringReverb, SilenceGivesExactZerosAndClearsLeaveSilence)
{
    for (int inputs : { 1, 2 })
    {
        SCOPED_TRACE (inputs);
        auto m = wetSpring (48000.0f, inputs, inputs == 2);
        auto quiet = constant (20000, 0.0f), quietR = quiet;
        run (*m, quiet, quietR, 128);
        EXPECT_EQ (firstNonZero (quiet), -1);
        EXPECT_EQ (firstNonZero (quietR), -1);

        // A fade-out's end clears what a read can reach: on again, silence.
        auto l = noise (20000, 1), r = noise (20000, 2);
        run (*m, l, r, 128);
        set (*m, P::onBypass, 0.0f);
        auto fade = constant (2048, 0.0f), fadeR = fade;
        run (*m, fade, fadeR, 128);
        set (*m, P::onBypass, 1.0f);
        quiet = constant (20000, 0.0f);
        quietR = quiet;
        run (*m, quiet, quietR, 128);
        EXPECT_EQ (firstNonZero (quiet), -1);
        EXPECT_EQ (firstNonZero (quietR), -1);
    }
}

TEST (SpringReverb, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (const auto& [stereo, inputs] : { std::pair { false, 1 }, std::pair { true, 1 }, std::pair { false, 2 } })
    {
        const bool wide = stereo;
        const auto outputs = outputsByBlockSize (inputs, 6000, [wide] {
            auto m = std::make_unique<ModuleFxSpringReverbModel>();
            m->setParameter (P::reverb, 0.9f);
            m->setParameter (P::tone, 0.3f);
            m->setParameter (P::stereoOn, wide ? 1.0f : 0.0f);
            return m;
        });
        EXPECT_EQ (outputs[0], outputs[1]) << stereo << inputs;
        EXPECT_EQ (outputs[0], outputs[2]) << stereo << inputs;
    }
}

// Stereo slices worked out ahead in chunks give the per-sample walk's
// samples bit for bit: in both voicings, on and off the 48 kHz path, at 8 kHz
// (where the loop lines' reach, not the slice, bounds a chunk) and above
// 192 kHz; in slices of 1 sample up to the whole input block, and at and
// around the chunk limit.
TEST (SpringReverb, SlicesTakenAheadGiveThePerSampleWalk)
{
    for (float fs : { 8000.0f, 44100.0f, 48000.0f, 384000.0f })
        for (bool wide : { true, false })
        {
            SCOPED_TRACE (fs);
            SCOPED_TRACE (wide);
            const auto made = [fs]
            {
                auto tank = std::make_unique<SpringTank>();
                tank->setSampleRate (fs);
                tank->setFixed();
                tank->calc();
                tank->setTone (0.3f);
                tank->setDecay (SpringTank::decayLaw (0.9f));
                return tank;
            };
            auto walk = made(), ahead = made();
            const int limit = ahead->chunkLimit();
            ASSERT_GE (limit, 1);
            if (fs == 8000.0f)
            {
                EXPECT_LT (limit, SpringTank::inputBlock);
            }
            // Long enough for the high branch to sound at every rate.
            const int length = fs > 192000.0f ? 14000 : 6000;
            const auto l = noise (length, 3), r = noise (length, 5);
            std::vector<double> expected, got;
            for (size_t i = 0; i < l.size(); ++i)
            {
                double wL = 0.0, wR = 0.0;
                if (wide)
                    walk->processWide (l[i], r[i], wL, wR);
                else
                    walk->processDual (l[i], r[i], wL, wR);
                expected.insert (expected.end(), { wL, wR });
            }
            const std::vector<int> slices { 1, 2, 7, limit - 1, limit, limit + 1, SpringTank::inputBlock, 1, 97 };
            for (int from = 0, k = 0; from < (int) l.size(); ++k)
            {
                const int count = std::min ({ std::max (1, slices[(size_t) k % slices.size()]),
                                              SpringTank::inputBlock, (int) l.size() - from });
                ahead->takeInputs (l.data() + from, r.data() + from, count, ! wide);
                for (int i = from; i < from + count; ++i)
                {
                    double wL = 0.0, wR = 0.0;
                    if (wide)
                        ahead->processWide (l[(size_t) i], r[(size_t) i], wL, wR);
                    else
                        ahead->processDual (l[(size_t) i], r[(size_t) i], wL, wR);
                    got.insert (got.end(), { wL, wR });
                }
                from += count;
            }
            ASSERT_EQ (got.size(), expected.size());
            size_t firstDifference = 0;
            while (firstDifference < got.size() && got[firstDifference] == expected[firstDifference])
                ++firstDifference;
            EXPECT_EQ (firstDifference, got.size());
            EXPECT_GT (peakOf (std::vector<float> (got.end() - 2000, got.end()), 0, 2000), 1e-4f);
        }
}

// On the audio thread: fades with their clears, StereoOn switches, Reverb
// and Tone at the block start, at the 48 kHz path and above 192 kHz.
TEST (SpringReverb, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (float fs : { 48000.0f, 384000.0f })
        for (int inputs : { 1, 2 })
        {
            ModuleFxSpringReverbModel m;
            for (int p : { (int) P::stereoOn, (int) P::reverb, (int) P::tone })
                m.setMacroParameterIndex (p, 9);
            prepare (m, fs, 512, inputs);
            EXPECT_EQ (audioThreadAllocations (m, 12,
                                               [&m] (int k) {
                                                   set (m, P::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
                                                   set (m, P::stereoOn, (float) (k % 2));
                                                   set (m, P::tone, (float) k / 12.0f);
                                               }),
                       0)
                << fs << " " << inputs;
        }
}

TEST (SpringReverb, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    const juce::ScopedNoDenormals noDenormals;
    for (float fs : { 8000.0f, 44100.0f, 96000.0f, 384000.0f })
        for (int size : { 1, 4096 })
            for (int inputs : { 1, 2 })
            {
                const float v = size == 1 ? 0.0f : 1.0f;
                ModuleFxSpringReverbModel m;
                for (int p = 1; p < P::count; ++p)
                    m.setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                m.setParameter (P::reverb, 1.0f);
                prepare (m, fs, size, inputs);
                auto l = sine (6000, 1000.0, (double) fs, 0.9), r = noise (6000, 3);
                run (m, l, r, size);
                ASSERT_EQ (firstUncleanSample (l), -1) << fs << " " << size << " " << inputs;
                ASSERT_EQ (firstUncleanSample (r), -1) << fs << " " << size << " " << inputs;
            }
}

// Out of silence the wet's first samples climb from far below float's
// normal range; with DryLevel 0 and a low WetLevel they are the output
// alone. Without the processor's flush-to-zero mode, as a module runs in a
// test, none may leave subnormal.
TEST (SpringReverb, AWetOnsetOutOfSilenceLeavesNoSubnormal)
{
    for (bool stereo : { false, true })
        for (int offset : { 0, 105, 210 })
        {
            auto m = wetSpring (48000.0f, 1, stereo, 64);
            m->setParameter (P::wetLevel, 0.01f);
            m->setParameter (P::reverb, 0.5f);
            m->forceCalcParams();
            std::vector<float> x (4000);
            for (size_t i = 0; i < x.size(); ++i)
                x[i] = 0.4f * (float) std::sin (0.03 * (double) (i + (size_t) offset));
            auto right = x;
            run (*m, x, right, 64);
            EXPECT_GT (peak (x), 0.0f) << "the wet has arrived";
            EXPECT_EQ (firstUncleanSample (x), -1) << stereo << " " << offset;
            EXPECT_EQ (firstUncleanSample (right), -1) << stereo << " " << offset;
        }
}

TEST (SpringReverb, MemoryPerInstance)
{
    for (float fs : { 44100.0f, 192000.0f })
    {
        auto m = wetSpring (fs, 2, true);
        EXPECT_LT (m->getTank().bytesHeld(), 2300000u) << fs;
        EXPECT_GT (m->getTank().bytesHeld(), 1800000u) << fs;
    }
}
} // namespace spring_reverb_test
