#pragma once

#include "modules/frame/FrameModelState.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// One parameter of a module: its name (the identifier of its widget, its
// "MODULESTATE" entry and its macro messages), its default and its kind.
struct ParameterRow
{
    using Kind = FrameModelState::Entry::Kind;

    const char* name;
    float defaultValue;
    // A switch is on above 0.5; a selector of K + 1 choices (steps = K) is
    // stored as k / K; a number is used as it is or through the module's law.
    Kind kind = Kind::number;
    int steps = 0;
    // The "type" of its "MODULESTATE" entry when not the kind's own.
    const char* stateType = nullptr;
    // A selector whose choice is K x value in single precision, halves away
    // from zero (for playing and saving alike), not halves to the even one.
    bool halvesAway = false;
};

// The parameter table of a module, in parameter order: names, defaults,
// kinds, and the "MODULESTATE" entries in the module's own order. Every value
// lies in 0..1.
class ParameterTable
{
public:
    constexpr explicit ParameterTable (std::span<const ParameterRow> table) : rows (table) {}

    int size() const { return (int) rows.size(); }
    // "" outside the table.
    const char* name (int index) const { return contains (index) ? rows[(size_t) index].name : ""; }
    // 0 outside the table.
    float defaultValue (int index) const { return contains (index) ? rows[(size_t) index].defaultValue : 0.0f; }
    // The parameter of that name; -1 if none.
    int indexOf (std::string_view parameterName) const;

    // What a parameter may hold, from any source: a value clamped to 0..1,
    // nothing for a non-finite one (refused: the parameter keeps its value).
    // The parameter store's rule (ParameterStore::accepted).
    static std::optional<float> accepted (float value);
    static bool isOn (float value) { return value > 0.5f; }
    // The choice of a selector: the nearest whole number to K x value, halves
    // to the even one (or away from zero, as its row says).
    int choice (int index, float value) const;
    // The setting a switch's or a selector's value stands for: the switch's
    // side (0 off, 1 on) or the selector's choice.
    int settingOf (int index, float value) const;

    // The entries of the state writer and reader, in the module's order.
    std::vector<FrameModelState::Entry> stateEntries (std::initializer_list<int> order) const;
    // Every parameter, in parameter order.
    std::vector<FrameModelState::Entry> stateEntries() const;

private:
    bool contains (int index) const { return index >= 0 && index < size(); }
    FrameModelState::Entry entryOf (int index) const;

    std::span<const ParameterRow> rows;
};

// A table's entries in parameter order, made once: what a module kind
// (FrameKind) takes as its "MODULESTATE".
template <const ParameterTable& table>
const std::vector<FrameModelState::Entry>& stateEntriesOf()
{
    static const auto entries = table.stateEntries();
    return entries;
}

// The rows the families of the module frame name alike.
namespace FrameRows
{
using Kind = ParameterRow::Kind;
inline constexpr ParameterRow onBypass { "OnBypass", 1.0f, Kind::onSwitch };
// The oversampling power 0..3, stored as power / 3.
inline constexpr ParameterRow oversampling { "Oversampling", 0.0f, Kind::stepped, 3 };
// A tube power amp's bias and sag, which act without a recompute.
inline constexpr ParameterRow bias { "Bias", 0.5f };
inline constexpr ParameterRow sag { "Sag", 0.0f };

// The channel selector of a module with n channels, the first by default.
constexpr ParameterRow channel (int n) { return { "Channel", 0.0f, Kind::stepped, n - 1 }; }

// A knob at its middle.
constexpr ParameterRow knob (const char* name) { return { name, 0.5f }; }

// An amplifier's rows: on, its channel selector, Gain, Low, Mid and High,
// its own rows, then Oversampling.
template <std::size_t N>
constexpr std::array<ParameterRow, N + 7> amplifier (int channels, const ParameterRow (&own)[N])
{
    std::array<ParameterRow, N + 7> rows { onBypass,     channel (channels), knob ("Gain"), knob ("Low"),
                                           knob ("Mid"), knob ("High") };
    for (std::size_t i = 0; i < N; ++i)
        rows[6 + i] = own[i];
    rows[N + 6] = oversampling;
    return rows;
}
} // namespace FrameRows
