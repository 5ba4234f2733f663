#pragma once

#include "plugin/floor/ModuleModel.h"
#include "plugin/documents/SafeXml.h"
#include "support/AllocationCounter.h"

#include <cmath>
#include <vector>

// Sets a module up as a floor does before it joins the chain.
inline void prepareModule (ModuleModel& module, float sampleRate, int blockSize)
{
    module.reset();
    module.setSampleRate (sampleRate);
    module.setExpectedSampleFrame (blockSize, true);
    module.setBpm (120.0f);
    module.forceCalcParams();
}

// Runs a signal through processBlock in blocks; mono modules copy to the right.
struct StereoSignal
{
    std::vector<float> left, right;
};

inline StereoSignal runBlocks (ModuleModel& module, const std::vector<float>& left, const std::vector<float>& right, int blockSize)
{
    StereoSignal out { left, right };
    for (size_t start = 0; start < left.size(); start += (size_t) blockSize)
    {
        const int n = (int) std::min ((size_t) blockSize, left.size() - start);
        module.processBlock (out.left.data() + start, out.right.data() + start, n);
    }
    return out;
}

inline std::vector<float> impulse (int length, int at = 0, float value = 1.0f)
{
    std::vector<float> x ((size_t) length, 0.0f);
    x[(size_t) at] = value;
    return x;
}

inline bool allFinite (const std::vector<float>& x)
{
    for (float v : x)
        if (! std::isfinite (v))
            return false;
    return true;
}

// Runs a 1 kHz sine through modules made by configure (parameters set, not
// prepared) at 8 to 384 kHz and block sizes 1 and 4096; true when every
// output sample is finite.
template <typename Model, typename Configure>
bool finiteAcrossRatesAndBlockSizes (Configure configure)
{
    bool finite = true;
    for (float rate : { 8000.0f, 44100.0f, 96000.0f, 384000.0f })
        for (int block : { 1, 4096 })
        {
            Model m;
            configure (m);
            prepareModule (m, rate, block);
            std::vector<float> x (5000);
            for (size_t i = 0; i < x.size(); ++i)
                x[i] = (float) std::sin (2.0 * 3.141592653589793 * 1000.0 * (double) i / (double) rate);
            const auto out = runBlocks (m, x, x, block);
            finite = finite && allFinite (out.left) && allFinite (out.right);
        }
    return finite;
}

// Allocations made by processBlock and process (stereo, mono and empty
// blocks, 300 samples: longer than a prepared block of 64 or 128) right after
// each of `changes` calls of change (k), which recompute responses.
template <typename Change>
long allocationsAfterChanges (ModuleModel& module, int changes, Change change)
{
    std::vector<float> left (300, 0.1f), right (300, -0.1f);
    long total = 0;
    for (int k = 0; k < changes; ++k)
    {
        change (k);
        ScopedAllocationCounter counter;
        module.processBlock (left.data(), right.data(), 300);
        module.process (left.data(), 0);
        module.process (left.data(), 300);
        total += counter.count();
    }
    return total;
}

// One value read from a document: the module reads <MODULESTATE>children</MODULESTATE>
// (recomputing) and the parameter's value is returned.
struct StateValueCase
{
    const char* children;
    int index;
    float expected;
};

template <typename Model>
float readStateValue (const char* children, int index)
{
    Model m;
    const auto parsed = SafeXml::parse (juce::String ("<MODULESTATE>") + children + "</MODULESTATE>", SafeXml::documentLimits);
    if (parsed.root == nullptr)
        return -1.0f;
    m.readPresetElement (parsed.root->getFirstChildElement(), nullptr, true);
    return m.getParameter (index);
}
