/*
 * Reads the integers out of an edit message and builds the XML entries that record an edit. Each
 * reader walks one MessageFieldReader through the keys in the order the message holds them, so a
 * reordered message needs reordered reads.
 */
#include "plugin/controller/EditFields.h"

#include "plugin/controller/ActionMessageParts.h"
#include "plugin/floor/ModuleFactory.h"
#include "plugin/floor/ModuleModel.h"

namespace EditFields
{
Position readPosition (const juce::String& message)
{
    MessageFieldReader fields (message);
    const int floorId = fields.integer (" floorId:", " column:");
    return { floorId, fields.restInteger (" column:") };
}

ModuleAt readModule (const juce::String& message)
{
    MessageFieldReader fields (message);
    const int floorId = fields.integer (" floorId:", " column:");
    const int column = fields.integer (" column:", " moduleId:");
    return { floorId, column, fields.restInteger (" moduleId:") };
}

PairAt readPair (const juce::String& message)
{
    MessageFieldReader fields (message);
    const int floorId = fields.integer (" floorId:", " column:");
    const int column = fields.integer (" column:", " moduleId:");
    const int moduleId = fields.integer (" moduleId:", " secondmoduleId:");
    return { floorId, column, moduleId, fields.restInteger (" secondmoduleId:") };
}

std::unique_ptr<juce::XmlElement> makeEntry (const char* tag,
                                             std::initializer_list<std::pair<const char*, juce::String>> attributes)
{
    auto entry = std::make_unique<juce::XmlElement> (tag);
    // A name listed twice keeps its last value, since setAttribute overwrites.
    for (const auto& [name, value] : attributes)
        entry->setAttribute (name, value);
    return entry;
}

juce::String number (int value)
{
    return juce::String (value);
}

// The id is looked up from the module's name on every call, so it follows the name and not a
// stored number.
int idOf (ModuleModel& module)
{
    return getModuleIdFromName (module.getName());
}
} // namespace EditFields
