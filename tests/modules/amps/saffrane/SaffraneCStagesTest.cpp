/*
 * Checks the digital stages of one amplifier channel against analogue references that do not
 * depend on them. Knob settings become numerator and denominator polynomials in s, which are
 * compared with tabulated coefficients, tabulated decibel values and a nodal solve of the same
 * circuit. The polynomials then serve as the reference for the digital stages, whose impulse
 * responses must match them through the bilinear transform. The nonlinear stages are tested
 * separately on constants, settling, step size and output range. Stages process samples in place,
 * so the loops reload the input variable before each call.
 */
#include "modules/amps/saffrane/SaffraneStages.h"

#include "support/dsp/FilterFamilies.h"
#include "support/dsp/FilterResponse.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace saffrane_c_stages_test
{
using cd = std::complex<double>;

namespace
{
struct Knobs
{
    // The order matters, since the tests fill this struct by position: { 0.0f, 0.0f, 0.0f, 0.0f,
    // 1.0f } means everything down except master.
    float low, mid, high, presence, master;
};

struct Polynomials
{
    // Index k holds the coefficient of s to the power k, so num[0] / den[0] is the gain at DC.
    // Five entries make a fourth-order filter.
    double den[5], num[5];
};

Polynomials network (const Knobs& k)
{
    Polynomials p;
    // The design is a static function, so the polynomials can be had for any knob set without
    // building or preparing a stage.
    SaffraneCTSPresenceMaster::analog (k.low, k.mid, k.high, k.presence, k.master, p.den, p.num);
    return p;
}

// The analogue response at hz.
cd analogueAt (const double* den, const double* num, int order, double hz)
{
    const cd s (0.0, 2.0 * M_PI * hz);
    // A polynomial of a given order has order + 1 coefficients, hence the end pointers one past
    // num[order] and den[order].
    return filtertest::evaluate ({ num, num + order + 1 }, s) / filtertest::evaluate ({ den, den + order + 1 }, s);
}

// The printed network, solved here at complex s: T, B, X, Y, W, O, Q.
cd nodalAt (const Knobs& k, double hz)
{
    enum
    {
        T,
        B,
        X,
        Y,
        W,
        O,
        Q
    };
    // The count must match the enum above. The input and ground are named separately and take no
    // index.
    nodal::Network n (7);
    n.capacitor (nodal::input, T, 150e-12);
    n.resistor (nodal::input, B, 100e3);
    n.capacitor (B, X, 82e-9);
    n.capacitor (B, Y, 47e-9);
    // The high control is a 250k track split at W by its wiper: at 0.25 it gives 187.5k towards T
    // and 62.5k towards X. At either end one part would be 0 ohm, which has no finite conductance.
    n.resistor (T, W, (double) ((1.0f - k.high) * 250000.0f));
    n.resistor (W, X, (double) (k.high * 250000.0f));
    // The fixed 1k keeps this resistor above zero even with low at 0.
    n.resistor (X, Y, (double) (k.low * 250000.0f) + 1000.0);
    n.resistor (Y, nodal::ground, (double) (k.mid * 10000.0f));
    // Master divides a 1M track at the output node, with a fixed 100k in series above it. At 0.5
    // that is 600k from W and 500k to ground.
    n.resistor (W, O, (double) ((1.0f - k.master) * 1000000.0f + 100000.0f));
    n.resistor (O, nodal::ground, (double) (k.master * 1000000.0f));
    n.resistor (W, Q, (double) ((1.0f - k.presence) * 1000000.0f));
    n.capacitor (Q, O, 470e-12);
    return n.transfer (O, cd (0.0, 2.0 * M_PI * hz));
}

// The digital stage against its polynomials through the exact bilinear
// relation.
template <class Stage>
void expectBilinear (Stage& stage, float fs, const double* den, const double* num, int order, int samples,
                     double tolerance)
{
    // The impulse response is cut off after this many samples, so the caller must allow enough for
    // the slowest pole to die away, or the missing tail shows up as an error.
    const auto h = filter_response::stageImpulse (stage, samples);
    for (double hz : { 20.0, 100.0, 1000.0, 5000.0, 15000.0 })
    {
        // This helper takes fs, unlike the local analogueAt, because the bilinear transform bends
        // the frequency axis: a digital hz corresponds to the analogue fs / pi * tan(pi * hz /
        // fs). At 44.1 kHz, 15 kHz lands near 25.6 kHz.
        const cd expected = filtertest::analogueAt ({ den, den + order + 1 }, { num, num + order + 1 }, hz, (double) fs);
        const cd measured = filter_response::at (h, hz, (double) fs);
        // The difference is complex, so a phase error fails as well as a gain error. The limit is
        // relative and strict, so the expected response must not be zero.
        EXPECT_LT (std::abs (measured - expected), tolerance * std::abs (expected)) << fs << " Hz, " << hz;
    }
}
} // namespace

// The three reference rows, in the scale where D0 is the resistance sum.
TEST (SaffraneCTSPresenceMaster, GivesTheReferenceCoefficients)
{
    struct Row
    {
        Knobs knobs;
        double den[5], num[5];
    };
    const Row rows[] {
        { { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f },
          { 1.356e6, 31568.352, 76.05667675, 0.02656427002, 8.425574634e-7 },
          { 0.0, 5507.7, 4.5172104, 0.001382239426, 2.683174552e-7 } },
        { { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f },
          { 1.611e6, 50582.402, 148.839018, 0.01093182703, 1.943656024e-7 },
          { 0.0, 21948.65, 12.53180705, 0.004675948714, 1.943656024e-7 } },
        { { 0.0f, 0.0f, 0.0f, 0.0f, 1.0f },
          { 1.101e6, 14899.0695, 8.311831038, 0.0005091740888, 8.15121e-9 },
          { 0.0, 82.15, 0.04748155, 0.00000259017, 0.0 } },
    };
    for (const auto& row : rows)
    {
        const auto p = network (row.knobs);
        const double sum = 1000.0 + (double) row.knobs.low * 250e3 + (double) row.knobs.mid * 10e3
                           + (double) row.knobs.high * 250e3 + 1.1e6;
        // Multiplying both polynomials by one factor leaves their ratio unchanged, so they are
        // brought to the table's scale before comparing. With all knobs at 0.5 the sum is 1000 +
        // 125000 + 5000 + 125000 + 1100000 = 1.356e6, the first row's den[0].
        const double scale = sum / p.den[0];
        for (int k = 0; k < 5; ++k)
        {
            EXPECT_NEAR (p.den[k] * scale, row.den[k], 1e-6 * std::abs (row.den[k])) << "den " << k;
            // A relative tolerance means nothing around zero, so terms listed as zero must be
            // exactly zero.
            if (row.num[k] == 0.0)
                EXPECT_EQ (p.num[k], 0.0) << "num " << k;
            else
                EXPECT_NEAR (p.num[k] * scale, row.num[k], 1e-6 * std::abs (row.num[k])) << "num " << k;
        }
    }
}

// Every entry of the magnitude table, from the analogue polynomials.
TEST (SaffraneCTSPresenceMaster, MagnitudesMatchTheTable)
{
    struct Row
    {
        Knobs knobs;
        double dB[4];
    };
    // The first three rows move several knobs together; each later row changes one knob from the
    // all-0.5 setting.
    const Row rows[] {
        { { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f }, { -16.22, -18.90, -24.57, -10.76 } },
        { { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f }, { -7.68, -13.49, -15.32, -1.14 } },
        { { 0.0f, 0.0f, 0.0f, 0.0f, 1.0f }, { -48.79, -44.85, -44.52, -47.46 } },
        { { 1.0f, 0.5f, 0.5f, 0.5f, 0.5f }, { -13.06, -18.44, -24.61, -10.76 } },
        { { 0.5f, 1.0f, 0.5f, 0.5f, 0.5f }, { -15.90, -18.52, -22.28, -10.28 } },
        { { 0.5f, 0.5f, 0.0f, 0.5f, 0.5f }, { -15.37, -17.73, -28.45, -27.79 } },
        { { 0.5f, 0.5f, 1.0f, 0.5f, 0.5f }, { -17.00, -19.98, -20.02, -4.97 } },
        { { 0.5f, 0.5f, 0.5f, 0.0f, 0.5f }, { -16.22, -18.82, -25.28, -11.75 } },
        { { 0.5f, 0.5f, 0.5f, 1.0f, 0.5f }, { -16.22, -19.00, -23.43, -7.44 } },
        { { 0.5f, 0.5f, 0.5f, 0.5f, 1.0f }, { -10.20, -13.05, -20.83, -7.45 } },
    };
    // These must stay in the order of the dB columns above.
    const double frequencies[] { 10.0, 100.0, 1000.0, 10000.0 };
    for (const auto& row : rows)
    {
        const auto p = network (row.knobs);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR (filter_response::dB (std::abs (analogueAt (p.den, p.num, 4, frequencies[i]))), row.dB[i], 0.05)
                << row.knobs.low << " " << row.knobs.mid << " " << row.knobs.high << " " << row.knobs.presence << " "
                << row.knobs.master << " at " << frequencies[i] << " Hz";
    }
}

// The closed form against a nodal solve of the printed network.
TEST (SaffraneCTSPresenceMaster, AgreesWithTheNodalSolve)
{
    std::mt19937 rng (78);
    // Staying off the ends keeps each resistor in the nodal solve above 0 ohm. The fixed seed
    // repeats the same 50 knob sets on each run.
    std::uniform_real_distribution<float> knob (0.01f, 0.99f);
    for (int i = 0; i < 50; ++i)
    {
        const Knobs k { knob (rng), knob (rng), knob (rng), knob (rng), knob (rng) };
        const auto p = network (k);
        for (double hz : { 1.0, 30.0, 300.0, 3000.0, 30000.0, 300000.0 })
        {
            const cd expected = nodalAt (k, hz);
            EXPECT_LT (std::abs (analogueAt (p.den, p.num, 4, hz) - expected), 1e-9 * std::abs (expected))
                << i << " at " << hz << " Hz";
        }
    }
}

// Master 0 shorts the output: the numerator is exactly zero and so is every
// output sample.
TEST (SaffraneCTSPresenceMaster, MasterZeroGivesExactZeros)
{
    const auto p = network ({ 0.7f, 0.3f, 0.9f, 0.2f, 0.0f });
    for (double c : p.num)
        EXPECT_EQ (c, 0.0);

    SaffraneCTSPresenceMaster stage;
    stage.setSampleRate (48000.0f);
    // The other knobs keep their defaults, because master alone must silence the stage. The rate
    // and knob are set before calc, and fillCoeffs follows it.
    stage.setMaster (0.0f);
    stage.calc();
    stage.fillCoeffs();
    std::mt19937 rng (5);
    std::uniform_real_distribution<double> d (-1.0, 1.0);
    for (int i = 0; i < 4096; ++i)
    {
        double l = d (rng), r = d (rng);
        stage.process (l, r);
        ASSERT_EQ (l, 0.0);
        ASSERT_EQ (r, 0.0);
    }
}

TEST (SaffraneCInput, BandPassWithItsPrintedGains)
{
    const auto& n = SaffraneNetworks::cInput;
    // The polynomials are read as constants, with no knobs involved. A result of 11.02 dB is a
    // gain of about 3.56.
    const auto dB = [&n] (double hz) { return filter_response::dB (std::abs (analogueAt (n.den, n.num, 4, hz))); };
    EXPECT_NEAR (dB (10.0), 10.70, 0.01);
    EXPECT_NEAR (dB (1000.0), 11.02, 0.01);
    EXPECT_NEAR (dB (10000.0), 10.69, 0.01);
    EXPECT_NEAR (dB (20000.0), 9.84, 0.01);
    EXPECT_EQ (n.num[0], 0.0);

    // No DC: a constant decays to nothing.
    SaffraneCInput stage;
    stage.setSampleRate (44100.0f);
    stage.calc();
    double y = 0.0;
    // Four seconds is nearly 50 time constants of a 1.94 Hz pole, each about 0.08 s.
    for (int i = 0; i < 44100 * 4; ++i)
    {
        y = 1.0;
        stage.process (y);
    }
    EXPECT_LT (std::abs (y), 1e-6);
}

// Unity at DC, and the peak of the boost for each Gain.
TEST (SaffraneCGain, UnityAtDcAndPeaksByGain)
{
    struct Case
    {
        float gain;
        double peakDb, peakHz;
    };
    for (const auto& c : { Case { 0.0f, 5.67, 103.0 }, Case { 0.5f, 8.97, 144.0 }, Case { 0.75f, 13.03, 200.0 },
                           Case { 1.0f, 33.62, 735.0 } })
    {
        double den[3], num[3];
        SaffraneDesigns::cGain (c.gain, den, num);
        EXPECT_DOUBLE_EQ (num[0] / den[0], 1.0) << c.gain;
        double most = 0.0, at = 0.0;
        for (double hz : filter_response::spacedBy (1.001, 10.0, 20000.0))
        {
            const double m = std::abs (analogueAt (den, num, 2, hz));
            // The strict comparison keeps the lowest frequency if two points tie.
            if (m > most)
            {
                most = m;
                at = hz;
            }
        }
        EXPECT_NEAR (filter_response::dB (most), c.peakDb, 0.01) << c.gain;
        // The response is nearly flat around its peak, so the position is held far more loosely
        // than the height: 735 Hz may be off by 22 Hz.
        EXPECT_NEAR (at, c.peakHz, 0.03 * c.peakHz) << c.gain;
    }
}

// Each digital stage is its analogue polynomials through the bilinear
// transform.
TEST (SaffraneCStages, DigitalStagesFollowTheBilinearRelation)
{
    // The higher rate is eight times the lower, as when a 44.1 kHz host runs at 8x.
    for (float fs : { 44100.0f, 352800.0f })
    {
        SaffraneCInput input;
        input.setSampleRate (fs);
        input.calc();
        const auto& n = SaffraneNetworks::cInput;
        // The 1.94 Hz poles take seconds to decay.
        expectBilinear (input, fs, n.den, n.num, 4, (int) (fs * 3.0f), 1e-6);

        for (float gain : { 0.0f, 0.5f, 1.0f })
        {
            SaffraneCGain stage;
            stage.setSampleRate (fs);
            stage.setGain (gain);
            stage.calc();
            double den[3], num[3];
            // Computed before the comparison because den[1] also sets the impulse length. After 22
            // time constants exp(-22), about 3e-10, is left of the tail, far below the 1e-6
            // tolerance.
            SaffraneDesigns::cGain (gain, den, num);
            // Its slowest pole's time constant is about A = den[1] seconds.
            expectBilinear (stage, fs, den, num, 2, (int) ((double) fs * (22.0 * den[1] + 0.5)), 1e-6);
        }

        for (const Knobs& k : { Knobs { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f }, Knobs { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f },
                                Knobs { 0.0f, 0.0f, 0.0f, 0.0f, 1.0f }, Knobs { 0.2f, 0.9f, 0.4f, 0.7f, 0.3f } })
        {
            SaffraneCTSPresenceMaster stage;
            stage.setSampleRate (fs);
            stage.setLow (k.low);
            stage.setMid (k.mid);
            stage.setHigh (k.high);
            stage.setPresence (k.presence);
            stage.setMaster (k.master);
            stage.calc();
            // The reference must come from the same knob set that the stage was given above.
            const auto p = network (k);
            expectBilinear (stage, fs, p.den, p.num, 4, (int) fs, 1e-5);
        }
    }
}

// The per-use constants: A's and C's input gain is the double next above
// Saffrane B's; K b = 1 and the small-signal gain a c / b is 95.5.
TEST (SaffraneSaturation, ConstantsPerUse)
{
    // Compared for exact equality, so the two gains may not be merged or rounded to one value.
    EXPECT_EQ (SaffraneRules::aAC, std::nextafter (100.005, 200.0));
    EXPECT_EQ (SaffraneRules::aB, 100.005);
    EXPECT_EQ (TanhOnePoleStage<SaffraneRules::cleanC>::a, SaffraneRules::aAC);
    EXPECT_NEAR (SaffraneRules::K * SaffraneRules::b, 1.0, 1e-15);
    EXPECT_NEAR (SaffraneRules::aAC * SaffraneRules::c / SaffraneRules::b, 95.5, 1e-9);
}

TEST (SaffraneSaturation, TanhOnePoleSettlesAndSlews)
{
    using Stage = TanhOnePoleStage<SaffraneRules::cleanC>;
    // g is set before any rate is given.
    Stage fresh;
    // The step divided by K is the one-pole coefficient for a 22 kHz corner, here at a default
    // rate of 44.1 kHz: 1 - exp(-3.134), about 0.956. At 352.8 kHz it falls to about 0.324.
    EXPECT_NEAR (fresh.step() / Stage::K, 1.0 - std::exp (-2.0 * M_PI * 22000.0 / 44100.0), 1e-12);

    for (float fs : { 44100.0f, 352800.0f })
    {
        Stage stage;
        stage.setSampleRate (fs);
        EXPECT_NEAR (stage.step() / Stage::K, 1.0 - std::exp (-2.0 * M_PI * 22000.0 / (double) fs), 1e-12);
        double y = 0.0;
        for (int i = 0; i < 10000; ++i)
        {
            // An input this small keeps the tanh practically linear, so the output should settle
            // at the small-signal gain, 95.5 * 1e-5 = 9.55e-4.
            y = 1e-5;
            stage.process (y);
        }
        EXPECT_NEAR (y / 1e-5, 95.5, 95.5 * 1e-4) << fs;

        // Full-scale steps: the output moves by less than 2 g c per sample.
        stage.resetBuffer();
        // Starts at zero to match the buffer just reset, so the first sample is held to the limit
        // too.
        double previous = 0.0;
        for (int i = 0; i < 20000; ++i)
        {
            // A square wave that flips sign every 500 samples: +1 for i from 0 to 499, -1 from 500
            // to 999.
            double x = (i / 500) % 2 == 0 ? 1.0 : -1.0;
            stage.process (x);
            ASSERT_LT (std::abs (x - previous), 2.0 * stage.step() * Stage::c) << i;
            previous = x;
        }
    }
}

TEST (SaffraneSaturation, ShaperStaysWithinItsCurve)
{
    ShaperFeedbackStage<SaffraneRules::cleanCShaper> shaper;
    shaper.setSampleRate (48000.0f);
    shaper.calc();
    double zero = 0.0;
    shaper.process (zero);
    EXPECT_EQ (zero, 0.0);

    // The output range is lopsided: this floor is about -1.468, while the ceiling is 1.
    const double lowest = 1.0 - std::exp (0.9033311132253989);
    std::mt19937 rng (3);
    std::uniform_real_distribution<double> d (-1.0, 1.0);
    for (int i = 0; i < 100000; ++i)
    {
        // Every third sample reaches up to a million, to drive the feedback far beyond normal
        // levels; the others stay within 10.
        double x = d (rng) * (i % 3 == 0 ? 1e6 : 10.0);
        shaper.process (x);
        // A NaN fails this too, since it compares false with everything.
        ASSERT_LE (x, 1.0);
        ASSERT_GE (x, lowest);
    }

    QSLUT1Curve q;
    // The curve is not odd: an input of 3 gives 0.8748, but -3 gives -1.1540. The tolerance is
    // half a unit of the fourth decimal.
    EXPECT_NEAR (q.curve (1.0), 0.4227, 5e-5);
    EXPECT_NEAR (q.curve (-1.0), -0.4713, 5e-5);
    EXPECT_NEAR (q.curve (3.0), 0.8748, 5e-5);
    EXPECT_NEAR (q.curve (-3.0), -1.1540, 5e-5);
}
} // namespace saffrane_c_stages_test
