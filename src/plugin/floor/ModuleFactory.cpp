#include "plugin/floor/ModuleFactory.h"

#include "plugin/floor/ModuleFxNotAvailableModel.h"

#include <algorithm>

std::unique_ptr<ModuleModel> createNewModuleModel (int id)
{
    if (auto* kind = ModuleCatalogue::find (id); kind != nullptr && kind->makeModel != nullptr)
        return kind->makeModel();
    return std::make_unique<ModuleFxNotAvailableModel> (juce::String (id));
}

std::unique_ptr<ModuleModel> createNewModuleModel (const juce::String& name)
{
    if (auto* kind = ModuleCatalogue::findByName (name))
        return createNewModuleModel (kind->id);
    return std::make_unique<ModuleFxNotAvailableModel> (name);
}

int getModuleIdFromName (const juce::String& name)
{
    auto* kind = ModuleCatalogue::findByName (name);
    return kind != nullptr ? kind->id : -1;
}

juce::String getModuleNameFromId (int id)
{
    auto* kind = ModuleCatalogue::find (id);
    return kind != nullptr ? juce::String (kind->identity.displayName) : juce::String();
}

const std::vector<int>& getAllModuleIds()
{
    static const std::vector<int> ids = [] {
        std::vector<int> all;
        for (const auto& kind : ModuleCatalogue::rows())
            all.push_back (kind.id);
        std::sort (all.begin(), all.end());
        return all;
    }();
    return ids;
}
