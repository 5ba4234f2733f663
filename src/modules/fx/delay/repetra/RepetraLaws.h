#pragma once

#include "modules/frame/ParameterTable.h"

#include <vector>

// The Repetra Delay's seven parameters and its delay law, which the engines
// play and the panel's Delay knob shows.
namespace RepetraParameters
{
enum Index
{
    onBypass,
    delayType,
    syncOn,
    delay,
    delaySync,
    feedback,
    level,
    count
};

using Kind = ParameterRow::Kind;
inline constexpr ParameterRow rows[count] {
    { "OnBypass", 1.0f, Kind::onSwitch },   { "kDelayType", 0.0f, Kind::stepped, 2 },
    { "SyncOn", 0.0f, Kind::onSwitch },     { "Delay", 0.5f },
    { "DelaySync", 0.5f, Kind::stepped, 16 }, { "Feedback", 0.5f },
    { "Level", 0.5f },
};
inline constexpr ParameterTable table { rows };

inline constexpr int engines = 3;

// The free delay in whole milliseconds: floor (20 + 280 v), 20 .. 300.
float freeDelayMs (float v);
// The synced delay in milliseconds at bpm (the delays' note table).
float syncedDelayMs (float delaySync, float bpm);
} // namespace RepetraParameters
