#pragma once

#include <cmath>

// The tone pots' taper shared by the overdrive and distortion stages.
namespace PedalTapers
{
// A symmetric S-shaped taper at tenths of the knob's travel, the end point
// repeated so that the knob's end reads a pair of entries.
inline constexpr float wTaperConst[12] { 0.0f,         1.0f / 30.0f, 2.0f / 30.0f,  0.1f,          0.2f, 0.5f,
                                         0.8f,         0.9f,         28.0f / 30.0f, 29.0f / 30.0f, 1.0f, 1.0f };

// The taper read at 10 v with linear interpolation, in single precision. A
// knob outside 0..1 is held to it, so the table is never read past its end.
inline float tableTaper (float v)
{
    const float knob = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    const float t = 10.0f * knob;
    const int i = (int) std::floor (t);
    const float f = t - (float) i;
    return (1.0f - f) * wTaperConst[i] + f * wTaperConst[i + 1];
}
} // namespace PedalTapers
