#include "OverdriveTestSupport.h"

#include "support/dsp/SignalChecks.h"

#include "modules/pedals/overdrive/blues/BluesOverdriveStages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

using namespace pedal_test;
using namespace overdrive_test;

namespace
{
using cd = std::complex<double>;


double analogueDb (const Polynomials& p, double hz)
{
    const cd s (0.0, 2.0 * M_PI * hz);
    return 20.0 * std::log10 (std::abs (evaluate (p.num, s) / evaluate (p.den, s)));
}
} // namespace

TEST (BluesOverdriveStages, GainStageIsItsPolynomialsThroughTheBilinearTransform)
{
    expectDesignsOverTheGrid<BluesOverdriveGainStage> ([] (auto& stage, float gain, float) { stage.setGain (gain); },
                                                       [] (float gain, float) { return bluesGain (gain); }, 4, false);
}

// 29.1 dB at 1 kHz with the pot at 1; with it at 0, flat from 100 Hz up and
// of third order (the s^4 terms vanish); no DC; unity far above the band.
TEST (BluesOverdriveStages, GainStageFigures)
{
    EXPECT_EQ (BluesOverdriveGainStage::potResistance (0.5f), 250000.0);
    double den[5], num[5];
    BluesOverdriveGainStage::design (1.0f, den, num);
    const Polynomials full { { den, den + 5 }, { num, num + 5 } };
    EXPECT_NEAR (analogueDb (full, 1000.0), 29.1, 0.05);
    EXPECT_EQ (num[4], den[4]);
    EXPECT_EQ (num[0], 0.0);

    BluesOverdriveGainStage::design (0.0f, den, num);
    const Polynomials flat { { den, den + 5 }, { num, num + 5 } };
    EXPECT_EQ (den[4], 0.0);
    EXPECT_EQ (num[4], 0.0);
    EXPECT_EQ (num[3], den[3]) << "third order: unity far above the band";
    for (double hz : { 100.0, 1000.0, 10000.0 })
        EXPECT_NEAR (analogueDb (flat, hz), 0.0, 0.2) << hz;
    EXPECT_LT (analogueDb (flat, 5.0), -10.0) << "no DC";

    // The pot turns the gain up at 1 kHz all the way.
    double last = -100.0;
    for (float gain : knobGrid)
    {
        BluesOverdriveGainStage::design (gain, den, num);
        const double db = analogueDb ({ { den, den + 5 }, { num, num + 5 } }, 1000.0);
        EXPECT_GT (db, last + 1.0) << gain;
        last = db;
    }
}

TEST (BluesOverdriveStages, FilterStageIsItsPolynomialsThroughTheBilinearTransform)
{
    expectDesignsOverTheGrid<BluesOverdriveFilterStage> (
        [] (auto& stage, float tone, float level) {
            stage.setTone (tone);
            stage.setVolume (level);
        },
        [] (float tone, float level) { return bluesFilter (tone, level); }, 3, true);
}

// The tone law's wiper: 0, 0.75 and 1 of the track (RA 0, 18.75 and 25
// kOhm); with Level 1 the gain at 100 Hz lies between -3.1 and -0.6 dB;
// treble is cut less as Tone rises; no DC; Level 0 is silent.
TEST (BluesOverdriveStages, FilterStageFigures)
{
    struct Case
    {
        float tone;
        double share;
    };
    for (const auto& c : { Case { 0.0f, 0.0 }, Case { 0.5f, 0.75 }, Case { 1.0f, 1.0 } })
    {
        EXPECT_NEAR ((double) BluesOverdriveFilterStage::toneLaw (c.tone), c.share, 1e-7) << c.tone;
        EXPECT_NEAR (25000.0 * (double) BluesOverdriveFilterStage::toneLaw (c.tone), 25000.0 * c.share, 2e-3) << c.tone;
    }

    const auto design = [] (float tone, float level) {
        double den[4], num[4];
        BluesOverdriveFilterStage::design (tone, level, den, num);
        return Polynomials { { den, den + 4 }, { num, num + 4 } };
    };
    for (float tone : knobGrid)
    {
        const double db = analogueDb (design (tone, 1.0f), 100.0);
        EXPECT_GT (db, -3.1) << tone;
        EXPECT_LT (db, -0.6) << tone;
        EXPECT_EQ (design (tone, 0.7f).num[0], 0.0);
        for (double b : design (tone, 0.0f).num)
            EXPECT_EQ (b, 0.0);
    }
    EXPECT_NEAR (analogueDb (design (0.0f, 1.0f), 100.0), -3.0, 0.1);
    EXPECT_NEAR (analogueDb (design (1.0f, 1.0f), 100.0), -0.7, 0.1);
    const auto treble = [&] (float tone) { return analogueDb (design (tone, 1.0f), 4000.0) - analogueDb (design (tone, 1.0f), 400.0); };
    EXPECT_GT (treble (0.5f), treble (0.0f) + 3.0);
    EXPECT_GT (treble (1.0f), treble (0.5f));

    BluesOverdriveFilterStage stage;
    stage.setSampleRate (48000.0f);
    stage.setTone (0.3f);
    stage.setVolume (0.0f);
    stage.calc();
    auto x = noise (4096, 3);
    stage.process (x.data(), (int) x.size());
    EXPECT_EQ (peak (x), 0.0f);
}

