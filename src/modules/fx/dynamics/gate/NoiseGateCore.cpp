/*
 * Turns knob positions into a threshold and two one-pole coefficients, then scales each sample by
 * a gain that follows its magnitude. apply() stores the values derived from a changed parameter,
 * and forceCalc() runs it for all that the signal path uses. The process methods step the gain
 * through follow() on local copies of the envelopes and store them back at the end, so the gain
 * continues from block to block.
 */
#include "modules/fx/dynamics/gate/NoiseGateCore.h"

#include "modules/frame/StageLaws.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace NoiseGateParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}

// Squaring p spreads out the low end: p 0.5 becomes 0.25, 81^0.25 is 3, and the threshold is 2 /
// 80 = 0.025.
float thresholdOf (float p)
{
    return StageLaws::audioTaper (p * p);
}

float timeOf (float p, float longestMs)
{
    return StageLaws::audioTaper (p) * longestMs;
}

float coefficientOf (float ms, float fs)
{
    const float samples = ms * fs;
    // The negated test sends NaN to 0 as well, along with zero and negative times.
    if (! (samples > 0.0f))
        return 0.0f;
    const float c = std::exp (-1000.0f / samples);
    // Under a millisample's time the exponential leaves the normal range.
    return c < std::numeric_limits<float>::min() ? 0.0f : c;
}
} // namespace NoiseGateParameters

namespace
{
namespace GP = NoiseGateParameters;

// x times the gain, with a product below the normal range written as 0.
inline float gated (float x, float gain)
{
    const float y = x * gain;
    return std::abs (y) < std::numeric_limits<float>::min() ? 0.0f : y;
}
} // namespace

void NoiseGateCore::apply (int index)
{
    const float p = getParameter (index);
    switch (index)
    {
        case GP::linkOn: linked = isOn (GP::linkOn); break;
        case GP::threshold: threshold = GP::thresholdOf (p); break;
        case GP::attack: coefficients[0] = GP::coefficientOf (GP::timeOf (p, GP::longestAttackMs), preparedRate); break;
        case GP::decay: coefficients[1] = GP::coefficientOf (GP::timeOf (p, GP::longestDecayMs), preparedRate); break;
        default: break;
    }
}

void NoiseGateCore::forceCalc()
{
    // Must come before the loop: the attack and decay cases compute with this rate.
    preparedRate = getSampleRate();
    for (int index : { GP::linkOn, GP::threshold, GP::attack, GP::decay })
        apply (index);
}

float NoiseGateCore::follow (float level, float& g) const
{
    const float target = level > threshold ? opened : closed;
    // From g 0 toward 1 with coefficient 0.9, one step gives 1 + 0.9 x (0 - 1) = 0.1.
    g = target + coefficients[target > g ? 0 : 1] * (g - target);
    return g - closed;
}

void NoiseGateCore::processMono (float* block, int n)
{
    float g = envelopes[0];
    for (int i = 0; i < n; ++i)
        block[i] = gated (block[i], follow (std::abs (block[i]), g));
    // Both channels take the value, so a later unlinked stereo block starts with equal gains.
    envelopes = { g, g };
}

void NoiseGateCore::processStereo (float* left, float* right, int n)
{
    if (linked)
    {
        float g = envelopes[0];
        for (int i = 0; i < n; ++i)
        {
            // The shared gain is found before either channel is overwritten.
            const float gain = follow (std::max (std::abs (left[i]), std::abs (right[i])), g);
            left[i] = gated (left[i], gain);
            right[i] = gated (right[i], gain);
        }
        envelopes = { g, g };
        return;
    }
    float gl = envelopes[0], gr = envelopes[1];
    for (int i = 0; i < n; ++i)
    {
        left[i] = gated (left[i], follow (std::abs (left[i]), gl));
        right[i] = gated (right[i], follow (std::abs (right[i]), gr));
    }
    envelopes = { gl, gr };
}

template class FxFrame<NoiseGateCore>;
