#pragma once

#include <functional>
#include <vector>

// Gains of the linear networks between the curves of a chain, from their
// s-domain polynomials, for calibrating the curves' axes and loop gains.
namespace NetworkGains
{
// H(s) = num(s) / den(s), coefficients in ascending powers of s.
struct Rational
{
    std::vector<double> num, den;
};

Rational operator* (const Rational& a, const Rational& b);
Rational lowPass (double hertz);
Rational highPass (double hertz);
Rational constant (double gain);

// |H(j 2 pi f)|.
double magnitude (const Rational& h, double hertz);
// |H| at `hertz` through the bilinear transform (no prewarping) at `rate`.
double magnitudeAt (const Rational& h, double hertz, double rate);
// The largest |H(j 2 pi f)| from DC to far above the band (which the
// bilinear transform maps onto every rate's band, so it holds at any rate).
double peak (const Rational& h);
// The largest over a knob's travel (0..1 in 64 steps) of a network it sets.
double peakOverKnob (const std::function<Rational (float knob)>& network);
// The same over two knobs.
double peakOverKnobs (const std::function<Rational (float first, float second)>& network);
} // namespace NetworkGains
