#include "modules/amps/holtmere/HoltmereCores.h"

namespace HoltmereParameters
{
const char* name (int index)
{
    static const char* const names[count] { "OnBypass", "NormalVolume", "BoostVolume", "BoostLow", "BoostHigh",
                                            "ToneCut",  "Master",       "Bias",        "Sag",      "Oversampling" };
    return index >= 0 && index < count ? names[index] : "";
}

float defaultValue (int index)
{
    static const float defaults[count] { 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f };
    return index >= 0 && index < count ? defaults[index] : 0.0f;
}

ModuleFrameConfig frameConfig()
{
    ModuleFrameConfig config;
    config.channelParameter = -1;
    config.oversamplingParameter = oversampling;
    return config;
}
} // namespace HoltmereParameters
