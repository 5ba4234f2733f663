/*
 * Checks the filter stages and the design functions behind them from two sides. On the digital
 * side a stage inside a Probe is prepared at a sample rate, and the coefficients it then holds are
 * compared with the s-polynomials mapped by a separate long double transform, both one by one and
 * as a frequency response. On the analogue side the polynomials are evaluated directly against
 * printed magnitudes, reference ratios and a nodal solve of the circuit. The two sides meet in the
 * of() overloads, which turn a design function into a denominator and numerator pair in ascending
 * powers of s. Knobs have to be set before prepare runs, since the coefficients are read right
 * after it.
 */
#include "modules/amps/nnt/NNTStages.h"

#include "support/AudioTaperOracle.h"
#include "support/dsp/FilterFamilies.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace nntb_stages_test
{
namespace
{
using cd = std::complex<double>;
using filtertest::Poly;

// A stage's digital response from the coefficients it runs (a1 .. aN,
// b0 .. bN) at hz.
template <class Stage>
cd runAt (filtertest::Probe<Stage>& stage, double hz, double fs)
{
    // The set holds 2N + 1 values, which gives the order back: five values mean N = 2, with a1 and
    // a2 at indices 0 and 1 and b0 to b2 at 2 to 4.
    const auto c = stage.current();
    const int n = (int) (c.size() - 1) / 2;
    const cd zInv = std::polar (1.0, -2.0 * M_PI * hz / fs);
    cd num = 0.0, den = 1.0, power = 1.0;
    for (int k = 0; k <= n; ++k)
    {
        num += c[(size_t) (n + k)] * power;
        // Index k holds a(k+1), as a0 = 1 is not stored, so this term needs one more delay than
        // the numerator's. Without the k < n guard the last pass would read b0 as a further
        // denominator coefficient.
        if (k < n)
            den += c[(size_t) k] * power * zInv;
        power *= zInv;
    }
    return num / den;
}

// The stage set up at fs and its first set taken.
template <class Stage>
void prepare (filtertest::Probe<Stage>& stage, double fs)
{
    stage.reset();
    stage.setSampleRate ((float) fs);
    stage.calc();
    // Only some stages have fillCoeffs, so the call is compiled in just for those that do.
    if constexpr (requires { stage.fillCoeffs(); })
        stage.fillCoeffs();
    // One zero sample lets the stage take up the calculated set without putting any signal into
    // it; current() is read after this.
    double x = 0.0;
    stage.process (x);
}

// The exact bilinear relation (s = K (1 - 1/z) / (1 + 1/z), K = 2 fs, no
// prewarp) in long double: a1 .. aN, b0 .. bN over the z^0 term of the
// denominator, as a stage runs them.
std::vector<long double> bilinear (const Poly& den, const Poly& num, double fs)
{
    // The order comes from the denominator alone, so the numerator must be padded with zeros to
    // the same length; transform indexes both up to n.
    const int n = (int) den.size() - 1;
    const auto transform = [n, fs] (const Poly& p)
    {
        std::vector<long double> z ((size_t) n + 1, 0.0L);
        // Multiplying through by (1 + x)^n clears the fractions, so the s^k term becomes a
        // polynomial of full degree n. If the s^n coefficient is zero, the terms that remain share
        // a factor (1 + x), which is a root at Nyquist.
        for (int k = 0; k <= n; ++k)
        {
            // K^k (1 - x)^k (1 + x)^(n - k) in powers of x = 1/z.
            std::vector<long double> term { std::pow (2.0L * (long double) fs, (long double) k) * (long double) p[(size_t) k] };
            for (int f = 0; f < n; ++f)
            {
                // The first k factors are (1 - x) and the other n - k are (1 + x). Each pass
                // multiplies term by one of them, so it grows from one entry to n + 1.
                const long double sign = f < k ? -1.0L : 1.0L;
                std::vector<long double> next (term.size() + 1, 0.0L);
                for (size_t i = 0; i < term.size(); ++i)
                {
                    next[i] += term[i];
                    next[i + 1] += sign * term[i];
                }
                term = next;
            }
            for (int i = 0; i <= n; ++i)
                z[(size_t) i] += term[(size_t) i];
        }
        return z;
    };
    // Both halves are divided by the denominator's z^0 term. For { 1, 0.01518 } over { 0, 0.00484
    // } at 48 kHz, K = 96000 gives a[0] = 1 + 1457.28 and a[1] = 1 - 1457.28, so a1 = -0.99863,
    // and b0 = 464.64 / 1458.28 = 0.31862 with b1 its negative.
    const auto a = transform (den), b = transform (num);
    std::vector<long double> c;
    for (int k = 1; k <= n; ++k)
        c.push_back (a[(size_t) k] / a[0]);
    for (int k = 0; k <= n; ++k)
        c.push_back (b[(size_t) k] / a[0]);
    return c;
}

// The stage's coefficients against the design's s-polynomials through the
// exact bilinear relation at three rates, and its response at the bilinear
// point within 1e-9 from 100 Hz up (below, the rounding of the z
// coefficients alone comes near that at 96 kHz).
template <class Stage>
void expectBilinear (filtertest::Probe<Stage>& stage, const Poly& den, const Poly& num, const std::string& what)
{
    for (double fs : { 44100.0, 48000.0, 96000.0 })
    {
        // The same stage object goes through the three rates, so the reset in prepare has to clear
        // its state but keep its knob settings.
        prepare (stage, fs);
        const auto got = stage.current();
        const auto expected = bilinear (den, num, fs);
        // An assertion that stops here on a mismatch, since the loop below indexes both sets by
        // the size of the first.
        ASSERT_EQ (got.size(), expected.size());
        // The bound is absolute for coefficients below 1 and relative above, because high order
        // sets at high rates have coefficients larger than 1 next to very small ones.
        for (size_t k = 0; k < got.size(); ++k)
            EXPECT_NEAR ((long double) got[k], expected[k], 1e-12L * std::max (1.0L, std::abs (expected[k])))
                << what << " at " << fs << ": " << k;
        for (double hz : { 100.0, 1000.0, 6000.0, 18000.0 })
        {
            const cd response = filtertest::analogueAt (den, num, hz, fs), digital = runAt (stage, hz, fs);
            EXPECT_LT (std::abs (digital - response), 1e-9 * std::abs (response)) << what << " at " << fs << ", " << hz;
        }
    }
}

// Evaluates at the true frequency, without the bilinear warping that expectBilinear allows for,
// since the printed figures describe the analogue network.
double magnitude (const Poly& den, const Poly& num, double hz)
{
    const cd s (0.0, 2.0 * M_PI * hz);
    return std::abs (filtertest::evaluate (num, s) / filtertest::evaluate (den, s));
}

using Design4 = void (*) (float, float, float, float, double*, double*);
using Design2 = void (*) (float, float, double*, double*);
using Design1 = void (*) (float, double*, double*);

// The order must be the design's own: the design writes through bare pointers into buffers that
// hold exactly order + 1 values.
std::pair<Poly, Poly> of (Design1 d, int order, float v)
{
    Poly den ((size_t) order + 1), num ((size_t) order + 1);
    d (v, den.data(), num.data());
    return { den, num };
}

std::pair<Poly, Poly> of (Design4 d, float low, float mid, float high, float master)
{
    Poly den (4), num (4);
    d (low, mid, high, master, den.data(), num.data());
    return { den, num };
}

std::pair<Poly, Poly> of (Design2 d, float p, float r)
{
    Poly den (4), num (4);
    d (p, r, den.data(), num.data());
    return { den, num };
}

// The pot laws as printed, in single precision.
double law361 (float x)
{
    // The result is widened only at the end. A double evaluation would differ by about a float
    // rounding, near 1e-7, which is far more than the 1e-9 allowed in the nodal comparison.
    // Halfway, 361^0.5 = 19 gives 18 / 360 = 0.05.
    return (double) ((std::pow (361.0f, x) - 1.0f) / 360.0f);
}

// Two tapers in a row, the second fed with the output of the first. At m = 0.5, y = (5.657 - 1) /
// 31 = 0.1502 and law361 (y) = 0.0039503, so the lower leg is 3950.3 ohms, the value the magnitude
// test expects of bCh1MasterLeg.
double ch1Master (float m)
{
    const float y = (std::exp2 (5.0f * m) - 1.0f) / 31.0f;
    return 1.0e6 * law361 (y);
}

// The base 361 taper comes first here and the audio taper second, so the order differs from
// channel 1's and the two laws cannot be swapped.
double ch2Master (float m)
{
    const float y = (std::pow (361.0f, m) - 1.0f) / 360.0f;
    return 1.0e6 * (double) TaperOracle::audio (y);
}

// Knob positions from 0 to 1, before any taper. The network applies the low pot's law itself but
// ignores master, which it takes separately as a resistance.
struct Knobs
{
    float low, mid, high, master;
};

// As channel 1's law but with base 2^4 in the first taper: m = 0.5 gives y = 3 / 15 = 0.2 and a
// lower leg of about 6242 ohms.
double ch3Master (float m)
{
    const float y = (std::exp2 (4.0f * m) - 1.0f) / 15.0f;
    return 1.0e6 * law361 (y);
}

// What the printed tone stacks differ in: the treble capacitor, the slope
// resistor, the mid pot, a resistor across it (0: none) and one from the
// treble wiper to ground (0: none).
struct Stack
{
    // Capacitance in farads, the rest in ohms.
    double treble, slope, midPot, midShunt, wiperShunt;
};
// Channels 1 and 2 are checked against this one stack, so in the nodal comparison they differ by
// their master law alone.
constexpr Stack ch12Stack { 570.0e-12, 33000.0, 25000.0, 0.0, 0.0 };
constexpr Stack ch3Stack { 470.0e-12, 47000.0, 50000.0, 47000.0, 1.0e6 };

// The printed network, solved at s. Nodes: 0 T (treble top), 1 O (treble
// wiper), 2 B (treble bottom), 3 D (bass to mid), 4 W3 (mid wiper), 5 S
// (slope node), 6 OUT.
cd network (const Stack& stack, const Knobs& k, double masterLower, cd s)
{
    using nodal::ground, nodal::input;
    nodal::Network net (7);
    net.capacitor (input, 0, stack.treble);
    net.resistor (0, 1, 250000.0 * (1.0 - (double) k.high));
    net.resistor (1, 2, 250000.0 * (double) k.high);
    // The low pot is a variable resistor on the 361 law, while the treble and mid pots are linear
    // dividers whose two legs add up to the full pot.
    net.resistor (2, 3, 1.0e6 * law361 (k.low));
    net.resistor (3, 4, stack.midPot * (1.0 - (double) k.mid));
    net.resistor (4, ground, stack.midPot * (double) k.mid);
    if (stack.midShunt > 0.0)
        net.resistor (3, ground, stack.midShunt);
    net.resistor (input, 5, stack.slope);
    net.capacitor (5, 2, 22.0e-9);
    net.capacitor (5, 4, 22.0e-9);
    if (stack.wiperShunt > 0.0)
        net.resistor (1, ground, stack.wiperShunt);
    // The master pot's two legs add up to 1 Mohm, so the upper one is found from the lower.
    net.resistor (1, 6, 1.0e6 - masterLower);
    net.resistor (6, ground, masterLower);
    // A second resistor between the same two nodes is a parallel load on the lower leg: at full
    // Master, 1 Mohm beside 2.2 Mohm makes 687.5 kohm.
    net.resistor (6, ground, 2.2e6);
    return net.transfer (6, s);
}
} // namespace

// The fixed networks, with their coefficients as printed.
TEST (NNTBStages, FixedNetworksThroughTheExactBilinearRelation)
{
    // The check is held as a std::function so that rows for different stage types fit in one
    // table.
    struct Case
    {
        const char* name;
        Poly den, num;
        std::function<void (const Poly&, const Poly&, const std::string&)> check;
    };
    // The pointer serves only to deduce the stage type; the parameter has no name and is never
    // read, so the rows can pass null.
    const auto with = []<class Stage> (Stage*)
    {
        return [] (const Poly& den, const Poly& num, const std::string& name)
        {
            filtertest::Probe<Stage> stage;
            expectBilinear (stage, den, num, name);
        };
    };
    // Numerators carry explicit zeros up to the denominator's length, as bilinear requires.
    const std::vector<Case> cases {
        { "pre tube 1", { 1.0, 0.10100039, 3.9e-8 }, { 0.0, 0.09999999999999999, 0.0 }, with ((NNTBPreTube1Stage*) nullptr) },
        { "pre tube 7", { 1.0, 3.4177, 0.1585122 }, { 0.0, 0.0, 0.1551 }, with ((NNTBPreTube7Stage*) nullptr) },
        { "post tube 7", { 1.0, 1.585017, 9.945e-6 }, { 0.0, 0.585, 9.945e-6 }, with ((NNTBPostTube7Stage*) nullptr) },
        { "ch1 pre gain",
          { 1.492e6, 13938.7806, 21.01543093152, 4.943777344e-05 },
          { 0.0, 484.0, 0.3307172, 4.943777344e-05 },
          with ((NNTBCh1PreGainStage*) nullptr) },
        { "ch1 post tube 2", { 1.0, 0.01518 }, { 0.0, 0.00484 }, with ((NNTBCh1PostTube2Stage*) nullptr) },
        { "ch1 pre tone stack",
          { 43000.0, 1917.333, 5.519158722, 0.000727806761352 },
          { 0.0, 108.9, 0.30258954, 2.139401484e-05 },
          with ((NNTBCh1PreToneStackStage*) nullptr) },
        { "ch2 pre tone stack", { 1.0, 0.042405, 6.115824e-6 }, { 0.0, 0.0033, 2.3958e-7 }, with ((NNTBCh2PreToneStackStage*) nullptr) },
        { "ch3 post tube 2", { 1.0, 0.00147 }, { 0.0, 0.001 }, with ((NNTBCh3PostTube2Stage*) nullptr) },
        { "ch3 post tube 4", { 1.0, 0.0242 }, { 0.0, 0.0022 }, with ((NNTBCh3PostTube4Stage*) nullptr) },
        { "ch3 post tube 5", { 1.0, 0.022891 }, { 0.0, 0.000891 }, with ((NNTBCh3PostTube5Stage*) nullptr) },
        { "ch3 pre tone stack", { 1.0, 0.012174, 8.61322e-6 }, { 0.0, 0.001034, 3.4122e-7 }, with ((NNTBCh3PreToneStackStage*) nullptr) },
    };
    for (const auto& c : cases)
        c.check (c.den, c.num, c.name);
    static_assert (std::is_same_v<NNTBCh3PostTube4Stage, NNTAPostTube4Stage>, "one network, two names");
    // The input network's b1 is the literal one unit below 0.1.
    EXPECT_EQ (NNTDesigns::bPreTube1.num[1], std::nextafter (0.1, 0.0));
}

// The knob networks at a grid of settings away from the order-dropping ends.
TEST (NNTBStages, KnobNetworksThroughTheExactBilinearRelation)
{
    // At the ends a leading coefficient can vanish, and bilinear, which keeps the full order,
    // would then put a root at Nyquist that the stages do not have.
    for (float v : { 0.1f, 0.5f, 0.9f })
    {
        const std::string at = " at " + std::to_string (v);
        {
            filtertest::Probe<NNTBCh1GainStage> stage;
            stage.setGain (v);
            const auto [den, num] = of (NNTDesigns::bCh1Gain, 2, v);
            expectBilinear (stage, den, num, "ch1 gain" + at);
        }
        {
            filtertest::Probe<NNTBCh2GainStage> stage;
            stage.setGain (v);
            const auto [den, num] = of (NNTDesigns::bCh2Gain, 3, v);
            expectBilinear (stage, den, num, "ch2 gain" + at);
        }
        {
            filtertest::Probe<NNTBCh3GainStage> stage;
            stage.setGain (v);
            const auto [den, num] = of (NNTDesigns::bCh3Gain, 3, v);
            expectBilinear (stage, den, num, "ch3 gain" + at);
        }
        const auto toneStack = [&at, v]<class Stage> (Stage*, Design4 design, const std::string& name)
        {
            // Mid runs against low and high so that the knobs are not simply moved together. At v
            // = 0.1 the settings are 0.1, 0.9, 0.1 with Master at 0.54, well away from its silent
            // end.
            const auto [den, num] = of (design, v, 1.0f - v, v, 0.5f + 0.4f * v);
            filtertest::Probe<Stage> stage;
            stage.setLow (v), stage.setMid (1.0f - v), stage.setHigh (v), stage.setMaster (0.5f + 0.4f * v);
            expectBilinear (stage, den, num, name + at);
        };
        toneStack ((NNTBCh1ToneStackMasterStage*) nullptr, NNTDesigns::bCh1ToneStackMaster, "ch1 tone stack");
        toneStack ((NNTBCh2ToneStackMasterStage*) nullptr, NNTDesigns::bCh2ToneStackMaster, "ch2 tone stack");
        toneStack ((NNTBCh3ToneStackMasterStage*) nullptr, NNTDesigns::bCh3ToneStackMaster, "ch3 tone stack");
        {
            filtertest::Probe<NNTBPresenceResonanceStage> stage;
            stage.setPresence (v);
            stage.setResonance (1.0f - v);
            const auto [den, num] = of (NNTDesigns::bPresenceResonance, v, 1.0f - v);
            expectBilinear (stage, den, num, "feedback" + at);
        }
    }
}

// |H(j 2 pi f)| as printed, each to the digits given.
TEST (NNTBGainNetworks, MagnitudesAsPrinted)
{
    struct Case
    {
        const char* name;
        Design1 design;
        int order;
        float gain;
        double at100, at1k, at10k;
    };
    const Case cases[] {
        { "ch1", NNTDesigns::bCh1Gain, 2, 0.5f, 0.0983, 0.6165, 0.9905 },
        { "ch2", NNTDesigns::bCh2Gain, 3, 1.0f, 0.2752, 0.6689, 0.991 },
        { "ch2", NNTDesigns::bCh2Gain, 3, 0.5f, 0.0678, 0.5383, 0.9874 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.name) + " at " + std::to_string (c.gain));
        const auto [den, num] = of (c.design, c.order, c.gain);
        // Four printed decimals leave up to 5e-5 of rounding, hence 6e-5. The value 0.991 has
        // three decimals, so its row gets ten times the room.
        EXPECT_NEAR (magnitude (den, num, 100.0), c.at100, 6e-5);
        EXPECT_NEAR (magnitude (den, num, 1000.0), c.at1k, 6e-5);
        EXPECT_NEAR (magnitude (den, num, 10000.0), c.at10k, c.at10k == 0.991 ? 6e-4 : 6e-5);
    }
    // Channel 1 at Gain 1: half at DC, tending to 1.
    const auto [den, num] = of (NNTDesigns::bCh1Gain, 2, 1.0f);
    // At DC just the constant terms count, so their ratio is the gain there; the line after it
    // uses 1 GHz to stand in for infinite frequency.
    EXPECT_NEAR (num[0] / den[0], 0.5, 1e-15);
    EXPECT_NEAR (magnitude (den, num, 1.0e9), 1.0, 1e-5);
    // Gain 0: every numerator coefficient is zero.
    for (const auto& [design, order] : { std::pair<Design1, int> { NNTDesigns::bCh1Gain, 2 }, std::pair<Design1, int> { NNTDesigns::bCh2Gain, 3 } })
        for (double b : of (design, order, 0.0f).second)
            EXPECT_EQ (b, 0.0);
}

