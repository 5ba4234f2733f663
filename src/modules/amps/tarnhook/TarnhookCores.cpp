/*
 * Builds the frame configuration that the Tarnhook cores pass to their base.
 */
#include "modules/amps/tarnhook/TarnhookCores.h"

namespace TarnhookParameters
{
ModuleFrameConfig frameConfig()
{
    ModuleFrameConfig config;
    config.oversamplingParameter = oversampling;
    return config;
}
} // namespace TarnhookParameters
