#include "dsp/core/DspCommon.h"
#include "dsp/filters/SZBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{
double binomial (int n, int k)
{
    return SToZ::f (n) / (SToZ::f (k) * SToZ::f (n - k));
}
} // namespace

TEST (SToZ, FirstOrderHighPassAt44100)
{
    double den[] = { 1.0, 0.01 }, num[] = { 0.0, 0.01 };
    double a[2], b[2];
    SToZ::convert (den, num, 1, 44100.0, a, b);
    EXPECT_DOUBLE_EQ (SToZ::s_to_z (den, 1, 0, 44100.0), 883.0);
    EXPECT_DOUBLE_EQ (a[1], -881.0 / 883.0);
    EXPECT_DOUBLE_EQ (b[0], 882.0 / 883.0);
    EXPECT_DOUBLE_EQ (b[1], -882.0 / 883.0);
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
        first += poly[k] * std::pow (c, k);
        last += poly[k] * std::pow (c, k) * (k % 2 == 0 ? 1.0 : -1.0);
    }
    EXPECT_NEAR (SToZ::s_to_z (poly, 4, 0, fs), first, std::abs (first) * 1e-12);
    EXPECT_NEAR (SToZ::s_to_z (poly, 4, 4, fs), last, std::abs (last) * 1e-12);
}

TEST (SToZ, DigitalResponseEqualsAnalogueAtTheWarpedFrequency)
{
    // H(z) at z = e^{jw} equals H(s) at s = j c tan(w / 2).
    const double fs = 44100.0, c = 2.0 * fs;
    double den[] = { 1.0, 3.2e-4, 4.1e-8, 2.2e-12 }, num[] = { 0.5, 1.0e-4, 0.0, 1.0e-12 };
    double a[4], b[4];
    SToZ::convert (den, num, 3, fs, a, b);
    for (double hz : { 50.0, 440.0, 3000.0, 15000.0 })
    {
        const double w = 2.0 * M_PI * hz / fs;
        std::complex<double> z1 = std::polar (1.0, -w), zk = 1.0, numZ = 0.0, denZ = 0.0;
        for (int k = 0; k <= 3; ++k, zk *= z1)
        {
            numZ += b[k] * zk;
            denZ += a[k] * zk;
        }
        const std::complex<double> s (0.0, c * std::tan (w / 2.0));
        std::complex<double> sk = 1.0, numS = 0.0, denS = 0.0;
        for (int k = 0; k <= 3; ++k, sk *= s)
        {
            numS += num[k] * sk;
            denS += den[k] * sk;
        }
        EXPECT_NEAR (std::abs (numZ / denZ - numS / denS), 0.0, 1e-9 * std::abs (numS / denS)) << hz;
    }
}

TEST (DspCommon, RateBandsAndGuard)
{
    struct Case
    {
        double rate;
        int band, length;
    };
    for (auto c : { Case { 22050, 0, 1024 }, Case { 34049.9, 0, 1024 }, Case { 34050, 1, 2048 }, Case { 48000, 1, 2048 },
                    Case { 68000, 2, 4096 }, Case { 96000, 2, 4096 }, Case { 136000, 3, 8192 }, Case { 192000, 3, 8192 },
                    Case { std::nan (""), 3, 8192 } })
    {
        EXPECT_EQ (dsp::rateBand (c.rate), c.band) << c.rate;
        EXPECT_EQ (dsp::bandLength (c.rate), c.length) << c.rate;
    }
    EXPECT_EQ (dsp::denormalGuard (7.0e-37), 0.0);
    EXPECT_EQ (dsp::denormalGuard (-7.0e-37), 0.0);
    EXPECT_EQ (dsp::denormalGuard (1e-300), 0.0);
    EXPECT_NE (dsp::denormalGuard (1e-35), 0.0);
    EXPECT_EQ (dsp::denormalGuard (0.25), 0.25);
}