// Channel 2's network is printed twice: in components and as polynomials in
// the pot share x.
TEST (NNTBGainNetworks, ChannelTwoEqualsItsPolynomialForm)
{
    for (int i = 0; i <= 49; ++i)
    {
        const float g = (float) i / 49.0f;
        // The pot share is formed in float and then widened. At g = 1, x = 1: both s^3 terms
        // vanish and both s^2 terms come to 0.2284106, so the response still tends to 1 at high
        // frequencies.
        const double x = (double) ((std::exp2 (5.0f * g) - 1.0f) / 31.0f);
        const double num[4] { 0.0, 1034.0 * x, 7.2596106 * x - 7.0312 * x * x, 0.00155319208 * (x - x * x) };
        const double den[4] { 940000.0 + 1.0e6 * x, 8563.823 + 2828.9 * x - 9000.0 * x * x,
                              0.934407 + 15.3445036 * x - 16.0505 * x * x, 0.00155319208 * (x - x * x) };
        const auto [a, b] = of (NNTDesigns::bCh2Gain, 3, g);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_NEAR (a[(size_t) k], den[k], 1e-12 * std::abs (den[k]) + 1e-30) << g << " a" << k;
            EXPECT_NEAR (b[(size_t) k], num[k], 1e-12 * std::abs (num[k]) + 1e-30) << g << " b" << k;
        }
    }
}

