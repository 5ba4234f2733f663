/*
 * Turns the delay settings into milliseconds.
 */
#include "modules/fx/delay/repetra/RepetraLaws.h"

#include "modules/fx/frame/TempoSync.h"

#include <cmath>

namespace RepetraParameters
{
float freeDelayMs (float v)
{
    // A value of 0.333 gives 113.24, which floors to 113.
    return std::floor (20.0f + 280.0f * v);
}

float syncedDelayMs (float delaySync, float bpm)
{
    return TempoSync::syncedMs (TempoSync::beatsOfDelaySync (delaySync), bpm);
}
} // namespace RepetraParameters
