#pragma once

#include "modules/frame/ParameterTable.h"

#include <vector>

// The six parameters the Room, Hall, Plate, Spring and Shimmer reverbs share,
// with their laws.
namespace ReverbParameters
{
enum Index
{
    onBypass,
    stereoOn,
    reverb,
    tone,
    dryLevel,
    wetLevel,
    count
};

using Kind = ParameterRow::Kind;
inline constexpr ParameterRow rows[count] {
    { "OnBypass", 1.0f, Kind::onSwitch }, { "StereoOn", 0.0f, Kind::onSwitch }, { "Reverb", 0.5f },
    { "Tone", 0.5f },                     { "DryLevel", 0.5f },                 { "WetLevel", 0.5f },
};
inline constexpr ParameterTable table { rows };

// "MODULESTATE": the six in parameter order.
const std::vector<FrameModelState::Entry>& stateEntries();

// The reverb curve C(p) = 1 - (2^(4 (1 - p)) - 1) / 15 in single precision:
// 0, 0.8 and 1 at p = 0, 0.5 and 1.
float curve (float p);
// The decay gain 0.99 x C(p) of the Room, Hall, Plate and Shimmer reverbs.
float decayGain (float p);
} // namespace ReverbParameters
