#pragma once

#include "plugin/floor/ModuleModel.h"

#include <memory>

// The module identifier table: identifier <-> display name <-> model class.
// The display names are part of the preset format and must never change.
namespace ModuleIds
{
constexpr int notAvailable = 9999;
constexpr int container = 2201;
constexpr int cabinet = 200;
} // namespace ModuleIds

// Never null: an identifier in no row (9999 included) gives a placeholder
// that keeps the identifier as text.
std::unique_ptr<ModuleModel> createNewModuleModel (int id);
// Never null: a name in no row gives a placeholder that keeps the name.
std::unique_ptr<ModuleModel> createNewModuleModel (const juce::String& name);

// -1 for a name in no row.
int getModuleIdFromName (const juce::String& name);
// "" for an identifier in no row.
juce::String getModuleNameFromId (int id);

// Every identifier of the table (9999 last), in table order.
const std::vector<int>& getAllModuleIds();
