#pragma once

#include "modules/frame/ParameterTable.h"

// The Pitchula Pitch Shifter's ten parameters. The two intervals (50 steps)
// and the engine selector play and save K x value halves away from zero, as
// the engines decode them.
namespace PitchulaParameters
{
enum Index
{
    onBypass,
    pedalPosition,
    pitchStart,
    pitchEnd,
    dryLevel,
    wetLevel,
    linkOn,
    lowpassDryIn,
    lowpassFreq,
    mode,
    count
};

using Kind = ParameterRow::Kind;
// The interval steps: 0 is -36 semitones, 1 .. 49 are -24 .. +24.
inline constexpr int pitchSteps = 49;
inline constexpr float unison = 25.0f / 49.0f;

constexpr ParameterRow selector (const char* name, float defaultValue, int steps)
{
    return { name, defaultValue, Kind::stepped, steps, nullptr, true };
}

inline constexpr ParameterRow rows[count] {
    { "OnBypass", 1.0f, Kind::onSwitch },
    { "PedalPosition", 0.0f },
    selector ("PitchStart", unison, pitchSteps),
    selector ("PitchEnd", unison, pitchSteps),
    { "DryLevel", 0.0f },
    { "WetLevel", 0.5f },
    { "LinkOn", 1.0f, Kind::onSwitch },
    { "LowpassDryIn", 0.0f, Kind::onSwitch },
    { "LowpassFreq", 1.0f },
    selector ("Mode", 1.0f, 1),
};
inline constexpr ParameterTable table { rows };
} // namespace PitchulaParameters
