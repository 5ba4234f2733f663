// The compressors' fixed 2x low-pass against its coefficients: the response
// they give, the difference equation's impulse response against it, the
// denormal guard, and the order of the sub-samples around a doubled-rate step.
#include "dsp/oversampling/FixedIir2xOversampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>
#include <vector>

namespace
{
using Complex = std::complex<double>;

// B(z) / A(z) at the share `f` of the filter's rate, from the coefficients.
Complex response (double f)
{
    const Complex z1 = std::polar (1.0, -2.0 * M_PI * f);
    Complex num = 0.0, den = 0.0, zk = 1.0;
    for (size_t k = 0; k < 9; ++k)
    {
        num += FixedIir2xFilter::b[k] * zk;
        den += FixedIir2xFilter::a[k] * zk;
        zk *= z1;
    }
    return num / den;
}

double decibels (double gain)
{
    return 20.0 * std::log10 (gain);
}
} // namespace

TEST (FixedIir2xFilter, ResponseFromItsCoefficients)
{
    const double sumB = std::accumulate (FixedIir2xFilter::b.begin(), FixedIir2xFilter::b.end(), 0.0);
    const double sumA = std::accumulate (FixedIir2xFilter::a.begin(), FixedIir2xFilter::a.end(), 0.0);
    EXPECT_NEAR (sumB, 0.8737186, 1e-7);
    EXPECT_NEAR (sumB, sumA, 1e-13) << "DC gain 1";
    for (size_t k = 0; k < 9; ++k)
        EXPECT_EQ (FixedIir2xFilter::b[k], FixedIir2xFilter::b[8 - k]) << "symmetric numerator";

    for (double f = 0.0; f <= 0.2; f += 0.0005)
        ASSERT_LT (std::abs (decibels (std::abs (response (f)))), 0.03) << f;
    for (double f = 0.25; f <= 0.5; f += 0.0005)
        ASSERT_LT (decibels (std::abs (response (f))), -59.0) << f;
    // The edge of the pass band as the design states it.
    EXPECT_NEAR (decibels (std::abs (response (0.21))), -1.5, 0.05);
    EXPECT_NEAR (decibels (std::abs (response (0.22))), -10.4, 0.05);
}

// The filter's impulse response, transformed, is B / A: the difference
// equation runs the coefficients it is given.
TEST (FixedIir2xFilter, ImpulseResponseMatchesTheTransferFunction)
{
    FixedIir2xFilter filter;
    std::vector<double> h;
    for (int n = 0; n < 4000; ++n)
        h.push_back (filter.process (n == 0 ? 1.0 : 0.0));
    for (double f : { 0.0, 0.01, 0.1, 0.2, 0.23, 0.3, 0.45, 0.5 })
    {
        Complex sum = 0.0;
        for (size_t n = 0; n < h.size(); ++n)
            sum += h[n] * std::polar (1.0, -2.0 * M_PI * f * (double) n);
        const Complex expected = response (f);
        EXPECT_LT (std::abs (sum - expected), 1e-9 * std::max (1.0, std::abs (expected))) << f;
    }
}

// The guard rounds every small output to the spacing of doubles near 1e-20
// (2^-119): the tail ends at 0 or circles at a few of those steps, far above
// the subnormal range.
TEST (FixedIir2xFilter, ATailEndsAtTheGuardsStepWithoutSubnormals)
{
    FixedIir2xFilter filter;
    filter.process (1.0);
    double largest = 0.0;
    for (int n = 0; n < 20000; ++n)
    {
        const double y = filter.process (0.0);
        ASSERT_NE (std::fpclassify (y), FP_SUBNORMAL) << n;
        if (n >= 10000)
            largest = std::max (largest, std::abs (y));
    }
    EXPECT_LT (largest, 16.0 * std::ldexp (1.0, -119));
    filter.process (1.0);
    filter.reset();
    EXPECT_EQ (filter.process (0.0), 0.0) << "reset clears both histories";
}

// Each host sample becomes the sample doubled (in single precision), then 0,
// through the channel's interpolator; the step at the doubled rate sees each
// result; the decimator takes both, and the host keeps the first one's.
// Checked against filters of the test's own, channel by channel.
TEST (FixedIir2xOversampler, SubSamplesInOrderAndTheFirstKept)
{
    const float left[] { 0.3f, -0.7f, 0.1f, 1.0f / 3.0f, 0.0f, 0.25f, -0.9f, 0.6f };
    const float right[] { -0.2f, 0.5f, 0.9f, 0.0f, -1.0f / 7.0f, 0.4f, 0.1f, -0.3f };
    // The step at the doubled rate: a different gain per channel and sub-sample.
    const auto stepL = [] (double& u, int k) { u = u * (1.5 + 0.1 * k); };
    const auto stepR = [] (double& u, int k) { u = -u * (0.5 + 0.2 * k); };

    FixedIir2xOversampler mono, stereo;
    FixedIir2xFilter upL, downL, upR, downR;
    int subL = 0, subMono = 0;
    for (size_t n = 0; n < std::size (left); ++n)
    {
        double expectedL = 0.0, expectedR = 0.0;
        for (int s = 0; s < 2; ++s)
        {
            double uL = upL.process (s == 0 ? (double) (left[n] + left[n]) : 0.0);
            double uR = upR.process (s == 0 ? (double) (right[n] + right[n]) : 0.0);
            stepL (uL, 2 * (int) n + s);
            stepR (uR, 2 * (int) n + s);
            const double oL = downL.process (uL), oR = downR.process (uR);
            if (s == 0)
            {
                expectedL = oL;
                expectedR = oR;
            }
        }
        double outL = 0.0, outR = 0.0;
        stereo.process (left[n], right[n], outL, outR, [&] (double& uL, double& uR) {
            stepL (uL, subL);
            stepR (uR, subL);
            ++subL;
        });
        EXPECT_EQ (outL, expectedL) << n;
        EXPECT_EQ (outR, expectedR) << n;
        EXPECT_EQ (mono.process (left[n], [&] (double& u) { stepL (u, subMono++); }), expectedL) << n;
    }
    EXPECT_EQ (subL, 16);
    EXPECT_EQ (subMono, 16);
}
