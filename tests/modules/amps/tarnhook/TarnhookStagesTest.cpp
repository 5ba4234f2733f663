/*
 * Compares computed filter coefficients with three independent references: tables of expected
 * numbers, a nodal solve of the same circuit, and the measured impulse response of the running
 * stages. A design function turns four pot positions and a bright switch into polynomials b and a
 * in s, which response() divides at a chosen frequency. The digital stages are then held to that
 * analog curve at the frequency the bilinear transform maps to. An error in the formulas therefore
 * shows in the first tests, and one in the discretisation in the last two.
 */
#include "modules/amps/tarnhook/TarnhookStages.h"

#include "support/AudioTaperOracle.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace tarnhook_stages_test
{
namespace
{
using cd = std::complex<double>;
using Design = TarnhookToneStackAnalog (*) (float, float, float, float, bool);

// Horner's rule from the highest power down, so c must hold six coefficients in ascending powers
// of s. With c = {1, 2, 0, 0, 0, 0} and s = 3 the sum stays 0 until k = 1, becomes 2, then 2 * 3 +
// 1 = 7.
cd at (const double* c, cd s)
{
    cd sum = 0.0;
    for (int k = 5; k >= 0; --k)
        sum = sum * s + c[k];
    return sum;
}

// Lower-order designs must leave their unused top coefficients at zero, because six terms of both
// b and a are read whatever the circuit's order.
cd response (const TarnhookToneStackAnalog& h, cd s)
{
    return at (h.b, s) / at (h.a, s);
}

// Filled by position throughout the tests, so the order of the fields is part of the contract: {
// 1, 0, 1, 1, false } means the middle pot alone is at zero.
struct Knobs
{
    // Pot positions from 0 to 1, before any taper law turns them into resistance.
    float bass, middle, treble, volume;
    bool bright;
};

TarnhookToneStackAnalog designOf (Design design, const Knobs& k)
{
    return design (k.bass, k.middle, k.treble, k.volume, k.bright);
}

// Amps A and B share one topology and differ only in the parts given as template argument. Amp C
// has a function of its own, since its treble pot is tapped.
const Design ampA = TarnhookDesigns::lowerTapToneStackOf<TarnhookParts::ampA>;
const Design ampB = TarnhookDesigns::lowerTapToneStackOf<TarnhookParts::ampB>;
const Design ampC = TarnhookDesigns::tappedToneStack;

// The pot laws as printed, in single precision.
double law5445 (float x)
{
    // Runs from exactly 0 at x = 0 to 1 at x = 1; halfway, 5.445^0.5 is about 2.333, which gives
    // 0.3. The arithmetic stays in float until the final cast, because float rounding is larger
    // than the 1e-9 agreement asked of the nodal solve.
    return (double) ((std::pow (5.445f, x) - 1.0f) / 4.445f);
}

// Amps A and B as networks. Nodes: 0 A (the treble capacitor's far end),
// 1 B (the slope resistor's), 2 T (treble wiper), 3 C, 4 D, 5 O (output).
cd lowerTapNetwork (bool ampBParts, const Knobs& k, cd s)
{
    using nodal::ground, nodal::input;
    // The count covers nodes 0 to 5; input and ground are named separately and take no number.
    nodal::Network net (6);
    net.capacitor (input, 0, 250.0e-12);
    net.resistor (input, 1, 100.0e3);
    net.pot (0, 2, 3, 250.0e3, law5445 (k.treble));
    net.capacitor (1, 3, 100.0e-9);
    net.capacitor (1, 4, ampBParts ? 22.0e-9 : 47.0e-9);
    // The two bass laws differ as well as the capacitor above. For amp B at half travel, (2^2.5 -
    // 1) / 31 is about 0.15, so the resistor below becomes roughly 37.6 kOhm.
    const double bass = ampBParts ? (double) ((std::exp2 (5.0f * k.bass) - 1.0f) / 31.0f)
                                  : (double) TaperOracle::audio (k.bass);
    net.resistor (3, 4, 250.0e3 * bass);
    // The middle law (9^x - 1) / 8 gives 0.25 at half travel, so 2500 of the 10000 ohms.
    net.resistor (4, ground, 10000.0 * (double) ((std::pow (9.0f, k.middle) - 1.0f) * 0.125f));
    net.pot (2, 5, ground, 1.0e6, law5445 (k.volume));
    // The capacitor bridges the upper part of the volume pot. At full volume that part has no
    // resistance left, so the capacitor is shorted and changes nothing.
    if (k.bright)
        net.capacitor (2, 5, 120.0e-12);
    return net.transfer (5, s);
}

// Amp C. Nodes: 0 A, 1 J, 2 K (the tap), 3 L, 4 Q, 5 W (treble wiper), 6 O.
cd tappedNetwork (const Knobs& k, cd s)
{
    using nodal::ground, nodal::input;
    nodal::Network net (7);
    // Resistance between the treble wiper and the pot's lower end at node 4. The tap sits 50 kOhm
    // above that end, so comparing rt with 50000 tells on which side of the tap the wiper stands.
    const double rt = 250000.0 * law5445 (k.treble);
    net.capacitor (input, 0, 330.0e-12);
    net.resistor (input, 1, 100.0e3);
    net.capacitor (1, 2, 100.0e-9);
    net.capacitor (1, 3, 47.0e-9);
    net.resistor (2, 3, 250000.0 * (double) TaperOracle::audio (k.bass));
    // The middle pot is linear here, unlike in amps A and B: half travel gives 5000 ohms.
    net.resistor (3, ground, 10000.0 * (double) k.middle);
    // Wiper at or above the tap: the track runs 0, 5, 2, 4. Treble 0.5 gives rt of about 75 kOhm
    // and sections of 175, 25 and 50 kOhm, which add up to the full 250.
    if (rt >= 50000.0)
    {
        net.resistor (0, 5, 250000.0 - rt);
        net.resistor (5, 2, rt - 50000.0);
        net.resistor (2, 4, 50000.0);
    }
    else
    {
        // Wiper below the tap: the track runs 0, 2, 5, 4, so nodes 2 and 5 change places. Treble
        // 0.2 gives rt of about 22.7 kOhm and sections of 200, 27.3 and 22.7 kOhm.
        net.resistor (0, 2, 200000.0);
        net.resistor (2, 5, 50000.0 - rt);
        net.resistor (5, 4, rt);
    }
    net.capacitor (4, ground, 6.8e-9);
    net.pot (5, 6, ground, 1.0e6, law5445 (k.volume));
    if (k.bright)
        net.capacitor (5, 6, 120.0e-12);
    return net.transfer (6, s);
}

// Compares by ratio, because the coefficients run from about 1e6 down to 1e-13 and no single
// absolute tolerance would suit them. An expected zero cannot be divided by, so it gets an
// absolute limit far below the smallest nonzero table entry.
void expectVector (const double* got, const std::vector<double>& printed, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // A list shorter than count stands for a polynomial whose higher terms are zero, so the
        // five-entry rows also check that the sixth coefficient vanishes.
        const double expected = i < (int) printed.size() ? printed[(size_t) i] : 0.0;
        if (expected == 0.0)
            EXPECT_NEAR (got[i], 0.0, 1e-18) << i;
        else
            EXPECT_NEAR (got[i] / expected, 1.0, 1e-6) << i << ": " << got[i] << " vs " << expected;
    }
}
} // namespace

