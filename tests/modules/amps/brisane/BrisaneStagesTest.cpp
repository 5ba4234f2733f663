/*
 * Checks tone stacks, shelves, fixed RC-like networks and a saturating low-pass against references
 * that the tests hold or work out themselves. The analogue tone-stack coefficients are compared
 * with polynomial tables written out below. The digital stages are fed one impulse, and the
 * response is evaluated at chosen frequencies against the analogue transfer function, a recipe or
 * plain numbers. A stage gets its sample rate first, then its knobs, then calc(), and only then
 * samples. Stages work in place on one double and carry state, so most checks build a fresh stage.
 */
#include "modules/amps/brisane/BrisaneStages.h"

#include "support/dsp/FilterFamilies.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <vector>

namespace brisane_stages_test
{
using cd = std::complex<double>;

namespace
{
// A term k l^pl m^pm t^pt of a printed polynomial coefficient (l = Low^3).
struct Term
{
    double k;
    // Powers left out are zero, so { 0.00709712 } is a constant and { 0.00044, 0, 1 } is 0.00044
    // m. At a knob value of 0 a constant term survives because std::pow (0, 0) is 1.
    int pl = 0, pm = 0, pt = 0;
};
using Coefficient = std::vector<Term>;

// The printed expansion of a tone stack: a1..a3 and b1..b3 (a0 = 1, b0 = 0).
struct Expansion
{
    // The index is one below the printed number: a[0] holds a1, which belongs to den[1], and b[2]
    // holds b3, which belongs to num[3].
    Coefficient a[3], b[3];
};

// With `absolute` set, the magnitudes of the terms are added instead, which gives the scale that
// rounding errors have to be judged by when terms cancel. For b3 of ampICleanLead at l = 0, m = 1,
// t = 0 the plain sum is 1.246784e-11 - 1.246784e-11 = 0, but the absolute sum is about 2.49e-11.
double value (const Coefficient& c, double l, double m, double t, bool absolute = false)
{
    double sum = 0.0;
    for (const auto& term : c)
    {
        const double v = term.k * std::pow (l, term.pl) * std::pow (m, term.pm) * std::pow (t, term.pt);
        sum += absolute ? std::abs (v) : v;
    }
    return sum;
}

// The first outer group is a1..a3, the second b1..b3. The variable l is already the cube of the
// Low knob, so a term linear in l is cubic in the knob.
const Expansion ampICleanLead {
    { { { 0.00709712 }, { 0.00044, 0, 1 }, { 0.005514, 1 } },
      { { 1.853632e-6 }, { -1.2332672e-6, 0, 1 }, { -1.940928e-7, 0, 2 }, { 1.85504e-5, 1 }, { 2.42616e-6, 1, 1 } },
      { { 8.1312e-11 }, { -6.884416e-11, 0, 1 }, { -1.246784e-11, 0, 2 }, { 1.0164e-9, 1 }, { 1.55848e-10, 1, 1 } } },
    { { { 0.00044112 }, { 5.6e-5, 0, 0, 1 }, { 0.00044, 0, 1 }, { 0.005514, 1 } },
      { { 3.2032e-8 },
        { 3.696e-7, 0, 0, 1 },
        { 2.187328e-7, 0, 1 },
        { -1.940928e-7, 0, 2 },
        { 4.004e-7, 1 },
        { 2.42616e-6, 1, 1 } },
      { { 8.1312e-11, 0, 0, 1 },
        { -8.1312e-11, 0, 1, 1 },
        { 1.246784e-11, 0, 1 },
        { -1.246784e-11, 0, 2 },
        { 1.0164e-9, 1, 0, 1 },
        { 1.55848e-10, 1, 1 } } }
};

// The lead boost's bass pot is four times larger: every term with l is.
Expansion withBassTimesFour (Expansion e)
{
    // The argument is a copy, so the table it came from keeps its values. A plain factor of 4 is
    // enough because l occurs only to the first power in the table passed in; a squared l would
    // need 16.
    for (auto* group : { e.a, e.b })
        for (int i = 0; i < 3; ++i)
            for (auto& term : group[i])
                if (term.pl > 0)
                    term.k *= 4.0;
    return e;
}

const Expansion ampIIIClean {
    { { { 0.00507925 }, { 0.00055, 0, 1 }, { 0.02247, 1 } },
      { { 1.843325e-6 }, { -8.364125e-7, 0, 1 }, { -3.089625e-7, 0, 2 }, { 5.3053e-5, 1 }, { 1.23585e-5, 1, 1 } },
      { { 1.42175e-10 }, { -9.241375e-11, 0, 1 }, { -4.976125e-11, 0, 2 }, { 5.687e-9, 1 }, { 1.99045e-9, 1, 1 } } },
    { { { 0.00056175 }, { 0.0001175, 0, 0, 1 }, { 0.00055, 0, 1 }, { 0.02247, 1 } },
      { { 1.16325e-7 },
        { 5.17e-7, 0, 0, 1 },
        { 3.735875e-7, 0, 1 },
        { -3.089625e-7, 0, 2 },
        { 4.653e-6, 1 },
        { 1.23585e-5, 1, 1 } },
      { { 1.42175e-10, 0, 0, 1 },
        { -1.42175e-10, 0, 1, 1 },
        { 4.976125e-11, 0, 1 },
        { -4.976125e-11, 0, 2 },
        { 5.687e-9, 1, 0, 1 },
        { 1.99045e-9, 1, 1 } } }
};

const Expansion ampIIILead {
    { { { 0.007304 }, { 0.00055, 0, 1 }, { 0.00564, 1 } },
      { { 2.9084e-6 }, { -1.4278e-6, 0, 1 }, { -3.102e-7, 0, 2 }, { 1.9844e-5, 1 }, { 3.102e-6, 1, 1 } },
      { { 2.541e-10 }, { -1.8634e-10, 0, 1 }, { -6.776e-11, 0, 2 }, { 2.541e-9, 1 }, { 6.776e-10, 1, 1 } } },
    { { { 0.000564 }, { 0.00014, 0, 0, 1 }, { 0.00055, 0, 1 }, { 0.00564, 1 } },
      { { 1.694e-7 }, { 9.24e-7, 0, 0, 1 }, { 3.872e-7, 0, 1 }, { -3.102e-7, 0, 2 }, { 1.694e-6, 1 }, { 3.102e-6, 1, 1 } },
      { { 2.541e-10, 0, 0, 1 },
        { -2.541e-10, 0, 1, 1 },
        { 6.776e-11, 0, 1 },
        { -6.776e-11, 0, 2 },
        { 2.541e-9, 1, 0, 1 },
        { 6.776e-10, 1, 1 } } }
};

const Expansion ampIIILeadBoost {
    { { { 0.00727925 }, { 0.00055, 0, 1 }, { 0.02247, 1 } },
      { { 2.732675e-6 }, { -1.4414125e-6, 0, 1 }, { -3.089625e-7, 0, 2 }, { 7.8287e-5, 1 }, { 1.23585e-5, 1, 1 } },
      { { 2.132625e-10 }, { -1.563925e-10, 0, 1 }, { -5.687e-11, 0, 2 }, { 8.5305e-9, 1 }, { 2.2748e-9, 1, 1 } } },
    { { { 0.00056175 }, { 0.0001175, 0, 0, 1 }, { 0.00055, 0, 1 }, { 0.02247, 1 } },
      { { 1.42175e-7 },
        { 7.755e-7, 0, 0, 1 },
        { 3.735875e-7, 0, 1 },
        { -3.089625e-7, 0, 2 },
        { 5.687e-6, 1 },
        { 1.23585e-5, 1, 1 } },
      { { 2.132625e-10, 0, 0, 1 },
        { -2.132625e-10, 0, 1, 1 },
        { 5.687e-11, 0, 1 },
        { -5.687e-11, 0, 2 },
        { 8.5305e-9, 1, 0, 1 },
        { 2.2748e-9, 1, 1 } } }
};

struct StackCase
{
    const char* name;
    // A reference, so the parts must outlive the list of cases, while the expansion is held by
    // value.
    const ThreeKnobParts& parts;
    Expansion expansion;
};

const std::vector<StackCase>& stackCases()
{
    // Built on the first call, which comes from a running test, so the expansion tables above are
    // already initialised when they are copied in.
    static const std::vector<StackCase> cases {
        { "BrisaneICleanLeadTS", BrisaneParts::ampICleanLead, ampICleanLead },
        { "BrisaneILeadBoostTS", BrisaneParts::ampILeadBoost, withBassTimesFour (ampICleanLead) },
        { "BrisaneIIICleanTS", BrisaneParts::ampIIIClean, ampIIIClean },
        { "BrisaneIIILeadTS", BrisaneParts::ampIIILead, ampIIILead },
        { "BrisaneIIILeadBoostTS", BrisaneParts::ampIIILeadBoost, ampIIILeadBoost },
    };
    return cases;
}

// Quarter steps and their cubes are exact in single precision (0.75 cubed is 0.421875), so the
// float arithmetic on l in the grid test adds no rounding error of its own.
const float grid5[] { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f };

// Horner's scheme from the highest power down. p holds order + 1 coefficients with the constant
// first, so order 3 reads p[0] to p[3].
cd evaluate (const double* p, int order, cd s)
{
    cd sum = 0.0;
    for (int k = order; k >= 0; --k)
        sum = sum * s + p[k];
    return sum;
}

// The impulse response of a per-sample stage at its rate, after its first set.
template <class Stage>
std::vector<double> impulseOf (Stage& stage, int n)
{
    // Must come after calc(), which the callers have run by now. The stage is taken by reference
    // and keeps its state, so a second call on the same object continues from whatever the first
    // one left unless the buffer is reset in between.
    stage.fillCoeffs();
    return filter_response::impulse (
        [&stage] (double x)
        {
            stage.process (x);
            return x;
        },
        n);
}

// Compares magnitude and phase together, as the distance between complex values relative to the
// expected one.
template <class Stage>
void expectBilinear (float fs, float low, float mid, float high, double tolerance)
{
    Stage stage;
    stage.setSampleRate (fs);
    stage.setLow (low);
    stage.setMid (mid);
    stage.setHigh (high);
    stage.calc();
    // Four seconds of response, so that the slow low-frequency poles have died away before the sum
    // is cut off.
    const auto h = impulseOf (stage, 4 * (int) fs);
    double den[4], num[4];
    ThreeKnobToneStacks::analog (BrisaneParts::ampICleanLead, low, mid, high, den, num);
    // Replaces the coefficients computed just above. Any other stage type is compared with the
    // ampICleanLead parts, so a further tone stack needs a branch of its own here.
    if constexpr (std::is_same_v<Stage, BrisaneIIICleanTS>)
        ThreeKnobToneStacks::analog (BrisaneParts::ampIIIClean, low, mid, high, den, num);
    for (double hz : { 30.0, 100.0, 500.0, 2000.0, 8000.0, 15000.0 })
    {
        // The rate is passed along because a bilinear filter matches the analogue one at a warped
        // frequency: 15 kHz at a rate of 44.1 kHz corresponds to about 25.6 kHz on the analogue
        // side.
        const cd expected = filtertest::analogueAt ({ den, den + 4 }, { num, num + 4 }, hz, (double) fs);
        const cd measured = filter_response::at (h, hz, (double) fs);
        EXPECT_LT (std::abs (measured - expected), tolerance * std::abs (expected)) << fs << " Hz, " << hz;
    }
}
} // namespace

// The closed form equals the printed expansions at every point of a 5 x 5 x 5
// knob grid.
TEST (BrisaneToneStacks, ClosedFormEqualsTheExpandedPolynomials)
{
    for (const auto& c : stackCases())
        for (float low : grid5)
            for (float mid : grid5)
                for (float high : grid5)
                {
                    double den[4], num[4];
                    ThreeKnobToneStacks::analog (c.parts, low, mid, high, den, num);
                    const double l = (double) (low * low * low), m = (double) mid, t = (double) high;
                    // Exact comparisons: the denominator has to be normalised to a leading 1, and
                    // the stack has to block DC completely.
                    EXPECT_EQ (den[0], 1.0);
                    EXPECT_EQ (num[0], 0.0);
                    for (int k = 0; k < 3; ++k)
                    {
                        const auto& a = c.expansion.a[k];
                        const auto& b = c.expansion.b[k];
                        // The tolerance follows the sum of magnitudes, not the result, so
                        // cancelling terms do not make it unreasonably tight. Where each term is
                        // zero, as for b3 with the three knobs at 0, the tolerance is zero too and
                        // the closed form must give exactly 0.
                        EXPECT_NEAR (den[k + 1], value (a, l, m, t), 1e-12 * value (a, l, m, t, true))
                            << c.name << " a" << k + 1 << " at " << low << ", " << mid << ", " << high;
                        EXPECT_NEAR (num[k + 1], value (b, l, m, t), 1e-12 * value (b, l, m, t, true))
                            << c.name << " b" << k + 1 << " at " << low << ", " << mid << ", " << high;
                    }
                }
}

// A passive network: its gain stays below 1 at every knob setting and
// frequency.
TEST (BrisaneToneStacks, NeverAmplify)
{
    const auto frequencies = filter_response::spacedBy (1.05, 1.0, 100000.0);
    for (const auto& c : stackCases())
        for (float low : grid5)
            for (float mid : grid5)
                for (float high : grid5)
                {
                    double den[4], num[4];
                    ThreeKnobToneStacks::analog (c.parts, low, mid, high, den, num);
                    double most = 0.0;
                    for (double hz : frequencies)
                    {
                        const cd s (0.0, 2.0 * M_PI * hz);
                        most = std::max (most, std::abs (evaluate (num, 3, s) / evaluate (den, 3, s)));
                    }
                    // The bound is close for some settings. With Low and Mid at 0 and High at 1,
                    // a3 and b3 of ampICleanLead are both 8.1312e-11, so the gain tends to 1 as
                    // the frequency rises without reaching it.
                    EXPECT_LT (most, 1.0) << c.name << " at " << low << ", " << mid << ", " << high;
                }
}

// The digital filters are the bilinear transforms of the analogue ones; the
// single-precision output of the clean Brisane III stack allows float
// rounding only.
TEST (BrisaneToneStacks, DigitalResponsesFollowTheBilinearRelation)
{
    const float knobs[][3] { { 0.5f, 0.5f, 0.5f }, { 0.0f, 0.0f, 0.0f }, { 1.0f, 1.0f, 1.0f }, { 0.3f, 0.8f, 0.1f } };
    for (float fs : { 44100.0f, 352800.0f })
        for (const auto& k : knobs)
        {
            expectBilinear<BrisaneICleanLeadTS> (fs, k[0], k[1], k[2], 1e-7);
            expectBilinear<BrisaneIIICleanTS> (fs, k[0], k[1], k[2], 1e-5);
        }
}

// Out-of-range knobs act as their ends; a non-finite one keeps the last value.
TEST (BrisaneToneStacks, HostileKnobsGiveTheClampedOrPreviousCoefficients)
{
    struct Case
    {
        float value, expected;
    };
    // No valid knob value is set before the non-finite ones, so the value they keep is the one a
    // new stage starts with. These two rows therefore also require that the initial knob position
    // is 0.5.
    const Case cases[] { { -1.0f, 0.0f }, { 2.0f, 1.0f }, { std::nanf (""), 0.5f }, { INFINITY, 0.5f } };
    for (const auto& c : cases)
    {
        BrisaneICleanLeadTS hostile, clean;
        hostile.setSampleRate (48000.0f);
        clean.setSampleRate (48000.0f);
        hostile.setLow (c.value);
        hostile.setMid (c.value);
        hostile.setHigh (c.value);
        clean.setLow (c.expected);
        clean.setMid (c.expected);
        clean.setHigh (c.expected);
        hostile.calc();
        clean.calc();
        // Exact equality of 256 doubles: a clamped knob has to produce the same coefficients as
        // its end, not merely close ones.
        EXPECT_EQ (impulseOf (hostile, 256), impulseOf (clean, 256)) << c.value;
    }
}

namespace
{
// For stages without knobs, run for two seconds. A corner near 7.66 Hz has a time constant of
// about 21 ms, so the tail is negligible at the cut.
template <class Stage>
std::vector<double> impulseAt (float fs)
{
    Stage stage;
    stage.setSampleRate (fs);
    stage.calc();
    return filter_response::impulse (
        [&stage] (double x)
        {
            stage.process (x);
            return x;
        },
        (int) fs * 2);
}

double gainAt (const std::vector<double>& h, double hz, float fs)
{
    return std::abs (filter_response::at (h, hz, (double) fs));
}
} // namespace

// The fixed networks of the Brisane III lead channels and the Gain network
// at full Gain, measured at a high rate where the bilinear warp is small.
TEST (BrisaneIIIStages, FixedNetworksHaveTheirCornersAndPlateaus)
{
    const float fs = 352800.0f;
    const auto second = impulseAt<BrisaneIIIAfg2> (fs);
    EXPECT_NEAR (gainAt (second, 20000.0, fs), 0.5025, 0.001);
    // Divided by the plateau, so this tests the position of the corner alone: a first-order
    // high-pass is down to 1/sqrt (2) at its corner.
    EXPECT_NEAR (gainAt (second, 7.66, fs) / 0.50249, M_SQRT1_2, 0.005);

    const auto first = impulseAt<BrisaneIIIAfg1> (fs);
    const double plateau = gainAt (first, 100.0, fs);
    EXPECT_GE (plateau, 0.494);
    EXPECT_LE (plateau, 0.5);

    BrisaneIIIGain gain;
    gain.setSampleRate (fs);
    gain.setGain (1.0f);
    gain.calc();
    const auto g = impulseOf (gain, (int) fs * 2);
    // The Gain network has two levels at full Gain: about 0.681 in the low mids, falling off below
    // 4.9 Hz, and close to unity at 20 kHz.
    EXPECT_NEAR (gainAt (g, 100.0, fs), 0.681, 0.001);
    EXPECT_NEAR (gainAt (g, 4.9, fs) / gainAt (g, 100.0, fs), M_SQRT1_2, 0.01);
    EXPECT_NEAR (gainAt (g, 20000.0, fs), 1.0, 0.01);

    // The same object is reused after a full-Gain run. Coefficients and buffer are both reset
    // because the check below demands exact zeros, which any remainder of the earlier response
    // would spoil.
    gain.resetCoeffs();
    gain.setGain (0.0f);
    gain.calc();
    gain.resetBuffer();
    for (double v : impulseOf (gain, 4096))
        EXPECT_EQ (v, 0.0);
}

// K b = 1, the small-signal gain a g / b and the step from the corner.
TEST (BrisaneSaturatingLowPass, SmallSignalOnePoleAndSteps)
{
    using Stage = SaturatingLowPass<5500>;
    EXPECT_NEAR (Stage::K * Stage::b, 1.0, 1e-15);

    Stage dc;
    dc.setSampleRate (44100.0f);
    double y = 0.0;
    for (int i = 0; i < 44100; ++i)
    {
        // process() overwrites its argument, so the input is written again for each sample. At
        // 1e-7 tanh is practically a straight line, and one second is far longer than the pole
        // needs to settle.
        y = 1e-7;
        dc.process (y);
    }
    EXPECT_NEAR (y / 1e-7, 95.5, 95.5 * 0.001);

    struct Case
    {
        float fs;
        double at5k5, at22k;
    };
    // The first value is 1 - exp (-2 pi 5500 / 44100) = 1 - exp (-0.78362) = 0.543249. The table
    // is given to six decimals, hence 1e-6 below, while the formula itself is held to 1e-12.
    for (const Case& c : { Case { 44100.0f, 0.543249, 0.956477 }, Case { 352800.0f, 0.093308, 0.324167 } })
    {
        SaturatingLowPass<5500> a;
        SaturatingLowPass<22000> b;
        a.setSampleRate (c.fs);
        b.setSampleRate (c.fs);
        EXPECT_NEAR (a.step() / Stage::K, c.at5k5, 1e-6) << c.fs;
        // Divides by the K of the 5500 Hz variant, so the check relies on both variants having the
        // same K.
        EXPECT_NEAR (b.step() / Stage::K, c.at22k, 1e-6) << c.fs;
        EXPECT_NEAR (a.step() / Stage::K, 1.0 - std::exp (-2.0 * M_PI * 5500.0 / (double) c.fs), 1e-12);
    }

    // Large inputs are limited: the integrator stops where tanh reaches 1.
    Stage loud;
    loud.setSampleRate (44100.0f);
    double peak = 0.0;
    for (int i = 0; i < 100000; ++i)
    {
        // The first 50000 samples alternate between 1e6 and -1e6, the rest stay at 1e6. This
        // drives the integrator with the fastest possible sign changes first and then pushes it
        // steadily in one direction.
        double x = (i % 2 == 0 ? 1e6 : -1e6) * (i < 50000 ? 1.0 : 0.0) + (i >= 50000 ? 1e6 : 0.0);
        loud.process (x);
        ASSERT_TRUE (std::isfinite (x));
        peak = std::max (peak, std::abs (x));
    }
    EXPECT_LT (peak, Stage::c * 32.0 / Stage::b);
}

// The low shelf against the cookbook recipe evaluated here: half its gain at
// the corner, none an octave range above.
TEST (BrisaneLowShelf, FollowsTheRecipe)
{
    for (float fs : { 44100.0f, 352800.0f })
    {
        BrisaneILowShelf shelf;
        shelf.setSampleRate (fs);
        shelf.calc();
        const auto h = filter_response::impulse (
            [&shelf] (double x)
            {
                shelf.process (x);
                return x;
            },
            (int) fs);

        // A is the square root of the shelf's linear gain: 10 to the power 0.25 is 1.778, and its
        // square 3.162 is the full 10 dB at DC. That is why the corner is expected at 5 dB.
        const double A = std::pow (10.0, 10.0 / 40.0), w0 = 2.0 * M_PI * 30.0 / (double) fs;
        // The divisor 0.5 is the Q of the recipe. The coefficients stay unnormalised because the
        // quotient below divides by a0 as well.
        const double beta = std::sqrt (A) * std::sin (w0) / 0.5, cw = std::cos (w0);
        const double a0 = (A + 1.0) + (A - 1.0) * cw + beta;
        const double b[3] { A * ((A + 1.0) - (A - 1.0) * cw + beta), 2.0 * A * ((A - 1.0) - (A + 1.0) * cw),
                            A * ((A + 1.0) - (A - 1.0) * cw - beta) };
        const double a[3] { a0, -2.0 * ((A - 1.0) + (A + 1.0) * cw), (A + 1.0) + (A - 1.0) * cw - beta };
        for (double hz : { 10.0, 30.0, 100.0, 1000.0, 10000.0 })
        {
            const cd z1 = std::polar (1.0, -2.0 * M_PI * hz / (double) fs);
            const cd expected = (b[0] + b[1] * z1 + b[2] * z1 * z1) / (a[0] + a[1] * z1 + a[2] * z1 * z1);
            EXPECT_LT (std::abs (filter_response::at (h, hz, (double) fs) - expected), 1e-9 * std::abs (expected)) << hz;
        }
        EXPECT_NEAR (filter_response::dB (gainAt (h, 30.0, fs)), 5.0, 0.005) << fs;
        EXPECT_NEAR (filter_response::dB (gainAt (h, 1000.0, fs)), 0.0, 0.2) << fs;
    }
}
} // namespace brisane_stages_test
