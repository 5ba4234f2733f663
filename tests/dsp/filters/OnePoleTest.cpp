/*
 * Drives the one-pole filters with impulses, constants and sines, and compares the output with
 * closed formulas, a second instance or exact values. The usual path is prepare(), then process
 * calls that overwrite their argument, then the expectation. Two forms share one instance only
 * where its state stands still. The last test reaches all four filter types through ModuleBase
 * pointers and checks silence, a cut-off sweep and the decay at six rates.
 */
#include "support/dsp/FilterResponse.h"

#include "dsp/filters/OnePole.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>

namespace
{
template <typename Filter>
void prepare (Filter& filter, float hz, float sampleRate)
{
    // Rate and cut-off both come before calc(), since the pole depends on their ratio. calc() also
    // has to follow reset(), after which a OnePoleV2 passes its input.
    filter.setSampleRate (sampleRate);
    filter.reset();
    filter.setFrequency (hz);
    filter.calc();
}

const float sweepRates[] = { 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f };
} // namespace

TEST (OnePole, ImpulseResponsesAreTheDecayingExponentialAndItsComplement)
{
    struct Case
    {
        float hz, rate;
    };
    for (auto c : { Case { 1000.0f, 44100.0f }, Case { 20.0f, 192000.0f }, Case { 22050.0f, 44100.0f },
                    Case { 5.0f, 48000.0f } })
    {
        const double p = std::exp (-2.0 * M_PI * (double) c.hz / (double) c.rate);
        OnePole lp, hp;
        prepare (lp, c.hz, c.rate);
        prepare (hp, c.hz, c.rate);
        for (int n = 0; n < 200; ++n)
        {
            double x = n == 0 ? 1.0 : 0.0, y = x;
            lp.processLP (x);
            hp.processHP (y);
            // The gain 1 - p makes the response sum to 1, so a constant passes unchanged. At 1000
            // Hz and 44100, p is about 0.867: the low-pass gives 0.133, 0.115 and the high-pass
            // 0.867, -0.115.
            const double expected = (1.0 - p) * std::pow (p, n);
            EXPECT_NEAR (x, expected, 1e-12) << c.hz << " Hz at " << c.rate << ", n " << n;
            EXPECT_NEAR (y, (n == 0 ? 1.0 : 0.0) - expected, 1e-12) << c.hz << " Hz at " << c.rate << ", n " << n;
        }
    }
}

TEST (OnePole, AtZeroHertzTheLowPassHoldsItsState)
{
    OnePole filter;
    prepare (filter, 500.0f, 44100.0f);
    for (int i = 0; i < 100; ++i)
    {
        double x = 1.0;
        filter.processLP (x);
    }
    double held = 0.0;
    filter.processLP (held);
    // With a state near zero the checks below would pass without showing that anything is held.
    ASSERT_GT (held, 0.5);

    // At 0 Hz the pole is 1 and the input gain 0. A reset here would lose the state under test.
    filter.setFrequency (0.0f);
    filter.calc();
    for (double x : { -3.0, 0.25, 7.0 })
    {
        // One filter can serve both forms because its state does not move at 0 Hz; otherwise
        // processLP would advance it before processHP.
        double lp = x, hp = x;
        filter.processLP (lp);
        EXPECT_EQ (lp, held);
        filter.processHP (hp);
        EXPECT_EQ (hp, x - held);
    }
}

TEST (OnePole, ResetCoeffsSilencesTheLowPassAndOpensTheHighPass)
{
    OnePole filter;
    prepare (filter, 1000.0f, 48000.0f);
    filter.resetCoeffs();
    for (double x : { 1.0, -0.5, 0.75 })
    {
        double lp = x, hp = x;
        filter.processLP (lp);
        filter.processHP (hp);
        EXPECT_EQ (lp, 0.0);
        EXPECT_EQ (hp, x);
    }
}

