#pragma once

#include "modules/fx/frame/FxParameters.h"
#include "modules/fx/frame/TempoSync.h"

#include <vector>

// The parameter rows of the choruses, flangers and phasers. Every family
// starts with OnBypass, Rate, RateSync and Depth and ends with Level,
// StereoOn and SyncOn (the flangers' Delay and Feedback, the phasers'
// Feedback lie between). Their "MODULESTATE" is written in one order by
// name in every family, StereoOn typed "booelan" as the presets know it.
namespace ModulationParameters
{
using Kind = FxParameterRow::Kind;

inline constexpr FxParameterRow onBypassRow { "OnBypass", 1.0f, Kind::onSwitch };
inline constexpr FxParameterRow stereoOnRow { "StereoOn", 0.0f, Kind::onSwitch, 0, "booelan" };
inline constexpr FxParameterRow syncOnRow { "SyncOn", 0.0f, Kind::onSwitch };
// The nearest float to 1/6: "1/1".
inline constexpr float wholeNoteSync = 0.1666666716337204f;

// The free rate in Hz: (81^p - 1) / 4, 0 to 20 Hz (the oscillator's floor
// applies after it).
float freeRateHz (float p);

// A family's "MODULESTATE" entries in the written order.
template <const FxParameters& table, int... order>
const std::vector<FrameModelState::Entry>& entriesInOrder()
{
    static const auto entries = table.stateEntries ({ order... });
    return entries;
}
} // namespace ModulationParameters

// The three choruses (n = 8).
namespace ChorusParameters
{
enum Index
{
    onBypass,
    rate,
    rateSync,
    depth,
    mix,
    level,
    stereoOn,
    syncOn,
    count
};

using namespace ModulationParameters;
inline constexpr FxParameterRow rows[count] {
    onBypassRow,   { "Rate", 0.2f }, { "RateSync", wholeNoteSync, Kind::stepped, TempoSync::rateSyncSteps },
    { "Depth", 0.2f }, { "Mix", 0.5f }, { "Level", 0.5f }, stereoOnRow, syncOnRow,
};
inline constexpr FxParameters table { rows };
inline const std::vector<FrameModelState::Entry>& stateEntries()
{
    return entriesInOrder<table, onBypass, stereoOn, syncOn, rate, rateSync, depth, mix, level>();
}
} // namespace ChorusParameters

// The Royal and Electro flangers (n = 10).
namespace FlangerParameters
{
enum Index
{
    onBypass,
    rate,
    rateSync,
    depth,
    delay,
    feedback,
    mix,
    level,
    stereoOn,
    syncOn,
    count
};

using namespace ModulationParameters;
inline constexpr FxParameterRow rows[count] {
    onBypassRow,        { "Rate", 0.2f },     { "RateSync", wholeNoteSync, Kind::stepped, TempoSync::rateSyncSteps },
    { "Depth", 0.2f },  { "Delay", 0.0f },    { "Feedback", 0.5f }, { "Mix", 0.5f }, { "Level", 0.5f },
    stereoOnRow,        syncOnRow,
};
inline constexpr FxParameters table { rows };
inline const std::vector<FrameModelState::Entry>& stateEntries()
{
    return entriesInOrder<table, onBypass, stereoOn, syncOn, rate, rateSync, depth, delay, feedback, mix, level>();
}
} // namespace FlangerParameters

// The Jet flanger (n = 10): Feedback before Delay, written in the other
// flangers' order.
namespace JetFlangerParameters
{
enum Index
{
    onBypass,
    rate,
    rateSync,
    depth,
    feedback,
    delay,
    mix,
    level,
    stereoOn,
    syncOn,
    count
};

using namespace ModulationParameters;
inline constexpr FxParameterRow rows[count] {
    onBypassRow,        { "Rate", 0.2f },     { "RateSync", wholeNoteSync, Kind::stepped, TempoSync::rateSyncSteps },
    { "Depth", 0.2f },  { "Feedback", 0.5f }, { "Delay", 0.0f }, { "Mix", 0.5f }, { "Level", 0.5f },
    stereoOnRow,        syncOnRow,
};
inline constexpr FxParameters table { rows };
inline const std::vector<FrameModelState::Entry>& stateEntries()
{
    return entriesInOrder<table, onBypass, stereoOn, syncOn, rate, rateSync, depth, delay, feedback, mix, level>();
}
} // namespace JetFlangerParameters

// The three phasers (n = 9): "1/4T" and the middle of every knob.
namespace PhaserParameters
{
enum Index
{
    onBypass,
    rate,
    rateSync,
    depth,
    feedback,
    mix,
    level,
    stereoOn,
    syncOn,
    count
};

using namespace ModulationParameters;
inline constexpr FxParameterRow rows[count] {
    onBypassRow,       { "Rate", 0.5f },     { "RateSync", 0.5f, Kind::stepped, TempoSync::rateSyncSteps },
    { "Depth", 0.5f }, { "Feedback", 0.5f }, { "Mix", 0.5f }, { "Level", 0.5f }, stereoOnRow, syncOnRow,
};
inline constexpr FxParameters table { rows };
inline const std::vector<FrameModelState::Entry>& stateEntries()
{
    return entriesInOrder<table, onBypass, stereoOn, syncOn, rate, rateSync, depth, feedback, mix, level>();
}
} // namespace PhaserParameters
