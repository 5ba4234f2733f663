/*
 * Builds the frame settings shared by the Holtmere cores; -1 stands for no channel parameter.
 */
#include "modules/amps/holtmere/HoltmereCores.h"

namespace HoltmereParameters
{
ModuleFrameConfig frameConfig()
{
    ModuleFrameConfig config;
    config.channelParameter = -1;
    config.oversamplingParameter = oversampling;
    return config;
}
} // namespace HoltmereParameters
