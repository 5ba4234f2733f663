#pragma once

#include "../PedalTestSupport.h"

#include "dsp/nonlinear/OpampLimiter.h"
#include "dsp/oversampling/OversamplingBase2.h"
#include "modules/pedals/overdrive/pro/ProOverdriveStages.h"

#include <cmath>
#include <concepts>

namespace pedal_test
{
// The clipper written as its steps say, sub-sample by sub-sample: the
// oversampling filters around the pre-filter (if any), the limiter and the
// curve (with its own previous output, for a fed-back one); the first
// sub-sample kept. The pre-filter's knobs are set by setKnobs (pre-filter),
// or as a drive.
template <class Curve, class PreFilter = ProOverdrivePreClipperFilter>
struct ReferenceLoop : OversamplingBase2
{
    PreFilter preFilter;
    OpampLimiter limiter;
    typename Curve::Reader reader;
    bool withPreFilter = true;

    ReferenceLoop (const typename Curve::Data& curve, float fs, int power, float drive)
        : ReferenceLoop (curve, fs, power, [drive] (PreFilter& f) { f.setDrive (drive); })
    {
    }

    template <class SetKnobs>
        requires std::invocable<SetKnobs&, PreFilter&>
    ReferenceLoop (const typename Curve::Data& curve, float fs, int power, SetKnobs setKnobs)
    {
        setOversamplingSampleRate (fs);
        setNumOfOversampling (power);
        calcOversampling();
        OversamplingBase2::recalcOversamplingCoeffs();
        // The rate the power is capped at, as the clipper's.
        preFilter.setSampleRate (getOversampledRate());
        setKnobs (preFilter);
        preFilter.calc();
        reader.setTableData (curve);
        reader.setSampleRate (fs);
        reader.setOversampling (power);
        reader.calc();
    }

    // One host sample (already times the clipper's input gain).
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

// The clipper as its steps say: 2^p times the sample on the first
// sub-sample and zeros on the others, the interpolation filter, the limiter,
// the curve with its own previous output, the decimation filter; the first
// sub-sample kept (the PCA clipper, no input gain). At x1 that is the curve
// on the limited sample.
struct PcaLoop : ReferenceLoop<FedBackCurve>
{
    PcaLoop (const Diode2TableDataPCA4& curve, float fs, int power) : ReferenceLoop (curve, fs, power, 0.0f)
    {
        withPreFilter = false;
    }
    float step (float x) { return (float) ReferenceLoop::step ((double) x); }
};

// A loop whose clipper adds its input back: the sample plus the curve's
// output, the sum in single precision.
template <class Loop>
struct InputPlusLoop
{
    Loop loop;

    float step (float x) { return x + (float) loop.step ((double) x); }
};
// An input-plus-curve clipper on its identity curve at x1: each sample plus
// its limited pre-filter output, to a float step (the identity surface is
// read in single precision). setKnobs sets the clipper's pre-filter and the
// reference's alike; the noise reaches the limiter's knee.
template <class Clipper, class PreFilter, class SetKnobs>
void expectIdentityClipperAddsTheLimitedPreFilter (const juce::File& identity, const char* stem, SetKnobs setKnobs,
                                                   float noiseAmplitude)
{
    for (float fs : { 44100.0f, 96000.0f })
    {
        SCOPED_TRACE (fs);
        Clipper clipper;
        ASSERT_TRUE (clipper.load (identity, stem));
        setKnobs (clipper.getPreFilter());
        clipper.setSampleRate (fs);
        clipper.resetCoeffs();
        clipper.rebuildAt (0);

        PreFilter preFilter;
        preFilter.setSampleRate (fs);
        setKnobs (preFilter);
        preFilter.calc();

        auto x = noise (8192, 5, noiseAmplitude);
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
}

} // namespace pedal_test
