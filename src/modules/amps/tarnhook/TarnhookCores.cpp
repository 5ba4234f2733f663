#include "modules/amps/tarnhook/TarnhookCores.h"

namespace TarnhookParameters
{
const char* name (int index)
{
    static const char* const names[count] { "OnBypass", "Channel", "Low",  "Mid", "High",
                                            "Volume",   "BrightOn", "Bias", "Sag", "Oversampling" };
    return index >= 0 && index < count ? names[index] : "";
}

float defaultValue (int index)
{
    static const float defaults[count] { 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 0.0f, 0.0f };
    return index >= 0 && index < count ? defaults[index] : 0.0f;
}

ModuleFrameConfig frameConfig()
{
    ModuleFrameConfig config;
    config.oversamplingParameter = oversampling;
    return config;
}
} // namespace TarnhookParameters
