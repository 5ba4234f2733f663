#include "modules/amps/draklow/DraklowCores.h"

namespace DraklowParameters
{
const char* name (int index)
{
    static const char* const names[count] { "OnBypass",    "Gain",        "CompressorOn", "Compressor", "Contour",
                                            "LowBoostOn",  "Low",         "MidLowFreq",   "MidLow",     "MidHighFreq",
                                            "MidHigh",     "HighBoostOn", "High",         "OutputVolume", "Oversampling" };
    return index >= 0 && index < count ? names[index] : "";
}

float defaultValue (int index)
{
    static const float defaults[count] { 1.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f,
                                         0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f };
    return index >= 0 && index < count ? defaults[index] : 0.0f;
}

ModuleFrameConfig frameConfig()
{
    ModuleFrameConfig config;
    config.warmUp = false;
    config.channelParameter = -1;
    config.oversamplingParameter = oversampling;
    config.wetInputGain = 2.0f;
    config.wetOutputGain = 0.5f;
    return config;
}
} // namespace DraklowParameters
