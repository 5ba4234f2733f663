#pragma once

#include "modules/pedals/distortion/DistortionPedal.h"

// The first fuzzes' parameters: the single-channel pedal's seven, its knobs
// Fuzz, Tone and Level. A fuzz is the distortions' single-channel pedal with
// its row (DistortionPedal).
namespace FuzzParameters
{
using namespace PedalParameters;
enum Knob
{
    fuzz = firstKnob,
    tone = secondKnob,
    level = thirdKnob
};
inline constexpr auto rows = rowsWith ("Fuzz", "Tone", "Level");
inline constexpr ParameterTable table { rows };
} // namespace FuzzParameters
