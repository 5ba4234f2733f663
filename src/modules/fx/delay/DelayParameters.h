#pragma once

#include "modules/frame/ParameterTable.h"

#include <vector>

// The thirteen parameters every delay on the delay frame shares, with their
// laws.
namespace DelayParameters
{
enum Index
{
    onBypass,
    pingpongOn,
    delaySyncOn,
    delay,
    delaySync,
    feedback,
    stereoModOn,
    rateSyncOn,
    rate,
    rateSync,
    depth,
    dryLevel,
    wetLevel,
    count
};

using Kind = ParameterRow::Kind;
inline constexpr ParameterRow rows[count] {
    { "OnBypass", 1.0f, Kind::onSwitch },
    { "PingpongOn", 0.0f, Kind::onSwitch },
    { "DelaySyncOn", 0.0f, Kind::onSwitch },
    { "Delay", 0.5f },
    { "DelaySync", 0.625f, Kind::stepped, 16 },
    { "Feedback", 0.5f },
    { "StereoModOn", 0.0f, Kind::onSwitch },
    { "RateSyncOn", 0.0f, Kind::onSwitch },
    { "Rate", 0.5f },
    { "RateSync", 1.0f / 6.0f, Kind::stepped, 18 },
    { "Depth", 0.0f },
    { "DryLevel", 0.5f },
    { "WetLevel", 0.5f },
};
inline constexpr ParameterTable table { rows };

// "MODULESTATE" in the order the presets know.
const std::vector<FrameModelState::Entry>& stateEntries();

// The free delay in whole milliseconds: (9^v - 1) / 4 s, floored (0 .. 2000).
float freeDelayMs (float v);
// The free LFO rate in Hz: (81^v - 1) x 0.0125 x 20 (0 .. 20).
float freeRateHz (float v);
// The sweep width in ms: (81^v - 1) x 0.0125 x 25 (0 .. 25).
float depthMs (float v);
} // namespace DelayParameters
