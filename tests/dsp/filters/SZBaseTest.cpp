/*
 * Checks the bilinear transform of analogue polynomials, given in rising powers of s, into digital
 * coefficients. s_to_z yields one coefficient of z^-k, and toDifferences yields the whole set in
 * powers of d = 1 - z^-1, divided by the denominator's z^0 coefficient. The expected values come
 * by separate routes: worked fractions, binomials, weighted sums and the analogue response. The
 * last test covers the rate bands and the denormal guard.
 */
#include "dsp/core/DspCommon.h"
#include "dsp/filters/SZBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
// Needs 0 <= k <= n, which the loops below keep.
double binomial (int n, int k)
{
    return SToZ::f (n) / (SToZ::f (k) * SToZ::f (n - k));
}
} // namespace

// 1 - 881/883 z^-1 and 882/883 (1 - z^-1), in powers of d = 1 - z^-1.
TEST (SToZ, FirstOrderHighPassAt44100)
{
    // With c = 2 fs = 88200, 0.01 c is 882, so the denominator is 883 - 881 z^-1. Putting z^-1 = 1
    // - d gives 2 + 881 d, and dividing by 883 gives alpha.
    double den[] = { 1.0, 0.01 }, num[] = { 0.0, 0.01 };
    double alpha[2], beta[2];
    SToZ::toDifferences (den, num, 1, 44100.0, alpha, beta);
    EXPECT_DOUBLE_EQ (SToZ::s_to_z (den, 1, 0, 44100.0), 883.0);
    EXPECT_DOUBLE_EQ (alpha[0], 2.0 / 883.0);
    EXPECT_DOUBLE_EQ (alpha[1], 881.0 / 883.0);
    EXPECT_EQ (beta[0], 0.0);
    EXPECT_DOUBLE_EQ (beta[1], 882.0 / 883.0);
}

TEST (SToZ, PureTermsGiveBinomials)
{
    const double fs = 48000.0, c = 2.0 * fs;
    for (int order = 0; order <= 6; ++order)
    {
        double constant[7] = {}, top[7] = {};
        constant[0] = 1.0;
        top[order] = 1.0;
        for (int m = 0; m <= order; ++m)
        {
            EXPECT_DOUBLE_EQ (SToZ::s_to_z (constant, order, m, fs), binomial (order, m)) << order << " " << m;
            // s^n turns into c^n (1 - z^-1)^n, hence the alternating signs: order 2 gives c^2
            // times 1, -2, 1. The constant gives (1 + z^-1)^n, or 1, 2, 1.
            const double expected = std::pow (c, order) * (m % 2 == 0 ? 1.0 : -1.0) * binomial (order, m);
            EXPECT_NEAR (SToZ::s_to_z (top, order, m, fs), expected, std::abs (expected) * 1e-12) << order << " " << m;
        }
    }
    double p[] = { 1.0 };
    EXPECT_EQ (SToZ::s_to_z (p, -1, 0, fs), 0.0);
}

TEST (SToZ, EndCoefficientsAreWeightedSums)
{
    const double fs = 96000.0, c = 2.0 * fs;
    double poly[] = { 3.0, 2e-3, 5e-8, 1e-12, 7e-17 };
    double first = 0.0, last = 0.0;
    for (int k = 0; k <= 4; ++k)
    {
        // Each s^k contributes c^k (1 - z^-1)^k (1 + z^-1)^(4 - k), whose first coefficient is 1
        // and whose last is (-1)^k. The terms here are 3, 384, 1843, 7078 and 95127.
        first += poly[k] * std::pow (c, k);
        last += poly[k] * std::pow (c, k) * (k % 2 == 0 ? 1.0 : -1.0);
    }
    EXPECT_NEAR (SToZ::s_to_z (poly, 4, 0, fs), first, std::abs (first) * 1e-12);
    EXPECT_NEAR (SToZ::s_to_z (poly, 4, 4, fs), last, std::abs (last) * 1e-12);
}

// The coefficients in powers of d, multiplied out in powers of z^-1, are the
// z^-k coefficients of the transform: sum_m alpha_m C(m, k) (-1)^k.
TEST (SToZ, DifferencesMultipliedOutGiveTheTransformsCoefficients)
{
    const double fs = 96000.0;
    double den[] = { 3.0, 2e-3, 5e-8, 1e-12, 7e-17 }, num[] = { 0.5, 1e-3, 4e-9, 0.0, 2e-17 };
    double alpha[5], beta[5];
    SToZ::toDifferences (den, num, 4, fs, alpha, beta);
    const double a0 = SToZ::s_to_z (den, 4, 0, fs);
    for (int k = 0; k <= 4; ++k)
    {
        double a = 0.0, b = 0.0, scale = 0.0;
        // Powers of d below k contain no z^-k, so the sum starts at k.
        for (int m = k; m <= 4; ++m)
        {
            const double w = binomial (m, k) * (k % 2 == 0 ? 1.0 : -1.0);
            a += alpha[m] * w;
            b += beta[m] * w;
            // Rounding follows the size of the terms added, not of their sum, so the tolerance is
            // scaled by their magnitudes.
            scale += std::abs (alpha[m] * w) + std::abs (beta[m] * w);
        }
        EXPECT_NEAR (a, SToZ::s_to_z (den, 4, k, fs) / a0, 1e-14 * scale) << k;
        EXPECT_NEAR (b, SToZ::s_to_z (num, 4, k, fs) / a0, 1e-14 * scale) << k;
    }
}

