#pragma once

#include "modules/amps/tessary/ModuleAmpTessaryModels.h"

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

// The three Tessary kinds on a chosen curve folder, prepared as a floor does.
namespace amp_test
{
inline const juce::File library (QORBIT_CURVE_LIBRARY);
inline const juce::File fixtures = juce::File (QORBIT_CURVE_FIXTURES).getChildFile ("amps");
inline const juce::File identity = fixtures.getChildFile ("identity");

enum class Kind
{
    a,
    b,
    c
};
inline const std::vector<Kind> allKinds { Kind::a, Kind::b, Kind::c };

inline std::string nameOf (Kind k)
{
    return k == Kind::a ? "A" : k == Kind::b ? "B" : "C";
}

inline std::unique_ptr<AmpFrame> make (Kind k, const juce::File& folder)
{
    switch (k)
    {
        case Kind::a: return std::make_unique<ModuleAmpTessaryAModel> (folder);
        case Kind::b: return std::make_unique<ModuleAmpTessaryBModel> (folder);
        case Kind::c: return std::make_unique<ModuleAmpTessaryCModel> (folder);
    }
    return nullptr;
}

// The floor's sequence when a module is added.
inline void prepare (AmpFrame& amp, float fs, int block, int inputs = 2)
{
    amp.reset();
    amp.setSampleRate (fs);
    amp.setExpectedSampleFrame (block, true);
    amp.setInputsUsed (inputs);
    amp.forceCalcParams();
}

inline void set (AmpFrame& amp, int index, float value)
{
    amp.setParameter (index, value);
    amp.calcParameter (index);
}

// Stereo signal generators.
inline std::vector<float> sine (int n, double hz, double fs, double amplitude = 0.5, double phase0 = 0.0)
{
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = (float) (amplitude * std::sin (phase0 + 2.0 * M_PI * hz * i / fs));
    return x;
}

inline std::vector<float> noise (int n, unsigned seed, float amplitude = 0.5f)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> d (-amplitude, amplitude);
    std::vector<float> x ((size_t) n);
    for (auto& v : x)
        v = d (rng);
    return x;
}

// Runs left/right through the module in blocks of `block`.
inline void run (AmpFrame& amp, std::vector<float>& left, std::vector<float>& right, int block)
{
    for (size_t i = 0; i < left.size(); i += (size_t) block)
    {
        const int n = (int) std::min ((size_t) block, left.size() - i);
        amp.processBlock (left.data() + i, right.data() + i, n);
    }
}

inline float peak (const std::vector<float>& x, size_t from = 0)
{
    float m = 0.0f;
    for (size_t i = from; i < x.size(); ++i)
        m = std::max (m, std::abs (x[i]));
    return m;
}
} // namespace amp_test
