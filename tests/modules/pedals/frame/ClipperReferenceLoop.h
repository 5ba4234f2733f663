#pragma once

#include "dsp/nonlinear/OpampLimiter.h"
#include "dsp/oversampling/OversamplingBase2.h"
#include "modules/pedals/overdrive/pro/ProOverdriveStages.h"

namespace pedal_test
{
// The clipper written as its steps say, sub-sample by sub-sample: the
// oversampling filters around the pre-filter (if any), the limiter and the
// curve (with its own previous output, for a fed-back one); the first
// sub-sample kept.
template <class Curve>
struct ReferenceLoop : OversamplingBase2
{
    ProOverdrivePreClipperFilter preFilter;
    OpampLimiter limiter;
    typename Curve::Reader reader;
    bool withPreFilter = true;

    ReferenceLoop (const typename Curve::Data& curve, float fs, int power, float drive)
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
} // namespace pedal_test
