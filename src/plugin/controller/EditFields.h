#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <memory>
#include <utility>

class ModuleModel;

// The positions and kinds an edit message names, each read up to the key
// after it, and the shape of the undo entries the edits write.
namespace EditFields
{
struct Position
{
    int floorId, column;
};

struct ModuleAt
{
    int floorId, column, moduleId;
};

struct PairAt
{
    int floorId, column, moduleId, secondId;
};

// "floorId:F column:C" (the column runs to the end).
Position readPosition (const juce::String& message);
// "floorId:F column:C moduleId:M".
ModuleAt readModule (const juce::String& message);
// "floorId:F column:C moduleId:M secondmoduleId:S".
PairAt readPair (const juce::String& message);

std::unique_ptr<juce::XmlElement> makeEntry (const char* tag,
                                             std::initializer_list<std::pair<const char*, juce::String>> attributes);
juce::String number (int value);
// The kind's id, or -1 for a placeholder's kind.
int idOf (ModuleModel& module);
} // namespace EditFields
