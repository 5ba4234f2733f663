#include "OverdriveTestSupport.h"
#include "../frame/ClipperReferenceLoop.h"

#include "modules/pedals/overdrive/mad/MadOverdriveStages.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The body pot's S-taper as printed: twelve entries at tenths of the travel,
// read with linear interpolation in single precision.
double bodyShare (float body)
{
    const float table[12] { 0.0f, 1.0f / 30.0f, 2.0f / 30.0f, 0.1f, 0.2f, 0.5f, 0.8f, 0.9f, 28.0f / 30.0f, 29.0f / 30.0f, 1.0f, 1.0f };
    const float t = 10.0f * body;
    const int i = (int) std::floor (t);
    const float f = t - (float) i;
    return (double) (table[i] * (1.0f - f) + table[i + 1] * f);
}

// The circuits the printed polynomials are, factor by factor. The gain
// network: a non-inverting amplifier, RD with 100 pF across it in the
// feedback; to ground 1 kOhm and the body pot's RB side into 1 uF, beside
// 2 kOhm into 220 nF.
cd preFilterNetwork (float drive, float body, cd s)
{
    const double rd = 5600.0 + 500000.0 * (double) ((std::pow (5.445f, drive) - 1.0f) / 4.445f);
    const double rb = 20000.0 * (1.0 - bodyShare (body));
    return nonInvertingGain (rd, 100e-12, { { 1000.0 + rb, 1e-6 }, { 2000.0, 220e-9 } }, s);
}

// The tone stage: 10 kOhm into 20 nF, then a non-inverting amplifier with
// 2 kOhm in its feedback and, to ground, 470 Ohm and the body pot's wiper
// into 47 nF. Both ends of the pot's 20 kOhm are at signal ground, so the
// wiper sees its two sides in parallel, RA || RC.
cd toneNetwork (float body, cd s)
{
    const double w = bodyShare (body), ra = 20000.0 * w, rc = 20000.0 * (1.0 - w);
    const double wiper = ra * rc / (ra + rc);
    const cd lowPass = 1.0 / (1.0 + s * 10000.0 * 20e-9);
    return lowPass * nonInvertingGain (2000.0, 0.0, { { 470.0 + wiper, 47e-9 } }, s);
}

// What the bilinear transform at fs makes of a network at hz: the network at
// s = 2 fs (z - 1) / (z + 1), z on the unit circle.
template <class Network>
cd bilinearImageOf (Network&& network, double hz, double fs)
{
    const cd z = std::polar (1.0, 2.0 * M_PI * hz / fs);
    return network (2.0 * fs * (z - 1.0) / (z + 1.0));
}

const float bodyTravel[] { 0.0f, 0.05f, 0.25f, 0.5f, 0.72f, 0.95f, 1.0f };
const double frequencies[] { 20.0, 100.0, 400.0, 800.0, 1600.0, 3200.0, 6400.0, 12800.0, 19000.0 };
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
    EXPECT_TRUE (MadOverdriveDriveStageOS::hooks().addsInput);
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

// Both stages, as installed at their rates, are their circuits solved node
// by node through the exact bilinear relation, over the body pot's travel
// (and the Overdrive pot's, for the gain network).
TEST (MadOverdriveStages, StagesAreTheirCircuitsSolvedNodeByNode)
{
    double worst = 0.0;
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (float body : bodyTravel)
        {
            filtertest::Probe<MadOverdriveToneStage> tone;
            tone.setBody (body);
            const auto set = installedAt (tone, fs);
            for (double hz : frequencies)
            {
                const cd expected = bilinearImageOf ([body] (cd s) { return toneNetwork (body, s); }, hz, fs);
                worst = std::max (worst, std::abs (setResponse (set, 2, hz, fs) - expected) / std::abs (expected));
            }
        }
    EXPECT_LT (worst, 1e-9) << "tone stage";

    worst = 0.0;
    for (double fs : { 44100.0, 176400.0, 352800.0 })
        for (float drive : knobGrid)
            for (float body : bodyTravel)
            {
                filtertest::Probe<MadOverdrivePreClipperFilter> preFilter;
                setKnobs (preFilter, drive, body);
                const auto set = installedAt (preFilter, fs);
                for (double hz : frequencies)
                {
                    const cd expected
                        = bilinearImageOf ([drive, body] (cd s) { return preFilterNetwork (drive, body, s); }, hz, fs);
                    worst = std::max (worst, std::abs (setResponse (set, 3, hz, fs) - expected) / std::abs (expected));
                }
            }
    EXPECT_LT (worst, 1e-8) << "gain network";
}

// The body law of that circuit: its tone stage is the same at both ends of
// the pot (the wiper on a grounded end leaves 470 Ohm in the leg: a treble
// shelf of 2470 / 470, +14.4 dB, from 1.4 to 7.2 kHz, behind the 796 Hz
// low-pass) and darkest at mid travel (RA || RC = 5 kOhm more: 7470 / 5470,
// +2.7 dB, from 450 to 620 Hz); the gain network alone turns thin to thick
// as RB goes from 20 kOhm to 0.
TEST (MadOverdriveStages, BodyIsBrightAtBothEndsOfTheToneStage)
{
    filtertest::Probe<MadOverdriveToneStage> low, high;
    low.setBody (0.0f);
    high.setBody (1.0f);
    EXPECT_EQ (installedAt (low, 48000.0), installedAt (high, 48000.0));
    for (double hz : { 3200.0, 6400.0 })
    {
        const cd s (0.0, 2.0 * M_PI * hz);
        EXPECT_EQ (toneNetwork (0.0f, s), toneNetwork (1.0f, s));
        EXPECT_GT (20.0 * std::log10 (std::abs (toneNetwork (0.0f, s)) / std::abs (toneNetwork (0.5f, s))), 4.0) << hz;
    }
    const auto gainAt = [] (float body) { return std::abs (preFilterNetwork (0.5f, body, cd (0.0, 2.0 * M_PI * 800.0))); };
    EXPECT_GT (gainAt (1.0f), 2.5 * gainAt (0.0f));
}

} // namespace mad_overdrive_stages_test