TEST (TarnhookToneStack, GivesThePrintedCoefficients)
{
    struct Case
    {
        Design design;
        Knobs knobs;
        std::vector<double> b, a;
    };
    // The rows pick out edge cases. At full volume, bright on repeats the numbers of bright off;
    // at half volume it adds one order, s^4 for amps A and B's topology and s^5 for amp C. Treble
    // 0.2 puts amp C's wiper below the tap. With treble and volume both full, the top coefficients
    // of b and a are equal, so the gain tends to 1 at high frequency.
    const std::vector<Case> cases {
        { ampA, { 0, 0, 0, 0, false }, { 0, 0, 0, 0, 0 }, { 1000000, 14762.5, 0.91875, 0, 0 } },
        { ampA, { 1, 1, 1, 1, false }, { 0, 26597.5, 15.308, 0.008371875, 0 }, { 1510000, 55529.5, 166.2955, 0.008371875, 0 } },
        { ampA, { 1, 1, 1, 1, true }, { 0, 26597.5, 15.308, 0.008371875, 0 }, { 1510000, 55529.5, 166.2955, 0.008371875, 0 } },
        { ampA, { 1, 0, 1, 1, false }, { 0, 25125, 3.4, 0.00734375, 0 }, { 1500000, 53425, 150.275, 0.00734375, 0 } },
        { ampB, { 1, 0, 1, 1, false }, { 0, 25125, 3.0875, 0.0034375, 0 }, { 1500000, 49675, 71.8375, 0.0034375, 0 } },
        { ampA, { 0.5f, 0.5f, 0.5f, 0.5f, false }, { 0, 867.9063, 0.2551051, 7.379969e-5, 0 },
          { 1102497.3, 19366.062, 14.251597, 8.008811e-4, 0 } },
        { ampA, { 0.5f, 0.5f, 0.5f, 0.5f, true }, { 0, 867.9063, 0.3280104, 9.522885e-5, 6.199269e-9 },
          { 1102497.3, 19399.872, 14.841291, 1.2192909e-3, 2.2581076e-8 } },
        { ampB, { 0.5f, 0.5f, 0.5f, 0.5f, false }, { 0, 1226.7433, 0.2435204, 5.189318e-5, 0 },
          { 1115052.6, 18048.311, 10.338292, 5.631496e-4, 0 } },
        { ampC, { 0, 0, 0, 0, false }, { 0, 0, 0, 0, 0, 0 }, { 1050000, 15844.3, 6.03915, 0.000329868, 0, 0 } },
        { ampC, { 1, 1, 1, 1, false }, { 0, 26621.8, 24.935355, 0.0160471643, 3.559545e-6, 0 },
          { 1460000, 56113.3, 210.743665, 0.0747736643, 3.559545e-6, 0 } },
        { ampC, { 1, 1, 1, 1, true }, { 0, 26621.8, 24.935355, 0.0160471643, 3.559545e-6, 0 },
          { 1460000, 56113.3, 210.743665, 0.0747736643, 3.559545e-6, 0 } },
        { ampC, { 0.5f, 0.5f, 0.5f, 0.5f, false }, { 0, 975.9099, 0.653225, 1.631547e-4, 1.68072e-8, 0 },
          { 1054997.3, 19477.08, 23.64516, 6.259058e-3, 3.175982e-7, 0 } },
        { ampC, { 0.5f, 0.5f, 0.5f, 0.5f, true }, { 0, 975.9099, 0.7352026, 2.180265e-4, 3.05124e-8, 1.411826e-12 },
          { 1054997.3, 19506.90, 24.19019, 6.901978e-3, 4.857891e-7, 8.461136e-12 } },
        { ampC, { 0.5f, 0.5f, 0.2f, 0.5f, false }, { 0, 973.4352, 0.4347380, 6.135266e-5, 2.692308e-9, 0 },
          { 1057308.3, 19504.44, 23.45126, 6.178927e-3, 3.139234e-7, 0 } },
        { ampC, { 0.5f, 0.5f, 0.2f, 0.5f, true }, { 0, 973.4352, 0.5165078, 9.787121e-5, 7.846011e-9, 2.261574e-13 },
          { 1057308.3, 19534.46, 23.99860, 6.805560e-3, 4.753833e-7, 8.152453e-12 } },
        { ampC, { 1, 0, 1, 1, false }, { 0, 25148.5, 12.49564, 0.010707543, 2.6367e-6, 0 },
          { 1450000, 53996.5, 192.43074, 0.058647543, 2.6367e-6, 0 } },
        { ampC, { 0, 1, 0, 1, true }, { 0, 1473.3, 0.14553, 0, 0, 0 }, { 1060000, 17606.925, 7.7066685, 4.453218e-4, 0, 0 } },
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE ("case " + std::to_string (i));
        const auto h = designOf (cases[i].design, cases[i].knobs);
        expectVector (h.b, cases[i].b, 6);
        expectVector (h.a, cases[i].a, 6);
    }
}

