#include "dsp/nonlinear/TransformerSS.h"

#include "dsp/tables/CurveLookup.h"
#include "dsp/core/DspCommon.h"


TransformerSS::TransformerSS()
    : curve (TransformerCurves::curve (0)), normaliser (TransformerCurves::normaliser (0))
{
}

void TransformerSS::calc()
{
    const float rate = CurveLookup::effectiveRate (sampleRate, oversampling);
    if (rate == effectiveRate || ! (rate > 0.0f))
        return;
    curveIndex = CurveLookup::rateIndex ((double) rate);
    curve = TransformerCurves::curve (curveIndex);
    // The flux integrator leaks by a hair (its pole sits 0.00045 below 1 at
    // 44.1 kHz): the normaliser follows the exact rate, or a rate a few per
    // cent off its curve's would push the pole past 1 and latch the flux.
    const double nominal = TransformerCurves::nominalRate (curveIndex);
    normaliser = TransformerCurves::normaliser (curveIndex) * (double) rate / nominal;
    // The leak per sample is the curve's; scaled to the rate it keeps its
    // time constant in seconds (at 8 kHz it would be 5.5 times as long).
    const double* c = curve;
    const double pole = (c[1024] - c[1023]) * 2.004166666666667 * nominal * 0.5 * (TransformerCurves::length - 1)
                        / TransformerCurves::normaliser (curveIndex);
    normaliser *= pole / (1.0 - (1.0 - pole) * nominal / (double) rate);
    const double period = 1.0 / (double) rate;
    c0 = 2.004166666666667 / period;
    d0 = -0.13 / period;
    d1 = 0.13 / period;
    effectiveRate = rate;
}