namespace
{
const juce::File overdriveIdentity = curveFixtures ("overdrive").identity();

void build (BluesOverdriveDiodeStage& clipper, float fs, int power)
{
    clipper.setSampleRate (fs);
    clipper.resetCoeffs();
    clipper.rebuildAt (power);
}

// lim (0.68 x + lim (22 x)): the clipper on an identity curve, as its steps say.
float identityClipper (float x)
{
    const double s = (double) x;
    return (float) OpampLimiter::limit ((double) 0.68f * s + OpampLimiter::limit (22.0 * s));
}

void expectWithinAFloatStep (float got, float expected)
{
    EXPECT_GE (got, std::nextafter (expected, -INFINITY));
    EXPECT_LE (got, std::nextafter (expected, INFINITY));
}
} // namespace

// On the identity curve at x1, across both knees of both passes: each input
// below, inside and above the first pass's knee (22 x at 2.2, 4.18, 4.4,
// 22), the second's (0.68 x + 4.4 at 4.46, 7.46, 72.4).
TEST (BluesOverdriveStages, ClipperOnTheIdentityCurveIsTheSumOfItsTwoPasses)
{
    BluesOverdriveDiodeStage clipper;
    ASSERT_TRUE (clipper.load (overdriveIdentity, "BDRD1"));
    build (clipper, 48000.0f, 0);
    for (float x : { 0.1f, 0.19f, 0.2f, 1.0f, 4.5f, 100.0f, -0.1f, -0.19f, -0.2f, -1.0f, -4.5f, -100.0f, 0.0f })
    {
        SCOPED_TRACE (x);
        float y = x;
        clipper.process (&y, 1);
        expectWithinAFloatStep (y, identityClipper (x));
    }
    // Below both knees: 0.68 x plus 22 x.
    float small = 0.1f;
    clipper.process (&small, 1);
    EXPECT_NEAR (small, 22.68f * 0.1f, 1e-6f);
    EXPECT_EQ (identityClipper (100.0f), 4.4f);
    EXPECT_FALSE (BluesOverdriveDiodeStage::hooks().addsInput);
}

// However large the input, at x1 the output stays within the second pass's
// ceiling (oversampled, the decimation filter follows it: finite there).
TEST (BluesOverdriveStages, ClipperNeverExceedsTheCeiling)
{
    for (const juce::File& folder : { overdriveIdentity, library })
        for (int power : { 0, 3 })
        {
            BluesOverdriveDiodeStage clipper;
            ASSERT_TRUE (clipper.load (folder, "BDRD1"));
            build (clipper, 44100.0f, power);
            auto l = noise (8192, 4, 1.0e4f), r = noise (8192, 5, 30.0f);
            l[100] = 1.0e30f;
            l[200] = -1.0e30f;
            clipper.process (l.data(), r.data(), (int) l.size());
            EXPECT_EQ (firstUncleanSample (l), -1);
            EXPECT_EQ (firstUncleanSample (r), -1);
            if (power == 0)
            {
                EXPECT_EQ (peak (l), 4.4f);
                EXPECT_LE (peak (r), 4.4f);
            }
        }
}

// On the generated curve, at every power, one channel and two: the samples
// of the loop written above.
TEST (BluesOverdriveStages, ClipperEqualsTheSubSampleLoopAtEveryPower)
{
    Tube1TableData curve;
    ASSERT_TRUE (curve.load (library, "BDRD1"));
    expectClipperEqualsItsLoop<BluesOverdriveDiodeStage> (
        curve, [&] (float fs, int power) { return BluesClipperLoop (curve, fs, power); }, 0.3, 0.2f);
}

// x8 asked for at 96, 192 and 384 kHz runs at x4, x2 and x1.
TEST (BluesOverdriveStages, ClipperCapsItsPowerByTheRate)
{
    struct Case
    {
        float fs;
        int active;
    };
    for (const auto& c : { Case { 48000.0f, 3 }, Case { 96000.0f, 2 }, Case { 192000.0f, 1 }, Case { 384000.0f, 0 } })
    {
        BluesOverdriveDiodeStage clipper;
        ASSERT_TRUE (clipper.load (library, "BDRD1"));
        build (clipper, c.fs, 3);
        EXPECT_EQ (clipper.getActiveOversampling(), c.active) << c.fs;
        EXPECT_EQ (clipper.getReader().getEffectiveRate(), c.fs * (float) (1 << c.active)) << c.fs;
    }
}
