#pragma once

#include "modules/frame/ParameterTable.h"
#include "modules/pedals/frame/PedalFrame.h"

#include <array>

// The Bass Gnarvel Preamp's nine parameters: the frame's four around its
// five knobs.
namespace GnarvelPreampParameters
{
enum Index
{
    onBypass,
    inputVolume,
    gain,
    low,
    mid,
    high,
    volume,
    dryWet,
    oversampling,
    count
};

// A warm-up pedal: zero samples through the chain after every rebuild,
// switch-off and clear from outside.
inline constexpr PedalLayout layout { dryWet, oversampling, -1, true };

inline constexpr std::array<ParameterRow, count> rows { { FrameRows::onBypass, { "InputVolume", 0.5f },
                                                          FrameRows::knob ("Gain"), FrameRows::knob ("Low"),
                                                          FrameRows::knob ("Mid"), FrameRows::knob ("High"),
                                                          FrameRows::knob ("Volume"), { "DryWet", 1.0f },
                                                          FrameRows::oversampling } };
inline constexpr ParameterTable table { rows };
} // namespace GnarvelPreampParameters
