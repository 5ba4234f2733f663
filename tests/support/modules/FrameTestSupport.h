#pragma once

#include "modules/frame/ModuleFrame.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

// What the tests of every family on the module frame share: the floor's
// preparation, signals, block runs, the curve fixtures of a family and the
// checks that every family makes of its models.
namespace frame_test
{
// The floor's sequence when a module is added.
inline void prepare (ModuleModel& module, float fs, int block, int inputs = 2)
{
    module.reset();
    module.setSampleRate (fs);
    module.setExpectedSampleFrame (block, true);
    module.setInputsUsed (inputs);
    module.forceCalcParams();
}

inline void set (ModuleModel& module, int index, float value)
{
    module.setParameter (index, value);
    module.calcParameter (index);
}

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
inline void run (ModuleModel& module, std::vector<float>& left, std::vector<float>& right, int block)
{
    for (size_t i = 0; i < left.size(); i += (size_t) block)
    {
        const int n = (int) std::min ((size_t) block, left.size() - i);
        module.processBlock (left.data() + i, right.data() + i, n);
    }
}

inline float peak (const std::vector<float>& x, size_t from = 0)
{
    float m = 0.0f;
    for (size_t i = from; i < x.size(); ++i)
        m = std::max (m, std::abs (x[i]));
    return m;
}

// The level below which a tail at rest need not fall further: coming to rest
// in double precision leaves noise of a few units in the last place at the
// input's scale (measured 1e-15 to 2e-15), which the module's small-signal
// gain carries to the output (and a loop may keep circulating): 16 units
// times the gain of a 1e-7 tone at 500 Hz, through a fresh module prepared as
// given. The power stages' own rounding (units of 1e-13 at their hundreds of
// volts, through their output gains) stays under 1e-10.
inline float roundingFloor (ModuleFrame& fresh, float fs)
{
    auto l = sine ((int) fs / 2, 500.0, fs, 1e-7), r = l;
    run (fresh, l, r, 256);
    const double gain = (double) peak (l, l.size() / 2) / 1e-7;
    return std::max (1e-10f, (float) (gain * 16.0 * std::numeric_limits<double>::epsilon()));
}

// Blocks of one sample until the module reaches the state: how many.
inline int samplesToState (ModuleFrame& module, int state, int limit = 1 << 20)
{
    int n = 0;
    while (module.getProcessState() != state && n < limit)
    {
        float l = 0.1f, r = 0.1f;
        module.processBlock (&l, &r, 1);
        ++n;
    }
    return n;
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

// The curve fixtures of one family (the generator's "families/<family>"):
// its files with identity contents, and each of them in turn missing or
// broken.
struct CurveFixtures
{
    juce::File root;

    juce::File identity() const { return root.getChildFile ("identity"); }
    // fault: "missing" or "malformed".
    juce::File without (const char* fault, const juce::String& file) const
    {
        return root.getChildFile (fault).getChildFile (file);
    }
};

inline CurveFixtures curveFixtures (const char* family)
{
    return { juce::File (QORBIT_CURVE_FIXTURES).getChildFile ("families").getChildFile (family) };
}

// What the factory makes for a module id.
struct Identity
{
    int id;
    const char* name;
    const char* description;
    const char* category = "Amp";
    const char* version = "1.0.0";
};

inline void expectModelIdentity (const Identity& expected, int parameters)
{
    SCOPED_TRACE (expected.name);
    auto module = createNewModuleModel (expected.id);
    ASSERT_NE (module, nullptr);
    EXPECT_STREQ (module->getName(), expected.name);
    EXPECT_EQ (module->getDescription().descriptiveName, expected.description);
    EXPECT_EQ (module->getDescription().format, "Effect");
    EXPECT_EQ (module->getDescription().category, expected.category);
    EXPECT_EQ (module->getDescription().version, expected.version);
    EXPECT_EQ (module->getParameterNum(), parameters);
    EXPECT_EQ (module->getDescription().availableInputs, 2);
    EXPECT_EQ (module->getDescription().availableOutputs, 2);
    for (int i = 0; i < parameters; ++i)
        EXPECT_EQ (module->getMacroParameterIndex (i), 0);
    module->setInputsUsed (1);
    EXPECT_EQ (module->getOutputsUsed(), 1);
}

// The output of modules made alike, played in blocks of every given size:
// the same bits each time (both outputs, noise in).
inline void expectSameBitsAtBlockSizes (const std::function<std::unique_ptr<ModuleFrame>()>& make, float fs,
                                        const std::vector<int>& blocks, int samples)
{
    std::vector<float> reference;
    for (int block : blocks)
    {
        auto module = make();
        prepare (*module, fs, block);
        auto l = noise (samples, 21), r = noise (samples, 22);
        run (*module, l, r, block);
        l.insert (l.end(), r.begin(), r.end());
        if (reference.empty())
            reference = l;
        else
            EXPECT_EQ (l, reference) << "block " << block;
    }
}

// Something that plays a stereo block in place: a channel object, a chain
// of them.
using BlockPlayer = std::function<void (int n, float* left, float* right)>;

// Players made alike, fed the same noise in blocks of every given size: the
// same bits each time, and no allocation while they play.
inline void expectSameBitsAtBlockSizes (const std::function<BlockPlayer()>& make, const std::vector<int>& blocks,
                                        int samples, float amplitude)
{
    std::vector<float> reference;
    for (int block : blocks)
    {
        auto play = make();
        auto l = noise (samples, 9, amplitude), r = l;
        {
            ScopedAllocationCounter counter;
            for (int i = 0; i < samples; i += block)
                play (std::min (block, samples - i), l.data() + i, r.data() + i);
            if (ScopedAllocationCounter::isAvailable())
            {
                EXPECT_EQ (counter.count(), 0) << "block " << block;
            }
        }
        EXPECT_EQ (r, l) << "block " << block;
        if (reference.empty())
            reference = l;
        else
            EXPECT_EQ (l, reference) << "block " << block;
    }
}

// A module without its curves: whatever is edited (each pair a parameter
// and a value, set and recomputed), the input passes through untouched.
inline void expectInertPassThrough (ModuleFrame& module, const std::vector<std::pair<int, float>>& edits)
{
    EXPECT_FALSE (module.areTablesLoaded());
    prepare (module, 48000.0f, 64);
    for (auto [p, v] : edits)
        set (module, p, v);
    module.calc();
    module.serviceRequests();
    auto l = noise (512, 1), r = noise (512, 2);
    const auto dryL = l, dryR = r;
    run (module, l, r, 64);
    EXPECT_EQ (l, dryL);
    EXPECT_EQ (r, dryR);
}
// A part of a chain as its bytes, to see which parts a setter or a recompute
// reached: one that reaches a part changes them, one that misses it does not.
template <class Part>
std::vector<unsigned char> bytesOf (const Part& part)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (&part);
    return { bytes, bytes + sizeof (Part) };
}

// The positions whose bytes differ between two images of the same parts.
inline std::vector<int> changedParts (const std::vector<std::vector<unsigned char>>& before,
                                      const std::vector<std::vector<unsigned char>>& after)
{
    std::vector<int> changed;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changed.push_back ((int) i);
    return changed;
}
} // namespace frame_test
