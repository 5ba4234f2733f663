#pragma once

#include "modules/frame/FrameModelState.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

// One parameter of an effect: its name (the identifier of its widget, its
// "MODULESTATE" entry and its macro messages), its default and its kind.
struct FxParameterRow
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
};

// The parameter table of an effect, in parameter order: names, defaults,
// kinds, and the "MODULESTATE" entries in the module's own order.
class FxParameters
{
public:
    constexpr explicit FxParameters (std::span<const FxParameterRow> table) : rows (table) {}

    int size() const { return (int) rows.size(); }
    // "" outside the table.
    const char* name (int index) const { return contains (index) ? rows[(size_t) index].name : ""; }
    // 0 outside the table.
    float defaultValue (int index) const { return contains (index) ? rows[(size_t) index].defaultValue : 0.0f; }

    // What a parameter may hold, from any source: a value clamped to 0..1,
    // nothing for a non-finite one (refused: the parameter keeps its value).
    static std::optional<float> accepted (float value);
    static bool isOn (float value) { return value > 0.5f; }
    // The choice of a selector: the nearest whole number to K x value, halves
    // to the even one.
    int choice (int index, float value) const;

    // The entries of the state writer and reader, in the module's order.
    std::vector<FrameModelState::Entry> stateEntries (std::initializer_list<int> order) const;

private:
    bool contains (int index) const { return index >= 0 && index < size(); }

    std::span<const FxParameterRow> rows;
};
