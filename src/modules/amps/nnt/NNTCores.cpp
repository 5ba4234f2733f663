#include "modules/amps/nnt/NNTCores.h"

namespace NNTParameters
{
const char* name (int index)
{
    static const char* const names[count] { "OnBypass", "Channel",   "Gain",   "Low",  "Mid", "High",
                                            "Presence", "Resonance", "Master", "Bias", "Sag", "Oversampling" };
    return index >= 0 && index < count ? names[index] : "";
}

float defaultValue (int index)
{
    static const float defaults[count] { 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f };
    return index >= 0 && index < count ? defaults[index] : 0.0f;
}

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
