#include "dsp/dynamics/SwellGain.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Holds a steady input long enough for the 10 ms detectors to settle and a
// fast rise to bring the gain back to 1 (within a few units in the last place:
// the rise's rounding stops there).
void settle (SwellGainBase& swell, double level)
{
    double gain = 0.0;
    for (int n = 0; n < 30000; ++n)
        swell.getGain (gain, level, 0);
}

std::unique_ptr<SwellGainBase> ready (bool fullWave, double sensitivity, int fadeSamples, double level)
{
    std::unique_ptr<SwellGainBase> swell;
    if (fullWave)
        swell = std::make_unique<SwellGainFullRec>();
    else
        swell = std::make_unique<SwellGain>();
    swell->setSampleRate (44100.0f);
    swell->setCoeffs (sensitivity, 0.99, fadeSamples);
    swell->resetBuffer();
    settle (*swell, level);
    return swell;
}

double gainFor (SwellGainBase& swell, double x)
{
    double gain = -1.0;
    swell.getGain (gain, x, 0);
    return gain;
}
} // namespace

TEST (SwellGain, SensitivitySetsTheOnsetThreshold)
{
    // After a steady 0.1 at 44.1 kHz, a step to b makes peak / average
    // b / (b (1 - d) + 0.1 d) with d = exp(-1 / 441) on its first sample.
    struct Case
    {
        double sensitivity;
        double step;
        bool onset;
    };
    const Case cases[] = {
        { 1.0, 0.508, true },   // ratio 5.03, threshold 5
        { 1.0, 0.5, false },    // ratio 4.96
        { 0.5, 1.3, true },     // ratio 12.66, threshold 12.5
        { 0.5, 1.27, false },   // ratio 12.37
        { 0.25, 1.71, true },   // ratio 16.50, threshold 16.25
        { 0.25, 1.66, false },  // ratio 16.03
        { 0.0, 5.0, false },    // ratio 45, but swelling is off
    };
    for (const Case c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.sensitivity << " " << c.step);
        auto swell = ready (false, c.sensitivity, 160, 0.1);
        ASSERT_NEAR (gainFor (*swell, 0.1), 1.0, 1e-12);
        const double gain = gainFor (*swell, c.step);
        EXPECT_NEAR (gain, c.onset ? 1.0 - 1.0 / 80.0 : 1.0, 1e-12);
    }
}

TEST (SwellGain, OnsetFadesLinearlyThenRises)
{
    // The step just crosses the threshold once, so one fade of 160 / 2
    // samples runs from gain 1 to 0, then the gain rises as 1 - 0.99^n.
    auto swell = ready (false, 1.0, 160, 0.1);
    for (int n = 1; n <= 80; ++n)
        ASSERT_NEAR (gainFor (*swell, 0.508), 1.0 - n / 80.0, 1e-12) << n;
    for (int n = 1; n <= 500; ++n)
        ASSERT_NEAR (gainFor (*swell, 0.508), 1.0 - std::pow (0.99, n), 1e-12) << n;
}

TEST (SwellGain, DetectsOnTheHalfWavesItIsMadeFor)
{
    struct Case
    {
        bool fullWave;
        double step;
        bool onset;
    };
    const Case cases[] = {
        { false, 0.5, true },
        { false, -0.5, false },
        { true, -0.5, true },
        { true, 0.5, true },
    };
    for (const Case c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.fullWave << " " << c.step);
        auto swell = ready (c.fullWave, 1.0, 160, 0.0);
        const double gain = gainFor (*swell, c.step);
        EXPECT_EQ (gain < 0.99, c.onset) << gain;
    }
}

TEST (SwellGain, LinkedChannelsFollowTheLouderInput)
{
    for (const bool linked : { true, false })
    {
        SCOPED_TRACE (linked);
        SwellGain swell;
        swell.setSampleRate (48000.0f);
        swell.setCoeffs (1.0, 0.99, 160);
        swell.resetBuffer();
        double g1 = 0.0, g2 = 0.0;
        for (int n = 0; n < 30000; ++n)
            swell.getGain (g1, g2, 0.0, 0.0, linked);
        ASSERT_NEAR (g1, 1.0, 1e-12);
        ASSERT_NEAR (g2, 1.0, 1e-12);
        // Only the second channel has a note.
        for (int n = 0; n < 40; ++n)
        {
            swell.getGain (g1, g2, 0.0, 0.6, linked);
            EXPECT_LT (g2, 0.99);
            if (linked)
            {
                EXPECT_EQ (g1, g2);
            }
            else
            {
                EXPECT_NEAR (g1, 1.0, 1e-12);
            }
        }
    }
}

TEST (SwellGain, ResetStartsFromSilenceOnlyWhenSwelling)
{
    SwellGain fresh;
    EXPECT_EQ (gainFor (fresh, 0.9), 1.0);

    SwellGainFullRec swell;
    swell.setSampleRate (44100.0f);
    swell.setCoeffs (0.0, 0.5, 160);
    swell.resetBuffer();
    EXPECT_EQ (gainFor (swell, 0.9), 1.0);

    // With swelling on, silence after a reset is itself an onset while the
    // average builds up from 0 (about 100 samples at 44.1 kHz): the gain is
    // held at 0 until then, and rises from there.
    swell.setCoeffs (1.0, 0.5, 160);
    swell.resetBuffer();
    int held = 0;
    double gain = 0.0;
    while (held < 1000 && (gain = gainFor (swell, 0.0)) == 0.0)
        ++held;
    EXPECT_GT (held, 80);
    EXPECT_LT (held, 120);
    EXPECT_EQ (gain, 0.5);
    for (int n = 2; n <= 10; ++n)
        ASSERT_NEAR (gainFor (swell, 0.0), 1.0 - std::pow (0.5, n), 1e-12) << n;
}

TEST (SwellGain, AFadeShorterThanTwoSamplesDropsAtOnce)
{
    auto swell = ready (false, 1.0, 1, 0.0);
    EXPECT_EQ (gainFor (*swell, 0.5), 0.0);
    EXPECT_TRUE (std::isfinite (gainFor (*swell, 0.5)));
}

TEST (SwellGain, DoesNotAllocate)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    SwellGain swell;
    swell.setSampleRate (44100.0f);
    swell.setCoeffs (0.7, 0.999, 160);
    swell.resetBuffer();
    ScopedAllocationCounter counter;
    double g1 = 0.0, g2 = 0.0;
    for (int n = 0; n < 10000; ++n)
        swell.getGain (g1, g2, std::sin (n * 0.01), std::cos (n * 0.02), n % 2 == 0);
    EXPECT_EQ (counter.count(), 0);
}
