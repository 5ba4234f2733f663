/*
 * Checks the filter stages of the Saffrane A and B amps in three steps. The analogue polynomials
 * are compared with reference numbers, then with an independent nodal solve of the same circuits,
 * and the digital stages are compared with those polynomials through the bilinear transform. Small
 * adapters turn a set of knobs into polynomials, which the later checks evaluate at chosen
 * frequencies. A fault in a closed form thus shows in the first two steps, and one in the digital
 * conversion in the last.
 */
#include "modules/amps/saffrane/SaffraneABStages.h"

#include "support/dsp/FilterFamilies.h"
#include "support/dsp/FilterResponse.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <typeinfo>
#include <random>
#include <vector>

namespace saffrane_ab_stages_test
{
using cd = std::complex<double>;

namespace
{
// The polynomials a stage hands over, order + 1 coefficients each.
struct Polynomials
{
    // Ascending powers of s: entry k multiplies s^k. The first entries therefore give the gain at
    // DC and the last ones the gain at very high frequency.
    std::vector<double> den, num;
};

// Knob values by name; unused ones are ignored by a stage.
struct Knobs
{
    // The tests fill these by position, so the order must not change: Knobs { 0.5f, 0.5f, 0.5f,
    // 0.5f, 0.0f } sets presence to 0 and leaves master at 0.5.
    float gain = 0.5f, low = 0.5f, mid = 0.5f, high = 0.5f, presence = 0.5f, master = 0.5f;
};

// The designs write through bare pointers and cannot check the room they are given, so each
// adapter sizes its vectors first. Sixth order needs 7 entries.
Polynomials cleanGainTS (const Knobs& k)
{
    Polynomials p { std::vector<double> (7), std::vector<double> (7) };
    SaffraneACleanGainTS::analog (k.gain, k.low, k.mid, k.high, p.den.data(), p.num.data());
    return p;
}
// Third order, 4 entries; this stage has no use for the gain knob.
Polynomials leadTS (const Knobs& k)
{
    Polynomials p { std::vector<double> (4), std::vector<double> (4) };
    SaffraneDesigns::aLeadTS (k.low, k.mid, k.high, p.den.data(), p.num.data());
    return p;
}
// Second order, 3 entries, from the presence and master knobs alone.
Polynomials masterPresence (const Knobs& k)
{
    Polynomials p { std::vector<double> (3), std::vector<double> (3) };
    SaffraneAMasterPresence::analog (k.presence, k.master, p.den.data(), p.num.data());
    return p;
}
// Sixth order like the clean network, but driven by the three tone knobs only.
Polynomials bTS (const Knobs& k)
{
    Polynomials p { std::vector<double> (7), std::vector<double> (7) };
    SaffraneDesigns::bTS (k.low, k.mid, k.high, p.den.data(), p.num.data());
    return p;
}
// For designs with a single pot. The function pointer does not tell its order, so the caller must
// pass the right one; too small a number would let the design write past the end.
Polynomials ofDesign (StageDesign design, float pot, int order)
{
    Polynomials p { std::vector<double> ((size_t) order + 1), std::vector<double> ((size_t) order + 1) };
    design (pot, p.den.data(), p.num.data());
    return p;
}

// Evaluates on the imaginary axis, s = j 2 pi hz. This is the analogue response, with no frequency
// warping.
cd at (const Polynomials& p, double hz)
{
    const cd s (0.0, 2.0 * M_PI * hz);
    return filtertest::evaluate (p.num, s) / filtertest::evaluate (p.den, s);
}

double dB (const Polynomials& p, double hz)
{
    return filter_response::dB (std::abs (at (p, hz)));
}

// The tolerance is relative to each coefficient, because within one set they run from about 1e6
// down to 1e-17. With 5e-7, an expected 275000 may be off by 0.1375.
void expectSet (const std::vector<double>& got, const std::vector<double>& expected, double relative, const char* what)
{
    // The loop indexes both vectors by the same k, so a difference in length has to stop here.
    ASSERT_EQ (got.size(), expected.size()) << what;
    for (size_t k = 0; k < got.size(); ++k)
    {
        // A zero gives a relative tolerance nothing to scale, so such a coefficient must be
        // exactly zero.
        if (expected[k] == 0.0)
            EXPECT_EQ (got[k], 0.0) << what << " " << k;
        else
            EXPECT_NEAR (got[k], expected[k], relative * std::abs (expected[k])) << what << " " << k;
    }
}

// ---- the printed networks, solved here -------------------------------------

float cube (float v)
{
    // The law of the Low pot in both A networks: 0.5 gives 0.125, which is 31250 ohms of a 250000
    // ohm pot.
    return v * v * v;
}

// Builds the circuit part by part and solves it at one frequency, without using the closed form it
// is compared with.
cd nodalCleanGainTS (const Knobs& k, double hz)
{
    enum { A, A1, W, B, N, D, out };
    // Stops the upper part of the High pot from reaching zero: at High 1 about 25 ohms remain
    // between A and W.
    const float t = 0.9999f * k.high;
    // The size must match the number of names in the enum, which serve as node indices from 0.
    nodal::Network n (7);
    n.capacitor (nodal::input, A, 250e-12);
    n.capacitor (nodal::input, A1, 1e-9);
    n.resistor (A1, A, 10e6);
    // Pot values are worked out in single precision and then widened. The comparison allows only
    // 1e-9, far less than a float's rounding, so they must round as they do in the closed form.
    n.resistor (A, W, (double) ((1.0f - t) * 250000.0f));
    n.resistor (W, B, (double) (t * 250000.0f));
    n.resistor (nodal::input, N, 150e3);
    n.capacitor (N, B, 100e-9);
    n.capacitor (N, D, 47e-9);
    n.resistor (B, D, (double) (cube (k.low) * 250000.0f));
    n.resistor (D, nodal::ground, (double) (k.mid * 25000.0f));
    // The gain pot is split at out: gain 0.25 leaves 750000 ohms above it and 250000 below.
    n.resistor (W, out, (double) ((1.0f - k.gain) * 1000000.0f));
    n.resistor (out, nodal::ground, (double) (k.gain * 1000000.0f));
    n.capacitor (W, out, 120e-12);
    n.capacitor (out, nodal::ground, 250e-12);
    return n.transfer (out, cd (0.0, 2.0 * M_PI * hz));
}

cd nodalLeadTS (const Knobs& k, double hz)
{
    enum { A, out, B, N, X, M };
    nodal::Network n (6);
    n.capacitor (nodal::input, A, 500e-12);
    n.resistor (A, out, (double) ((1.0f - k.high) * 250000.0f));
    n.resistor (out, B, (double) (k.high * 250000.0f));
    n.resistor (nodal::input, N, 47e3);
    n.capacitor (N, B, 20e-9);
    n.capacitor (N, X, 20e-9);
    n.resistor (X, M, 6.8e3);
    // Two resistances in series entered as one: the cubed Low pot and the upper part of the Mid
    // pot. With both at 0.5 that is 125000 + 12500 = 137500 ohms.
    n.resistor (B, M, (double) (cube (k.low) * 1000000.0f + (1.0f - k.mid) * 25000.0f));
    n.resistor (M, nodal::ground, (double) (k.mid * 25000.0f));
    return n.transfer (out, cd (0.0, 2.0 * M_PI * hz));
}

cd nodalMasterPresence (const Knobs& k, double hz)
{
    enum { T, U, out, P };
    nodal::Network n (4);
    // This capacitor is the only way in, so nothing passes at DC and the first numerator
    // coefficient is 0.
    n.capacitor (nodal::input, T, 47e-9);
    n.resistor (T, U, 100e3);
    n.resistor (U, out, (double) ((1.0f - k.master) * 250000.0f));
    n.resistor (out, nodal::ground, (double) (k.master * 250000.0f));
    // The presence pot loads the output. Its lower part is bridged by 5 nF, so the load grows with
    // frequency.
    n.resistor (out, P, (double) (k.presence * 150000.0f));
    n.resistor (P, nodal::ground, (double) ((1.0f - k.presence) * 150000.0f));
    n.capacitor (P, nodal::ground, 5e-9);
    return n.transfer (out, cd (0.0, 2.0 * M_PI * hz));
}

cd nodalBTS (const Knobs& k, double hz)
{
    enum { P, Q, R, S, X, Out, T1 };
    nodal::Network n (7);
    n.resistor (nodal::input, P, 18e3);
    n.resistor (P, Q, (double) (47000.0f * (1.0f - k.low)));
    n.capacitor (P, Q, 10e-9);
    n.resistor (Q, X, (double) (47000.0f * k.high));
    // The fixed 200 ohms, here and in the next resistor, keep both parts above zero at the ends of
    // the Mid pot.
    n.resistor (Q, R, (double) (47000.0f * k.low + 46800.0f * (1.0f - k.mid) + 200.0f));
    n.capacitor (Q, R, 47e-9);
    n.resistor (R, S, (double) (46800.0f * k.mid + 200.0f));
    n.capacitor (R, S, 4.7e-9);
    n.capacitor (S, Out, 220e-9);
    n.resistor (Out, X, 1e6);
    n.capacitor (Out, X, 100e-12);
    n.resistor (nodal::input, T1, 3300.0 + (double) (47000.0f * (1.0f - k.high)));
    n.capacitor (T1, X, 4.7e-9);
    // The input pin at ground and the feedback from Out to X make this an inverting stage, which
    // is why the reference numerators below are negative.
    n.opAmp (nodal::ground, X, Out);
    return n.transfer (Out, cd (0.0, 2.0 * M_PI * hz));
}

// The digital stage against its polynomials through the exact bilinear
// relation; the impulse runs for about 25 time constants of the slowest pole.
template <class Stage>
void expectBilinear (Stage& stage, float fs, const Polynomials& p, double tolerance)
{
    SCOPED_TRACE (typeid (Stage).name());
    // For real poles den[1] / den[0] is the sum of the time constants, so it is no shorter than
    // the slowest one. The extra 0.2 s covers stages where it is tiny. The lead tone stack at its
    // defaults gives 25 * 0.005466 + 0.2 = 0.337 s, or 14846 samples at 44.1 kHz.
    const double seconds = 25.0 * std::abs (p.den[1] / p.den[0]) + 0.2;
    const auto h = filter_response::stageImpulse (stage, (int) ((double) fs * seconds));
    for (double hz : { 20.0, 100.0, 1000.0, 5000.0, 15000.0 })
    {
        // The bilinear transform bends the frequency axis: 15 kHz at a rate of 44.1 kHz matches
        // about 25.6 kHz in the analogue filter. Comparing at equal frequencies would fail near
        // the top of the band.
        const cd expected = filtertest::analogueAt (p.den, p.num, hz, (double) fs);
        const cd measured = filter_response::at (h, hz, (double) fs);
        // The difference is taken between complex values, so a phase error counts as well as a
        // level error.
        EXPECT_LT (std::abs (measured - expected), tolerance * std::abs (expected)) << fs << " Hz, " << hz;
    }
}

// Works for each stage type by calling just the setters it has. The rate and the knobs go in first
// and calc() comes last, so that it sees all of them.
template <class Stage>
void prepare (Stage& stage, float fs, const Knobs& k)
{
    stage.setSampleRate (fs);
    if constexpr (requires { stage.setGain (0.0f); })
        stage.setGain (k.gain);
    // setLow stands for the whole tone group: a stage that has it must also have setMid and
    // setHigh, or this will not compile.
    if constexpr (requires { stage.setLow (0.0f); })
    {
        stage.setLow (k.low);
        stage.setMid (k.mid);
        stage.setHigh (k.high);
    }
    if constexpr (requires { stage.setPresence (0.0f); })
        stage.setPresence (k.presence);
    if constexpr (requires { stage.setMaster (0.0f); })
        stage.setMaster (k.master);
    stage.calc();
}
} // namespace

// All knobs at 0.5: the reference sets, to seven significant digits.
TEST (SaffraneAStages, ReferenceSetsAtTheDefaults)
{
    const Knobs k;
    const auto clean = cleanGainTS (k);
    expectSet (clean.den, { 1.1687375e6, 43576.4185, 356.564320, 0.337277047, 4.79430823e-5, 1.89032999e-9, 7.63785134e-15 },
               5e-7, "SaffraneACleanGainTS den");
    // The first and last entries are zero and are checked exactly: the network blocks DC, and its
    // gain falls towards zero at very high frequency.
    expectSet (clean.num, { 0.0, 2586.71094, 29.2088722, 0.0193274691, 5.41506226e-6, 2.61600439e-10, 0.0 }, 5e-7,
               "SaffraneACleanGainTS num");
    const auto lead = leadTS (k);
    expectSet (lead.den, { 1.0, 0.005466, 4.6349775e-6, 5.0178675e-10 }, 5e-7, "SaffraneALeadTS den");
    expectSet (lead.num, { 0.0, 0.0033875, 1.7961375e-6, 3.3223425e-10 }, 5e-7, "SaffraneALeadTS num");
    const auto master = masterPresence (k);
    expectSet (master.den, { 275000.0, 3864.375, 0.958359375 }, 5e-7, "SaffraneAMasterPresence den");
    expectSet (master.num, { 0.0, 881.25, 0.165234375 }, 5e-7, "SaffraneAMasterPresence num");
}

// Poles 8.44, 186.5 and 1445 Hz, zeros 0, 194.4 and 884.7 Hz (each found
// by a change of sign within 0.5 %), high-frequency gain 0.756 g.
TEST (SaffraneAStages, LeadGainPolesZerosAndGain)
{
    const auto p = ofDesign (SaffraneDesigns::aLeadGain, 0.6f, 3);
    // A real pole or zero at hz makes its polynomial vanish at s = -2 pi hz. Opposite signs just
    // below and just above that point mean a root lies between them.
    const auto real = [] (const std::vector<double>& c, double hz)
    { return filtertest::evaluate (c, cd (-2.0 * M_PI * hz, 0.0)).real(); };
    // For 1445 Hz the root must lie between about 1437.8 and 1452.2 Hz.
    for (double hz : { 8.44, 186.5, 1445.0 })
        EXPECT_LT (real (p.den, hz * 0.995) * real (p.den, hz * 1.005), 0.0) << "pole " << hz;
    // The zero at 0 Hz shows as a missing constant term; the sign test cannot find it, since 0
    // scaled by 0.995 or 1.005 is still 0.
    EXPECT_EQ (p.num[0], 0.0);
    for (double hz : { 194.4, 884.7 })
        EXPECT_LT (real (p.num, hz * 0.995) * real (p.num, hz * 1.005), 0.0) << "zero " << hz;
    // The ratio of the highest coefficients is the gain far above all poles, here 0.756 * 0.6 =
    // 0.4536.
    EXPECT_NEAR (p.num[3] / p.den[3], 0.756 * 0.6, 0.0005);
    for (double c : ofDesign (SaffraneDesigns::aLeadGain, 0.0f, 3).num)
        EXPECT_EQ (c, 0.0);
}

// Gain 0 on the clean network and Master 0 give exact zeros.
TEST (SaffraneAStages, GainAndMasterZeroGiveExactZeros)
{
    Knobs k;
    k.gain = 0.0f;
    // With every numerator coefficient at zero the transfer is zero at all frequencies, not merely
    // small.
    for (double c : cleanGainTS (k).num)
        EXPECT_EQ (c, 0.0);
    // Puts gain back to 0.5, so that master is the only knob at zero.
    k = {};
    k.master = 0.0f;
    for (double c : masterPresence (k).num)
        EXPECT_EQ (c, 0.0);
}

// The three reference columns, relative 1e-9.
TEST (SaffraneBStages, ToneStackReferenceColumns)
{
    struct Column
    {
        Knobs knobs;
        std::vector<double> den, num;
    };
    // The first coefficients can be checked by hand. At DC the input sees 18000 + 47000 * (1 -
    // low) + 47000 * high ohms, against 1e6 in the feedback. The second column gives 18000 + 35250
    // + 41125 = 94375, which is its den[0].
    const Column columns[] {
        { { 0.5f, 0.5f, 0.5f, 0.5f },
          { 65000.0, 10531.1052, 25.15122605, 0.007788685155, 8.598392822e-07, 3.288277032e-11, 6.763822287e-17 },
          { -1000000.0, -18545.08, -25.88765798, -0.01238528814, -1.458812571e-06, -2.523814286e-11, 0.0 } },
        { { 0.5f, 0.25f, 0.75f, 0.875f },
          { 94375.0, 13575.63779, 19.0146204, 0.005290635889, 4.982826703e-07, 1.418548868e-11, 4.565262091e-17 },
          { -1000000.0, -15085.645, -24.01287891, -0.01289778009, -1.857603161e-06, -4.975762497e-11, 0.0 } },
        { { 0.5f, 0.75f, 0.25f, 0.125f },
          { 35625.0, 7363.579636, 24.68982067, 0.007714775367, 6.925652849e-07, 1.908573261e-11, 1.058536684e-17 },
          { -1000000.0, -22004.515, -20.57350777, -0.006239801044, -4.44007368e-07, -2.382749992e-12, 0.0 } },
    };
    for (const auto& c : columns)
    {
        const auto p = bTS (c.knobs);
        // The table's ten digits: the rest is its rounding.
        expectSet (p.den, c.den, 1e-9, "SaffraneBTS den");
        expectSet (p.num, c.num, 1e-9, "SaffraneBTS num");
    }
}

// Checks levels at single frequencies over the range of the knobs, then runs the digital stage at
// settings where the filter loses an order.
TEST (SaffraneBStages, ToneStackMagnitudes)
{
    struct Row
    {
        Knobs knobs;
        double hz, dB;
    };
    // Gain stays at 0.5 because this tone stack does not read it.
    const auto with = [] (float low, float mid, float high) { return Knobs { 0.5f, low, mid, high }; };
    const Row rows[] {
        { with (0.5f, 0.5f, 0.5f), 100.0, 1.2 },  { with (0.5f, 0.5f, 0.5f), 1000.0, 5.5 },
        { with (0.5f, 0.5f, 0.5f), 10000.0, -0.1 }, { with (1.0f, 0.5f, 0.5f), 100.0, 8.2 },
        { with (1.0f, 0.5f, 0.5f), 1000.0, 6.9 },  { with (1.0f, 0.5f, 0.5f), 10000.0, -0.3 },
        { with (0.5f, 1.0f, 0.5f), 100.0, 3.5 },   { with (0.5f, 1.0f, 0.5f), 1000.0, 7.5 },
        { with (0.5f, 1.0f, 0.5f), 10000.0, -0.3 }, { with (0.5f, 0.5f, 1.0f), 100.0, 0.7 },
        { with (0.5f, 0.5f, 1.0f), 1000.0, 9.0 },  { with (0.5f, 0.5f, 1.0f), 10000.0, 19.3 },
        { with (0.0f, 0.5f, 0.5f), 100.0, -2.9 },  { with (0.0f, 0.5f, 0.5f), 1000.0, 5.9 },
        { with (0.0f, 0.5f, 0.5f), 10000.0, -0.1 }, { with (0.5f, 0.0f, 0.5f), 100.0, -1.4 },
        { with (0.5f, 0.0f, 0.5f), 1000.0, -4.5 }, { with (0.5f, 0.0f, 0.5f), 10000.0, -1.3 },
        { with (0.5f, 0.5f, 0.0f), 100.0, 1.7 },   { with (0.5f, 0.5f, 0.0f), 1000.0, 1.1 },
        { with (0.5f, 0.5f, 0.0f), 10000.0, -11.2 }, { with (0.0f, 0.0f, 0.0f), 100.0, -4.9 },
        { with (0.0f, 0.0f, 0.0f), 10000.0, -29.1 }, { with (1.0f, 1.0f, 1.0f), 100.0, 9.9 },
        { with (1.0f, 1.0f, 1.0f), 10000.0, 19.0 },
    };
    for (const auto& r : rows)
        EXPECT_NEAR (dB (bTS (r.knobs), r.hz), r.dB, 0.1)
            << r.knobs.low << " " << r.knobs.mid << " " << r.knobs.high << " at " << r.hz << " Hz";

    // At Low 1 or High 0 the order drops; the stage still runs clean.
    for (const Knobs& k : { with (1.0f, 0.5f, 0.5f), with (0.5f, 0.5f, 0.0f), with (1.0f, 0.0f, 0.0f) })
    {
        // At Low 1 the resistor across the 10 nF capacitor is zero, so that capacitor no longer
        // shapes the response. The lowest and highest rates are both tried.
        for (float fs : { 44100.0f, 352800.0f })
        {
            SaffraneBTS stage;
            prepare (stage, fs, k);
            // The stage is driven by hand here, so its coefficients are filled after calc() and
            // before the first sample.
            stage.fillCoeffs();
            // The fixed seed repeats the same noise for each setting and rate, so a failing sample
            // index can be reproduced.
            std::mt19937 rng (7);
            std::uniform_real_distribution<double> d (-1.0, 1.0);
            for (int i = 0; i < 20000; ++i)
            {
                double l = d (rng), r = d (rng);
                stage.process (l, r);
                // Stops at the first bad sample, since a NaN in the filter's memory would spoil
                // those after it too.
                ASSERT_TRUE (std::isfinite (l) && std::isfinite (r)) << i;
            }
        }
    }
}

TEST (SaffraneBStages, GainAndPresence)
{
    // These two coefficients must not move with the gain pot.
    for (float g : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
    {
        const auto p = ofDesign (SaffraneDesigns::bGain, g, 2);
        EXPECT_DOUBLE_EQ (p.den[0], 161560.0) << g;
        EXPECT_NEAR (p.num[1], 3554.32, 1e-9) << g;
    }
    // High-frequency gain again: half a turn gives about 16 and a full turn about 98, so the pot
    // is far from linear.
    const auto half = ofDesign (SaffraneDesigns::bGain, 0.5f, 2), full = ofDesign (SaffraneDesigns::bGain, 1.0f, 2);
    EXPECT_NEAR (half.num[2] / half.den[2], 16.07, 0.005);
    EXPECT_NEAR (full.num[2] / full.den[2], 98.3, 0.05);

    // Presence 0: x 21 at every frequency (the stage's order drops, and the
    // law's 1 MHz pole stays far above the band); Presence 1: +40.6 dB at 10 kHz.
    for (float fs : { 44100.0f, 352800.0f })
    {
        SaffraneBPresence flat;
            prepare (flat, fs, Knobs { 0.5f, 0.5f, 0.5f, 0.5f, 0.0f });
        // A flat stage has a short impulse response, so 4096 samples are enough even for the 20 Hz
        // check.
        const auto h = filter_response::stageImpulse (flat, 4096);
        // Dividing by 21 first makes 0 dB the target, with 0.05 dB allowed either way. The highest
        // point, 20 kHz, is still below half of the lower rate.
        for (double hz : { 20.0, 1000.0, 10000.0, 20000.0 })
            EXPECT_NEAR (filter_response::dB (std::abs (filter_response::at (h, hz, (double) fs)) / 21.0), 0.0, 0.05)
                << fs << " " << hz;
    }
    EXPECT_NEAR (dB (ofDesign (SaffraneDesigns::bPresence, 1.0f, 1), 10000.0), 40.6, 0.05);
    EXPECT_NEAR (std::abs (at (ofDesign (SaffraneDesigns::bPresence, 0.0f, 1), 100.0)), 21.0, 1e-9);
}

// Every netlist stage against the nodal solve of its printed network.
TEST (SaffraneABStages, AgreeWithTheNodalSolve)
{
    // Pairs a closed form with the circuit it was derived from; a new netlist stage needs both.
    struct Case
    {
        const char* name;
        std::function<Polynomials (const Knobs&)> closedForm;
        std::function<cd (const Knobs&, double)> nodal;
    };
    const Case cases[] { { "SaffraneACleanGainTS", cleanGainTS, nodalCleanGainTS },
                         { "SaffraneALeadTS", leadTS, nodalLeadTS },
                         { "SaffraneAMasterPresence", masterPresence, nodalMasterPresence },
                         { "SaffraneBTS", bTS, nodalBTS } };
    std::mt19937 rng (79);
    // Stays clear of 0 and 1, where a pot part such as 1 - gain would become a resistor of zero
    // ohms in the nodal solve.
    std::uniform_real_distribution<float> knob (0.01f, 0.99f);
    for (const auto& c : cases)
        for (int i = 0; i < 50; ++i)
        {
            // All six knobs are drawn even where a stage reads fewer. Braces evaluate from left to
            // right, so the sequence is the same on each run.
            const Knobs k { knob (rng), knob (rng), knob (rng), knob (rng), knob (rng), knob (rng) };
            const auto p = c.closedForm (k);
            for (double hz : { 1.0, 30.0, 300.0, 3000.0, 30000.0, 300000.0 })
            {
                const cd expected = c.nodal (k, hz);
                // Relative to the expected value, so frequencies where the network passes very
                // little are held to the same accuracy.
                EXPECT_LT (std::abs (at (p, hz) - expected), 1e-9 * std::abs (expected)) << c.name << " " << i << " at " << hz;
            }
        }
}

// Each digital stage is its analogue polynomials through the bilinear
// transform. A sixth-order set at 352.8 kHz has its poles and its DC zero
// crowded at z = 1: the rounding of its coefficients costs up to 0.5 % (0.04
// dB) at 20 Hz there.
TEST (SaffraneABStages, DigitalStagesFollowTheBilinearRelation)
{
    for (float fs : { 44100.0f, 352800.0f })
        for (const Knobs& k : { Knobs {}, Knobs { 0.9f, 0.2f, 0.7f, 0.4f, 0.8f, 0.3f } })
        {
            // Used for the two sixth-order stages only. At the high rate it leaves twice the
            // rounding error described above; the stages of lower order keep 1e-6 at both rates.
            const double sixthOrder = fs > 100000.0f ? 1e-2 : 1e-5;
            SaffraneACleanGainTS clean;
            prepare (clean, fs, k);
            expectBilinear (clean, fs, cleanGainTS (k), sixthOrder);
            SaffraneALeadTS lead;
            prepare (lead, fs, k);
            expectBilinear (lead, fs, leadTS (k), 1e-6);
            SaffraneAMasterPresence master;
            prepare (master, fs, k);
            expectBilinear (master, fs, masterPresence (k), 1e-6);
            SaffraneBTS tone;
            prepare (tone, fs, k);
            expectBilinear (tone, fs, bTS (k), sixthOrder);
            // From here on the pot value and the order are passed by hand; they must match the
            // knob that prepare() sets on the stage and the order of its design.
            SaffraneALeadGain leadGain;
            prepare (leadGain, fs, k);
            expectBilinear (leadGain, fs, ofDesign (SaffraneDesigns::aLeadGain, k.gain, 3), 1e-6);
            SaffraneBGain gain;
            prepare (gain, fs, k);
            expectBilinear (gain, fs, ofDesign (SaffraneDesigns::bGain, k.gain, 2), 1e-6);
            SaffraneBPresence presence;
            prepare (presence, fs, k);
            expectBilinear (presence, fs, ofDesign (SaffraneDesigns::bPresence, k.presence, 1), 1e-6);
        }
}
} // namespace saffrane_ab_stages_test