TEST (OnePole, ChannelsAndFloatFormsFollowTheMonoDoubleFilter)
{
    OnePole mono, stereo, floats, floatStereo;
    for (OnePole* f : { &mono, &stereo, &floats, &floatStereo })
        prepare (*f, 2500.0f, 96000.0f);
    for (int n = 0; n < 64; ++n)
    {
        const double x = std::sin (0.3 * n) + (n == 0 ? 1.0 : 0.0);
        double m = x, l = x, r = 0.0;
        mono.process (m);
        stereo.process (l, r);
        EXPECT_EQ (l, m);
        EXPECT_EQ (r, 0.0);

        // The signal is on the right here and on the left in the double run, so leakage shows in
        // both directions.
        float fx = (float) x, fl = 0.0f, fr = (float) x;
        floats.process (fx);
        floatStereo.process (fl, fr);
        EXPECT_NEAR ((double) fx, m, 1e-6);
        EXPECT_EQ (fl, 0.0f);
        EXPECT_EQ (fr, fx);
    }
}

TEST (OnePoleV2, ResetPassesTheInputAndReturnsToTheSavedState)
{
    OnePoleV2 filter;
    filter.reset();
    for (double x : { 1.0, -2.0 })
    {
        double y = x;
        filter.process (y);
        EXPECT_EQ (y, x) << "passes the input until calc";
    }

    // Never saved: the reset clears.
    prepare (filter, 100.0f, 44100.0f);
    // The filter has already taken 1 and -2, so equality with a new instance shows that nothing of
    // them remains.
    double first = 1.0;
    filter.process (first);

    OnePoleV2 fromZero;
    prepare (fromZero, 100.0f, 44100.0f);
    double reference = 1.0;
    fromZero.process (reference);
    EXPECT_EQ (first, reference);

    // Settle both channels at 0.8 and -0.4, save, run away, reset, calc.
    for (int i = 0; i < 20000; ++i)
    {
        double l = 0.8, r = -0.4;
        filter.process (l, r);
    }
    filter.writeBufferValues();
    for (int i = 0; i < 500; ++i)
    {
        double l = -5.0, r = 5.0;
        filter.process (l, r);
    }
    filter.reset();
    // Without calc() the filter could simply pass its input, and 0.8 would come back whatever the
    // state. With it, the output stays at 0.8 and -0.4 only if the state is the saved one, not
    // zero or the run-away values.
    filter.setFrequency (100.0f);
    filter.calc();
    double l = 0.8, r = -0.4;
    filter.process (l, r);
    EXPECT_NEAR (l, 0.8, 1e-9);
    EXPECT_NEAR (r, -0.4, 1e-9);
}

TEST (OnePoleTrapezoidal, ResponsesMatchTheirTransferFunctions)
{
    // Bilinear transform of wc / (s + wc), pre-warped at the cut-off:
    // H(z) = g (1 + z^-1) / ((1 + g) + (g - 1) z^-1), high-pass 1 - H.
    struct Case
    {
        float hz, rate;
    };
    for (auto c : { Case { 10.0f, 44100.0f }, Case { 1000.0f, 48000.0f }, Case { 15000.0f, 44100.0f },
                    Case { 30000.0f, 192000.0f } })
    {
        OnePoleLowpass lp;
        OnePoleHighpass hp;
        prepare (lp, c.hz, c.rate);
        prepare (hp, c.hz, c.rate);
        // Forty periods of the cut-off let the tail decay to about exp(-251), so cutting it off
        // costs nothing. 10 Hz at 44100 takes 176464 samples, 30000 Hz at 192000 only 320.
        const int length = (int) (40.0 * (double) c.rate / (double) c.hz) + 64;
        const auto hLow = filter_response::impulse ([&] (double x) { lp.process (x); return x; }, length);
        const auto hHigh = filter_response::impulse ([&] (double x) { hp.process (x); return x; }, length);

        const double g = std::tan (M_PI * (double) c.hz / (double) c.rate);
        for (double hz : { (double) c.hz * 0.1, (double) c.hz, (double) c.hz * 1.7, (double) c.rate * 0.45 })
        {
            const std::complex<double> z1 = std::polar (1.0, -2.0 * M_PI * hz / (double) c.rate);
            const std::complex<double> low = g * (1.0 + z1) / ((1.0 + g) + (g - 1.0) * z1);
            EXPECT_LT (std::abs (filter_response::at (hLow, hz, c.rate) - low), 1e-6) << c.hz << " at " << hz;
            EXPECT_LT (std::abs (filter_response::at (hHigh, hz, c.rate) - (1.0 - low)), 1e-6) << c.hz << " at " << hz;
        }
        // Pre-warping puts the analogue cut-off exactly here: the low-pass is 1 / (1 + j) and the
        // high-pass j / (1 + j), both of magnitude 0.7071.
        EXPECT_NEAR (std::abs (filter_response::at (hLow, c.hz, c.rate)), M_SQRT1_2, 1e-6);
        EXPECT_NEAR (std::abs (filter_response::at (hHigh, c.hz, c.rate)), M_SQRT1_2, 1e-6);
    }
}

