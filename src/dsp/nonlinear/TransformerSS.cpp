#include "dsp/nonlinear/TransformerSS.h"

#include "dsp/tables/CurveLookup.h"
#include "dsp/core/DspCommon.h"

#include <cmath>

TransformerSS::TransformerSS()
    : curve (TransformerCurves::curve (0)), normaliser (TransformerCurves::normaliser (0))
{
}

void TransformerSS::calc()
{
    const float rate = CurveLookup::effectiveRate (sampleRate, oversampling);
    if (rate == effectiveRate || ! (rate > 0.0f))
        return;
    curveIndex = CurveLookup::rateIndex (rate, -1);
    if (curveIndex < 0)
        curveIndex = TransformerCurves::nearestIndex ((double) rate);
    curve = TransformerCurves::curve (curveIndex);
    // The flux integrator leaks by a hair (its pole sits 0.00045 below 1 at
    // 44.1 kHz): the normaliser follows the exact rate, or a rate a few per
    // cent off its curve's would push the pole past 1 and latch the flux.
    normaliser = TransformerCurves::normaliser (curveIndex) * (double) rate / TransformerCurves::nominalRate (curveIndex);
    const double period = 1.0 / (double) rate;
    c0 = 2.004166666666667 / period;
    d0 = -0.13 / period;
    d1 = 0.13 / period;
    effectiveRate = rate;
}

double TransformerSS::step (double x, double& flux) const
{
    x *= inputGain;
    const double last = curveLength - 1;
    double u = ((k2 * x + (c0 * flux + k1 * x)) * 0.5 / normaliser + 0.5) * last;
    // Also sends a NaN to the lower end rather than into the index.
    if (! (u > 0.0))
        u = 0.0;
    if (u >= last)
        u = last;
    const int i0 = (int) u;
    const int i1 = (int) std::ceil (u);
    double next = curve[i0];
    if (i1 != i0)
    {
        const double w = (u - i0) / (double) (i1 - i0);
        next = curve[i0] * (1.0 - w) + curve[i1] * w;
    }
    const double y = d0 * flux + d1 * next;
    flux = dsp::denormalGuard (next);
    return outputGain * zsZp * y;
}
