/*
 * Connects the Columbra parameters to the single audio channel: it configures the frame, loads the
 * two curve sets and turns knob values into gain targets.
 */
#include "modules/amps/columbra/ColumbraCore.h"

#include "plugin/documents/StateXml.h"

#include <algorithm>
#include <cmath>

namespace ColumbraParameters
{
float boostGainOf (float value)
{
    // Clamped before the power: a stored step far out of range would overflow.
    const int step = std::clamp (StateXml::nearest ((double) (3.0f * value)), 0, 3);
    // A value of 0.5 gives 1.5, which rounds to the even step 2 and so to a gain of 4.
    return (float) (1 << step);
}

ModuleFrameConfig frameConfig()
{
    ModuleFrameConfig config;
    // The parameter list has no channel entry to point at.
    config.channelParameter = -1;
    config.oversamplingParameter = oversampling;
    return config;
}
} // namespace ColumbraParameters

ColumbraPA::ColumbraPA (const juce::File& folder)
    : MultiChannelCore (ColumbraParameters::frameConfig(), ColumbraParameters::table, "ColumbraPA", folder)
{
}

bool ColumbraCurveSet::load (const juce::File& folder)
{
    return loadAll (folder, curves (inverter, "CBP00TPI"), curves (power, "CBP00TPA"));
}

// Volume 0.5 and attenuation 0 both give a gain of 1. Indices without a gain, such as
// oversampling, are ignored.
void ColumbraKnobs::push (ColumbraChannel& amp, int, int index, float v)
{
    using namespace ColumbraParameters;
    switch (index)
    {
        case inputBoost: amp.boost.setValue (boostGainOf (v)); break;
        case volume: amp.volume.setValue (2.0f * v); break;
        case attenuation: amp.attenuation.setValue (1.0f - v); break;
        default: break;
    }
}
