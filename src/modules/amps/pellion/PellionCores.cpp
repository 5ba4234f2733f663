/*
 * Tells the frame which parameters select channel and oversampling, and loads Amp A's curves.
 */
#include "modules/amps/pellion/PellionCores.h"

namespace PellionParameters
{
ModuleFrameConfig frameConfig()
{
    ModuleFrameConfig config;
    config.channelParameter = channel;
    config.oversamplingParameter = oversampling;
    return config;
}
} // namespace PellionParameters

// Pairs each curve member with its name; first, second and inverter curves come per channel, the
// power curves once.
bool PellionACurves::load (const juce::File& folder)
{
    return loadAll (folder, curves (ch1First, "PLN00TP1"), curves (ch2First, "PLN01TP1"),
                    curves (ch1Second, "PLN00TP2"), curves (ch2Second, "PLN01TP2"), curves (ch1Inverter, "PLN00TPI"),
                    curves (ch2Inverter, "PLN01TPI"), curves (power, "PLN00TPA"));
}
