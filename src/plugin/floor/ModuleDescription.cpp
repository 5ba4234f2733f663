/*
 * Builds a description from a kind's catalogue identity, copying its C strings into juce::String
 * members; the display name is left out, since the module carries that itself.
 */
#include "plugin/floor/ModuleDescription.h"

#include "plugin/floor/ModuleCatalogue.h"

ModuleDescription ModuleDescription::of (const ModuleIdentity& identity, const char* formatName)
{
    ModuleDescription description;
    description.descriptiveName = identity.description;
    description.format = formatName;
    description.category = identity.category;
    description.version = identity.version;
    description.availableInputs = 2;
    description.availableOutputs = 2;
    return description;
}
