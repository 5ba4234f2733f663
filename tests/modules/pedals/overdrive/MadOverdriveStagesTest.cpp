#include "OverdriveTestSupport.h"
#include "../frame/ClipperReferenceLoop.h"

#include "modules/pedals/overdrive/mad/MadOverdriveStages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

// This directory's tests compile as one unit: names of its own.
namespace mad_overdrive_stages_test {

using namespace pedal_test;
using namespace overdrive_test;

namespace
{
using cd = std::complex<double>;

const juce::File overdriveIdentity = curveFixtures ("overdrive").identity();

Polynomials designedPreFilter (float drive, float body)
{
    double den[4], num[4];
    MadOverdrivePreClipperFilter::design (drive, body, den, num);
    return { { den, den + 4 }, { num, num + 4 } };
}

Polynomials designedTone (float body)
{
    double den[3], num[3];
    MadOverdriveToneStage::design (body, den, num);
    return { { den, den + 3 }, { num, num + 3 } };
}

void setKnobs (MadOverdrivePreClipperFilter& f, float drive, float body)
{
    f.setDrive (drive);
    f.setBody (body);
}
} // namespace

TEST (MadOverdriveStages, PreFilterIsItsPolynomialsThroughTheBilinearTransform)
{
    expectDesignsOverTheGrid<MadOverdrivePreClipperFilter> ([] (auto& stage, float drive, float body) { setKnobs (stage, drive, body); },
                                                            [] (float drive, float body) { return madPreFilter (drive, body); }, 3,
                                                            true, { 352800.0f });
}

// RD from 5.6 kOhm to 505.6 kOhm, RB from 20 kOhm to 0 as Tone goes up;
// unity at DC and towards the highest frequencies (equal constant and s^3
// terms) at every setting, and the gain in the band rising with Overdrive.
TEST (MadOverdriveStages, PreFilterFigures)
{
    EXPECT_NEAR (MadOverdrivePreClipperFilter::driveResistance (0.0f), 5600.0, 1e-9);
    EXPECT_NEAR (MadOverdrivePreClipperFilter::driveResistance (1.0f), 505600.0, 0.05);
    struct Case
    {
        float tone;
        double ohms;
    };
    for (const auto& c : { Case { 0.0f, 20000.0 }, Case { 0.5f, 10000.0 }, Case { 1.0f, 0.0 } })
        EXPECT_NEAR (MadOverdrivePreClipperFilter::bodyResistance (c.tone), c.ohms, 1e-6) << c.tone;

    for (float drive : knobGrid)
        for (float body : knobGrid)
        {
            const auto p = designedPreFilter (drive, body);
            EXPECT_EQ (p.num[0], p.den[0]);
            EXPECT_EQ (p.num[3], p.den[3]);
        }
    double last = 0.0;
    for (float drive : knobGrid)
    {
        const double gain = std::abs (analogueResponse (designedPreFilter (drive, 0.5f), 1000.0));
        EXPECT_GT (gain, 1.3 * last) << drive;
        last = gain;
    }
}

TEST (MadOverdriveStages, ToneStageIsItsPolynomialsThroughTheBilinearTransform)
{
    expectDesignsOverTheGrid<MadOverdriveToneStage> ([] (auto& stage, float body, float) { stage.setBody (body); },
                                                     [] (float body, float) { return madTone (body); }, 2, false);
}

// RA = 20 kOhm x W, RC the rest: at the ends one side is 0 and the RA RC
// terms vanish; unity at DC, no s^2 in the numerator, falling at the top.
TEST (MadOverdriveStages, ToneStageFigures)
{
    for (float body : { 0.0f, 1.0f })
    {
        const auto p = designedTone (body);
        EXPECT_DOUBLE_EQ (p.den[1], 2.2209e-4 * 20000.0) << body;
        EXPECT_DOUBLE_EQ (p.num[1], 1.1609e-4 * 20000.0) << body;
    }
    const auto middle = designedTone (0.5f);
    EXPECT_DOUBLE_EQ (middle.den[1], 2.2209e-4 * 20000.0 + 4.7e-8 * 1.0e8);
    for (float body : knobGrid)
    {
        const auto p = designedTone (body);
        EXPECT_EQ (p.num[0], p.den[0]) << body;
        EXPECT_EQ (p.num[2], 0.0) << body;
        EXPECT_LT (std::abs (analogueResponse (p, 15000.0)), 0.5) << body;
    }
}

// The body taper as both stages read it: the table at tenths of the knob,
// and a knob outside 0..1 held to its end.
TEST (MadOverdriveStages, BodyTaper)
{
    struct Case
    {
        float tone;
        double w;
    };
    for (const auto& c : { Case { 0.0f, 0.0 }, Case { 0.05f, 1.0 / 60.0 }, Case { 0.5f, 0.5 }, Case { 0.95f, 59.0 / 60.0 },
                           Case { 1.0f, 1.0 }, Case { 5.0f, 1.0 }, Case { -1.0f, 0.0 } })
        EXPECT_NEAR (MadOverdrivePreClipperFilter::bodyResistance (c.tone), 20000.0 * (1.0 - c.w), 20000.0 * 2e-7) << c.tone;

    for (auto [outside, end] : { std::pair { 5.0f, 1.0f }, std::pair { -1.0f, 0.0f } })
    {
        filtertest::Probe<MadOverdriveToneStage> stage, atEnd;
        for (auto* s : { &stage, &atEnd })
            s->setSampleRate (44100.0f);
        stage.setBody (outside);
        atEnd.setBody (end);
        stage.calc();
        atEnd.calc();
        EXPECT_EQ (installed (stage), installed (atEnd)) << outside;
    }
}

// The two high-passes in series: the product of the one-poles' exact
// responses at 33 and 16 Hz (their impulse responses convolved), in both
// channels, and the same after a reset (the corners are kept).
TEST (MadOverdriveStages, BufferInIsTheTwoOnePolesInSeries)
{
    for (float fs : { 44100.0f, 48000.0f, 96000.0f })
    {
        SCOPED_TRACE (fs);
        const int n = 2048;
        const auto a = onePoleHighPassImpulse (33.0, (double) fs, n), b = onePoleHighPassImpulse (16.0, (double) fs, n);
        std::vector<double> expected ((size_t) n, 0.0);
        for (int i = 0; i < n; ++i)
            for (int k = 0; k <= i; ++k)
                expected[(size_t) i] += a[(size_t) k] * b[(size_t) (i - k)];

        MadOverdriveBufferIn stage;
        stage.setSampleRate (fs);
        for (int round = 0; round < 2; ++round)
        {
            stage.reset();
            stage.calc();
            std::vector<float> l ((size_t) n, 0.0f), r = l;
            l[0] = 1.0f;
            r[0] = -0.5f;
            stage.process (l.data(), r.data(), n);
            for (int i = 0; i < n; ++i)
            {
                ASSERT_NEAR (l[(size_t) i], expected[(size_t) i], 1e-7) << round << " " << i;
                ASSERT_NEAR (r[(size_t) i], -0.5 * expected[(size_t) i], 1e-7) << round << " " << i;
            }
        }
    }
}

// On the identity curve at x1: each sample plus the limited gain network's
// output.
TEST (MadOverdriveStages, ClipperOnTheIdentityCurveAddsTheLimitedPreFilter)
{
    expectIdentityClipperAddsTheLimitedPreFilter<MadOverdriveDriveStageOS, MadOverdrivePreClipperFilter> (
        overdriveIdentity, "MODD1", [] (MadOverdrivePreClipperFilter& f) { setKnobs (f, 0.7f, 0.3f); }, 0.5f);
    EXPECT_TRUE (MadOverdriveDriveStageOS::addsInput);
}

// On the generated curve, at every power, one channel and two: the sample
// plus the loop written sub-sample by sub-sample.
TEST (MadOverdriveStages, ClipperEqualsTheSubSampleLoopAtEveryPower)
{
    Diode2TableDataPCA4 curve;
    ASSERT_TRUE (curve.load (library, "MODD1"));
    using Loop = ReferenceLoop<FedBackCurve, MadOverdrivePreClipperFilter>;
    const auto knobs = [] (MadOverdrivePreClipperFilter& f) { setKnobs (f, 0.6f, 0.3f); };
    expectClipperEqualsItsLoop<MadOverdriveDriveStageOS> (
        curve, [&] (float fs, int power) { return InputPlusLoop<Loop> { Loop (curve, fs, power, knobs) }; }, 0.01, 0.02f,
        [&] (MadOverdriveDriveStageOS& c) { knobs (c.getPreFilter()); });
}

} // namespace mad_overdrive_stages_test
