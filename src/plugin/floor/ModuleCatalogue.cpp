/*
 * Searches the rows() table from front to back, by identifier or by exact name, so the first match
 * wins; the pointers returned point into that table.
 */
#include "plugin/floor/ModuleCatalogue.h"

#include <algorithm>

namespace ModuleCatalogue
{
const ModuleKindRow* find (int id)
{
    const auto all = rows();
    const auto it = std::find_if (all.begin(), all.end(), [id] (const ModuleKindRow& k) { return k.id == id; });
    return it != all.end() ? &*it : nullptr;
}

const ModuleKindRow* findByName (const juce::String& displayName)
{
    for (const auto& kind : rows())
        if (displayName == kind.identity.displayName)
            return &kind;
    return nullptr;
}

bool isAmp (int id)
{
    const auto* kind = find (id);
    // An identifier in no row is no amp.
    return kind != nullptr && kind->browser == BrowserGroup::amp;
}
} // namespace ModuleCatalogue
