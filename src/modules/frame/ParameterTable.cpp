/*
 * Finds parameters by name, turns stored values into whole settings and lists the rows as state
 * entries. Settings and entries read the same rows, so steps and halvesAway reach playing and
 * saving alike.
 */
#include "modules/frame/ParameterTable.h"

#include "plugin/documents/StateXml.h"
#include "plugin/floor/ParameterStore.h"

std::optional<float> ParameterTable::accepted (float value)
{
    return ParameterStore::accepted (value);
}

// A linear scan: with duplicate names the first row wins.
int ParameterTable::indexOf (std::string_view parameterName) const
{
    for (int index = 0; index < size(); ++index)
        if (parameterName == rows[(size_t) index].name)
            return index;
    return -1;
}

int ParameterTable::choice (int index, float value) const
{
    const int steps = contains (index) ? rows[(size_t) index].steps : 0;
    // With 5 steps, 0.5 gives 2.5: choice 3 here, 2 by the half-to-even rule below.
    if (contains (index) && rows[(size_t) index].halvesAway)
        return FrameModelState::stepAwayFromZero (steps, value);
    return StateXml::nearest ((double) value * (double) steps);
}

int ParameterTable::settingOf (int index, float value) const
{
    if (contains (index) && rows[(size_t) index].kind == ParameterRow::Kind::stepped)
        return choice (index, value);
    // Numbers and indices outside the table also end here; exactly 0.5 is off.
    return isOn (value) ? 1 : 0;
}

// Does no bounds check, so callers must pass a valid index.
FrameModelState::Entry ParameterTable::entryOf (int index) const
{
    const auto& row = rows[(size_t) index];
    return { index, row.kind, row.steps, row.stateType, row.halvesAway };
}

std::vector<FrameModelState::Entry> ParameterTable::stateEntries (std::initializer_list<int> order) const
{
    std::vector<FrameModelState::Entry> entries;
    // Indices outside the table, such as indexOf's -1, are dropped; a repeated one is listed
    // again.
    for (const int index : order)
        if (contains (index))
            entries.push_back (entryOf (index));
    return entries;
}

std::vector<FrameModelState::Entry> ParameterTable::stateEntries() const
{
    std::vector<FrameModelState::Entry> entries;
    for (int index = 0; index < size(); ++index)
        entries.push_back (entryOf (index));
    return entries;
}