TEST (TarnhookToneStack, AmpCMagnitudesAsPrinted)
{
    // The expected magnitudes carry four decimals, hence the tolerance of 5e-5 below, half a unit
    // in the last place. The rows also show the bright capacitor at work: 100 Hz stays at 0.0465
    // while 5 kHz rises from 0.0478 to 0.1032.
    struct Case
    {
        Knobs knobs;
        double at100, at1k, at5k;
    };
    for (const auto& c : { Case { { 0.5f, 0.5f, 0.5f, 0.5f, false }, 0.0465, 0.0230, 0.0478 },
                           Case { { 0.5f, 0.5f, 0.5f, 0.5f, true }, 0.0465, 0.0256, 0.1032 },
                           Case { { 0.5f, 0.5f, 0.2f, 0.5f, false }, 0.0461, 0.0107, 0.0085 } })
    {
        const auto h = designOf (ampC, c.knobs);
        // A steady sine corresponds to s = j * 2 * pi * f, so the real part is zero.
        EXPECT_NEAR (std::abs (response (h, cd (0.0, 2.0 * M_PI * 100.0))), c.at100, 5e-5);
        EXPECT_NEAR (std::abs (response (h, cd (0.0, 2.0 * M_PI * 1000.0))), c.at1k, 5e-5);
        EXPECT_NEAR (std::abs (response (h, cd (0.0, 2.0 * M_PI * 5000.0))), c.at5k, 5e-5);
    }
}

