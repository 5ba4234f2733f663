#include "modules/amps/volmund/VolmundFiveBandGEQ.h"

#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <random>

namespace mb_five_band_geq_test
{
namespace
{
void prepare (VolmundFiveBandGEQ& eq, double fs, const std::array<float, 5>& levels)
{
    eq.setSampleRate (fs);
    for (int i = 0; i < 5; ++i)
        eq.setLevel (i, levels[(size_t) i]);
    eq.calc();
    eq.beginBlock();
}

double gainDbAt (VolmundFiveBandGEQ& eq, double hz, double fs)
{
    const auto h = filter_response::impulse (
        [&] (double x) {
            eq.process (x);
            return x;
        },
        (int) fs * 2);
    return filter_response::dB (std::abs (filter_response::at (h, hz, fs)));
}

constexpr double resonances[5] { 87.6, 371.7, 723.4, 1575.9, 4822.9 };
} // namespace

TEST (VolmundFiveBandGEQ, LevelLawCheckValues)
{
    EXPECT_NEAR (VolmundFiveBandGEQ::wiperPosition (0.0f), 0.001f, 1e-6f);
    EXPECT_EQ (VolmundFiveBandGEQ::wiperPosition (0.5f), 0.5f);
    EXPECT_NEAR (VolmundFiveBandGEQ::wiperPosition (1.0f), 0.999f, 1e-6f);
}

TEST (VolmundFiveBandGEQ, AllLevelsAtHalfPassTheSignalUnchanged)
{
    for (double fs : { 44100.0, 384000.0 })
    {
        VolmundFiveBandGEQ eq;
        prepare (eq, fs, { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f });
        std::mt19937 rng (3);
        std::uniform_real_distribution<double> d (-1.0, 1.0);
        for (int i = 0; i < 20000; ++i)
        {
            double l = d (rng), r = d (rng);
            const double l0 = l, r0 = r;
            eq.process (l, r);
            ASSERT_NEAR (l, l0, 1e-12 * std::abs (l0) + 1e-300);
            ASSERT_NEAR (r, r0, 1e-12 * std::abs (r0) + 1e-300);
        }
    }
}

// One band at 1 (or 0), the others flat: the gain at the band's series
// resonance, at 44.1 kHz.
TEST (VolmundFiveBandGEQ, SingleBandBoostAndCutAtItsResonance)
{
    const double expected[5] { 15.36, 14.67, 9.95, 10.03, 10.56 };
    for (int band = 0; band < 5; ++band)
        for (float level : { 1.0f, 0.0f })
        {
            std::array<float, 5> levels { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };
            levels[(size_t) band] = level;
            VolmundFiveBandGEQ eq;
            prepare (eq, 44100.0, levels);
            EXPECT_NEAR (gainDbAt (eq, resonances[band], 44100.0), level > 0.5f ? expected[band] : -expected[band], 0.05)
                << band << " " << level;
        }
}

TEST (VolmundFiveBandGEQ, StableForEveryLevelAtEveryRate)
{
    for (double fs : { 44100.0, 96000.0, 192000.0, 384000.0, 8000.0 })
        for (float level : { 0.0f, 0.13f, 0.5f, 0.87f, 1.0f })
        {
            VolmundFiveBandGEQ eq;
            prepare (eq, fs, { level, 1.0f - level, level, 1.0f - level, level });
            double x = 1.0;
            eq.process (x);
            double tail = 0.0;
            const int n = (int) fs * 3;
            for (int i = 1; i < n; ++i)
            {
                x = 0.0;
                eq.process (x);
                ASSERT_TRUE (filter_response::isClean (x)) << fs << " " << level;
                if (i > n - 100)
                    tail = std::max (tail, std::abs (x));
            }
            EXPECT_LT (tail, 1e-10) << fs << " " << level;
        }
}

TEST (VolmundFiveBandGEQ, OutOfRangeBandsAndLevels)
{
    VolmundFiveBandGEQ eq;
    prepare (eq, 48000.0, { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f });
    eq.setLevel (5, 1.0f);
    eq.setLevel (-1, 1.0f);
    eq.setLevel (0, std::nanf (""));
    eq.calc();
    eq.beginBlock();
    for (int i = 0; i < 1000; ++i)
    {
        double x = std::sin (i * 0.01), x0 = x;
        eq.process (x);
        ASSERT_NEAR (x, x0, 1e-12);
    }
    // Beyond 0..1 a level is held to its end (a negative pot half otherwise).
    VolmundFiveBandGEQ held;
    prepare (held, 44100.0, { 7.0f, 0.5f, 0.5f, 0.5f, 0.5f });
    EXPECT_NEAR (gainDbAt (held, resonances[0], 44100.0), 15.36, 0.05);
}

// A level change glides over a few milliseconds from the next block on,
// instead of stepping.
TEST (VolmundFiveBandGEQ, LevelChangesRampInAtABlockStart)
{
    const double fs = 48000.0;
    VolmundFiveBandGEQ eq;
    prepare (eq, fs, { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f });
    eq.setLevel (2, 1.0f);
    eq.calc();
    const double before = eq.currentWeights().a0;
    double x = 0.1;
    eq.process (x);
    EXPECT_EQ (eq.currentWeights().a0, before) << "nothing changes until the block starts";
    eq.beginBlock();
    const int length = (int) (fs * VolmundFiveBandGEQ::rampSeconds);
    double previous = before;
    for (int i = 0; i < length; ++i)
    {
        double y = 0.1;
        eq.process (y);
        const double a0 = eq.currentWeights().a0;
        if (i < length - 1)
        {
            EXPECT_NE (a0, previous) << i;
        }
        previous = a0;
    }
    VolmundFiveBandGEQ settled;
    prepare (settled, fs, { 0.5f, 0.5f, 1.0f, 0.5f, 0.5f });
    EXPECT_EQ (eq.currentWeights().a0, settled.currentWeights().a0);
}

TEST (GEQPeak, SectionOfTheReferenceValues)
{
    // Pot halves of 500 ohms each, 1 kOhm, 1 uF, 1 H at 48 kHz.
    GEQPeak peak;
    peak.calc();
    const double gSeries = 1e-3, gCap = 2e-6 * 48000.0, gInd = 1.0 / (2.0 * 48000.0);
    const double kLC = gCap / (gInd + gCap);
    const double e = 1.0 / (gSeries + gCap - gCap * kLC);
    const double h = 1.0 / (4e-3 + gSeries - gSeries * e * gSeries);
    EXPECT_NEAR (peak.get_alpha_vm(), 2e-3 - 4e-3 * h * 2e-3, 1e-15);
    EXPECT_DOUBLE_EQ (peak.get_beta_iceq(), 2e-3 * h * gSeries * e * (1.0 - kLC));
    peak.stateUpdate (1.0, -1.0);
    EXPECT_GT (peak.get_iceqL(), 0.0);
    EXPECT_DOUBLE_EQ (peak.get_iceqR(), -peak.get_iceqL());
    EXPECT_DOUBLE_EQ (peak.get_ileqR(), -peak.get_ileqL());
}

// Stereo runs both channels in one register: each channel gives what a
// one-channel equalizer gives it, through a level change and its ramp.
TEST (VolmundFiveBandGEQ, StereoChannelsMatchOneChannelEqualizers)
{
    const std::array<float, 5> levels { 0.9f, 0.1f, 0.7f, 0.3f, 1.0f };
    VolmundFiveBandGEQ stereo, left, right;
    for (auto* eq : { &stereo, &left, &right })
        prepare (*eq, 384000.0, levels);
    std::mt19937 rng (5);
    std::uniform_real_distribution<double> d (-1.0, 1.0);
    for (int i = 0; i < 6000; ++i)
    {
        if (i == 1000)
            for (auto* eq : { &stereo, &left, &right })
            {
                eq->setLevel (2, 0.05f);
                eq->calc();
                eq->beginBlock();
            }
        double l = d (rng), r = 0.3 * d (rng), x = l, y = r;
        stereo.process (l, r);
        left.process (x);
        right.process (y);
        ASSERT_EQ (l, x) << i;
        ASSERT_EQ (r, y) << i;
    }
}
} // namespace mb_five_band_geq_test
