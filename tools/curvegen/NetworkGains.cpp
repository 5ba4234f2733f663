/*
 * Evaluates rational transfer functions numerically: the filter builders give first-order sections
 * or constants, operator* chains them, and the magnitude functions divide the polynomials at one
 * complex frequency. The peak searches are nested on top, a frequency scan inside a knob scan
 * inside a second knob scan. A two-knob search therefore asks for 1105 networks and evaluates each
 * at 902 frequencies.
 */
#include "NetworkGains.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace NetworkGains
{
namespace
{
using Complex = std::complex<double>;

std::vector<double> product (const std::vector<double>& a, const std::vector<double>& b)
{
    // Multiplying adds the powers, so {1, 2} times {3, 4} gives {3, 10, 8}. Both inputs need at
    // least one coefficient for this size to hold.
    std::vector<double> p (a.size() + b.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            p[i + j] += a[i] * b[j];
    return p;
}

Complex evaluate (const std::vector<double>& coefficients, Complex s)
{
    // Horner's scheme, from the highest power down because the coefficients are stored in
    // ascending order.
    Complex v = 0.0;
    for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c)
        v = v * s + *c;
    return v;
}

double magnitudeAtS (const Rational& h, Complex s)
{
    return std::abs (evaluate (h.num, s)) / std::abs (evaluate (h.den, s));
}

constexpr double twoPi = 6.283185307179586;
constexpr int knobSteps = 64;
} // namespace

Rational operator* (const Rational& a, const Rational& b)
{
    return { product (a.num, b.num), product (a.den, b.den) };
}

Rational lowPass (double hertz)
{
    return { { 1.0 }, { 1.0, 1.0 / (twoPi * hertz) } };
}

Rational highPass (double hertz)
{
    return { { 0.0, 1.0 / (twoPi * hertz) }, { 1.0, 1.0 / (twoPi * hertz) } };
}

Rational constant (double gain)
{
    return { { gain }, { 1.0 } };
}

double magnitude (const Rational& h, double hertz)
{
    return magnitudeAtS (h, Complex (0.0, twoPi * hertz));
}

double magnitudeAt (const Rational& h, double hertz, double rate)
{
    // z is the point on the unit circle for this frequency, which the next line maps back to s. At
    // half the rate z reaches -1 and the divisor vanishes, so hertz has to stay below that.
    const Complex z = std::polar (1.0, twoPi * hertz / rate);
    return magnitudeAtS (h, 2.0 * rate * (z - 1.0) / (z + 1.0));
}

double peak (const Rational& h)
{
    // DC, then 0.01 Hz to 10 MHz at 100 points a decade.
    double p = magnitudeAtS (h, 0.0);
    for (int k = 0; k <= 900; ++k)
        p = std::max (p, magnitude (h, std::pow (10.0, -2.0 + k / 100.0)));
    return p;
}

double peakOverKnob (const std::function<Rational (float)>& network)
{
    double p = 0.0;
    for (int k = 0; k <= knobSteps; ++k)
        p = std::max (p, peak (network ((float) k / knobSteps)));
    return p;
}

double peakOverKnobs (const std::function<Rational (float, float)>& network)
{
    double p = 0.0;
    // The first knob moves in steps of 4/64, 17 positions, while the inner search takes all 65 of
    // the second.
    for (int k = 0; k <= knobSteps; k += 4)
        p = std::max (p, peakOverKnob ([&] (float second) { return network ((float) k / knobSteps, second); }));
    return p;
}
} // namespace NetworkGains
