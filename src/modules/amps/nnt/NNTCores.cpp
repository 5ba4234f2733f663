#include "modules/amps/nnt/NNTCores.h"

namespace NNTParameters
{
ModuleFrameConfig frameConfig()
{
    ModuleFrameConfig config;
    config.channelParameter = channel;
    config.oversamplingParameter = oversampling;
    return config;
}
} // namespace NNTParameters

bool Mark1Curves::load (const juce::File& folder)
{
    return loadAll (folder, curves (first, "NNT00TP1"), curves (second, "NNT00TP2"), curves (third, "NNT00TP3"),
                    curves (fourth, "NNT00TP4"), curves (fifth, "NNT00TP5"), curves (sixth, "NNT00TP6"),
                    curves (secondCh3, "NNT01TP2"), curves (seventh, "NNT00TP7"), curves (inverter, "NNT00TPI"),
                    curves (power, "NNT00TPA"));
}