// Channel 3's network at its ends and halfway, after the common factor.
TEST (NNTBGainNetworks, ChannelThreeEndsAsPrinted)
{
    EXPECT_FLOAT_EQ (StageLaws::base361Taper (0.5f), 0.05f);
    // At Gain 1 the taper gives x = 1 and the denominator's constant 3 - x^2 is 2. Dividing both
    // sides by their own constant removes any scale the design carries.
    const auto [den, num] = of (NNTDesigns::bCh3Gain, 3, 1.0f);
    const Poly printedDen { 2.0, 1.454, 0.01034, 0.0 }, printedNum { 0.0, 0.0, 0.01034, 0.0 };
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_NEAR (den[(size_t) k] / den[0], printedDen[(size_t) k] / 2.0, 1e-15) << "a" << k;
        EXPECT_NEAR (num[(size_t) k] / den[0], printedNum[(size_t) k] / 2.0, 1e-15) << "b" << k;
    }
    for (double b : of (NNTDesigns::bCh3Gain, 3, 0.0f).second)
        EXPECT_EQ (b, 0.0);
    // Halfway, x = 0.05: the numerator's s^2 and s^3 terms.
    const auto half = of (NNTDesigns::bCh3Gain, 3, 0.5f);
    const double x = (double) StageLaws::base361Taper (0.5f);
    // With x = 0.05 this is (0.001034 - 0.00002585) / 2.9975, about 3.363e-4. The s^3 term on the
    // next line goes with x - x^2, so it vanishes at both ends of the knob.
    EXPECT_NEAR (half.second[2] / half.first[0], (0.02068 * x - 0.01034 * x * x) / (3.0 - x * x), 1e-15);
    EXPECT_NEAR (half.first[3] / half.first[0], 1.034e-5 * (x - x * x) / (3.0 - x * x), 1e-18);
}

