/*
 * Builds the frame settings shared by the three cores; its two gains multiply to 1, so only
 * level-dependent stages notice them.
 */
#include "modules/amps/draklow/DraklowCores.h"

namespace DraklowParameters
{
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
