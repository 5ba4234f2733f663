#pragma once

#include <juce_core/juce_core.h>

class FloorController;

// The floor side of undo and redo, for the editor to call with the entry the
// history hands out: replays an entry the floor controller built by calling
// its operations with recording off and the stored state. Attributes are
// read back by position. Returns false for an entry that is not a floor edit
// (the editor replays those itself).
namespace FloorUndoReplay
{
bool undo (FloorController& controller, const juce::XmlElement& entry);
bool redo (FloorController& controller, const juce::XmlElement& entry);
} // namespace FloorUndoReplay