// At Gain 1 channel 2's network drops to second order, at Gain 0 channel
// 1's and at Resonance 0 the feedback network: no pole is left on Nyquist.
TEST (NNTBGainNetworks, OrderDroppingEndsLeaveNoPoleOnNyquist)
{
    // The digital denominator at z = -1, over its value at z = 1.
    const auto atNyquist = [] (auto& stage, double fs)
    {
        prepare (stage, fs);
        const auto c = stage.current();
        const int n = (int) (c.size() - 1) / 2;
        // Starts from the unstored a0 = 1. Index k holds a(k+1), so even k take the minus sign at
        // z = -1: for second order this is 1 - a1 + a2 over 1 + a1 + a2. A pole on Nyquist would
        // make the ratio zero.
        double nyquist = 1.0, dc = 1.0;
        for (int k = 0; k < n; ++k)
        {
            nyquist += c[(size_t) k] * ((k % 2 == 0) ? -1.0 : 1.0);
            dc += c[(size_t) k];
        }
        return std::abs (nyquist / dc);
    };
    for (double fs : { 8000.0, 44100.0, 384000.0 })
    {
        filtertest::Probe<NNTBCh2GainStage> ch2;
        ch2.setGain (1.0f);
        EXPECT_GT (atNyquist (ch2, fs), 1e-3) << fs;
        filtertest::Probe<NNTBCh1GainStage> ch1;
        ch1.setGain (0.0f);
        EXPECT_GT (atNyquist (ch1, fs), 1e-3) << fs;
        // Channel 3 loses its s^3 term at both ends of Gain, so both are tried.
        for (float gain : { 0.0f, 1.0f })
        {
            filtertest::Probe<NNTBCh3GainStage> ch3;
            ch3.setGain (gain);
            EXPECT_GT (atNyquist (ch3, fs), 1e-3) << fs << " ch3 at " << gain;
        }
        filtertest::Probe<NNTBPresenceResonanceStage> feedback;
        feedback.setPresence (0.3f);
        EXPECT_GT (atNyquist (feedback, fs), 1e-3) << fs;
    }
}

