/*
 * Screens incoming values, turns a selector's stored fraction into its choice and lists state
 * entries from the table.
 */
#include "modules/fx/frame/FxParameters.h"

#include "plugin/documents/StateXml.h"

#include <algorithm>
#include <cmath>

std::optional<float> FxParameters::accepted (float value)
{
    // Tested before the clamp, since std::clamp hands a NaN through unchanged.
    if (! std::isfinite (value))
        return std::nullopt;
    return std::clamp (value, 0.0f, 1.0f);
}

int FxParameters::choice (int index, float value) const
{
    // Outside the table K is 0, and so is the choice. With K = 4, a value of 0.6 gives 2.4 and so
    // choice 2.
    const int steps = contains (index) ? rows[(size_t) index].steps : 0;
    return StateXml::nearest ((double) value * (double) steps);
}

std::vector<FrameModelState::Entry> FxParameters::stateEntries (std::initializer_list<int> order) const
{
    std::vector<FrameModelState::Entry> entries;
    for (const int index : order)
    {
        if (! contains (index))
            continue;
        const auto& row = rows[(size_t) index];
        entries.push_back ({ index, row.kind, row.steps, row.stateType });
    }
    return entries;
}