// 50 random settings, each at five frequencies, bright on and off, against
// a nodal solve of the printed network; Amp C's treble spans both forms.
TEST (TarnhookToneStack, AgreesWithANodalSolveOfItsNetwork)
{
    // A fixed seed repeats the same settings on each run with the same standard library, so a
    // failing case can be found again.
    std::mt19937 random (75);
    // Staying off both ends leaves resistance on either side of each wiper; at 0 or 1 the network
    // would contain resistors of zero ohms.
    std::uniform_real_distribution<float> knob (0.02f, 0.98f);
    int below = 0, above = 0;
    for (int n = 0; n < 50; ++n)
    {
        // Braces evaluate their entries from left to right, so the draws go to bass, middle,
        // treble and volume in that order. Odd n turns bright on.
        const Knobs k { knob (random), knob (random), knob (random), knob (random), n % 2 == 1 };
        (250000.0 * law5445 (k.treble) < 50000.0 ? below : above)++;
        for (double hz : { 30.0, 220.0, 1000.0, 4700.0, 16000.0 })
        {
            const cd s (0.0, 2.0 * M_PI * hz);
            SCOPED_TRACE (std::to_string (n) + " at " + std::to_string (hz));
            // The complex ratio minus one catches errors of phase as well as of magnitude.
            // ASSERT_LT returns from the lambda only, so a failure in one amp does not keep the
            // others from being checked.
            const auto check = [&] (Design design, cd expected)
            { ASSERT_LT (std::abs (response (designOf (design, k), s) / expected - 1.0), 1e-9); };
            check (ampA, lowerTapNetwork (false, k, s));
            check (ampB, lowerTapNetwork (true, k, s));
            check (ampC, tappedNetwork (k, s));
        }
    }
    // Guards the test itself: without draws on both sides, one form of amp C would go unchecked.
    // The tap lies near 0.375 of the travel, so some 18 of the 50 draws are expected below it.
    EXPECT_GT (below, 5);
    EXPECT_GT (above, 5);
}