// H at z = e^{jw} equals H(s) at s = j c tan(w / 2), both in long double from
// the double coefficients: a third-order set at 44.1 kHz, and an order-5
// network of corners from 3 Hz to 2 kHz at 384 kHz (where the coefficients
// of z^-k of such a set lose percents of its response to rounding).
TEST (SToZ, DigitalResponseEqualsAnalogueAtTheWarpedFrequency)
{
    using cl = std::complex<long double>;
    const auto check = [] (const double* den, const double* num, int order, double fs, double tolerance)
    {
        double alpha[6], beta[6];
        SToZ::toDifferences (den, num, order, fs, alpha, beta);
        const long double c = 2.0L * fs;
        for (double hz : { 5.0, 50.0, 440.0, 3000.0, 15000.0 })
        {
            const long double w = 2.0L * (long double) M_PI * hz / fs;
            const cl d = 1.0L - std::polar (1.0L, -w), s (0.0L, c * std::tan (w / 2.0L));
            cl dk = 1.0L, sk = 1.0L, numD = 0.0L, denD = 0.0L, numS = 0.0L, denS = 0.0L;
            for (int k = 0; k <= order; ++k, dk *= d, sk *= s)
            {
                numD += (long double) beta[k] * dk;
                denD += (long double) alpha[k] * dk;
                numS += (long double) num[k] * sk;
                denS += (long double) den[k] * sk;
            }
            // Both digital sums carry the same factor (1 + z^-1)^order / a0, which cancels in the
            // quotient, so only ratios can be compared.
            EXPECT_LT (std::abs (numD / denD - numS / denS), tolerance * std::abs (numS / denS)) << fs << " " << hz;
        }
    };
    const double den3[] = { 1.0, 3.2e-4, 4.1e-8, 2.2e-12 }, num3[] = { 0.5, 1.0e-4, 0.0, 1.0e-12 };
    check (den3, num3, 3, 44100.0, 1e-13);

    double den5[6] = { 1.0 }, num5[6] = {};
    for (int k = 0; k < 5; ++k)
    {
        const double tau = 1.0 / (2.0 * M_PI * 3.0 * std::pow (5.3, k));
        // Multiplies by (1 + tau s) in place. Going downwards keeps den5[i - 1] at its old value
        // until it has been used.
        for (int i = k + 1; i > 0; --i)
            den5[i] += den5[i - 1] * tau;
    }
    for (int k = 1; k <= 5; ++k)
        num5[k] = 0.3 * den5[k];
    check (den5, num5, 5, 384000.0, 1e-12);
}

// A numerator without a constant term has no DC: exactly, at every order and
// rate, also with its next terms missing (a double zero at DC).
TEST (SToZ, NoConstantTermGivesNoDcExactly)
{
    for (int order = 1; order <= 6; ++order)
        for (double fs : { 8000.0, 44100.0, 96000.0, 384000.0 })
            for (int missing = 1; missing <= std::min (order, 2); ++missing)
            {
                double den[7] = { 1.0 }, num[7] = {};
                for (int k = 1; k <= order; ++k)
                    den[k] = den[k - 1] * 1.7e-4 / k;
                for (int k = missing; k <= order; ++k)
                    num[k] = den[k] * 0.9;
                double alpha[7], beta[7];
                SToZ::toDifferences (den, num, order, fs, alpha, beta);
                for (int m = 0; m < missing; ++m)
                    EXPECT_EQ (beta[m], 0.0) << order << " at " << fs << ", " << missing << " missing: beta " << m;
                // The first term present must survive, so the zeros above are not those of an
                // empty numerator.
                EXPECT_NE (beta[missing], 0.0);
            }
}

TEST (DspCommon, RateBandsAndGuard)
{
    struct Case
    {
        double rate;
        int band, length;
    };
    // The length is 1024 doubled once per band. NaN compares false with everything, so its place
    // in the top band depends on which way the limits are tested.
    for (auto c : { Case { 22050, 0, 1024 }, Case { 34049.9, 0, 1024 }, Case { 34050, 1, 2048 }, Case { 48000, 1, 2048 },
                    Case { 68000, 2, 4096 }, Case { 96000, 2, 4096 }, Case { 136000, 3, 8192 }, Case { 192000, 3, 8192 },
                    Case { std::nan (""), 3, 8192 } })
    {
        EXPECT_EQ (dsp::rateBand (c.rate), c.band) << c.rate;
        EXPECT_EQ (dsp::bandLength (c.rate), c.length) << c.rate;
    }
    // The cut lies between 7e-37 and 1e-35, above the smallest normal float of about 1.2e-38, so
    // values go to zero before they turn subnormal in float.
    EXPECT_EQ (dsp::denormalGuard (7.0e-37), 0.0);
    EXPECT_EQ (dsp::denormalGuard (-7.0e-37), 0.0);
    EXPECT_EQ (dsp::denormalGuard (1e-300), 0.0);
    EXPECT_NE (dsp::denormalGuard (1e-35), 0.0);
    EXPECT_EQ (dsp::denormalGuard (0.25), 0.25);
}
