#pragma once

#include "modules/frame/ParameterTable.h"

#include <array>
#include <vector>

// The ten parameters of a wah pedal, in parameter order (the Mu filter's
// engines keep the same names, order and defaults). Their "MODULESTATE"
// comes in another order: OnBypass, the pedal, range, Q and level, the
// envelope's three, then the two switches.
namespace WahParameters
{
enum Index
{
    onBypass,
    sweepDownOn,
    linkOn,
    pedalPos,
    range,
    q,
    envAmount,
    envAttack,
    envRelease,
    level,
    count
};

using Kind = ParameterRow::Kind;

inline constexpr std::array<ParameterRow, count> rows { {
    FrameRows::onBypass,
    { "SweepDownOn", 0.0f, Kind::onSwitch },
    { "LinkOn", 0.0f, Kind::onSwitch },
    { "PedalPos", 0.0f },
    { "Range", 0.5f },
    { "Q", 0.5f },
    { "EnvAmount", 0.0f },
    { "EnvAttack", 0.2f },
    { "EnvRelease", 0.5f },
    { "Level", 0.5f },
} };
inline constexpr ParameterTable table { rows };

const std::vector<FrameModelState::Entry>& stateEntries();

// The Range knob to the range control: -0.6020979 p^2 + 1.6042798 p -
// 0.0026783217, in single precision.
float rangeOf (float knob);
// (2^(4 p) - 1) / 15: the Q knob of the AX and VG wahs (and the Mu filter).
float exponentialQOf (float knob);
} // namespace WahParameters