TEST (TarnhookToneStack, AmpCIsContinuousAcrossTheTap)
{
    // The wiper reaches the tap where the law gives 0.2.
    const float tap = std::log (1.0f + 0.2f * 4.445f) / std::log (5.445f);
    // Inverts the treble law: ln(1.889) / ln(5.445) is about 0.3753, the position where 0.2 * 250
    // kOhm = 50 kOhm.
    EXPECT_NEAR (tap, 0.3753162f, 1e-6f);
    // Neighbouring floats around the tap move the wiper by almost nothing, so a larger step in a
    // coefficient would mean that the two forms do not meet.
    const auto below = designOf (ampC, { 0.4f, 0.6f, std::nextafter (tap, 0.0f), 0.7f, true });
    const auto above = designOf (ampC, { 0.4f, 0.6f, std::nextafter (tap, 1.0f), 0.7f, true });
    for (int i = 0; i < 6; ++i)
    {
        // The tolerance follows the coefficient's size; the tiny constant keeps it above zero
        // where the coefficient itself is 0, as b[0] is.
        EXPECT_NEAR (below.b[i], above.b[i], 1e-5 * std::abs (above.b[i]) + 1e-30) << i;
        EXPECT_NEAR (below.a[i], above.a[i], 1e-5 * std::abs (above.a[i]) + 1e-30) << i;
    }
}

TEST (TarnhookToneStack, BrightKeepsB1AndA0AndActsBelowFullVolumeOnly)
{
    // The bright capacitor's admittance is proportional to s, so it can only add to terms above
    // the lowest one. b[1] and a[0] are those lowest terms, and they must match bit for bit.
    std::mt19937 random (76);
    std::uniform_real_distribution<float> knob (0.0f, 1.0f);
    for (Design design : { ampA, ampB, ampC })
        for (int n = 0; n < 20; ++n)
        {
            // The first round for each design forces the volume to exactly 1, a value the
            // half-open random range is not meant to give, so that the full-volume branch below is
            // sure to run.
            Knobs k { knob (random), knob (random), knob (random), n == 0 ? 1.0f : knob (random), false };
            const auto off = designOf (design, k);
            k.bright = true;
            const auto on = designOf (design, k);
            EXPECT_EQ (on.b[1], off.b[1]);
            EXPECT_EQ (on.a[0], off.a[0]);
            if (k.volume == 1.0f)
                for (int i = 0; i < 6; ++i)
                {
                    EXPECT_EQ (on.b[i], off.b[i]);
                    EXPECT_EQ (on.a[i], off.a[i]);
                }
            // Bright is still on here: a wiper at ground must silence the output even with the
            // capacitor in place, so the whole numerator has to be exactly zero.
            k.volume = 0.0f;
            const auto silent = designOf (design, k);
            for (double b : silent.b)
                EXPECT_EQ (b, 0.0);
        }
}

namespace
{
template <class Stack>
void setKnobs (Stack& stack, const Knobs& k)
{
    stack.setBass (k.bass);
    stack.setMiddle (k.middle);
    stack.setTreble (k.treble);
    stack.setVolume (k.volume);
    stack.setBrightOn (k.bright);
}

// H_d(e^{jw}) of a stage, measured on its impulse response (2.5 s: the
// slowest pole, near 2 Hz, has decayed by e^-30).
template <class Stage>
cd digitalResponse (Stage& stage, double hz, double fs)
{
    // Clears the filter memory first, then sets the rate and recomputes the coefficients, so the
    // sum below sees the response to the single impulse and nothing earlier.
    stage.reset();
    stage.setSampleRate ((float) fs);
    stage.calc();
    cd sum = 0.0;
    for (int n = 0; n < (int) (2.5 * fs); ++n)
    {
        // The stage works in place: x goes in as the impulse or silence and comes out as the
        // response sample, which is then turned by e^(-jwn) and summed.
        double x = n == 0 ? 1.0 : 0.0;
        stage.process (x);
        sum += x * std::polar (1.0, -2.0 * M_PI * hz * (double) n / fs);
    }
    return sum;
}
} // namespace

