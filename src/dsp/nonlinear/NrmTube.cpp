/*
 * Both models turn the input into a drive t, pass it through softplus and a power law, and express
 * the resulting current relative to its value at input 0.
 */
#include "dsp/nonlinear/NrmTube.h"

#include <cmath>

namespace
{
// ln(exp(t) + 1), equal to t in double precision beyond 40 where exp would
// eventually overflow.
double softplus (double t)
{
    return t > 40.0 ? t : std::log (std::exp (t) + 1.0);
}
} // namespace

double NrmPentode::process (double x) const
{
    const double t = (x / 260.0 + inverseMu) * kp;
    const double e = softplus (t) * screenOverKp;
    // Softplus keeps the base of pow from going negative, which a fractional exponent would turn
    // into NaN.
    const double current = std::pow (e, ex) / kg1 * (e < 0.0 ? 0.0 : 2.0) * plateKnee;
    return (current - normaliser) / normaliser;
}

double NrmTube::process (double x) const
{
    const double t = ((x + 0.5) / root + inverseMu) * kp;
    const double e = softplus (t) * plateOverKp;
    const double current = std::pow (e, ex) / kg1 * (e < 0.0 ? 0.0 : 2.0);
    return (current - normaliser) / normaliser;
}
