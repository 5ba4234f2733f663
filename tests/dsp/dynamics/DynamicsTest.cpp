/*
 * Feeds synthetic signals sample by sample through the compressor, the expander and the envelope
 * follower and compares the results with closed-form values. Two helpers bring a stage to a known
 * start: values are set first, then the coefficients are calculated, then the state is reset.
 * Processing works in place and each stage carries its detector from one call to the next, so most
 * tests run long enough to settle before they measure. The last test counts allocations while the
 * calls run.
 */
#include "dsp/dynamics/Compressor251.h"
#include "dsp/dynamics/EnvelopeFollower.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double twoPi = 6.283185307179586;

// A template because both compander stages take the same calls. The reset comes last, so each test
// starts from a reset detector with its own rate and capacitor.
template <typename Stage>
void prepare (Stage& stage, float rate, float cap)
{
    stage.setSampleRate (rate);
    stage.setCap (cap);
    stage.calc();
    stage.reset();
}

// The phase comes from n itself, not from a running sum, so no rounding error builds up over long
// runs.
double sine (double amplitude, double hz, double rate, int n)
{
    return amplitude * std::sin (twoPi * hz * n / rate);
}
} // namespace

TEST (Compander, SilenceDrivesTheCompressorToItsHighestGain)
{
    Compressor251 mono, stereo;
    prepare (mono, 44100.0f, 4.7e-7f);
    prepare (stereo, 44100.0f, 4.7e-7f);
    for (int n = 0; n < 44100; ++n)
    {
        double x = 0.0, l = 0.0, r = 0.0;
        mono.process (x);
        stereo.process (l, r);
    }
    // The detector rests on its floor of about -48 dB: a gain of about 251.2.
    const double gain = 1.0 / (double) 0.0039809998f;
    // The probe must not lift the detector off its floor: 1e-6 / 0.00398 is about 0.00025, still
    // far below 0.00398, so this one sample meets the full gain.
    double x = 1e-6, l = 1e-6, r = -2e-6;
    mono.process (x);
    stereo.process (l, r);
    EXPECT_NEAR (x, 1e-6 * gain, 1e-12);
    EXPECT_NEAR (l, 1e-6 * gain, 1e-12);
    EXPECT_NEAR (r, -2e-6 * gain, 1e-12);
    EXPECT_NEAR (gain, 251.2, 0.05);
}

TEST (Compander, CompressorHalvesTheLevelInDecibels)
{
    // The detector settles where it equals the mean of |x| / itself, so
    // e = sqrt (mean |x|) = sqrt (2 A / pi) and the output peak is sqrt (pi A / 2).
    for (const double amplitude : { 0.01, 0.1, 1.0 })
    {
        SCOPED_TRACE (amplitude);
        Compressor251 compressor;
        prepare (compressor, 48000.0f, 4.7e-7f);
        double peak = 0.0;
        for (int n = 0; n < 96000; ++n)
        {
            double x = sine (amplitude, 1000.0, 48000.0, n);
            compressor.process (x);
            // Only the last 4800 samples count, 0.1 s or 100 periods of 1 kHz, so the loud onset
            // before the detector settles stays out of the peak.
            if (n >= 91200)
                peak = std::max (peak, std::abs (x));
        }
        // An amplitude of 0.01 gives a peak near 0.125 and 1.0 one near 1.25: 40 dB at the input
        // become 20 dB. The tolerance is 3 percent of the measured peak, so it is equally strict
        // at each level.
        EXPECT_NEAR (peak, std::sqrt (M_PI * amplitude / 2.0), 0.03 * peak);
    }
}

TEST (Compander, ExpanderAfterCompressorRestoresASteadyLevel)
{
    struct Case
    {
        double amplitude;
        float cap;
        float rate;
    };
    for (const Case c : { Case { 0.01, 4.7e-7f, 44100.0f }, Case { 0.3, 4.7e-7f, 48000.0f }, Case { 1.0, 4.7e-7f, 96000.0f },
                          Case { 0.3, 1.0e-6f, 44100.0f }, Case { 0.05, 2.2e-7f, 192000.0f } })
    {
        SCOPED_TRACE (::testing::Message() << c.amplitude << " " << c.cap << " " << c.rate);
        Compressor251 compressor;
        Expander251 expander;
        prepare (compressor, c.rate, c.cap);
        prepare (expander, c.rate, c.cap);
        double inPower = 0.0, outPower = 0.0;
        // One second at any rate, measured over its second half: 220 whole periods of 440 Hz, so
        // no partial period biases the power.
        const int length = (int) c.rate, measureFrom = length / 2;
        for (int n = 0; n < length; ++n)
        {
            const double x = sine (c.amplitude, 440.0, c.rate, n);
            double l = x, r = -x;
            compressor.process (l, r);
            expander.process (l, r);
            // Exact equality: mirrored inputs must get the very same gain in both channels.
            ASSERT_EQ (l, -r);
            if (n >= measureFrom)
            {
                inPower += x * x;
                outPower += l * l;
            }
        }
        EXPECT_NEAR (std::sqrt (outPower / inPower), 1.0, 0.01);
    }
}

