#pragma once

#include "dsp/tables/TransformerCurves.h"

#include <cmath>
#include <complex>

namespace transformer_response
{
// The output transformer's small-signal response at a rate: a differentiated
// leaky integrator set by the curve's slope at the centre.
inline std::complex<double> smallSignal (double rate, int curveIndex, double hz)
{
    const double* c = TransformerCurves::curve (curveIndex);
    const double slope = c[1024] - c[1023];
    const double normaliser = TransformerCurves::normaliser (curveIndex) * rate / TransformerCurves::nominalRate (curveIndex);
    const double perFlux = slope * 2047.0 * 0.5 / normaliser;
    const double pole = perFlux * 2.004166666666667 * rate;
    const std::complex<double> z = std::polar (1.0, -2.0 * M_PI * hz / rate);
    return 2.31739506256 * 0.13 * rate * perFlux * (2.0 * 3.3333333333333335) * (1.0 - z) / (1.0 - pole * z);
}
} // namespace transformer_response
