#pragma once

#include "../AmpTestSupport.h"
#include "modules/amps/pellion/ModuleAmpPellionModels.h"
#include "support/AudioTaperOracle.h"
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

using amp_test::allKinds;
using amp_test::Kind;
using amp_test::nameOf;

inline std::unique_ptr<ModuleFrame> makePellion (Kind k, const juce::File& folder)
{
    switch (k)
    {
        case Kind::a: return makeA (folder);
        case Kind::b: return std::make_unique<ModuleAmpPellionBModel> (folder);
        case Kind::c: break;
    }
    return std::make_unique<ModuleAmpPellionCModel> (folder);
}

// The curve files a kind reads, in its order.
inline std::vector<juce::String> curveFilesOf (Kind k)
{
    if (k == Kind::a)
        return { "PLN00TP1Output.dat", "PLN01TP1.meta", "PLN01TP1.dat", "PLN00TP2.meta",
                 "PLN00TP2.dat",       "PLN01TP2.meta", "PLN01TP2.dat", "PLN00TPI.meta",
                 "PLN00TPI.dat",       "PLN01TPI.meta", "PLN01TPI.dat", "PLN00TPAOutput.dat" };
    std::vector<juce::String> files;
    const int amp = k == Kind::b ? 1 : 2;
    for (int channel : { 0, 1 })
    {
        const juce::String stem = "PLN" + juce::String (amp) + juce::String (channel);
        for (int t = 1; t <= (k == Kind::b ? 3 : 4); ++t)
            for (const char* extension : { ".meta", ".dat" })
                files.push_back (stem + "TP" + juce::String (t) + extension);
        files.push_back (stem + "TPI.meta");
        files.push_back (stem + "TPI.dat");
        files.push_back (stem + "TPAOutput.dat");
    }
    return files;
}

// The pot law as printed: (81^v - 1) * 0.0125 in single precision.
inline double taper (float v)
{
    return (double) TaperOracle::audio (v);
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
