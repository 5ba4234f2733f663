#pragma once

#include "plugin/floor/ModuleCatalogue.h"

#include <memory>

// Modules by identifier or display name, from the catalogue's rows. The
// display names are part of the preset format and must never change.

// Never null: an identifier in no row, or the placeholder kind's, gives a placeholder
// that keeps the identifier as text.
std::unique_ptr<ModuleModel> createNewModuleModel (int id);
// Never null: a name in no row gives a placeholder that keeps the name.
std::unique_ptr<ModuleModel> createNewModuleModel (const juce::String& name);

// -1 for a name in no row.
int getModuleIdFromName (const juce::String& name);
// "" for an identifier in no row.
juce::String getModuleNameFromId (int id);

// Every identifier of the catalogue, in increasing order.
const std::vector<int>& getAllModuleIds();
