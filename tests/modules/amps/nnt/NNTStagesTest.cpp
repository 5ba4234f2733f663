/*
 * Compares the coefficients of the tone stack, gain and presence/resonance designs with
 * independent calculations. The reference values come from printed ratios, from printed tables
 * evaluated on pot legs formed here, and from a nodal solve of the tone network. The pot laws are
 * repeated here so that the designs are not checked against their own code. The last test leaves
 * the values and measures how a running stage moves from one set of coefficients to the next.
 */
#include "modules/amps/nnt/NNTStages.h"

#include "support/AudioTaperOracle.h"
#include "support/dsp/FilterFamilies.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace nnt_stages_test
{
namespace
{
using cd = std::complex<double>;

// The pot laws as printed, in single precision.
double law361 (float x)
{
    // Maps 0 to 0 and 1 to 1 with a slow start: at 0.5 the power is 19, so the result is 18/360 =
    // 0.05. The sum is done in float and widened afterwards, since a double calculation would
    // differ by more than the tight relative tolerances used below.
    return (double) ((std::pow (361.0f, x) - 1.0f) / 360.0f);
}

double masterLower (float v)
{
    // The master pot bends the knob twice. At 0.5 the inner law gives (3 - 1) x 0.125 = 0.25, and
    // law361 of 0.25 is about 0.00933, so the lower leg is about 9330 ohms of 1 megohm.
    return 1.0e6 * law361 ((std::pow (9.0f, v) - 1.0f) * 0.125f);
}

struct Knobs
{
    float low, mid, high, master;
};

// Returns the denominator and, if asked, the numerator, both with the constant term first and four
// coefficients for a third-order filter.
std::vector<double> toneStack (const Knobs& k, std::vector<double>* num = nullptr)
{
    std::vector<double> den (4), b (4);
    NNTDesigns::aToneStackMaster (k.low, k.mid, k.high, k.master, den.data(), b.data());
    if (num != nullptr)
        *num = b;
    return den;
}

// The printed network, solved at s. Nodes: 0 T (treble top), 1 W (treble
// wiper), 2 B (treble bottom), 3 J (mid junction), 4 M (mid wiper), 5 S
// (slope node), 6 O (output).
cd network (const Knobs& k, cd s)
{
    using nodal::ground, nodal::input;
    nodal::Network net (7);
    // The lower leg of the master pot. The upper leg below is 1 megohm less this, so the two add
    // up to the whole pot at any setting.
    const double rv = masterLower (k.master);
    net.capacitor (input, 0, 570.0e-12);
    // Pots with a wiper appear as two resistors that share one track, here 250 kOhm split by High.
    // Low is wired as a single variable resistor and so has one entry.
    net.resistor (0, 1, 250000.0 * (1.0 - (double) k.high));
    net.resistor (1, 2, 250000.0 * (double) k.high);
    net.resistor (2, 3, 1.0e6 * law361 (k.low));
    net.resistor (3, 4, 50000.0 * (1.0 - (double) k.mid));
    net.resistor (4, ground, 50000.0 * (double) k.mid);
    net.resistor (3, ground, 47000.0);
    net.resistor (input, 5, 47000.0);
    net.capacitor (5, 2, 22.0e-9);
    net.capacitor (5, 4, 22.0e-9);
    net.resistor (1, 6, 1.0e6 - rv);
    net.resistor (6, ground, rv);
    // A fixed load in parallel with the lower master leg; it keeps the output's resistance to
    // ground below that of the leg alone.
    net.resistor (6, ground, 2.2e6);
    return net.transfer (6, s);
}

// A value written to six significant digits, read back.
double sixDigits (double v)
{
    // "%.5e" writes one digit before the point and five after it, six in all. Reading the text
    // back allows an exact comparison with the printed number.
    char text[32];
    std::snprintf (text, sizeof text, "%.5e", v);
    return std::stod (text);
}

// A coefficient as printed: c + cl Rl + cu Ru + clu Rl Ru.
struct Row
{
    // The fields are the factors of 1, Rl, Ru and Rl x Ru. In the presence table the same two
    // places hold Rp and Rr.
    double c, l, u, lu;
};

double at (const Row& r, double rl, double ru)
{
    // For example, a row of { 0, 2.2e-8, 0, 0 } with a lower leg of 1e6 ohms gives 0.022, whatever
    // the upper leg is.
    return r.c + r.l * rl + r.u * ru + r.lu * rl * ru;
}
} // namespace

TEST (NNTToneStack, GivesThePrintedRatiosToSixDigits)
{
    struct Case
    {
        Knobs knobs;
        double ratios[6]; // a1, a2, a3, b1, b2, b3 over a0
    };
    const Case cases[] {
        { { 0.5f, 0.5f, 0.5f, 0.5f }, { 0.00417141, 2.66048e-6, 2.87066e-10, 1.55963e-5, 8.72922e-9, 1.64214e-12 } },
        { { 1.0f, 1.0f, 1.0f, 1.0f }, { 0.0136174, 1.85406e-5, 1.83171e-9, 0.00833816, 5.89415e-6, 1.83171e-9 } },
        { { 0.0f, 0.0f, 0.0f, 1.0f }, { 0.00273869, 9.27993e-7, 7.58601e-11, 0.000528186, 1.00951e-7, 0.0 } },
    };
    for (const auto& c : cases)
    {
        std::vector<double> num;
        const auto den = toneStack (c.knobs, &num);
        const double got[6] { den[1], den[2], den[3], num[1], num[2], num[3] };
        for (int i = 0; i < 6; ++i)
        {
            // A printed zero has no significant digits to compare, so b3 of the third case gets an
            // absolute limit instead.
            if (c.ratios[i] == 0.0)
                EXPECT_NEAR (got[i] / den[0], 0.0, 1e-20) << i;
            else
                EXPECT_EQ (sixDigits (got[i] / den[0]), c.ratios[i]) << i << ": " << got[i] / den[0];
        }
        // Capacitors block each way from the input to the output, so nothing passes at zero
        // frequency and the constant term must be exactly 0.
        EXPECT_EQ (num[0], 0.0);
    }
}

TEST (NNTToneStack, MasterLawAndMasterZero)
{
    // The knob's middle worked out: (9^0.5 - 1) / 8 = 0.25, then (361^0.25 - 1) / 360 = 0.00933 of
    // 1 megohm. The tolerance is one ohm.
    EXPECT_NEAR (NNTDesigns::masterLeg (0.5f), 9330.0, 1.0);
    EXPECT_EQ (NNTDesigns::masterLeg (0.0f), 0.0);
    std::vector<double> num;
    toneStack ({ 0.7f, 0.3f, 0.6f, 0.0f }, &num);
    // With a lower leg of 0 ohms the output sits at ground, so the whole numerator vanishes
    // exactly while the other knobs stand at arbitrary positions.
    for (double b : num)
        EXPECT_EQ (b, 0.0);
}

// One network for the three channels: one class under three names.
static_assert (std::is_same_v<NNTACh1ToneStackMasterStage, NNTACh2ToneStackMasterStage>
               && std::is_same_v<NNTACh1ToneStackMasterStage, NNTACh3ToneStackMasterStage>);

TEST (NNTToneStack, AgreesWithTheNodalSolveOfThePrintedNetwork)
{
    // A fixed seed, so a failure comes back with the same knob settings on the next run.
    std::mt19937 rng (84);
    std::uniform_real_distribution<float> knob (0.0f, 1.0f);
    for (int i = 0; i < 50; ++i)
    {
        // Braces evaluate their entries from left to right, so the four draws go to low, mid, high
        // and master in that order.
        const Knobs k { knob (rng), knob (rng), knob (rng), knob (rng) };
        std::vector<double> num;
        const auto den = toneStack (k, &num);
        for (double hz : { 30.0, 300.0, 3000.0, 20000.0 })
        {
            const cd s (0.0, 2.0 * M_PI * hz);
            // The response is the numerator over the denominator at s = j 2 pi f. Comparing
            // complex values checks the phase along with the level.
            const cd h = filtertest::evaluate (num, s) / filtertest::evaluate (den, s);
            const cd expected = network (k, s);
            // The limit is relative, since the output becomes very small at low master settings,
            // where an absolute limit would accept almost anything.
            EXPECT_LT (std::abs (h - expected), 1e-9 * std::abs (expected))
                << k.low << " " << k.mid << " " << k.high << " " << k.master << " at " << hz;
        }
    }
}

// The gain and feedback networks against the printed coefficient tables,
// evaluated here on legs formed by the printed laws.
TEST (NNTGainAndFeedback, DesignsEqualThePrintedTables)
{
    struct Table
    {
        // A row's position in a and b is the power of s it belongs to, so each list holds order +
        // 1 rows.
        const char* name;
        int order;
        std::vector<Row> a, b;
        NNTDesigns::GainLegs (*legs) (float);
        void (*design) (float, double*, double*);
    };
    // Channel 1 bends the taper a second time. At gain 0.5 the first law gives 0.05 and the second
    // about 0.033, so the lower leg is about 33 kOhm where the other channels have 50 kOhm. The
    // subtracted 1 and the divisor keep the ends at 0 and 1.
    const auto ch1Legs = [] (float g)
    {
        const float t = (std::pow (361.0f, g) - 1.0f) / 360.0f;
        const double share = (double) ((std::pow (2.2313356399536133f, t) - 1.0f) / 1.2313356399536133f);
        return NNTDesigns::GainLegs { share * 1e6, (1.0 - share) * 1e6 };
    };
    // The two legs share 1 megohm: at gain 0.5 they are 50 kOhm and 950 kOhm.
    const auto legs = [] (float g) { return NNTDesigns::GainLegs { law361 (g) * 1e6, (1.0 - law361 (g)) * 1e6 }; };
    const std::vector<Table> tables {
        { "channel 1",
          5,
          { { 1, 0, 0, 0 },
            { 0.0368369, 1.22e-7, 1.2218e-7, 0 },
            { 1.36165153e-4, 3.3926218e-9, 3.399252442e-9, 2.196e-17 },
            { 3.00738477e-8, 8.23650466e-13, 8.481601935e-13, 6.10671924e-19 },
            { 0, 5.1173694e-18, 1.053066199e-17, 1.482570839e-22 },
            { 0, 0, 0, 9.21126492e-28 } },
          { { 0, 0, 0, 0 },
            { 0, 2.2e-8, 0, 0 },
            { 0, 9.89318e-11, 0, 3.96e-18 },
            { 0, 5.2526166e-14, 0, 1.7807724e-20 },
            { 0, 5.1173694e-18, 0, 9.45470988e-24 },
            { 0, 0, 0, 9.21126492e-28 } },
          ch1Legs,
          NNTDesigns::aCh1Gain },
        { "channel 2",
          4,
          { { 1, 0, 0, 0 },
            { 0.071904, 2.2e-8, 2.218e-8, 0 },
            { 4.598198e-5, 3.3088e-11, 4.603072e-11, 3.96e-18 },
            { 0, 1.069156e-14, 1.89683164e-14, 5.95584e-21 },
            { 0, 0, 0, 1.9244808e-24 } },
          { { 0, 0, 0, 0 },
            { 0, 2.2e-8, 0, 0 },
            { 0, 3.3088e-11, 0, 3.96e-18 },
            { 0, 1.069156e-14, 0, 5.95584e-21 },
            { 0, 0, 0, 1.9244808e-24 } },
          legs,
          NNTDesigns::aCh2Gain },
        { "channel 3",
          3,
          { { 1e12, 1e6, 2e6, 1 }, { 1.1374e10, 33374, 45748, 0.034374 }, { 0, 22.748, 34.122, 5.6122e-5 }, { 0, 0, 0, 2.2748e-8 } },
          { { 0, 0, 0, 0 }, { 0, 22000, 0, 0.022 }, { 0, 22.748, 0, 4.4748e-5 }, { 0, 0, 0, 2.2748e-8 } },
          legs,
          NNTDesigns::aCh3Gain },
    };
    // Coefficients are compared as they stand, not as ratios to a0. Channel 3's table starts from
    // 1e12 instead of 1, so a design scaled differently would fail even if its response were the
    // same.
    for (const auto& t : tables)
        for (float g : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
        {
            SCOPED_TRACE (std::string (t.name) + " gain " + std::to_string (g));
            std::vector<double> den ((size_t) t.order + 1), num ((size_t) t.order + 1);
            t.design (g, den.data(), num.data());
            const auto r = t.legs (g);
            for (int k = 0; k <= t.order; ++k)
            {
                const double a = at (t.a[(size_t) k], r.lower, r.upper), b = at (t.b[(size_t) k], r.lower, r.upper);
                // The limit shrinks with the coefficient, and for a printed zero it is zero, so
                // those terms have to be exactly 0.
                EXPECT_NEAR (den[(size_t) k], a, 1e-13 * std::abs (a)) << "a" << k;
                EXPECT_NEAR (num[(size_t) k], b, 1e-13 * std::abs (b)) << "b" << k;
                // At gain 0 the lower leg is 0 ohms, and each entry of the b tables is multiplied
                // by that leg, so no signal may remain in any term.
                if (g == 0.0f)
                {
                    EXPECT_EQ (num[(size_t) k], 0.0) << "b" << k;
                }
            }
        }

    // Presence and resonance: x is Rp, y is Rr.
    const std::vector<Row> a { { 1, 0, 0, 0 },
                               { 0.93352716, 1.33e-7, 2.21398e-5, 0 },
                               { 3.648544099e-4, 1.2346924128e-7, 1.5703225968e-8, 2.9269044e-12 },
                               { 0, 0, 2.481009987456e-12, 8.39590840704e-16 } };
    const std::vector<Row> b { { 0, 0, 0, 0 }, { 0.07034016, 0, 0, 0 }, { 0, 9.35524128e-9, 4.78313088e-10, 0 }, { 0, 0, 0, 6.3615640704e-17 } };
    for (float p : { 0.0f, 0.3f, 1.0f })
        for (float r : { 0.0f, 0.5f, 1.0f })
        {
            SCOPED_TRACE ("presence " + std::to_string (p) + " resonance " + std::to_string (r));
            // Presence works backwards: its leg is 10 kOhm less the tapered share, so turning the
            // knob up lowers the resistance. Resonance follows law361 up to 1 megohm.
            const float share = TaperOracle::reverseAudio (p);
            const double rp = (1.0 - (double) share) * 1e4, rr = 1e6 * law361 (r);
            double den[4], num[4];
            NNTDesigns::aPresenceResonance (p, r, den, num);
            for (int k = 0; k <= 3; ++k)
            {
                EXPECT_NEAR (den[k], at (a[(size_t) k], rp, rr), 1e-13 * std::abs (den[k])) << "a" << k;
                EXPECT_NEAR (num[k], at (b[(size_t) k], rp, rr), 1e-13 * std::abs (num[k])) << "b" << k;
            }
            // Both third-order rows hold only factors of Rr, which is 0 ohms at Resonance 0, so
            // the cubic terms must vanish exactly.
            if (r == 0.0f) // second order
            {
                EXPECT_TRUE (den[3] == 0.0 && num[3] == 0.0);
            }
        }
    // Presence 1 removes every Rp term; Presence 0 is 10 kOhm.
    EXPECT_EQ (NNTDesigns::presenceLeg (1.0f), 0.0);
    EXPECT_EQ (NNTDesigns::presenceLeg (0.0f), 1.0e4);
}

// The first set after resetCoeffs applies at once; a later one ramps over
// 1024 to 8192 samples by the stage's rate. set (stage, v) moves one knob.
template <class Stage, class Set>
void expectRampsByRate (Set set)
{
    struct Case
    {
        float rate;
        int length;
    };
    // The rates step through the length bands, and the last one shows that the length stays at
    // 8192 above 136 kHz.
    for (const auto& c : { Case { 32000.0f, 1024 }, Case { 34050.0f, 2048 }, Case { 96000.0f, 4096 },
                           Case { 136000.0f, 8192 }, Case { 384000.0f, 8192 } })
    {
        SCOPED_TRACE (c.rate);
        filtertest::Probe<Stage> stage;
        stage.setSampleRate (c.rate);
        // The value is set before resetCoeffs, and calc and fillCoeffs then carry it through.
        // After a single processed sample the current coefficients must already equal the target.
        set (stage, 0.2f);
        stage.resetCoeffs();
        stage.calc();
        stage.fillCoeffs();
        double x = 0.0;
        stage.process (x);
        EXPECT_EQ (stage.current(), stage.target());
        // The same calls without a reset: the target moves to the new value and the current
        // coefficients have to travel there.
        set (stage, 0.8f);
        stage.calc();
        stage.fillCoeffs();
        int steps = 0;
        // The bound of 20000 is well above the longest ramp, 8192, so a ramp that never arrives
        // ends the loop and fails the comparison of the count.
        while (stage.current() != stage.target() && steps < 20000)
        {
            stage.process (x);
            ++steps;
        }
        EXPECT_EQ (steps, c.length);
    }
}

TEST (NNTGainAndFeedback, SetsApplyAtOnceAfterAResetAndRampOtherwise)
{
    // One stage from each network, and a different knob for each, show that the ramp rule does not
    // depend on the filter or on which setter was used.
    expectRampsByRate<NNTACh3GainStage> ([] (auto& s, float v) { s.setGain (v); });
    expectRampsByRate<NNTCPresenceResonanceStage> ([] (auto& s, float v) { s.setPresence (v); });
    expectRampsByRate<NNTCCh3ToneStackMasterStage> ([] (auto& s, float v) { s.setLow (v); });
}
} // namespace nnt_stages_test