TEST (NNTBToneStacks, ChannelOneMagnitudesAsPrinted)
{
    struct Case
    {
        float master;
        double at100, at1k, at5k, tolerance;
    };
    // At half Master the output is about 240 times lower, so its tolerance is tighter too; 6e-5
    // would be 3 percent of 0.001986.
    for (const auto& c : { Case { 1.0f, 0.4733, 0.4164, 0.5784, 6e-5 }, Case { 0.5f, 0.001986, 0.00171, 0.002346, 6e-6 } })
    {
        SCOPED_TRACE (c.master);
        const auto [den, num] = of (NNTDesigns::bCh1ToneStackMaster, 0.5f, 0.5f, 0.5f, c.master);
        EXPECT_NEAR (magnitude (den, num, 100.0), c.at100, c.tolerance);
        EXPECT_NEAR (magnitude (den, num, 1000.0), c.at1k, c.tolerance);
        EXPECT_NEAR (magnitude (den, num, 5000.0), c.at5k, c.tolerance);
    }
    EXPECT_NEAR (NNTDesigns::bCh1MasterLeg (0.5f), 3950.3, 0.05);
    EXPECT_EQ (NNTDesigns::bCh1MasterLeg (1.0f), 1.0e6);
    EXPECT_EQ (NNTDesigns::bCh2MasterLeg (1.0f), 1.0e6);
}

