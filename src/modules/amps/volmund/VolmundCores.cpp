#include "modules/amps/volmund/VolmundCores.h"

#include <cmath>

namespace VolmundParameters
{
const char* name (int index)
{
    // Stored strings that presets match exactly, "LEvel" included.
    static const char* const names[count] { "OnBypass",       "Channel",        "ModeOn",          "Gain",
                                            "Low",            "Mid",            "High",            "Presence",
                                            "Master",         "EQOn",           "EQFreqLevel80",   "EQFreqLEvel240",
                                            "EQFreqLEvel750", "EQFreqLEvel2200", "EQFreqLEvel6600", "Bias",
                                            "Sag",            "Oversampling" };
    return index >= 0 && index < count ? names[index] : "";
}

float defaultValue (int index)
{
    static const float defaults[count] { 1.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                                         0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f };
    return index >= 0 && index < count ? defaults[index] : 0.0f;
}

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
    sendLoaded = send.load (folder, "MBMVTS");
    return loadAll (folder, curves (phaseInverter, "MBMVTPI"), curves (power, "MBMVTPA"),
                    curves (phaseInverterLast, "MBMVTPI"), curves (powerLast, "MBMVTPA"));
}

void VolmundPowerCurves::giveTo (VolmundPowerAmp& amp) const
{
    if (sendLoaded)
        amp.setSendCurve (send);
    amp.setCurves (phaseInverter, power, phaseInverterLast, powerLast);
}
