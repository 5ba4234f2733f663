#pragma once

#include "modules/frame/ParameterTable.h"
#include "modules/fx/frame/TempoSync.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

// The parameter rows of the choruses, flangers and phasers. Every family
// starts with OnBypass, Rate, RateSync and Depth and ends with Level,
// StereoOn and SyncOn (the flangers' Delay and Feedback, the phasers'
// Feedback lie between). Their "MODULESTATE" is written in one order by
// name in every family, StereoOn typed "booelan" as the presets know it.
namespace ModulationParameters
{
using Kind = ParameterRow::Kind;

inline constexpr ParameterRow onBypassRow { "OnBypass", 1.0f, Kind::onSwitch };
inline constexpr ParameterRow stereoOnRow { "StereoOn", 0.0f, Kind::onSwitch, 0, "booelan" };
inline constexpr ParameterRow syncOnRow { "SyncOn", 0.0f, Kind::onSwitch };
// The nearest float to 1/6: "1/1".
inline constexpr float wholeNoteSync = 0.1666666716337204f;

inline constexpr ParameterRow mixRow { "Mix", 0.5f };
inline constexpr ParameterRow feedbackRow { "Feedback", 0.5f };
inline constexpr ParameterRow delayRow { "Delay", 0.0f };

// A family's rows: OnBypass, Rate, RateSync and Depth with the family's
// defaults, its own rows, then Level, StereoOn and SyncOn.
template <std::size_t N>
constexpr std::array<ParameterRow, N + 7> familyRows (float rate, float rateSync, float depth,
                                                        const ParameterRow (&own)[N])
{
    std::array<ParameterRow, N + 7> rows {};
    rows[0] = onBypassRow;
    rows[1] = { "Rate", rate };
    rows[2] = { "RateSync", rateSync, Kind::stepped, TempoSync::rateSyncSteps };
    rows[3] = { "Depth", depth };
    for (std::size_t i = 0; i < N; ++i)
        rows[4 + i] = own[i];
    rows[N + 4] = { "Level", 0.5f };
    rows[N + 5] = stereoOnRow;
    rows[N + 6] = syncOnRow;
    return rows;
}

// The free rate in Hz: (81^p - 1) / 4, 0 to 20 Hz (the oscillator's floor
// applies after it).
float freeRateHz (float p);

// "MODULESTATE" is written in this order by name in every family.
inline constexpr std::array<std::string_view, 10> writtenOrder { "OnBypass", "StereoOn", "SyncOn", "Rate", "RateSync",
                                                                 "Depth",    "Delay",    "Feedback", "Mix", "Level" };

// A family's "MODULESTATE" entries, in the written order.
template <const ParameterTable& table>
const std::vector<FrameModelState::Entry>& stateEntries()
{
    static const auto entries = []
    {
        auto all = table.stateEntries ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 });
        const auto rank = [] (const FrameModelState::Entry& e)
        { return std::find (writtenOrder.begin(), writtenOrder.end(), table.name (e.parameter)) - writtenOrder.begin(); };
        std::stable_sort (all.begin(), all.end(), [&rank] (const auto& a, const auto& b) { return rank (a) < rank (b); });
        return all;
    }();
    return entries;
}
} // namespace ModulationParameters

// The three choruses (n = 8).
namespace ChorusParameters
{
using namespace ModulationParameters;
enum Index { onBypass, rate, rateSync, depth, mix, level, stereoOn, syncOn, count };
inline constexpr auto rows = familyRows (0.2f, wholeNoteSync, 0.2f, { mixRow });
inline constexpr ParameterTable table { rows };
} // namespace ChorusParameters

// The Royal and Electro flangers (n = 10).
namespace FlangerParameters
{
using namespace ModulationParameters;
enum Index { onBypass, rate, rateSync, depth, delay, feedback, mix, level, stereoOn, syncOn, count };
inline constexpr auto rows = familyRows (0.2f, wholeNoteSync, 0.2f, { delayRow, feedbackRow, mixRow });
inline constexpr ParameterTable table { rows };
} // namespace FlangerParameters

// The Jet flanger (n = 10): Feedback before Delay, written in the other
// flangers' order.
namespace JetFlangerParameters
{
using namespace ModulationParameters;
enum Index { onBypass, rate, rateSync, depth, feedback, delay, mix, level, stereoOn, syncOn, count };
inline constexpr auto rows = familyRows (0.2f, wholeNoteSync, 0.2f, { feedbackRow, delayRow, mixRow });
inline constexpr ParameterTable table { rows };
} // namespace JetFlangerParameters

// The three phasers (n = 9): "1/4T" and the middle of every knob.
namespace PhaserParameters
{
using namespace ModulationParameters;
enum Index { onBypass, rate, rateSync, depth, feedback, mix, level, stereoOn, syncOn, count };
inline constexpr auto rows = familyRows (0.5f, 0.5f, 0.5f, { feedbackRow, mixRow });
inline constexpr ParameterTable table { rows };
} // namespace PhaserParameters