TEST (Compander, ExpanderDetectorIsAOnePoleOfTheCapacitor)
{
    // With a steady input of 1 the output is the detector: a one-pole step
    // response at 1 / (2 pi 10 kOhm C).
    struct Case
    {
        float cap;
        float rate;
    };
    for (const Case c : { Case { 4.7e-7f, 44100.0f }, Case { 1.0e-6f, 48000.0f }, Case { 1.0e-7f, 96000.0f } })
    {
        SCOPED_TRACE (::testing::Message() << c.cap << " " << c.rate);
        Expander251 expander;
        prepare (expander, c.rate, c.cap);
        // For 0.47 uF this is about 33.9 Hz, a time constant of 4.7 ms; at 44.1 kHz p is about
        // 0.9952.
        const double hz = 1.0 / (twoPi * 1.0e4 * (double) c.cap);
        const double p = std::exp (-twoPi * hz / (double) c.rate);
        // Counts from 1 because the first output already holds one detector step, 1 - p.
        for (int n = 1; n <= 4000; ++n)
        {
            double x = 1.0;
            expander.process (x);
            ASSERT_NEAR (x, 1.0 - std::pow (p, n), 2e-6) << n;
        }
    }
}

TEST (Compander, ExpanderDetectorStopsAt48Decibels)
{
    Expander251 expander;
    prepare (expander, 44100.0f, 4.7e-7f);
    double l = 0.0, r = 0.0;
    for (int n = 0; n < 44100; ++n)
    {
        // Set anew for each sample, since process overwrites both. The level of 300 lies above the
        // ceiling of about 251.2, so a detector without a stop would settle at 300 and fail below.
        l = 300.0;
        r = -300.0;
        expander.process (l, r);
    }
    EXPECT_NEAR (l, 300.0 * (double) 251.19316f, 1e-6);
    EXPECT_NEAR (r, -300.0 * (double) 251.19316f, 1e-6);
}

TEST (Compander, UsableWithoutCalcAndAfterAReset)
{
    // A fresh stage works at 44.1 kHz with the default capacitor, and a reset
    // does not leave it without coefficients.
    Compressor251 fresh, prepared;
    prepare (prepared, 44100.0f, 4.7e-7f);
    Expander251 expander;
    expander.reset();
    for (int n = 0; n < 2000; ++n)
    {
        double a = sine (0.2, 300.0, 44100.0, n), b = a, c = a;
        fresh.process (a);
        prepared.process (b);
        expander.process (c);
        // Bit for bit the same, so the defaults must equal the prepared values, not just come
        // close.
        ASSERT_EQ (a, b) << n;
        ASSERT_TRUE (std::isfinite (c)) << n;
    }
    fresh.reset();
    // Silence straight after the reset: a detector or coefficient left at zero could show up here
    // as a division giving NaN.
    double x = 0.0;
    fresh.process (x);
    EXPECT_TRUE (std::isfinite (x));
}

namespace
{
// Attack and release are in milliseconds. The three calc calls follow the setters, and the caller
// owns the result.
std::unique_ptr<EnvelopeFollower> follower (float rate, float amount, float attack, float release)
{
    auto f = std::make_unique<EnvelopeFollower>();
    f->setSampleRate (rate);
    f->setAmount (amount);
    f->setAttack (attack);
    f->setRelease (release);
    f->calcAmount();
    f->calcAttack();
    f->calcRelease();
    f->resetBuffer();
    return f;
}

// The control when the caller passes `base` every sample.
std::vector<float> controls (EnvelopeFollower& f, const std::vector<double>& in, float base)
{
    std::vector<float> out;
    for (double x : in)
    {
        // The control is both input and output, so it is loaded with the base each time; otherwise
        // each result would become the next base.
        float control = base;
        f.getEnvelope (x, control);
        out.push_back (control);
    }
    return out;
}

// The sign alternates so that the rectified level is constant from the first sample: burst (0.5,
// 3, 2) gives 0.5, -0.5, 0.5, 0, 0.
std::vector<double> burst (double level, int on, int off)
{
    std::vector<double> s ((size_t) (on + off), 0.0);
    for (int n = 0; n < on; ++n)
        s[(size_t) n] = (n % 2 == 0 ? 1.0 : -1.0) * level;
    return s;
}
} // namespace

