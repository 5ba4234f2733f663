#pragma once

#include "modules/amps/tessary/ModuleAmpTessaryModels.h"
#include "plugin/floor/ModuleFactory.h"

#include <gtest/gtest.h>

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

// "property=text:type" of every "Value" of a state element.
inline std::vector<juce::String> stateTexts (const juce::XmlElement& state)
{
    std::vector<juce::String> result;
    for (auto* child : state.getChildIterator())
        result.push_back (child->getStringAttribute ("property") + "=" + child->getAllSubText() + ":"
                          + child->getStringAttribute ("type"));
    return result;
}

// What the factory makes for an amplifier id.
struct Identity
{
    int id;
    const char* name;
    const char* description;
};

inline void expectAmpIdentity (const Identity& expected, int parameters)
{
    SCOPED_TRACE (expected.name);
    auto module = createNewModuleModel (expected.id);
    ASSERT_NE (module, nullptr);
    EXPECT_STREQ (module->getName(), expected.name);
    EXPECT_EQ (module->getDescriptiveName(), expected.description);
    EXPECT_EQ (module->getFormat(), "Effect");
    EXPECT_EQ (module->getCategory(), "Amp");
    EXPECT_EQ (module->getVersion(), "1.0.0");
    EXPECT_EQ (module->getParameterNum(), parameters);
    EXPECT_NE (dynamic_cast<AmpFrame*> (module.get()), nullptr) << "a stand-in";
    for (int i = 0; i < parameters; ++i)
        EXPECT_EQ (module->getMacroParameterIndex (i), 0);
    module->setInputsUsed (1);
    EXPECT_EQ (module->getOutputsUsed(), 1);
}

// A module without its curves: whatever is edited (each pair a parameter
// and a value, set and recomputed), the input passes through untouched.
inline void expectInertPassThrough (AmpFrame& amp, const std::vector<std::pair<int, float>>& edits)
{
    EXPECT_FALSE (amp.areTablesLoaded());
    prepare (amp, 48000.0f, 64);
    for (auto [p, v] : edits)
        set (amp, p, v);
    amp.calc();
    amp.serviceRequests();
    auto l = noise (512, 1), r = noise (512, 2);
    const auto dryL = l, dryR = r;
    run (amp, l, r, 64);
    EXPECT_EQ (l, dryL);
    EXPECT_EQ (r, dryR);
}
} // namespace amp_test
