#pragma once

#include "modules/frame/ParameterTable.h"
#include "modules/pedals/frame/PedalFrame.h"

#include <array>

// The Magnarch Distortion's ten parameters: the frame's four, the channel
// selector and its five knobs.
namespace MagnarchParameters
{
enum Index
{
    onBypass,
    inputVolume,
    channelType,
    gain,
    low,
    mid,
    high,
    level,
    dryWet,
    oversampling,
    count
};

// Three channels: each chain warmed up before it is heard, also after a
// clear from outside.
inline constexpr PedalLayout layout { dryWet, oversampling, channelType, true };

inline constexpr std::array<ParameterRow, count> rows { {
    FrameRows::onBypass,
    { "InputVolume", 0.5f },
    { "ChannelType", 0.0f, ParameterRow::Kind::stepped, 2 },
    FrameRows::knob ("Gain"),
    FrameRows::knob ("Low"),
    FrameRows::knob ("Mid"),
    FrameRows::knob ("High"),
    FrameRows::knob ("Level"),
    { "DryWet", 1.0f },
    FrameRows::oversampling,
} };
inline constexpr ParameterTable table { rows };
} // namespace MagnarchParameters
