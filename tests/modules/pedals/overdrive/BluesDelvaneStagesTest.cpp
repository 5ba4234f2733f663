// The Blues Delvane Overdrive's filter stages: the printed closed forms
// against the networks solved node by node, every installed set against
// the closed form of its type through the exact bilinear relation, and the
// networks' own figures.
#include "BluesDelvaneForms.h"

#include "modules/pedals/overdrive/blues_delvane/BluesDelvaneStages.h"
#include "support/AudioTaperOracle.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <complex>

// This directory's tests compile as one unit: names of its own.
namespace blues_delvane_stages_test {

using namespace pedal_test;
using namespace blues_delvane_forms;
using cd = std::complex<double>;

namespace
{
cd jw (double hz)
{
    return { 0.0, 2.0 * M_PI * hz };
}

// The networks as drawn. A pot leg of 0 ohms is a short of a milliohm.
double leg (double ohms)
{
    return std::max (ohms, 1e-3);
}

// A non-inverting amplifier: Re and Ce from the inverting input to ground;
// from the output, Cf to the inverting input, and Rs into the pot Rp, which
// Rb and Cb in series shunt, to the inverting input.
cd gainNetwork (const Gain& c, double rp, cd s)
{
    enum
    {
        minus,
        e,
        out,
        x,
        y,
        nodes
    };
    nodal::Network net (nodes);
    net.opAmp (nodal::input, minus, out);
    net.resistor (minus, e, c.re);
    net.capacitor (e, nodal::ground, c.ce);
    net.capacitor (out, minus, c.cf);
    net.resistor (out, x, c.rs);
    net.resistor (x, minus, leg (rp));
    net.resistor (x, y, c.rb);
    net.capacitor (y, minus, c.cb);
    return net.solve (s)[out];
}

// The coupling network: R4 from the input into C1 and C2; R3 from the input
// into C3; C1 into R1 to ground, C2 and C3 onto the output, R2 between the
// output and R1's top.
cd stackNetwork (const Stack& c, cd s)
{
    enum
    {
        a,
        w,
        b,
        out,
        nodes
    };
    nodal::Network net (nodes);
    net.resistor (nodal::input, a, c.r4);
    net.resistor (nodal::input, w, c.r3);
    net.capacitor (a, b, c.c1);
    net.capacitor (a, out, c.c2);
    net.capacitor (w, out, c.c3);
    net.resistor (b, nodal::ground, c.r1);
    net.resistor (b, out, c.r2);
    return net.solve (s)[out];
}

// Tone and level: Rt with C5 across it from the input, C6 to ground behind
// it; C7 into the tone pot's Rtb end, its wiper on the level pot's top, its
// Rta end into C4 to ground; the output at the level pot's wiper.
cd toneLevelNetwork (const ToneLevel& c, double tone, double level, cd s)
{
    const double b = toneLaw (tone), lv = levelLaw (level);
    enum
    {
        a,
        f,
        wiper,
        d,
        out,
        nodes
    };
    nodal::Network net (nodes);
    net.resistor (nodal::input, a, c.rt);
    net.capacitor (nodal::input, a, c.c5);
    net.capacitor (a, nodal::ground, c.c6);
    net.capacitor (a, f, c.c7);
    net.resistor (f, wiper, leg ((1.0 - b) * c.pot));
    net.resistor (wiper, d, leg (b * c.pot));
    net.capacitor (d, nodal::ground, c.c4);
    net.resistor (wiper, out, leg ((1.0 - lv) * 100 * kOhm));
    net.resistor (out, nodal::ground, leg (lv * 100 * kOhm));
    return net.solve (s)[out];
}

const double tenFrequencies[] { 5.0, 20.0, 63.0, 150.0, 400.0, 1000.0, 2500.0, 6000.0, 12000.0, 20000.0 };
const double knobGrid[] { 0.0, 0.15, 0.5, 0.85, 1.0 };
// Inside the pots' travel: a leg of 0 ohms would be a short the nodal solve
// can only approximate.
const double travel[] { 0.15, 0.5, 0.85 };

double relativeError (cd got, cd expected)
{
    return std::abs (got - expected) / std::max (std::abs (expected), 1e-300);
}


// The response of an installed set {a1..a3, b0..b3} at z.
cd setAt (const std::vector<double>& c, cd z)
{
    const cd zi = 1.0 / z;
    return (c[3] + c[4] * zi + c[5] * zi * zi + c[6] * zi * zi * zi)
           / (1.0 + c[0] * zi + c[1] * zi * zi + c[2] * zi * zi * zi);
}
} // namespace

// The printed closed forms are the networks they describe, over every type
// and a knob grid, at ten frequencies.
TEST (BluesDelvaneStages, ClosedFormsEqualTheNetworks)
{
    double worst = 0.0;
    for (int t = 0; t < 10; ++t)
    {
        for (double g : travel)
            for (const auto& c : { firstGain (t), secondGain (t) })
            {
                const double rp = gainLaw (t, g) * c.pot;
                for (double hz : tenFrequencies)
                    worst = std::max (worst, relativeError (at (gainForm (c, rp), jw (hz)), gainNetwork (c, rp, jw (hz))));
            }
        for (double hz : tenFrequencies)
            worst = std::max (worst, relativeError (at (stackForm (toneStack (t)), jw (hz)), stackNetwork (toneStack (t), jw (hz))));
        for (double tone : travel)
            for (double level : travel)
                for (double hz : tenFrequencies)
                    worst = std::max (worst, relativeError (at (toneLevelForm (toneLevel (t), tone, level), jw (hz)),
                                                            toneLevelNetwork (toneLevel (t), tone, level, jw (hz))));
    }
    EXPECT_LT (worst, 1e-9);
}

// Every stage of every type, over the knob grid, at the host rate and the
// oversampled rates: what it installs is its closed form through the
// bilinear transform at that rate.
TEST (BluesDelvaneStages, InstalledSetsAreTheClosedFormsAtEveryRate)
{
    for (double fs : { 44100.0, 96000.0, 352800.0 })
        for (int t = 0; t < 10; ++t)
        {
            SCOPED_TRACE (testing::Message() << fs << " Hz, type " << t);
            filtertest::Probe<BluesDelvaneInputStage> input;
            expectCoefficients (installedAt (input, fs),
                                bilinear ({ 1.0, 2.0502939999999996, 0.07057512 }, { 0.0, 0.0, 0.068607 }, fs), 2);
            for (double g : knobGrid)
            {
                filtertest::Probe<BluesDelvaneGainStage1> first;
                filtertest::Probe<BluesDelvaneGainStage2> second;
                first.setType (t);
                second.setType (t);
                first.setGain (g);
                second.setGain (g);
                const auto f1 = gainForm (firstGain (t), gainLaw (t, g) * firstGain (t).pot);
                const auto f2 = gainForm (secondGain (t), gainLaw (t, g) * secondGain (t).pot);
                expectCoefficients (installedAt (first, fs), bilinear (f1.den, f1.num, fs), 3);
                expectCoefficients (installedAt (second, fs), bilinear (f2.den, f2.num, fs), 3);
            }
            filtertest::Probe<BluesDelvaneToneStackStage> stack;
            stack.setType (t);
            const auto fStack = stackForm (toneStack (t));
            expectCoefficients (installedAt (stack, fs), bilinear (fStack.den, fStack.num, fs), 3);

            filtertest::Probe<BluesDelvanePostToneLevelStage> out;
            out.setType (t);
            const auto fPost = postForm (post (t));
            expectCoefficients (installedAt (out, fs), bilinear (fPost.den, fPost.num, fs), 3);

            for (double tone : knobGrid)
                for (double level : knobGrid)
                {
                    filtertest::Probe<BluesDelvaneToneLevelStage> stage;
                    stage.setType (t);
                    stage.setTone (tone);
                    stage.setLevel (level);
                    const auto f = toneLevelForm (toneLevel (t), tone, level);
                    expectCoefficients (installedAt (stage, fs), bilinear (f.den, f.num, fs), 3);
                }
        }
}

// Gain 0 leaves Rs alone in the feedback: the first stage's mid-band gain
// tends to 1 + Rs / Re. Both gain stages and the output network pass unity
// at DC and at the top; the coupling network passes no DC; level 0 passes
// nothing.
TEST (BluesDelvaneStages, NetworkFigures)
{
    const auto g0 = gainForm (firstGain (0), 0.0);
    EXPECT_NEAR (std::abs (at (g0, jw (3000.0))), 15.27, 0.01);
    EXPECT_NEAR (std::abs (gainNetwork (firstGain (0), 0.0, jw (3000.0))), 15.27, 0.01);

    // The sums of the coefficients lose some digits to the low corners.
    const double fs = 44100.0;
    for (int t = 0; t < 10; ++t)
    {
        SCOPED_TRACE (t);
        for (double g : { 0.0, 0.5, 1.0 })
        {
            filtertest::Probe<BluesDelvaneGainStage1> first;
            filtertest::Probe<BluesDelvaneGainStage2> second;
            for (auto* stage : { (BluesDelvaneGainStage*) &first, (BluesDelvaneGainStage*) &second })
            {
                stage->setType (t);
                stage->setGain (g);
            }
            for (const auto& set : { installedAt (first, fs), installedAt (second, fs) })
            {
                EXPECT_NEAR (std::abs (setAt (set, 1.0)), 1.0, 1e-7) << "DC";
                EXPECT_NEAR (std::abs (setAt (set, -1.0)), 1.0, 1e-6) << "the top";
            }
        }
        filtertest::Probe<BluesDelvanePostToneLevelStage> out;
        out.setType (t);
        const auto postSet = installedAt (out, fs);
        EXPECT_NEAR (std::abs (setAt (postSet, 1.0)), 1.0, 1e-7);
        EXPECT_NEAR (std::abs (setAt (postSet, -1.0)), 1.0, 1e-6);

        filtertest::Probe<BluesDelvaneToneStackStage> stack;
        stack.setType (t);
        EXPECT_LT (std::abs (setAt (installedAt (stack, fs), 1.0)), 1e-7) << "no DC";

        filtertest::Probe<BluesDelvaneToneLevelStage> silent;
        silent.setType (t);
        silent.setTone (0.5);
        silent.setLevel (0.0);
        const auto silentSet = installedAt (silent, fs);
        for (size_t i = 3; i < silentSet.size(); ++i)
            EXPECT_EQ (silentSet[i], 0.0) << i;
    }
}

// A type outside 0..9 plays type 0's components, no output factor; the gain
// law of type 5 is the gentler one.
TEST (BluesDelvaneStages, TypesOutsideTheTableAndTheGainLaws)
{
    const double fs = 96000.0;
    filtertest::Probe<BluesDelvaneGainStage1> zero, outside;
    zero.setGain (0.7);
    outside.setGain (0.7);
    outside.setType (12);
    EXPECT_EQ (installedAt (outside, fs), installedAt (zero, fs));
    EXPECT_EQ (BluesDelvaneCircuit::outputFactor (12), 1.0);
    EXPECT_EQ (BluesDelvaneCircuit::outputFactor (-1), 1.0);

    for (double g : { 0.0, 0.5, 1.0 })
    {
        EXPECT_NEAR (BluesDelvaneCircuit::gainTaper (5, g), (std::exp2 (4.0 * g) - 1.0) / 15.0, 1e-15);
        EXPECT_NEAR (BluesDelvaneCircuit::gainTaper (4, g), TaperOracle::audioDouble (g), 1e-15);
    }
    // Each factor is its decibel value.
    const double dB[] { -0.9, -2.6, -0.5, -2.9, -4.9, -5.0, 4.3, 8.2, 6.2, 4.0 };
    for (int t = 0; t < 10; ++t)
        EXPECT_NEAR (20.0 * std::log10 (BluesDelvaneCircuit::outputFactor (t)), dB[t], 5e-4) << t;
}
} // namespace blues_delvane_stages_test
