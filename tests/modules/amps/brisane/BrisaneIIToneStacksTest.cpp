/*
 * Checks the Brisane II tone stacks, Gain stage and fixed networks first as analogue polynomials
 * in s, then as running digital stages. Coefficient arrays are in ascending powers of s, and
 * evaluate() turns them into complex values from which gains are taken and poles and zeros are
 * searched. For the digital side, impulseOf() records a stage's impulse response, whose spectrum
 * is compared with the analogue function. A stage needs its rate and knobs set and calc() called
 * before it is measured.
 */
#include "modules/amps/brisane/BrisaneIIToneStacks.h"

#include "support/dsp/FilterFamilies.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <complex>
#include <vector>

namespace brisane_ii_tone_stacks_test
{
using cd = std::complex<double>;

namespace
{
cd evaluate (const double* p, int order, cd s)
{
    // Horner's rule from the highest power down: for order 2 it builds ((p[2]) s + p[1]) s + p[0],
    // so p must hold order + 1 values.
    cd sum = 0.0;
    for (int k = order; k >= 0; --k)
        sum = sum * s + p[k];
    return sum;
}

double gainDb (bool leadBoost, float low, float mid, float high, double hz)
{
    // Fifth order needs six coefficients, from the constant term to s^5.
    double den[6], num[6];
    BrisaneIIToneStackTerms::analog (leadBoost, low, mid, high, den, num);
    const cd s (0.0, 2.0 * M_PI * hz);
    return filter_response::dB (std::abs (evaluate (num, 5, s) / evaluate (den, 5, s)));
}

// The real roots of a polynomial with only real negative roots, as
// frequencies in Hz: sign changes of p(-2 pi f) on a fine grid, bisected.
std::vector<double> realPoleFrequencies (const double* p, int order)
{
    // A real negative root s = -2 pi f makes p zero at a positive f, and on the real axis the
    // value has no imaginary part, so its sign can be followed.
    const auto at = [p, order] (double hz) { return evaluate (p, order, cd (-2.0 * M_PI * hz, 0.0)).real(); };
    std::vector<double> roots;
    double lo = 0.01, vlo = at (lo);
    // Each step is 0.1 percent wide from 0.01 Hz to 1 MHz. Two roots inside one step, or a double
    // root, leave the sign unchanged and are not found; neither are roots outside that span.
    for (double hi = lo * 1.001; hi < 1e6; hi *= 1.001)
    {
        const double vhi = at (hi);
        if ((vlo < 0.0) != (vhi < 0.0))
        {
            double a = lo, b = hi;
            for (int i = 0; i < 100; ++i)
            {
                const double mid = 0.5 * (a + b);
                // Keeps the half whose ends differ in sign. A hundred halvings take the interval
                // down to the resolution of a double.
                if ((at (mid) < 0.0) == (at (a) < 0.0))
                    a = mid;
                else
                    b = mid;
            }
            roots.push_back (0.5 * (a + b));
        }
        lo = hi;
        vlo = vhi;
    }
    return roots;
}

void expectFrequencies (const std::vector<double>& measured, const std::vector<double>& expected, const char* what)
{
    // Stops before the loop when a root is missing or extra, since the loop indexes both lists by
    // the expected length.
    ASSERT_EQ (measured.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (measured[i], expected[i], 0.01 * expected[i]) << what << " " << i;
}
} // namespace

TEST (BrisaneIIToneStacks, TheTermTableHoldsEveryRow)
{
    EXPECT_EQ (BrisaneIIToneStackTerms::terms().size(), 118u);
    for (const auto& t : BrisaneIIToneStackTerms::terms())
    {
        EXPECT_GT (t.cleanLead, 0.0);
        EXPECT_GT (t.leadBoost, 0.0);
        // The power is an exponent of s, and 5 is the last index of the six-element coefficient
        // arrays.
        EXPECT_LE (t.power, 5);
    }
}

// The tapers: Low quadratic below the middle and a square root above it,
// Mid and High square roots.
TEST (BrisaneIIToneStacks, PotFractions)
{
    struct Case
    {
        float low, mid, high;
        double a, m, h;
    };
    // The fourth row gives Low 2 x 0.25^2 = 0.125, Mid sqrt (0.64) = 0.8 and High sqrt (0.81) =
    // 0.9. The last row takes the upper Low branch: 0.5 + 0.5 sqrt (2 x 0.75 - 1). The first row
    // sits on the joint, where both branches give 0.5.
    const Case cases[] { { 0.5f, 0.25f, 0.25f, 0.5, 0.5, 0.5 },
                         { 0.0f, 0.0f, 0.0f, 0.0, 0.0, 0.0 },
                         { 1.0f, 1.0f, 1.0f, 1.0, 1.0, 1.0 },
                         { 0.25f, 0.64f, 0.81f, 0.125, 0.8, 0.9 },
                         { 0.75f, 0.5f, 0.5f, 0.5 + 0.5 * std::sqrt (0.5), std::sqrt (0.5), std::sqrt (0.5) } };
    for (const auto& c : cases)
    {
        const auto f = BrisaneIIToneStackTerms::fractionsOf (c.low, c.mid, c.high);
        EXPECT_NEAR (f.a, c.a, 1e-7) << c.low;
        // The two parts of a pot's track add up to the whole, so b and g are the complements of a
        // and h.
        EXPECT_NEAR (f.b, 1.0 - c.a, 1e-7) << c.low;
        EXPECT_NEAR (f.m, c.m, 1e-7) << c.mid;
        EXPECT_NEAR (f.h, c.h, 1e-7) << c.high;
        EXPECT_NEAR (f.g, 1.0 - c.h, 1e-7) << c.high;
    }
}

// The summed rows reproduce the responses quoted for the two stacks.
TEST (BrisaneIIToneStacks, ResponsesMatchTheQuotedTable)
{
    struct Row
    {
        bool leadBoost;
        // One value for Low, Mid and High together, so the table covers both ends and the middle
        // but no mixed settings.
        float knob;
        double dB[8];
    };
    const double frequencies[8] { 50, 100, 200, 500, 1000, 2000, 5000, 10000 };
    const Row rows[] {
        { false, 0.5f, { -13.9, -16.3, -17.1, -16.0, -13.5, -11.0, -9.5, -9.2 } },
        { false, 0.0f, { -42.9, -37.0, -31.5, -26.6, -26.6, -30.0, -37.0, -42.9 } },
        { false, 1.0f, { -5.4, -7.7, -11.2, -14.4, -13.1, -9.3, -3.8, -1.3 } },
        { true, 0.5f, { -11.5, -11.8, -12.4, -14.5, -14.0, -11.4, -9.6, -9.3 } },
        { true, 0.0f, { -47.5, -41.0, -34.2, -27.5, -26.9, -30.1, -37.0, -42.9 } },
        { true, 1.0f, { -7.8, -8.2, -9.7, -13.4, -13.7, -9.8, -3.9, -1.4 } },
    };
    for (const auto& r : rows)
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR (gainDb (r.leadBoost, r.knob, r.knob, r.knob, frequencies[i]), r.dB[i], 0.1)
                << (r.leadBoost ? "lead boost" : "clean/lead") << " at " << r.knob << ", " << frequencies[i] << " Hz";
}

// Five real negative poles at the middle setting.
TEST (BrisaneIIToneStacks, PolesAtTheMiddleSetting)
{
    double den[6], num[6];
    BrisaneIIToneStackTerms::analog (false, 0.5f, 0.5f, 0.5f, den, num);
    expectFrequencies (realPoleFrequencies (den, 5), { 2.67, 21.7, 97.5, 433, 1647 }, "clean/lead");
    BrisaneIIToneStackTerms::analog (true, 0.5f, 0.5f, 0.5f, den, num);
    expectFrequencies (realPoleFrequencies (den, 5), { 9.46, 26.3, 103, 406, 1688 }, "lead boost");
}

// A passive network: below 1 at every knob setting of a 7 x 7 x 7 grid and
// every frequency; DC blocked.
TEST (BrisaneIIToneStacks, NeverAmplify)
{
    const auto frequencies = filter_response::spacedBy (1.05, 1.0, 100000.0);
    for (bool boost : { false, true })
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j)
                for (int k = 0; k < 7; ++k)
                {
                    double den[6], num[6];
                    BrisaneIIToneStackTerms::analog (boost, (float) i / 6.0f, (float) j / 6.0f, (float) k / 6.0f, den, num);
                    // Exact comparisons: a zero constant term in the numerator is what blocks DC,
                    // and a denominator constant of 1 fixes the common scale of both polynomials.
                    EXPECT_EQ (num[0], 0.0);
                    EXPECT_EQ (den[0], 1.0);
                    double most = 0.0;
                    for (double hz : frequencies)
                    {
                        const cd s (0.0, 2.0 * M_PI * hz);
                        most = std::max (most, std::abs (evaluate (num, 5, s) / evaluate (den, 5, s)));
                    }
                    EXPECT_LT (most, 1.0) << boost << " " << i << j << k;
                }
}

namespace
{
template <class Stage>
std::vector<double> impulseOf (Stage& stage, int n)
{
    // Stages that ramp their coefficients take new ones in fillCoeffs(), so it has to run before
    // the impulse. Stages without it skip the call.
    if constexpr (requires { stage.fillCoeffs(); })
        stage.fillCoeffs();
    return filter_response::impulse (
        [&stage] (double x)
        {
            stage.process (x);
            return x;
        },
        n);
}
} // namespace

// The digital stacks are the bilinear transforms of the summed rows (with a
// vanished highest coefficient raised as every stage does): the analogue
// function at s = j 2 fs tan (w / 2), in long double, at every rate up to
// 384 kHz and down to 20 Hz, where the poles crowd towards z = 1.
TEST (BrisaneIIToneStacks, DigitalResponsesFollowTheBilinearRelation)
{
    using cl = std::complex<long double>;
    const float knobs[][3] { { 0.5f, 0.5f, 0.5f }, { 0.0f, 0.0f, 0.0f }, { 1.0f, 1.0f, 1.0f }, { 0.2f, 0.9f, 0.6f } };
    for (float fs : { 44100.0f, 96000.0f, 192000.0f, 384000.0f })
        for (const auto& k : knobs)
            for (bool boost : { false, true })
            {
                BrisaneIICleanLeadTS clean;
                BrisaneIILeadBoostTS lead;
                // The cast gives both branches the common base type, so the reference binds to the
                // chosen stage itself and not to a copy.
                ModSZBase5yTII& stage = boost ? static_cast<ModSZBase5yTII&> (lead) : clean;
                stage.setSampleRate (fs);
                // Both stages get the knobs, but just the one behind the reference has its rate
                // set and is calculated and measured.
                clean.setLow (k[0]), lead.setLow (k[0]);
                clean.setMid (k[1]), lead.setMid (k[1]);
                clean.setHigh (k[2]), lead.setHigh (k[2]);
                stage.calc();
                // Two seconds of response let the slow poles die out before the spectrum is taken.
                // At the middle setting the slowest clean pole, 2.67 Hz, has a time constant of
                // about 60 ms, so the cut-off tail is negligible against the 1e-9 tolerance.
                const auto h = impulseOf (stage, 2 * (int) fs);
                double den[6], num[6];
                BrisaneIIToneStackTerms::analog (boost, k[0], k[1], k[2], den, num);
                // Without the same adjustment to the reference denominator, the two sides would
                // differ at knob settings where the highest coefficient vanishes.
                StageLaws::boundHighestPoles (den, 5);
                for (double hz : { 20.0, 100.0, 500.0, 2000.0, 8000.0, 15000.0 })
                {
                    const long double w = 2.0L * (long double) M_PI * hz / fs;
                    // The bilinear transform bends the frequency axis: at 44100 Hz, a digital
                    // 15000 Hz corresponds to about 25.6 kHz in the analogue function. Comparing
                    // at the unbent frequency would fail near the top of the band.
                    const cl s (0.0L, 2.0L * fs * std::tan (w / 2.0L));
                    cl n = 0.0L, d = 0.0L;
                    for (int i = 5; i >= 0; --i)
                    {
                        n = n * s + (long double) num[i];
                        d = d * s + (long double) den[i];
                    }
                    const std::complex<double> expected (n / d);
                    EXPECT_LT (std::abs (filter_response::at (h, hz, (double) fs) - expected), 1e-9 * std::abs (expected))
                        << fs << " Hz, " << hz << " Hz at " << k[0] << ", " << k[1] << ", " << k[2] << (boost ? ", boost" : "");
                }
            }
}

// Out-of-range knobs act as their ends (no square root of a negative
// value); a non-finite one keeps the last value.
TEST (BrisaneIIToneStacks, HostileKnobsGiveTheClampedOrPreviousCoefficients)
{
    struct Case
    {
        float value, expected;
    };
    // The last row relies on a new stage starting with its knobs at 0.5, because the NaN is the
    // first value it is given.
    const Case cases[] { { -1.0f, 0.0f }, { 2.0f, 1.0f }, { std::nanf (""), 0.5f } };
    for (const auto& c : cases)
    {
        BrisaneIICleanLeadTS hostile, clean;
        for (auto* s : { &hostile, &clean })
            s->setSampleRate (48000.0f);
        hostile.setLow (c.value);
        hostile.setMid (c.value);
        hostile.setHigh (c.value);
        clean.setLow (c.expected);
        clean.setMid (c.expected);
        clean.setHigh (c.expected);
        hostile.calc();
        clean.calc();
        const auto h = impulseOf (hostile, 512);
        // Bit equality is expected since both stages should end up with identical knob values and
        // coefficients. Equal infinities would pass it, hence the finite check on each sample.
        EXPECT_EQ (h, impulseOf (clean, 512)) << c.value;
        for (double v : h)
            ASSERT_TRUE (std::isfinite (v));

        BrisaneIIGain hostileGain, cleanGain;
        for (auto* g : { &hostileGain, &cleanGain })
            g->setSampleRate (48000.0f);
        hostileGain.setGain (c.value);
        cleanGain.setGain (c.expected);
        hostileGain.calc();
        cleanGain.calc();
        EXPECT_EQ (impulseOf (hostileGain, 512), impulseOf (cleanGain, 512)) << c.value;
    }
}

// The fixed networks and the Gain network at full Gain, by their poles and
// zeros and their gain above the audio band.
TEST (BrisaneIIStages, FixedNetworksAndFullGain)
{
    const auto& first = BrisaneNetworks::ampIIAfg1;
    expectFrequencies (realPoleFrequencies (first.den, 3), { 18.0, 195, 6205 }, "first poles");
    // The offset skips the two lowest coefficients and reads num[2] + num[3] s as a first-order
    // polynomial. The search starts at 0.01 Hz, so a zero at DC could not be reported anyway.
    expectFrequencies (realPoleFrequencies (first.num + 2, 1), { 605 }, "first zero");
    const auto& second = BrisaneNetworks::ampIIAfg2;
    expectFrequencies (realPoleFrequencies (second.den, 2), { 72, 670 }, "second poles");
    expectFrequencies (realPoleFrequencies (second.num + 1, 1), { 412 }, "second zero");

    double den[4], num[4];
    BrisaneIIGain::analog (1.0f, den, num);
    expectFrequencies (realPoleFrequencies (den, 2), { 0.69, 118.7 }, "gain poles");
    // At full Gain the cubic term vanishes, which is why the poles above are searched with order
    // 2.
    EXPECT_EQ (den[3], 0.0);
    BrisaneIIGain::analog (0.0f, den, num);
    // At Gain 0 the whole numerator must be exactly zero, so the stage passes nothing.
    for (double b : num)
        EXPECT_EQ (b, 0.0);

    // Eight times 44100 Hz, which puts 60 kHz well below half the rate and far above the networks'
    // poles, where their gain has levelled off.
    const float fs = 352800.0f;
    BrisaneIIAfg1 a;
    BrisaneIIAfg2 b;
    for (auto* s : std::initializer_list<SZBase*> { &a, &b })
    {
        s->setSampleRate (fs);
        s->calc();
    }
    // 65536 samples last about 0.19 s, some twenty time constants of the 18 Hz pole, so the
    // response has decayed before it is measured.
    EXPECT_NEAR (std::abs (filter_response::at (impulseOf (a, 1 << 16), 60000.0, (double) fs)), 1.0, 0.01);
    EXPECT_NEAR (std::abs (filter_response::at (impulseOf (b, 1 << 16), 60000.0, (double) fs)), 0.758, 0.01);
}
} // namespace brisane_ii_tone_stacks_test