TEST (TarnhookStages, PostSecondTubeNetworkAsPrintedAndThroughTheBilinearRelation)
{
    const auto& d = TarnhookDesigns::postSecondTube;
    // Zeros at 0 and 0.0033 / 1.089e-7 rad/s; poles from the quadratic.
    EXPECT_NEAR (d.num[1] / d.num[2] / (2.0 * M_PI), 4822.9, 0.1);
    // The poles lie about fifty thousand times apart, so disc is very close to den[1] and their
    // difference loses several digits; double precision leaves enough for the slow pole's
    // tolerance.
    const double disc = std::sqrt (d.den[1] * d.den[1] - 4.0 * d.den[2] * d.den[0]);
    EXPECT_NEAR ((d.den[1] - disc) / (2.0 * d.den[2]) / (2.0 * M_PI), 2.10, 0.005);
    EXPECT_NEAR ((d.den[1] + disc) / (2.0 * d.den[2]) / (2.0 * M_PI), 110972.0, 1.0);
    const auto analog = [] (cd s)
    {
        const auto& n = TarnhookDesigns::postSecondTube.num;
        const auto& m = TarnhookDesigns::postSecondTube.den;
        return (n[1] * s + n[2] * s * s) / (m[0] + m[1] * s + m[2] * s * s);
    };
    EXPECT_NEAR (std::abs (analog (cd (0.0, 2.0 * M_PI * 300.0))), 0.0435, 5e-4);
    for (double fs : { 44100.0, 352800.0 })
        for (double hz : { 50.0, 1000.0, 10000.0 })
        {
            TarnhookAPostSecondTubeStage stage;
            // The bilinear transform bends the frequency axis, so the digital response at hz
            // equals the analog one at 2 * fs * tan(pi * hz / fs) rad/s. At 44.1 kHz, 10 kHz lands
            // on about 12.1 kHz; at 352.8 kHz it moves only to about 10.03 kHz.
            const cd expected = analog (cd (0.0, 2.0 * fs * std::tan (M_PI * hz / fs)));
            EXPECT_LT (std::abs (digitalResponse (stage, hz, fs) - expected), 1e-6 * std::abs (expected)) << fs << " " << hz;
        }
}

TEST (TarnhookStages, ToneStacksThroughTheBilinearRelation)
{
    // Volume below 1 with bright on keeps the capacitor active, so the highest-order terms of both
    // stacks take part.
    const Knobs k { 0.3f, 0.7f, 0.6f, 0.8f, true };
    for (double fs : { 44100.0, 352800.0 })
        for (double hz : { 100.0, 1000.0, 8000.0 })
        {
            const cd s (0.0, 2.0 * fs * std::tan (M_PI * hz / fs));
            TarnhookAToneStack ft;
            TarnhookCToneStack fv;
            // The knobs are set before digitalResponse() resets the stage, so the match also
            // depends on reset() clearing signal memory without touching the controls.
            setKnobs (ft, k);
            setKnobs (fv, k);
            const cd expectedA = response (designOf (ampA, k), s), expectedC = response (designOf (ampC, k), s);
            // The stacks round their output to single precision.
            EXPECT_LT (std::abs (digitalResponse (ft, hz, fs) - expectedA), 1e-6 * std::abs (expectedA) + 1e-6) << fs << " " << hz;
            EXPECT_LT (std::abs (digitalResponse (fv, hz, fs) - expectedC), 1e-6 * std::abs (expectedC) + 1e-6) << fs << " " << hz;
        }
}
} // namespace tarnhook_stages_test
