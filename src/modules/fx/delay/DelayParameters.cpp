#include "modules/fx/delay/DelayParameters.h"

#include "modules/frame/StageLaws.h"

#include <cmath>

namespace DelayParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    static const auto entries = table.stateEntries ({ onBypass, delay, delaySync, feedback, rate, wetLevel, dryLevel,
                                                      rateSync, depth, stereoModOn, pingpongOn, delaySyncOn, rateSyncOn });
    return entries;
}

float freeDelayMs (float v)
{
    const float seconds = (std::pow (9.0f, v) - 1.0f) / 4.0f;
    return std::floor (1000.0f * seconds);
}

float freeRateHz (float v)
{
    return StageLaws::audioTaper (v) * 20.0f;
}

float depthMs (float v)
{
    return StageLaws::audioTaper (v) * 25.0f;
}
} // namespace DelayParameters
