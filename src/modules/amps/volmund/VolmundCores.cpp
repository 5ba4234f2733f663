#include "modules/amps/volmund/VolmundCores.h"

#include <cmath>

namespace VolmundParameters
{
int voicingOf (float value)
{
    // The default rounding mode takes exact halves to the even neighbour.
    const int v = (int) std::nearbyint ((double) (2.0f * value));
    return v < 0 ? 0 : v > 2 ? 2 : v;
}

ModuleFrameConfig frameConfig()
{
    ModuleFrameConfig config;
    config.channelParameter = -1; // the voicings live inside one chain
    config.oversamplingParameter = oversampling;
    return config;
}
} // namespace VolmundParameters

bool VolmundPowerCurves::load (const juce::File& folder)
{
    return loadAll (folder, curves (send, "MBMVTS"), curves (phaseInverter, "MBMVTPI"), curves (power, "MBMVTPA"),
                    curves (phaseInverterLast, "MBMVTPI"), curves (powerLast, "MBMVTPA"));
}

void VolmundPowerCurves::giveTo (VolmundPowerAmp& amp) const
{
    amp.setSendCurve (send);
    amp.setCurves (phaseInverter, power, phaseInverterLast, powerLast);
}