TEST (EnvelopeFollower, WithoutAmountOnlyTheTenHertzSmootherActs)
{
    auto f = follower (48000.0f, 0.0f, 5.0f, 50.0f);
    const auto out = controls (*f, burst (0.8, 4000, 0), 0.5f);
    const double p = std::exp (-twoPi * 10.0 / 48000.0);
    // The base of 0.5 is approached as a step response, with n + 1 because the first output is
    // already one step in. The burst of 0.8 must leave no trace.
    for (int n = 0; n < 4000; ++n)
        ASSERT_NEAR (out[(size_t) n], 0.5 * (1.0 - std::pow (p, n + 1)), 1e-6) << n;
}

TEST (EnvelopeFollower, SettlesOnAmountTimesTheLevelOnTopOfTheControl)
{
    // The input alternates in sign: the follower rectifies.
    auto f = follower (44100.0f, 0.6f, 2.0f, 100.0f);
    const auto out = controls (*f, burst (0.5, 44100, 0), 0.25f);
    EXPECT_NEAR (out.back(), 0.25 + 0.6 * 0.5, 1e-4);
}

TEST (EnvelopeFollower, TimesBelowHalfAMillisecondCountAsHalf)
{
    const auto in = burst (0.7, 2000, 3000);
    auto reference = follower (44100.0f, 1.0f, 0.5f, 0.5f);
    const auto expected = controls (*reference, in, 0.0f);
    // Zero, a short time and a negative one, each tried on attack and release separately, so a
    // limit missing on one side cannot go unnoticed.
    for (const float fast : { 0.0f, 0.3f, -2.0f })
    {
        auto attackOnly = follower (44100.0f, 1.0f, fast, 0.5f);
        auto releaseOnly = follower (44100.0f, 1.0f, 0.5f, fast);
        EXPECT_EQ (controls (*attackOnly, in, 0.0f), expected) << fast;
        EXPECT_EQ (controls (*releaseOnly, in, 0.0f), expected) << fast;
    }
    // A contrast: 1 ms must differ, or the equalities above would also hold for a follower that
    // ignores its attack.
    auto slower = follower (44100.0f, 1.0f, 1.0f, 0.5f);
    EXPECT_NE (controls (*slower, in, 0.0f), expected);
}

TEST (EnvelopeFollower, TailDecaysWithTheReleaseTime)
{
    // Long after the burst only the release pole is left: the envelope falls
    // by 1/e every release time.
    const float rate = 48000.0f, release = 400.0f;
    auto f = follower (rate, 1.0f, 1.0f, release);
    const int on = 24000, samplesPerRelease = (int) (release * 0.001f * rate);
    const auto out = controls (*f, burst (0.9, on, 3 * samplesPerRelease), 0.0f);
    // Read one and two release times after the burst, 400 and 800 ms. By then the 10 Hz smoother,
    // with a time constant of about 16 ms, has died away and no longer bends the ratio.
    const float early = out[(size_t) (on + samplesPerRelease)], late = out[(size_t) (on + 2 * samplesPerRelease)];
    EXPECT_NEAR (late / early, std::exp (-1.0), 1e-3);
}

TEST (EnvelopeFollower, StereoChannelsAreIndependent)
{
    auto f = follower (44100.0f, 1.0f, 1.0f, 20.0f);
    float c1 = 0.0f, c2 = 0.0f;
    for (int n = 0; n < 20000; ++n)
    {
        c1 = 0.0f;
        c2 = 0.1f;
        f->getEnvelope (n % 2 == 0 ? 0.4 : -0.4, 0.0, c1, c2);
    }
    EXPECT_NEAR (c1, 0.4f, 1e-4f);
    // The second input is silent, so its control must stay on its base of 0.1; any leak from the
    // first channel would raise it.
    EXPECT_NEAR (c2, 0.1f, 1e-6f);
}

TEST (Dynamics, ProcessingDoesNotAllocate)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    Compressor251 compressor;
    Expander251 expander;
    prepare (compressor, 48000.0f, 4.7e-7f);
    prepare (expander, 48000.0f, 4.7e-7f);
    auto f = follower (48000.0f, 1.0f, 3.0f, 80.0f);
    // Starts only after the stages and the follower exist, because building the follower
    // allocates.
    ScopedAllocationCounter counter;
    for (int n = 0; n < 10000; ++n)
    {
        double x = sine (0.3, 200.0, 48000.0, n), l = x, r = -x;
        compressor.process (x);
        expander.process (x);
        compressor.process (l, r);
        expander.process (l, r);
        float c1 = 0.0f, c2 = 0.0f;
        f->getEnvelope (x, c1);
        f->getEnvelope (l, r, c1, c2);
    }
    EXPECT_EQ (counter.count(), 0);
}
