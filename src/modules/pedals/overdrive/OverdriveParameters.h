#pragma once

#include "modules/pedals/frame/SingleChannelPedal.h"

// The overdrives' parameters: the single-channel pedal's seven, its knobs
// Overdrive, Tone and Level.
namespace OverdriveParameters
{
using namespace PedalParameters;
enum Knob
{
    overdrive = firstKnob,
    tone = secondKnob,
    level = thirdKnob
};
inline constexpr auto rows = rowsWith ("Overdrive", "Tone", "Level");
inline constexpr ParameterTable table { rows };
} // namespace OverdriveParameters
