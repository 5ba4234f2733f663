#pragma once

#include <cmath>
#include <complex>
#include <functional>
#include <vector>

// Measuring a filter from what it does to an impulse.
namespace filter_response
{
// The first n output samples for a unit impulse; step maps one input sample
// to one output sample.
inline std::vector<double> impulse (const std::function<double (double)>& step, int n)
{
    std::vector<double> h ((size_t) n);
    for (int i = 0; i < n; ++i)
        h[(size_t) i] = step (i == 0 ? 1.0 : 0.0);
    return h;
}

// The first n outputs of a per-sample stage (process (double&)) for a unit
// impulse, after the block start of a ramping stage.
template <class Stage>
std::vector<double> stageImpulse (Stage& stage, int n)
{
    if constexpr (requires { stage.fillCoeffs(); })
        stage.fillCoeffs();
    std::vector<double> h ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        double x = i == 0 ? 1.0 : 0.0;
        stage.process (x);
        h[(size_t) i] = x;
    }
    return h;
}

// The response at one frequency: the DFT of the impulse response there.
inline std::complex<double> at (const std::vector<double>& h, double hz, double sampleRate)
{
    const double w = 2.0 * M_PI * hz / sampleRate;
    std::complex<double> sum = 0.0;
    for (size_t i = 0; i < h.size(); ++i)
        sum += h[i] * std::polar (1.0, -w * (double) i);
    return sum;
}

// A polynomial in ascending powers of s, at s.
inline std::complex<double> polynomialAt (const std::vector<double>& p, std::complex<double> s)
{
    std::complex<double> sum = 0.0, power = 1.0;
    for (double c : p)
    {
        sum += c * power;
        power *= s;
    }
    return sum;
}

// What the bilinear transform with K = 2 fs (no prewarp) makes of num / den
// at hz: the analogue response at s = 2 fs (z - 1) / (z + 1), z on the unit
// circle.
inline std::complex<double> bilinearImage (const std::vector<double>& den, const std::vector<double>& num, double hz,
                                           double sampleRate)
{
    const auto z = std::polar (1.0, 2.0 * M_PI * hz / sampleRate);
    const auto s = 2.0 * sampleRate * (z - 1.0) / (z + 1.0);
    return polynomialAt (num, s) / polynomialAt (den, s);
}

inline double dB (double magnitude)
{
    return 20.0 * std::log10 (magnitude);
}

// from, from * ratio, ... up to and including to.
inline std::vector<double> spacedBy (double ratio, double from, double to)
{
    std::vector<double> result;
    for (double f = from; f < to; f *= ratio)
        result.push_back (f);
    result.push_back (to);
    return result;
}

// true for a finite value that is zero or normal (in its own type: a
// subnormal float widened to double would look normal).
template <typename Real>
bool isClean (Real v)
{
    return std::isfinite (v) && std::fpclassify (v) != FP_SUBNORMAL;
}
} // namespace filter_response