TEST (NNTBToneStacks, ReferenceRows)
{
    struct Case
    {
        Design4 design;
        Knobs knobs;
        double ratios[6]; // b1, b2, b3, a1, a2, a3 over a0
    };
    // Named once so that the failure message can tell the channel by comparing function pointers.
    const Design4 ch2 = NNTDesigns::bCh2ToneStackMaster, ch3 = NNTDesigns::bCh3ToneStackMaster;
    const Case cases[] {
        { ch2, { 0.5f, 0.5f, 0.5f, 0.5f }, { 5.21196573e-6, 2.115875e-9, 3.37718653e-13, 0.00343725997, 1.79420995e-6, 1.80327731e-10 } },
        { ch2, { 1.0f, 1.0f, 1.0f, 1.0f }, { 0.00834695076, 5.87150967e-6, 1.48109782e-9, 0.0130218805, 1.52463121e-5, 1.48109779e-9 } },
        { ch2, { 0.0f, 0.0f, 0.0f, 1.0f }, { 0.000544451766, 9.5590002e-8, 0.0, 0.00213895175, 6.87789473e-7, 5.490375e-11 } },
        { ch3, { 0.5f, 0.5f, 0.5f, 0.5f }, { 8.87135563e-6, 4.60021643e-9, 7.77891164e-13, 0.00405697539, 2.43070719e-6, 2.15476293e-10 } },
        { ch3, { 1.0f, 1.0f, 1.0f, 1.0f }, { 0.00573325735, 3.85813662e-6, 1.04410335e-9, 0.0115473066, 1.48220301e-5, 1.04410335e-9 } },
        { ch3, { 0.0f, 0.0f, 0.0f, 1.0f }, { 0.000513821487, 8.13370038e-8, 0.0, 0.00269932149, 8.44505517e-7, 6.11209753e-11 } },
    };
    for (const auto& c : cases)
    {
        const auto& k = c.knobs;
        const auto [den, num] = of (c.design, k.low, k.mid, k.high, k.master);
        const double got[6] { num[1], num[2], num[3], den[1], den[2], den[3] };
        // The input reaches the rest of the network through capacitors alone, so nothing passes at
        // DC and b0 must be exactly zero.
        EXPECT_EQ (num[0], 0.0);
        for (int i = 0; i < 6; ++i)
        {
            const double ratio = got[i] / den[0];
            // A relative bound would shrink to zero here, so a tiny absolute one is used. These
            // are the b3 entries with low, mid and high at 0.
            if (c.ratios[i] == 0.0)
                EXPECT_NEAR (ratio, 0.0, 1e-20) << i;
            else
                EXPECT_NEAR (ratio, c.ratios[i], 1e-5 * c.ratios[i])
                    << (c.design == ch3 ? "ch3 " : "ch2 ") << k.low << " " << k.master << ": " << i;
        }
    }
}

