/*
 * Checks the Holtmere filter stages in two ways: as analogue transfer functions, through their
 * poles, zeros and gains, and as running digital filters. analog() has a design write its
 * polynomials, and the other helpers evaluate them, find their roots or transform them for a
 * stability test. Polynomials are held with the constant term first throughout, so index k belongs
 * to the k-th power of s or of 1/z.
 */
#include "modules/amps/holtmere/HoltmereStages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

namespace holtmere_stages_test
{
namespace
{
using cd = std::complex<double>;
using Poly = std::vector<double>;

// A design's analogue polynomials, order + 1 coefficients each.
struct Analog
{
    Poly den, num;
};
// The design writes through raw pointers, so the order passed in must match the design's own. Both
// buffers hold order + 1 zeros beforehand, and a coefficient the design leaves alone stays 0.
Analog analog (HoltmereDesigns::Design design, int order, const HoltmereSettings& s = {})
{
    Analog a { Poly ((size_t) order + 1, 0.0), Poly ((size_t) order + 1, 0.0) };
    design (s, a.den.data(), a.num.data());
    return a;
}

cd evaluate (const Poly& c, cd s)
{
    cd sum = 0.0;
    // Horner's scheme from the highest power down. The decrement inside the condition lets the
    // unsigned index reach 0 without wrapping.
    for (size_t k = c.size(); k-- > 0;)
        sum = sum * s + c[k];
    return sum;
}

double gainAt (const Analog& a, double hz)
{
    const cd s (0.0, 2.0 * M_PI * hz);
    return std::abs (evaluate (a.num, s) / evaluate (a.den, s));
}

// The real roots of a first- or second-order polynomial, in Hz.
std::vector<double> rootsInHz (const Poly& c)
{
    // The size is tested first so that c[2] is not read from a two-element polynomial. A zero c[2]
    // also takes this way, because the quadratic formula would divide by it.
    if (c.size() == 2 || c[2] == 0.0)
        return { std::abs (c[0] / c[1]) / (2.0 * M_PI) };
    // Needs real roots, as a negative discriminant gives NaN. With positive coefficients the first
    // result is the lower frequency, which is why shelfPoles[0] is the 1.61 Hz pole.
    const double d = std::sqrt (c[1] * c[1] - 4.0 * c[2] * c[0]);
    return { std::abs ((-c[1] + d) / (2.0 * c[2])) / (2.0 * M_PI), std::abs ((-c[1] - d) / (2.0 * c[2])) / (2.0 * M_PI) };
}

// The denominator in powers of 1/z under s = 2 fs (1 - 1/z) / (1 + 1/z).
Poly bilinear (const Poly& den, double fs)
{
    const int n = (int) den.size() - 1;
    Poly out ((size_t) n + 1, 0.0);
    for (int k = 0; k <= n; ++k)
    {
        // Multiplying through by (1 + 1/z)^n turns coefficient k into (2 fs)^k (1 - 1/z)^k (1 +
        // 1/z)^(n - k). The inner loop multiplies these n factors in one at a time, the first k
        // with a minus sign.
        Poly term { std::pow (2.0 * fs, k) * den[(size_t) k] };
        for (int i = 0; i < n; ++i)
        {
            const double sign = i < k ? -1.0 : 1.0;
            Poly next (term.size() + 1, 0.0);
            for (size_t j = 0; j < term.size(); ++j)
            {
                next[j] += term[j];
                next[j + 1] += sign * term[j];
            }
            term = next;
        }
        for (size_t j = 0; j < term.size(); ++j)
            out[j] += term[j];
    }
    return out;
}

// Schur-Cohn: every root of the polynomial in 1/z inside the unit circle.
bool stable (Poly d)
{
    for (size_t m = d.size() - 1; m >= 1; --m)
    {
        // Each round lowers the degree by one and needs a ratio below 1 in magnitude. For {1,
        // -0.5} it is -0.5 and passes; {1, -2} fails. The negated comparison also rejects NaN, and
        // the check keeps 1 - k * k above zero for the division.
        const double k = d[m] / d[0];
        if (! (std::abs (k) < 1.0))
            return false;
        Poly next (m, 0.0);
        for (size_t i = 0; i < m; ++i)
            next[i] = (d[i] - k * d[m - i]) / (1.0 - k * k);
        d = next;
    }
    return true;
}
} // namespace

TEST (HoltmereStages, StageFigures)
{
    using namespace HoltmereDesigns;
    struct Taper
    {
        float v;
        double b;
    };
    for (const auto& t : { Taper { 0.0f, 0.0 }, Taper { 0.25f, 0.025 }, Taper { 0.5f, 0.1 }, Taper { 0.75f, 0.325 },
                           Taper { 1.0f, 1.0 } })
        EXPECT_NEAR (StageLaws::audioTaper (t.v), t.b, 1e-6) << t.v;

    const auto shelf = analog (highShelfA, 2);
    const auto shelfPoles = rootsInHz (shelf.den);
    EXPECT_NEAR (shelfPoles[0], 1.61, 0.01);
    EXPECT_NEAR (shelfPoles[1], 2822.0, 1.0);
    // Takes the root of num[1] + num[2] s alone, leaving the constant term out.
    EXPECT_NEAR (rootsInHz ({ shelf.num[1], shelf.num[2] })[0], 1028.0, 1.0);
    EXPECT_NEAR (gainAt (shelf, 100.0), 0.268, 0.001);
    EXPECT_NEAR (gainAt (shelf, 20000.0), 0.726, 0.001);

    const auto preThird = analog (preThirdTubeC, 1);
    EXPECT_NEAR (rootsInHz (preThird.den)[0], 30.5e3, 0.05e3);
    EXPECT_NEAR (rootsInHz (preThird.num)[0], 4.82e3, 0.01e3);
    // The zero at 4.82 kHz lies below the pole at 30.5 kHz, so the gain rises with frequency:
    // 0.0382 times about 4.27 / 1.20 gives the 0.136 expected at 20 kHz.
    EXPECT_NEAR (gainAt (preThird, 1.0), 0.0382, 0.0001);
    EXPECT_NEAR (gainAt (preThird, 20000.0), 0.136, 0.001);

    HoltmereSettings full;
    full.normalVolume = 1.0f;
    const auto normalB = analog (normalVolumeB, 1, full);
    EXPECT_NEAR (rootsInHz (normalB.den)[0], 11.08, 0.01);
    EXPECT_EQ (normalB.num[0], 0.0) << "a high-pass";
    EXPECT_NEAR (gainAt (normalB, 20000.0), 0.5, 1e-4);
}

// Every knob-dependent stage, as it hands its polynomials over (a knob end
// that lowers the order bounded), is stable at the rate ends.
TEST (HoltmereStages, EveryKnobStageIsStableOverTheGrid)
{
    using namespace HoltmereDesigns;
    struct Stage
    {
        const char* name;
        Design design;
        int order;
    };
    const Stage all[] { { "A normal", normalVolumeA, 2 }, { "A boost", boostVolumeA, 2 },
                        { "A tone", toneStackA, 3 },       { "A cut", toneCutMasterA, 3 },
                        { "B normal", normalVolumeB, 1 }, { "B boost", boostVolumeB, 2 },
                        { "B tone", toneStackB, 3 },       { "B cut", toneCutMasterB, 3 },
                        { "C normal", normalVolumeC, 2 }, { "C boost", boostVolumeC, 2 },
                        { "C tone", toneStackC, 3 },       { "C cut", toneCutMasterC, 2 } };
    const float grid[] { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f };
    for (const auto& stage : all)
        for (double fs : { 8000.0, 44100.0, 192000.0, 384000.0 })
            for (float u : grid)
                for (float w : grid)
                {
                    // Two grid values shared among the six settings keep this to 25 combinations
                    // per stage and rate, where varying each setting alone would take 5^6 = 15625.
                    HoltmereSettings s { u, u, u, w, w, u };
                    auto a = analog (stage.design, stage.order, s);
                    // Has to come before the transform. If a knob end makes the highest
                    // coefficient zero, the transform puts a root at z = -1, on the unit circle,
                    // and stable() would report false: a constant d0 at order 1 becomes {d0, d0},
                    // with ratio 1.
                    StageLaws::boundHighestPoles (a.den.data(), stage.order);
                    EXPECT_TRUE (stable (bilinear (a.den, fs))) << stage.name << " at " << fs << " knobs " << u << " " << w;
                }
}

// A stage runs its design through the bilinear transform at its own rate.
TEST (HoltmereStages, AStageIsItsDesignThroughTheBilinearTransform)
{
    HoltmereStage<SZBase2s> shelf (HoltmereDesigns::highShelfA);
    const double fs = 192000.0;
    shelf.setSampleRate ((float) fs);
    shelf.calc();
    const auto a = analog (HoltmereDesigns::highShelfA, 2);
    for (double hz : { 100.0, 1000.0, 20000.0 })
    {
        cd sum = 0.0;
        shelf.resetBuffer();
        // 2.5 s is about 25 time constants of the slowest pole (1.61 Hz, roughly 0.1 s), so the
        // cut-off tail is far below the 1e-7 tolerance.
        for (int i = 0; i < (int) (2.5 * fs); ++i)
        {
            double x = i == 0 ? 1.0 : 0.0;
            shelf.process (x);
            // process replaces x with the output, so this sums the impulse response against a
            // rotating phasor and yields the response at hz.
            sum += x * std::polar (1.0, -2.0 * M_PI * hz * i / fs);
        }
        // The transform bends the frequency axis, so the analogue design is evaluated at the
        // warped frequency: 20 kHz at a rate of 192 kHz corresponds to about 20.7 kHz.
        const cd s (0.0, 2.0 * fs * std::tan (M_PI * hz / fs));
        const cd expected = evaluate (a.num, s) / evaluate (a.den, s);
        EXPECT_LT (std::abs (sum - expected), 1e-7 * std::abs (expected)) << hz;
    }
}
} // namespace holtmere_stages_test
