#include "../PedalTestSupport.h"

#include "ClipperReferenceLoop.h"
#include "CurveWriter.h"
#include "modules/frame/ChainWalk.h"
#include "modules/pedals/distortion/TableClipper.h"
#include "modules/pedals/overdrive/pro/ProOverdriveStages.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pedal_test;

namespace
{
const juce::File overdriveIdentity = curveFixtures ("overdrive").identity();

// A fuzz's form: the curve alone, an input gain of 1000/33.
inline constexpr ClipperForm fuzzForm { ClipperOutput::curveAlone, 1000.0 / 33.0 };
using FuzzClipper = DriveTableClipper<FedBackCurve, NoPreFilter, fuzzForm>;

template <class Clipper>
void build (Clipper& clipper, float fs, int power)
{
    clipper.setSampleRate (fs);
    clipper.resetCoeffs();
    clipper.rebuildAt (power);
}

using FedBackLoop = ReferenceLoop<FedBackCurve>;

// A clipper at every power, mono and stereo, against the loop: a sine of
// `amplitude` and noise; a pre-filter at a drive of 0.6; the input added
// back when the clipper's form says so.
template <class Clipper, class Curve>
void expectTheSubSampleLoop (const typename Curve::Data& curve, float fs, double amplitude, float noiseAmplitude)
{
    constexpr float drive = 0.6f;
    for (int power : { 0, 1, 2, 3 })
    {
        SCOPED_TRACE (power);
        Clipper mono, stereo;
        for (auto* c : { &mono, &stereo })
        {
            c->useCurve (curve);
            if constexpr (Clipper::hasPreFilter)
                c->getPreFilter().setDrive (drive);
            build (*c, fs, power);
        }
        ReferenceLoop<Curve> reference (curve, fs, power, drive), left (curve, fs, power, drive),
            right (curve, fs, power, drive);
        for (auto* loop : { &reference, &left, &right })
            loop->withPreFilter = Clipper::hasPreFilter;
        const auto expected = [] (float in, double curveOutput) {
            return Clipper::hooks().addsInput ? in + (float) curveOutput : (float) curveOutput;
        };

        auto x = sine (3000, 440.0, (double) fs, amplitude);
        auto l = x, r = noise (3000, 8, noiseAmplitude);
        const auto input = x, inputRight = r;
        for (int start = 0; start < 3000; start += 100)
        {
            mono.process (x.data() + start, 100);
            stereo.process (l.data() + start, r.data() + start, 100);
        }
        for (size_t i = 0; i < x.size(); ++i)
        {
            ASSERT_EQ (x[i], expected (input[i], reference.step ((double) input[i]))) << i;
            ASSERT_EQ (l[i], expected (input[i], left.step ((double) input[i]))) << i;
            ASSERT_EQ (r[i], expected (inputRight[i], right.step ((double) inputRight[i]))) << i;
        }
    }
}

Diode2TableDataPCA4 loadCurve (const juce::File& folder)
{
    Diode2TableDataPCA4 curve;
    EXPECT_TRUE (curve.load (folder, "PDRD1"));
    return curve;
}
} // namespace

// An identity curve at x1: the stage's input plus the limited gain-stage
// output, to a float step.
TEST (DriveTableClipper, IdentityCurveAtX1AddsTheLimitedGainStageOutput)
{
    expectIdentityClipperAddsTheLimitedPreFilter<ProOverdriveDriveStageOS, ProOverdrivePreClipperFilter> (
        overdriveIdentity, "PDRD1", [] (ProOverdrivePreClipperFilter& f) { f.setDrive (0.7f); }, 0.5f);
}

// The generated curve at every power, one channel and two: the same samples
// as the sub-sample loop written here.
TEST (DriveTableClipper, EqualsTheSubSampleLoopAtEveryPower)
{
    expectTheSubSampleLoop<ProOverdriveDriveStageOS, FedBackCurve> (loadCurve (library), 44100.0f, 0.3, 0.4f);
}

// The input gain scales the first sub-sample in double, and the curve's
// output alone returns.
TEST (DriveTableClipper, AFuzzFormScalesTheInputAndReturnsTheCurveAlone)
{
    const auto curve = loadCurve (library);
    for (int power : { 0, 3 })
    {
        FuzzClipper clipper;
        clipper.useCurve (curve);
        build (clipper, 48000.0f, power);
        FedBackLoop reference (curve, 48000.0f, power, 0.0f);
        reference.withPreFilter = false;

        auto x = sine (2000, 200.0, 48000.0, 0.05);
        const auto input = x;
        clipper.process (x.data(), (int) x.size());
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_EQ (x[i], (float) reference.step ((double) input[i] * (1000.0 / 33.0))) << power << " " << i;
    }
}