TEST (OnePoleTrapezoidal, ResetCoeffsSilencesTheLowPassAndOpensTheHighPass)
{
    OnePoleLowpass lp;
    OnePoleHighpass hp;
    prepare (lp, 300.0f, 44100.0f);
    prepare (hp, 300.0f, 44100.0f);
    for (int i = 0; i < 10; ++i)
    {
        double a = 1.0, b = 1.0, c = 1.0;
        lp.process (a);
        hp.process (b, c);
    }
    // reset() alone, with no calc() after it, must clear both the state and the coefficients.
    lp.reset();
    hp.reset();
    for (double x : { 1.0, -0.5, 0.125 })
    {
        double l = x, r = x, h = x;
        lp.process (l, r);
        hp.process (h);
        EXPECT_EQ (l, 0.0);
        EXPECT_EQ (r, 0.0);
        EXPECT_EQ (h, x);
    }
}

TEST (OnePoleFamily, SilenceStaysSilentAndSweepsStayClean)
{
    OnePole onePole;
    OnePoleV2 onePoleV2;
    OnePoleLowpass lowpass;
    OnePoleHighpass highpass;
    ModuleBase* filters[] = { &onePole, &onePoleV2, &lowpass, &highpass };
    auto setFrequency = [&] (float hz)
    {
        onePole.setFrequency (hz);
        onePoleV2.setFrequency (hz);
        lowpass.setFrequency (hz);
        highpass.setFrequency (hz);
    };

    for (float rate : sweepRates)
    {
        for (auto* f : filters)
        {
            f->setSampleRate (rate);
            f->reset();
        }
        setFrequency (1000.0f);
        for (auto* f : filters)
            f->calc();

        // Counting starts after the set-up, so only calc(), process() and the cut-off changes have
        // to do without allocations.
        ScopedAllocationCounter allocations;
        for (int i = 0; i < 256; ++i)
            for (auto* f : filters)
            {
                double l = 0.0, r = 0.0;
                f->process (l, r);
                ASSERT_EQ (l, 0.0);
                ASSERT_EQ (r, 0.0);
            }

        // A loud burst while the cut-off sweeps from 0 to Nyquist, then silence:
        // every output finite and never subnormal, the tail decays.
        const int steps = 400;
        // Both ends are included: step 0 is 0 Hz and step 400 exactly half the rate, where the
        // tangent used for pre-warping has its pole.
        for (int step = 0; step <= steps; ++step)
        {
            setFrequency (0.5f * rate * (float) step / (float) steps);
            for (auto* f : filters)
            {
                f->calc();
                for (int i = 0; i < 32; ++i)
                {
                    // The channels differ by a factor of a million, and the right one alternates
                    // in sign, which is a tone at Nyquist.
                    double l = 1e3 * std::sin (0.7 * i + step), r = (i % 2 == 0 ? 1e-3 : -1e-3);
                    f->process (l, r);
                    ASSERT_TRUE (filter_response::isClean (l) && filter_response::isClean (r))
                        << f->getSampleRate() << " step " << step;
                }
            }
        }
        // No reset, so the state left by the sweep is what decays. Three seconds at 20 Hz shrink
        // it by roughly 1e-164, far past the limit checked below.
        setFrequency (20.0f);
        for (auto* f : filters)
        {
            f->calc();
            double l = 0.0, r = 0.0;
            for (int i = 0; i < (int) rate * 3; ++i)
            {
                l = r = 0.0;
                f->process (l, r);
                ASSERT_TRUE (filter_response::isClean (l) && filter_response::isClean (r)) << rate;
            }
            // The guard leaves at most a dead-band remainder far below audibility.
            EXPECT_LT (std::abs (l), 1e-30) << rate;
            EXPECT_LT (std::abs (r), 1e-30) << rate;
        }
        if (ScopedAllocationCounter::isAvailable())
        {
            EXPECT_EQ (allocations.count(), 0);
        }
    }
}