TEST (NNTBToneStacks, EveryLawAgreesWithTheNodalSolveAndMasterZeroIsSilent)
{
    // Pairs each design with a master law and component values written out separately in this
    // file, so an error in the design's algebra is not repeated on the expected side.
    struct Law
    {
        Design4 design;
        double (*masterLower) (float);
        Stack stack;
    };
    // The seed is fixed so that a failing setting comes back on the next run. The three laws draw
    // from one generator in turn and so get different knob sets.
    std::mt19937 rng (126);
    std::uniform_real_distribution<float> knob (0.0f, 1.0f);
    for (const auto& law : { Law { NNTDesigns::bCh1ToneStackMaster, ch1Master, ch12Stack },
                             Law { NNTDesigns::bCh2ToneStackMaster, ch2Master, ch12Stack },
                             Law { NNTDesigns::bCh3ToneStackMaster, ch3Master, ch3Stack } })
    {
        for (int i = 0; i < 50; ++i)
        {
            const Knobs k { knob (rng), knob (rng), knob (rng), knob (rng) };
            const auto [den, num] = of (law.design, k.low, k.mid, k.high, k.master);
            for (double hz : { 30.0, 300.0, 3000.0, 20000.0 })
            {
                const cd s (0.0, 2.0 * M_PI * hz);
                const cd h = filtertest::evaluate (num, s) / filtertest::evaluate (den, s);
                const cd expected = network (law.stack, k, law.masterLower (k.master), s);
                // The bound is relative because a low Master makes the response very small, and an
                // absolute bound would then pass almost any error.
                EXPECT_LT (std::abs (h - expected), 1e-9 * std::abs (expected))
                    << k.low << " " << k.mid << " " << k.high << " " << k.master << " at " << hz;
            }
        }
        // With Master at 0 the lower leg is zero ohms and the output sits at ground, so the
        // numerator has to be exactly zero whatever the tone knobs say.
        for (double b : of (law.design, 0.3f, 0.8f, 0.6f, 0.0f).second)
            EXPECT_EQ (b, 0.0);
    }
}

