#include "../PedalTestSupport.h"

#include "modules/frame/ChainWalk.h"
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

// The clipper written as its steps say, sub-sample by sub-sample: the
// oversampling filters around the pre-filter (if any), the limiter and the
// curve with its own previous output; the first sub-sample kept.
struct ReferenceLoop : OversamplingBase2
{
    TS9PreClipperFilter preFilter;
    OpampLimiter limiter;
    Diode2TableReaderPCA4 reader;
    bool withPreFilter = true;

    ReferenceLoop (const Diode2TableDataPCA4& curve, float fs, int power, float drive)
    {
        setOversamplingSampleRate (fs);
        setNumOfOversampling (power);
        calcOversampling();
        OversamplingBase2::recalcOversamplingCoeffs();
        preFilter.setSampleRate (fs * (float) (1 << power));
        preFilter.setDrive (drive);
        preFilter.calc();
        reader.setTableData (curve);
        reader.setSampleRate (fs);
        reader.setOversampling (power);
        reader.calc();
    }

    double step (double x)
    {
        processOversampled (x, [this] (double& s) {
            if (withPreFilter)
                preFilter.process (s);
            limiter.process (s);
            reader.process (s);
        });
        return x;
    }
};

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
    TS9DriveStageOS clipper;
    ASSERT_TRUE (clipper.load (overdriveIdentity, "PDRD1"));
    clipper.getPreFilter().setDrive (0.7f);
    build (clipper, 44100.0f, 0);

    TS9PreClipperFilter preFilter;
    preFilter.setSampleRate (44100.0f);
    preFilter.setDrive (0.7f);
    preFilter.calc();

    auto x = noise (8192, 5, 0.5f);
    const auto input = x;
    clipper.process (x.data(), (int) x.size());
    int limited = 0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        double v = (double) input[i];
        preFilter.process (v);
        limited += std::abs (v) > OpampLimiter::kneeStart ? 1 : 0;
        const float expected = input[i] + (float) OpampLimiter::limit (v);
        ASSERT_GE (x[i], std::nextafter (expected, -INFINITY)) << i;
        ASSERT_LE (x[i], std::nextafter (expected, INFINITY)) << i;
    }
    EXPECT_GT (limited, 100) << "the limiter's knee and ceiling were reached";
}

// The generated curve at every power, one channel and two: the same samples
// as the sub-sample loop written here.
TEST (DriveTableClipper, EqualsTheSubSampleLoopAtEveryPower)
{
    const auto curve = loadCurve (library);
    for (int power : { 0, 1, 2, 3 })
    {
        SCOPED_TRACE (power);
        TS9DriveStageOS mono, stereo;
        for (auto* c : { &mono, &stereo })
        {
            c->useCurve (curve);
            c->getPreFilter().setDrive (0.6f);
            build (*c, 44100.0f, power);
        }
        ReferenceLoop reference (curve, 44100.0f, power, 0.6f), left (curve, 44100.0f, power, 0.6f),
            right (curve, 44100.0f, power, 0.6f);

        auto x = sine (3000, 440.0, 44100.0, 0.3);
        auto l = x, r = noise (3000, 8, 0.4f);
        const auto input = x, inputRight = r;
        for (int start = 0; start < 3000; start += 100)
        {
            mono.process (x.data() + start, 100);
            stereo.process (l.data() + start, r.data() + start, 100);
        }
        for (size_t i = 0; i < x.size(); ++i)
        {
            ASSERT_EQ (x[i], input[i] + (float) reference.step (input[i])) << i;
            ASSERT_EQ (l[i], input[i] + (float) left.step (input[i])) << i;
            ASSERT_EQ (r[i], inputRight[i] + (float) right.step (inputRight[i])) << i;
        }
    }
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
        ReferenceLoop reference (curve, 48000.0f, power, 0.0f);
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
        TS9DriveStageOS clipper;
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
        TS9DriveStageOS clipper;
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
            TS9DriveStageOS clipper;
            EXPECT_FALSE (clipper.load (fixtures.without (fault, file), "PDRD1")) << fault << " " << file;
        }
}
