/*
 * Measures a first-order all-pass from outside: impulse responses are evaluated at single
 * frequencies and held against (g - z^-1) / (1 - g z^-1). Other cases feed samples straight to
 * process, which overwrites its arguments and keeps a history per channel, to check channel
 * separation, resets, silence and coefficient sweeps.
 */
#include "support/dsp/FilterResponse.h"

#include "dsp/filters/AllpassFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

TEST (AllpassFilter, ResponseIsTheFirstOrderAllPass)
{
    for (float g : { -0.9f, 0.0f, 0.5f, 0.97f })
    {
        AllpassFilter filter;
        filter.setGainCoeff (g);
        // The lambda's x is its own copy, which process overwrites. At g = 0.97 the response falls
        // as 0.97^n, to about 1e-53 after 4000 samples, so cutting it there costs nothing.
        const auto h = filter_response::impulse ([&] (double x) { filter.process (x); return x; }, 4000);
        const double gd = (double) g;
        for (double hz : { 30.0, 1000.0, 9000.0, 20000.0 })
        {
            const std::complex<double> z1 = std::polar (1.0, -2.0 * M_PI * hz / 44100.0);
            const std::complex<double> expected = (gd - z1) / (1.0 - gd * z1);
            const auto measured = filter_response::at (h, hz, 44100.0);
            EXPECT_LT (std::abs (measured - expected), 1e-9) << g << " at " << hz;
            EXPECT_NEAR (std::abs (measured), 1.0, 1e-9) << g << " at " << hz;
        }
    }
}

TEST (AllpassFilter, QuarterTurnWhereTheHalfAngleTangentIsSet)
{
    // The phase is a quarter turn where tan (w / 2) = (1 - g) / (1 + g): here 0.4 / 1.6 = 0.25, so
    // hz is about 3743.
    const double g = 0.6, fs = 48000.0, hz = fs * std::atan ((1.0 - g) / (1.0 + g)) / M_PI;
    AllpassFilter filter;
    filter.setGainCoeff ((float) g);
    const auto h = filter_response::impulse ([&] (double x) { filter.process (x); return x; }, 2000);
    EXPECT_NEAR (std::abs (std::arg (filter_response::at (h, hz, fs))), M_PI / 2.0, 1e-6);
}

TEST (AllpassFilter, ChannelsAreIndependentAndResetsClear)
{
    AllpassFilter stereo, mono;
    stereo.setGainCoeff (0.3f);
    mono.setGainCoeff (0.3f);
    for (int n = 0; n < 50; ++n)
    {
        const double x = std::cos (0.21 * n);
        double l = x, r = 0.0, m = x;
        stereo.process (l, r);
        mono.process (m);
        EXPECT_EQ (l, m);
        EXPECT_EQ (r, 0.0);
    }

    // Cleared history and g = 0: the output is minus the previous input.
    stereo.resetBuffer();
    stereo.resetCoeffs();
    double l = 2.0, r = 3.0;
    stereo.process (l, r);
    EXPECT_EQ (l, 0.0);
    EXPECT_EQ (r, 0.0);
    l = 0.0;
    r = 0.0;
    stereo.process (l, r);
    EXPECT_EQ (l, -2.0);
    EXPECT_EQ (r, -3.0);
}

TEST (AllpassFilter, SilenceStaysSilentAndCoefficientSweepsStayClean)
{
    AllpassFilter filter;
    for (int i = 0; i < 100; ++i)
    {
        double l = 0.0, r = 0.0;
        filter.process (l, r);
        ASSERT_EQ (l, 0.0);
        ASSERT_EQ (r, 0.0);
    }
    for (int step = 0; step <= 200; ++step)
    {
        // The history is kept between steps of 0.00999, so a new coefficient meets the state left
        // by the one before.
        filter.setGainCoeff (-0.999f + 1.998f * (float) step / 200.0f);
        for (int i = 0; i < 64; ++i)
        {
            double l = std::sin (0.05 * i * step), r = -l;
            filter.process (l, r);
            ASSERT_TRUE (filter_response::isClean (l) && filter_response::isClean (r)) << step;
            ASSERT_LT (std::abs (l), 20.0);
        }
    }
    // The tail shrinks by 0.999 a sample: over 200000 samples that is a factor of about 1e-87,
    // well past the 1e-30 bound.
    filter.setGainCoeff (0.999f);
    double l = 0.0, r = 0.0;
    for (int i = 0; i < 200000; ++i)
    {
        l = r = 0.0;
        filter.process (l, r);
        ASSERT_TRUE (filter_response::isClean (l) && filter_response::isClean (r));
    }
    EXPECT_LT (std::abs (l), 1e-30);
    EXPECT_LT (std::abs (r), 1e-30);
}
