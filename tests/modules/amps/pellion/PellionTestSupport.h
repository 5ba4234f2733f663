#pragma once

#include "modules/amps/pellion/ModuleAmpPellionModels.h"
#include "support/modules/FrameTestSupport.h"

#include <complex>
#include <string>
#include <vector>

// The Pellion kinds on a chosen curve folder.
namespace pellion_test
{
using namespace frame_test;
using P = PellionParameters::Index;
using cd = std::complex<double>;

inline const juce::File library (QORBIT_CURVE_LIBRARY);
inline const CurveFixtures fixtures = curveFixtures ("pellion");
inline const juce::File identity = fixtures.identity();

inline std::unique_ptr<ModuleFrame> makeA (const juce::File& folder)
{
    return std::make_unique<ModuleAmpPellionAModel> (folder);
}

// The pot law as printed: (81^v - 1) * 0.0125 in single precision.
inline double taper (float v)
{
    return (double) ((std::pow (81.0f, v) - 1.0f) * 0.0125f);
}

// Ascending powers of s, evaluated at s.
inline cd polynomial (const std::vector<double>& c, cd s)
{
    cd sum = 0.0;
    for (size_t k = c.size(); k-- > 0;)
        sum = sum * s + c[k];
    return sum;
}

// The analogue frequency the bilinear transform without prewarping maps a
// digital frequency to.
inline cd bilinearPoint (double hz, double fs)
{
    return { 0.0, 2.0 * fs * std::tan (M_PI * hz / fs) };
}

// A prewarped one-pole high-pass at its digital frequency.
inline cd onePoleHighPass (double corner, double hz, double fs)
{
    const cd s = bilinearPoint (hz, fs);
    return s / (s + 2.0 * fs * std::tan (M_PI * corner / fs));
}

// The response of a block at one frequency: output over input, by the DFT of
// the last `window` samples.
inline cd measured (const std::vector<float>& in, const std::vector<float>& out, double hz, double fs, size_t window)
{
    cd x = 0.0, y = 0.0;
    for (size_t i = in.size() - window; i < in.size(); ++i)
    {
        const cd e = std::polar (1.0, -2.0 * M_PI * hz * (double) i / fs);
        x += (double) in[i] * e;
        y += (double) out[i] * e;
    }
    return y / x;
}
} // namespace pellion_test