// The curve's weights follow the rate the table runs at: the host rate
// times the factor the host rate allows.
TEST (DriveTableClipper, RateClassOfTheEffectiveRate)
{
    struct Case
    {
        float fs;
        int requested, active, rateClass;
    };
    for (const auto& c : { Case { 48000.0f, 2, 2, 5 }, Case { 44100.0f, 3, 3, 6 }, Case { 96000.0f, 3, 2, 7 },
                           Case { 32000.0f, 0, 0, 0 }, Case { 192000.0f, 3, 1, 7 } })
    {
        ProOverdriveDriveStageOS clipper;
        ASSERT_TRUE (clipper.load (library, "PDRD1"));
        build (clipper, c.fs, c.requested);
        EXPECT_EQ (clipper.getActiveOversampling(), c.active) << c.fs;
        EXPECT_EQ (clipper.getReader().getRateIndex(), c.rateClass) << c.fs;
    }
}

// The generated curve is 0 at (0, 0): silence stays exactly silent.
TEST (DriveTableClipper, SilenceStaysSilentOnTheGeneratedCurve)
{
    for (int power : { 0, 1, 3 })
    {
        ProOverdriveDriveStageOS clipper;
        ASSERT_TRUE (clipper.load (library, "PDRD1"));
        clipper.getPreFilter().setDrive (1.0f);
        build (clipper, 44100.0f, power);
        std::vector<float> x (4096, 0.0f);
        clipper.process (x.data(), (int) x.size());
        EXPECT_EQ (peak (x), 0.0f) << power;
    }
}

TEST (DriveTableClipper, AMissingOrRefusedCurveIsNotLoaded)
{
    const auto fixtures = curveFixtures ("overdrive");
    for (const char* fault : { "missing", "malformed" })
        for (const char* file : { "PDRD1.meta", "PDRD1.dat" })
        {
            ProOverdriveDriveStageOS clipper;
            EXPECT_FALSE (clipper.load (fixtures.without (fault, file), "PDRD1")) << fault << " " << file;
        }
}

namespace
{
const juce::File distortionIdentity = curveFixtures ("distortion").identity();

Tube1TableData loadCubic (const juce::File& folder, const char* stem = "CDSD1")
{
    Tube1TableData curve;
    EXPECT_TRUE (curve.load (folder, stem)) << stem;
    return curve;
}
} // namespace

// The table clipper on an identity curve at x1: each sample becomes the
// limited sample, exactly.
TEST (TableClipper, IdentityCurveAtX1GivesTheLimitedSample)
{
    TableClipper clipper;
    ASSERT_TRUE (clipper.load (distortionIdentity, "CDSD1"));
    build (clipper, 44100.0f, 0);
    auto x = noise (8192, 3, 6.0f);
    const auto input = x;
    clipper.process (x.data(), (int) x.size());
    int limited = 0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_EQ (x[i], (float) OpampLimiter::limit ((double) input[i])) << i << " " << input[i];
        limited += (double) std::abs (input[i]) > OpampLimiter::kneeStart ? 1 : 0;
    }
    EXPECT_GT (limited, 1000);
}

TEST (TableClipper, EqualsTheSubSampleLoopAtEveryPower)
{
    expectTheSubSampleLoop<TableClipper, CubicCurve> (loadCubic (library), 48000.0f, 5.0, 3.0f);
}

// One class serves the three table distortions: the same curve under their
// three file names sounds the same.
TEST (TableClipper, TheSameCurveUnderEachNameSoundsTheSame)
{
    const auto generated = loadCubic (library);
    juce::TemporaryFile temporary;
    const auto folder = temporary.getFile();
    ASSERT_TRUE (folder.createDirectory());
    for (const char* stem : { "CDSD1", "MDSD1", "PDSD1" })
        ASSERT_TRUE (CurveWriter::writeTube1 (folder.getFullPathName().toStdString(), stem, generated.min, generated.max,
                                              generated.count, generated.samples));

    std::vector<float> reference;
    for (const char* stem : { "CDSD1", "MDSD1", "PDSD1" })
    {
        TableClipper clipper;
        ASSERT_TRUE (clipper.load (folder, stem)) << stem;
        build (clipper, 44100.0f, 2);
        auto x = noise (4096, 12, 4.0f);
        clipper.process (x.data(), (int) x.size());
        if (reference.empty())
            reference = x;
        EXPECT_EQ (x, reference) << stem;
    }
    folder.deleteRecursively();
}

// The four-point reader needs four points: a cubic curve of three is
// refused and leaves no curve; four are enough.
TEST (TableClipper, ACubicCurveOfFewerThanFourPointsIsRefused)
{
    juce::TemporaryFile temporary;
    const auto folder = temporary.getFile();
    ASSERT_TRUE (folder.createDirectory());
    for (int points : { 2, 3, 4 })
    {
        SCOPED_TRACE (points);
        const std::vector<float> line { -1.0f, -0.5f, 0.5f, 1.0f };
        ASSERT_TRUE (CurveWriter::writeTube1 (folder.getFullPathName().toStdString(), "CDSD1", -1.0f, 1.0f, points,
                                              std::vector<float> (line.begin(), line.begin() + points)));
        TableClipper clipper;
        EXPECT_EQ (clipper.load (folder, "CDSD1"), points >= 4);
        EXPECT_EQ (clipper.loadedCurve().isLoaded(), points >= 4);
        EXPECT_EQ (clipper.getReader().hasTable(), points >= 4);
    }
    folder.deleteRecursively();
}
