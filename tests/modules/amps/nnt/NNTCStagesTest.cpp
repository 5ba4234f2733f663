/*
 * Checks the tone stacks and the presence and resonance network of three channels at two levels:
 * the s-domain polynomials of the designs, and the z-domain coefficients of the stages built on
 * them. A table gives each channel its component values, pot laws and design function. From the
 * same row and knob positions a nodal solve produces an independent response to hold the
 * polynomials against. The stage checks take those polynomials as their reference and compare them
 * with the stage's first coefficient set through the bilinear relation.
 */
#include "modules/amps/nnt/NNTStages.h"

#include "support/AudioTaperOracle.h"
#include "support/dsp/FilterFamilies.h"
#include "support/dsp/FilterResponse.h"
#include "support/dsp/NodalSolve.h"

#include "NNTChannelChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace nnt_c_stages_test
{
namespace
{
using cd = std::complex<double>;
using filtertest::Poly;

// The laws as printed, in single precision.
float pow2Law (float x)
{
    // Runs from 0 at x = 0 to 1 at x = 1; at 0.5 it is (5.65685 - 1) / 31 = 0.150221, the bass
    // value printed for channels 1 and 2.
    return (std::pow (2.0f, 5.0f * x) - 1.0f) / 31.0f;
}
float law361 (float x)
{
    // 361 is 19 squared, so the middle of the knob gives (19 - 1) / 360 = 0.05.
    return (std::pow (361.0f, x) - 1.0f) / 360.0f;
}
// The design takes raw knob positions in the order low, mid, high, master and applies the laws
// itself, while network() applies bass and master from this row. It fills four den and four num
// coefficients in ascending powers of s.
struct Channel
{
    const char* name;
    double r1, c1, c2, c3, rb;
    float (*bass) (float);
    float (*master) (float);
    void (*design) (float, float, float, float, double*, double*);
};

// The order matters: the printed rows, the design objects and the stage types in the tests below
// are matched to these entries by index.
const Channel channels[] {
    { "channel 1", 100e3, 250e-12, 100e-9, 22e-9, 250e3, pow2Law,
      [] (float x) { return TaperOracle::audio ((std::pow (5.445f, x) - 1.0f) / 4.445f); }, NNTDesigns::cCh1ToneStackMaster },
    { "channel 2", 47e3, 470e-12, 100e-9, 22e-9, 250e3, pow2Law,
      [] (float x) { return law361 ((std::pow (2.2313356f, x) - 1.0f) / 1.2313356f); },
      NNTDesigns::cCh2ToneStackMaster },
    { "channel 3", 47e3, 470e-12, 22e-9, 22e-9, 1e6, law361,
      [] (float x) { return TaperOracle::audio ((std::pow (9.0f, x) - 1.0f) * 0.125f); }, NNTDesigns::cCh3ToneStackMaster },
};

struct Knobs
{
    float low, mid, high, master;
};

// A leg of 0 Ohm is a short (a branch of 0 H), not a tiny resistance.
void leg (nodal::Network& net, int a, int b, double ohms)
{
    // The exact comparison is enough because knob ends are exactly 0 or 1, so 1.0 - 1.0 gives a
    // true zero. A resistor of 0 Ohm would have no finite conductance.
    if (ohms == 0.0)
        net.inductor (a, b, 0.0);
    else
        net.resistor (a, b, ohms);
}

// The printed network at s. Nodes: T, O, B, S, D, W3, OUT.
cd network (const Channel& c, const Knobs& k, cd s)
{
    using nodal::ground, nodal::input;
    enum
    {
        T,
        O,
        B,
        S,
        D,
        W3,
        OUT
    };
    // The size must equal the number of nodes in the enum; ground and input are not counted in it.
    nodal::Network net (7);
    // The law is evaluated in single precision and only then widened. Float rounding is near 6e-8
    // relative, far above the 1e-9 allowed against the design, so a law computed in double here
    // would fail the comparison.
    const double m = (double) c.master (k.master);
    net.capacitor (input, T, c.c1);
    leg (net, T, O, (1.0 - (double) k.high) * 250e3);
    leg (net, O, B, (double) k.high * 250e3);
    net.resistor (input, S, c.r1);
    net.capacitor (S, B, c.c2);
    leg (net, B, D, (double) c.bass (k.low) * c.rb);
    leg (net, D, W3, (1.0 - (double) k.mid) * 25e3);
    leg (net, W3, ground, (double) k.mid * 25e3);
    net.capacitor (S, W3, c.c3);
    leg (net, O, OUT, (1.0 - m) * 1e6);
    leg (net, OUT, ground, m * 1e6);
    // The load lies across the lower master leg, so at master 0 the short to ground wins and the
    // output is exactly zero.
    net.resistor (OUT, ground, 10e6);
    return net.transfer (OUT, s);
}

// A ramped stage's first set against its s-polynomials through the exact
// bilinear relation.
template <class Stage>
void expectBilinear (filtertest::Probe<Stage>& stage, float fs, const Poly& den, const Poly& num)
{
    stage.fillCoeffs();
    nnt_channel_checks::expectBilinearImage (stage.current(), (double) fs, den, num);
}

// The rate and all four knobs go in before calc(), which has to run before the coefficients are
// read.
template <class Stage>
void setKnobs (Stage& s, float fs, const Knobs& k)
{
    s.setSampleRate (fs);
    s.setLow (k.low);
    s.setMid (k.mid);
    s.setHigh (k.high);
    s.setMaster (k.master);
    s.calc();
}

// The stage's z-domain denominator at z = -1 (Nyquist) over the sum of its
// magnitudes, at Bass 0 and Mid 1: near 0 for a pole left there.
template <class Stage>
double denominatorAtNyquist()
{
    filtertest::Probe<Stage> s;
    setKnobs (s, 44100.0f, { 0.0f, 1.0f, 0.4f, 0.7f });
    s.fillCoeffs();
    const auto a = s.current();
    // At z = -1 the odd powers change sign, hence 1 - a1 + a2 - a3. Dividing by the magnitudes
    // makes the result independent of scale: a1 = 1 alone, a pole on -1, gives 0 / 2 = 0, while a1
    // = 0.5 gives 0.5 / 1.5 = 0.33.
    return std::abs (1.0 - a[0] + a[1] - a[2]) / (1.0 + std::abs (a[0]) + std::abs (a[1]) + std::abs (a[2]));
}

float randomKnob (std::mt19937& rng)
{
    // A quarter at each end.
    const float u = std::uniform_real_distribution<float> (0.0f, 1.0f) (rng);
    // The middle half of the draw is stretched over the whole knob, so u = 0.4 gives 0.3.
    return u < 0.25f ? 0.0f : u > 0.75f ? 1.0f : 2.0f * (u - 0.25f);
}
} // namespace

TEST (NNTCToneStacks, LawsAndCoefficientsAtTheMiddleGiveThePrintedRows)
{
    struct Row
    {
        double l, m, ratios[6]; // den[1..3], num[1..3] over den[0]
    };
    const Row rows[] {
        { 0.150221, 0.0342127, { 0.0184688, 1.30833e-05, 7.25348e-10, 0.000188864, 6.77696e-08, 1.33398e-11 } },
        { 0.150221, 0.0266839, { 0.0120651, 7.71671e-06, 7.17615e-10, 0.000148332, 5.95192e-08, 1.11209e-11 } },
        { 0.05, 0.025, { 0.00402409, 2.19352e-06, 1.95082e-10, 4.19598e-05, 1.67669e-08, 2.83286e-12 } },
    };
    const NNTDesigns::NNTCToneStackRow* designs[] { &NNTDesigns::cCh1ToneStack, &NNTDesigns::cCh2ToneStack,
                                                    &NNTDesigns::cCh3ToneStack };
    for (int c = 0; c < 3; ++c)
    {
        SCOPED_TRACE (channels[c].name);
        const auto& row = rows[c];
        EXPECT_NEAR (designs[c]->bass (0.5f), row.l, 1e-5 * row.l);
        EXPECT_NEAR (designs[c]->master (0.5f), row.m, 1e-5 * row.m);
        double den[4], num[4];
        channels[c].design (0.5f, 0.5f, 0.5f, 0.5f, den, num);
        const double got[6] { den[1], den[2], den[3], num[1], num[2], num[3] };
        // Dividing by den[0] removes the common factor that a transfer function leaves free.
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR (got[i] / den[0], row.ratios[i], 1e-5 * row.ratios[i]) << i;
        // Every path from input to output passes through a capacitor, so nothing gets through at
        // DC. It is checked exactly because a relative tolerance on zero would be zero.
        EXPECT_EQ (num[0], 0.0);
    }
}

TEST (NNTCToneStacks, AgreeWithTheNodalSolveOfTheNetworkPotEndsIncluded)
{
    std::mt19937 rng (128);
    for (const auto& c : channels)
        for (int i = 0; i < 50; ++i)
        {
            // A braced list is evaluated left to right, so the fixed seed deals the draws to low,
            // mid, high and master in that order.
            const Knobs k { randomKnob (rng), randomKnob (rng), randomKnob (rng), randomKnob (rng) };
            SCOPED_TRACE (std::string (c.name) + ": " + std::to_string (k.low) + " " + std::to_string (k.mid) + " "
                          + std::to_string (k.high) + " " + std::to_string (k.master));
            Poly den (4), num (4);
            c.design (k.low, k.mid, k.high, k.master, den.data(), num.data());
            for (double hz : { 30.0, 300.0, 3000.0, 20000.0 })
            {
                const cd s (0.0, 2.0 * M_PI * hz);
                const cd expected = network (c, k, s);
                const cd h = filtertest::evaluate (num, s) / filtertest::evaluate (den, s);
                // With a response of zero the relative bound below would ask for 0 < 0 and fail,
                // so silence is compared exactly.
                if (k.master == 0.0f)
                {
                    EXPECT_EQ (expected, 0.0);
                    EXPECT_EQ (h, 0.0);
                }
                else
                {
                    EXPECT_LT (std::abs (h - expected), 1e-9 * std::abs (expected)) << hz;
                }
            }
        }
}

TEST (NNTCToneStacks, KnobEnds)
{
    for (const auto& c : channels)
    {
        SCOPED_TRACE (c.name);
        double den[4], num[4];
        c.design (0.6f, 0.3f, 0.8f, 0.0f, den, num);
        for (double b : num)
            EXPECT_EQ (b, 0.0);

        // Bass 0 and Mid 1: second order (the stages keep no pole on Nyquist).
        c.design (0.0f, 1.0f, 0.4f, 0.7f, den, num);
        // Both legs are shorts here, which joins B, D and W3. C2 and C3 then lie in parallel
        // between S and that node and count as one capacitor, leaving two independent ones and no
        // cubic term.
        EXPECT_EQ (den[3], 0.0);
        EXPECT_EQ (num[3], 0.0);
        EXPECT_GT (den[2], 0.0);
    }
    // Put through a third-order bilinear map, a second-order denominator keeps a factor 1 + 1/z,
    // which makes this measure zero.
    EXPECT_GT (denominatorAtNyquist<NNTCCh1ToneStackMasterStage>(), 1e-6);
    EXPECT_GT (denominatorAtNyquist<NNTCCh2ToneStackMasterStage>(), 1e-6);
    EXPECT_GT (denominatorAtNyquist<NNTCCh3ToneStackMasterStage>(), 1e-6);
}

// Every tone stack and the feedback network at a grid of settings: what the
// stage is set to is the bilinear image of its design (with the knob ends'
// pole rule).
TEST (NNTCStages, SetTheBilinearImageOfTheirDesigns)
{
    for (float fs : { 44100.0f, 48000.0f, 96000.0f, 384000.0f })
        for (float v : { 0.0f, 0.3f, 1.0f })
        {
            // At v = 0 this is Bass 0 with Mid 1, the case where the order drops.
            const Knobs k { v, 1.0f - v, 0.5f * v + 0.2f, 0.9f };
            Poly den (4), num (4);
            // New stages for each setting, so that the set read is a first one and not a step of a
            // ramp from earlier knobs.
            filtertest::Probe<NNTCCh1ToneStackMasterStage> one;
            filtertest::Probe<NNTCCh2ToneStackMasterStage> two;
            filtertest::Probe<NNTCCh3ToneStackMasterStage> three;
            const auto check = [&] (auto& stage, const Channel& c)
            {
                SCOPED_TRACE (std::string (c.name) + " at " + std::to_string (v));
                setKnobs (stage, fs, k);
                c.design (k.low, k.mid, k.high, k.master, den.data(), num.data());
                // Must follow the design call, which refills den, and come before the comparison,
                // since the stage's own set has this rule applied.
                StageLaws::boundHighestPoles (den.data(), 3); // Bass 0 with Mid 1
                expectBilinear (stage, fs, den, num);
            };
            check (one, channels[0]);
            check (two, channels[1]);
            check (three, channels[2]);

            for (float r : { 0.2f, 1.0f })
            {
                SCOPED_TRACE ("feedback, presence " + std::to_string (v) + " resonance " + std::to_string (r));
                filtertest::Probe<NNTCPresenceResonanceStage> feedback;
                feedback.setSampleRate (fs);
                feedback.setPresence (v);
                feedback.setResonance (r);
                feedback.calc();
                NNTDesigns::cPresenceResonance (v, r, den.data(), num.data());
                expectBilinear (feedback, fs, den, num);
            }
        }
}

TEST (NNTCFeedback, EndsAndPrintedGains)
{
    double den[4], num[4];
    NNTDesigns::cPresenceResonance (1.0f, 0.0f, den, num);
    // The transfer is 10340 s / (14700 + 136472.392 s + 54.84336 s^2). At 10 kHz, s has magnitude
    // 62832 and the square term dominates, giving about 10340 / 3.449e6 = 0.0030, the second gain
    // listed below.
    const double expectedDen[4] { 14700.0, 136472.392, 54.84336, 0.0 }, expectedNum[4] { 0.0, 10340.0, 0.0, 0.0 };
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (den[k], expectedDen[k]) << k;
        EXPECT_EQ (num[k], expectedNum[k]) << k;
    }
    EXPECT_EQ (NNTDesigns::presenceLeg (0.0f), 10000.0);
    EXPECT_EQ (NNTDesigns::cResonanceLeg (1.0f), 1.0e6);
    EXPECT_EQ (NNTDesigns::cResonanceLeg (0.0f), 0.0);

    struct Gain
    {
        float presence, resonance;
        double hz, magnitude;
    };
    for (const auto& g : { Gain { 0.0f, 0.0f, 10000.0, 0.0585 }, Gain { 1.0f, 0.0f, 10000.0, 0.0030 },
                           Gain { 0.0f, 0.0f, 20.0, 0.0751 }, Gain { 0.0f, 1.0f, 20.0, 0.0040 } })
    {
        NNTDesigns::cPresenceResonance (g.presence, g.resonance, den, num);
        const cd s (0.0, 2.0 * M_PI * g.hz);
        const double got = std::abs (filtertest::evaluate ({ num, num + 4 }, s) / filtertest::evaluate ({ den, den + 4 }, s));
        // The tolerance is half a unit in the fourth decimal, the last one printed.
        EXPECT_NEAR (got, g.magnitude, 0.00005) << g.presence << " " << g.resonance << " at " << g.hz;
    }
}
} // namespace nnt_c_stages_test