TEST (NNTBFeedbackNetwork, EndsAndMagnitudesAsPrinted)
{
    // Presence 1 and Resonance 0 both put zero ohms in their legs, which removes the s^3 term and
    // leaves one numerator term, so the polynomials can be compared exactly.
    const auto [den, num] = of (NNTDesigns::bPresenceResonance, 1.0f, 0.0f);
    EXPECT_EQ (den, (Poly { 1.0, 0.93352716, 3.6485440992e-4, 0.0 }));
    EXPECT_EQ (num, (Poly { 0.0, 0.07034016, 0.0, 0.0 }));
    // Amp A keeps its own digits of the same constant.
    EXPECT_EQ (of (NNTDesigns::aPresenceResonance, 1.0f, 0.0f).first[2], 3.648544099e-4);
    // The two legs run in opposite directions: Presence takes its resistance from 10 kohm down to
    // 0, Resonance from 0 up to 1 Mohm.
    EXPECT_EQ (NNTDesigns::presenceLeg (0.0f), 10000.0);
    EXPECT_EQ (NNTDesigns::presenceLeg (1.0f), 0.0);
    EXPECT_EQ (NNTDesigns::resonanceLeg (1.0f), 1.0e6);
    EXPECT_EQ (NNTDesigns::resonanceLeg (0.0f), 0.0);
    struct Case
    {
        float presence, resonance;
        double hz, printed, tolerance;
    };
    // Each knob is measured where it acts. Full Presence cuts the feedback at 10 kHz from 0.0585
    // to 0.0031, and full Resonance cuts it at 20 Hz from 0.0747 to 0.0040.
    for (const auto& c : { Case { 0.0f, 0.0f, 10000.0, 0.0585, 6e-5 }, Case { 1.0f, 0.0f, 10000.0, 0.0031, 6e-5 },
                           Case { 0.0f, 0.0f, 20.0, 0.0747, 6e-5 }, Case { 0.0f, 1.0f, 20.0, 0.0040, 6e-5 } })
    {
        const auto [a, b] = of (NNTDesigns::bPresenceResonance, c.presence, c.resonance);
        EXPECT_NEAR (magnitude (a, b, c.hz), c.printed, c.tolerance) << c.presence << " " << c.resonance << " " << c.hz;
    }
}
} // namespace nntb_stages_test
