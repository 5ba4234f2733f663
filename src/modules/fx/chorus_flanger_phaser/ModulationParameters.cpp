/*
 * Scales the shared audio taper to Hz: p = 0.5 gives (9 - 1) / 4 = 2 Hz.
 */
#include "modules/fx/chorus_flanger_phaser/ModulationParameters.h"

#include "modules/frame/StageLaws.h"

namespace ModulationParameters
{
float freeRateHz (float p)
{
    return StageLaws::audioTaper (p) * 20.0f;
}
} // namespace ModulationParameters
