/*
 * Checks the tone stack from two sides. The analog polynomials are compared with tabulated
 * magnitudes, with a nodal solve of the network and with its limits at the knob ends; the running
 * filter is compared with those polynomials through the bilinear transform. evaluate serves both
 * sides by turning the coefficients into a complex response at one s. The last test covers the
 * control path, where a knob setting takes effect only at calc.
 */
#include "modules/frame/StageLaws.h"
#include "modules/amps/tessary/TessaryStages.h"

#include "support/AudioTaperOracle.h"
#include "support/dsp/FilterResponse.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <complex>

namespace tessary_tone_stack_test
{
namespace
{
using Amp = TessaryToneStack::Amp;
using cd = std::complex<double>;

// Horner's scheme from the highest power down: index k holds the coefficient of s^k, so s = 0
// leaves b[0] / a[0], the DC gain.
cd evaluate (const TessaryToneStack::Analog& h, cd s)
{
    cd num = 0.0, den = 0.0;
    for (int k = 3; k >= 0; --k)
    {
        num = num * s + h.b[k];
        den = den * s + h.a[k];
    }
    return num / den;
}

// Farads and ohms. The 1 MOhm Bass and Master pots do not vary between the amps that have them, so
// nodalSolve writes them itself.
struct Elements
{
    double c1, c2, c3, r1, rt, rm;
};

Elements elementsOf (Amp amp)
{
    switch (amp)
    {
        case Amp::a: return { 270e-12, 22e-9, 22e-9, 56e3, 250e3, 25e3 };
        case Amp::b: return { 470e-12, 22e-9, 22e-9, 33e3, 250e3, 22e3 };
        case Amp::c: return { 470e-12, 22e-9, 22e-9, 33e3, 220e3, 22e3 };
    }
    return {};
}

// A nodal solve of the printed network. Nodes: 0 top lug of the treble pot,
// 1 Y, 2 bottom lug B, 3 treble wiper W, 4 top lug of the Mid pot, 5 Mid
// wiper, 6 the load's divider (Amp C).
cd nodalSolve (Amp amp, float bass, float middle, float treble, float master, cd s)
{
    using nodal::ground, nodal::input;
    const auto e = elementsOf (amp);
    nodal::Network net (amp == Amp::c ? 7 : 6);
    net.capacitor (input, 0, e.c1);
    net.resistor (input, 1, e.r1);
    net.capacitor (1, 2, e.c2);
    net.capacitor (1, 5, e.c3);
    net.pot (0, 3, 2, e.rt, (double) treble);
    // Bass is wired as a variable resistor, not a divider: a taper share of 0.1 leaves 100 kOhm
    // between B and the Mid pot.
    net.resistor (2, 4, (double) TaperOracle::audio (bass) * 1e6);
    net.pot (4, 5, ground, e.rm, (double) middle);
    if (amp == Amp::c)
    {
        // Amp C has no Master in this network, so that argument goes unused here; the fixed load
        // of 517 kOhm passes 47 / 517, about 0.091, of the voltage at W.
        net.resistor (3, 6, 470e3);
        net.resistor (6, ground, 47e3);
        return net.transfer (6, s);
    }
    // The Master's whole track loads W; its wiper, unloaded, takes the taper's
    // share exactly, with no end-stop leg to cost digits.
    net.resistor (3, ground, 1e6);
    const float taper = amp == Amp::a ? TaperOracle::audio (master) : StageLaws::base16Taper (master);
    return net.transfer (3, s) * (double) taper;
}

double magnitudeDb (Amp amp, double hz)
{
    const auto h = TessaryToneStack::analog (amp, 0.5f, 0.5f, 0.5f, 0.5f);
    return filter_response::dB (std::abs (evaluate (h, cd (0.0, 2.0 * M_PI * hz))));
}
} // namespace

TEST (TessaryToneStack, MatchesTheTableOfMagnitudesWithEveryPotAtHalf)
{
    struct Case
    {
        Amp amp;
        double db100, db1k, db10k;
    };
    // The table has two decimals, so its own rounding can use up 0.005 of the 0.01 dB allowed.
    for (const auto& c : { Case { Amp::a, -26.54, -32.14, -25.13 }, Case { Amp::b, -18.61, -22.52, -18.53 },
                           Case { Amp::c, -26.39, -30.39, -25.75 } })
    {
        SCOPED_TRACE ((int) c.amp);
        EXPECT_NEAR (magnitudeDb (c.amp, 100.0), c.db100, 0.01);
        EXPECT_NEAR (magnitudeDb (c.amp, 1000.0), c.db1k, 0.01);
        EXPECT_NEAR (magnitudeDb (c.amp, 10000.0), c.db10k, 0.01);
    }
}

TEST (TessaryToneStack, PolynomialsAgreeWithANodalSolveOfTheNetwork)
{
    const float grid[] { 0.05f, 0.35f, 0.7f, 0.95f };
    for (Amp amp : { Amp::a, Amp::b, Amp::c })
        for (float bass : grid)
            for (float middle : grid)
                for (float treble : grid)
                    for (float master : { 0.3f, 1.0f })
                    {
                        const auto h = TessaryToneStack::analog (amp, bass, middle, treble, master);
                        for (double hz : { 20.0, 150.0, 800.0, 3000.0, 12000.0 })
                        {
                            const cd s (0.0, 2.0 * M_PI * hz);
                            const cd expected = nodalSolve (amp, bass, middle, treble, master, s);
                            const cd got = evaluate (h, s);
                            ASSERT_LT (std::abs (got - expected), 1e-6 * std::abs (expected))
                                << (int) amp << " " << bass << " " << middle << " " << treble << " " << hz;
                        }
                    }
}

TEST (TessaryToneStack, EdgesOfTheNetwork)
{
    for (Amp amp : { Amp::a, Amp::b, Amp::c })
    {
        const auto h = TessaryToneStack::analog (amp, 0.3f, 0.6f, 0.2f, 0.5f);
        EXPECT_EQ (h.b[0], 0.0); // blocks DC

        // At high frequency the s^3 terms win, so b[3] / a[3] is the limit of the gain. Treble at
        // 1 puts W on the top lug, which C1 ties to the input: gain 1, or 47 / 517 behind Amp C's
        // divider.
        const auto bright = TessaryToneStack::analog (amp, 0.0f, 0.0f, 1.0f, 1.0f);
        const double hf = bright.b[3] / bright.a[3];
        EXPECT_NEAR (hf, amp == Amp::c ? 47000.0 / 517000.0 : 1.0, 1e-6);

        // Treble at 0 puts W on the bottom lug, and Middle at 0 grounds the Mid wiper. C2 and C3
        // then short W to ground at high frequency, so the s^3 term of the numerator vanishes.
        const auto dark = TessaryToneStack::analog (amp, 0.0f, 0.0f, 0.0f, 1.0f);
        EXPECT_NEAR (dark.b[3], 0.0, 1e-30);
    }
    for (Amp amp : { Amp::a, Amp::b })
    {
        const auto silent = TessaryToneStack::analog (amp, 0.5f, 0.5f, 0.5f, 0.0f);
        EXPECT_EQ (silent.b[1], 0.0);
        EXPECT_EQ (silent.b[2], 0.0);
        EXPECT_EQ (silent.b[3], 0.0);
        const auto loud = TessaryToneStack::analog (amp, 0.5f, 0.5f, 0.5f, 1.0f);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (silent.a[k], loud.a[k]); // the load does not shape the network
    }
    // Amp B's Master follows the base-16 law (a fifth of the pot at half).
    const auto b = TessaryToneStack::analog (Amp::b, 0.5f, 0.5f, 0.5f, 0.5f);
    const auto b1 = TessaryToneStack::analog (Amp::b, 0.5f, 0.5f, 0.5f, 1.0f);
    // The Master scales the numerator alone, so the ratio of one coefficient to its value at full
    // travel is the taper itself: 0.2 here, and 0.1 for Amp A's audio law below.
    EXPECT_NEAR (b.b[1] / b1.b[1], 0.2, 1e-6);
    const auto a = TessaryToneStack::analog (Amp::a, 0.5f, 0.5f, 0.5f, 0.5f);
    const auto a1 = TessaryToneStack::analog (Amp::a, 0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_NEAR (a.b[1] / a1.b[1], 0.1, 1e-6);
}

TEST (TessaryToneStack, DigitalResponseIsTheBilinearTransformOfTheNetwork)
{
    for (double fs : { 44100.0, 352800.0 })
        for (Amp amp : { Amp::a, Amp::b, Amp::c })
        {
            TessaryToneStack stage (amp);
            stage.setSampleRate ((float) fs);
            stage.setBass (0.3f);
            stage.setMiddle (0.7f);
            stage.setTreble (0.4f);
            stage.setMaster (0.8f);
            stage.calc();
            // Half a second of impulse response, 22050 samples at 44100 Hz. The tail must have
            // died away by then, or cutting it off would distort the response computed from it.
            const auto h = filter_response::impulse (
                [&] (double x) {
                    stage.process (x);
                    return x;
                },
                (int) (fs * 0.5));
            const auto analog = TessaryToneStack::analog (amp, 0.3f, 0.7f, 0.4f, 0.8f);
            for (double hz : { 50.0, 400.0, 2000.0, 9000.0, 18000.0 })
            {
                // s = 2 fs (1 - z^-1) / (1 + z^-1) on the unit circle.
                const cd z = std::polar (1.0, 2.0 * M_PI * hz / fs);
                // The transform bends the frequency axis: at a rate of 44100 Hz, 18000 Hz lands on
                // about 47300 Hz of the analog network. The polynomials are therefore evaluated at
                // this s and not at hz itself.
                const cd s = 2.0 * fs * (1.0 - 1.0 / z) / (1.0 + 1.0 / z);
                const double expected = filter_response::dB (std::abs (evaluate (analog, s)));
                const double got = filter_response::dB (std::abs (filter_response::at (h, hz, fs)));
                EXPECT_NEAR (got, expected, 0.01) << fs << " " << (int) amp << " " << hz;
            }
        }
}

TEST (TessaryToneStack, ASetterAloneChangesNothing)
{
    TessaryToneStack stage (Amp::a);
    stage.setSampleRate (48000.0f);
    stage.setBass (0.5f);
    stage.setMiddle (0.5f);
    stage.setTreble (0.5f);
    stage.setMaster (0.5f);
    stage.calc();
    TessaryToneStack twin (Amp::a);
    twin.setSampleRate (48000.0f);
    twin.setBass (0.5f);
    twin.setMiddle (0.5f);
    twin.setTreble (0.5f);
    twin.setMaster (0.5f);
    twin.calc();
    // These come after calc, so they must stay without effect even though fillCoeffs runs before
    // each sample below.
    twin.setMaster (0.0f);
    twin.setBass (1.0f);
    for (int i = 0; i < 3000; ++i)
    {
        double x = std::sin (i * 0.05), y = x;
        stage.fillCoeffs();
        twin.fillCoeffs();
        stage.process (x);
        twin.process (y);
        ASSERT_EQ (x, y);
    }
}
} // namespace tessary_tone_stack_test
