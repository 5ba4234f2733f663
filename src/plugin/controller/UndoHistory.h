#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

// The linear undo history: entries with a cursor; undo walks back, redo
// forward, a new entry drops what could still be redone, and the oldest
// entries fall off beyond the limit. Message thread only.
class UndoHistory
{
public:
    static constexpr int maxEntries = 255;

    // Takes ownership; a null entry is ignored.
    void add (std::unique_ptr<juce::XmlElement> entry);
    // The entry to undo (still owned here), or null.
    const juce::XmlElement* undo();
    // The entry to redo (still owned here), or null.
    const juce::XmlElement* redo();

    // Entry i from the oldest (still owned here), or null out of range: lets
    // a caller see what an undo or redo would take before taking it.
    const juce::XmlElement* getEntry (int index) const
    {
        return index >= 0 && index < (int) entries.size() ? entries[(size_t) index].get() : nullptr;
    }

    bool canUndo() const { return cursor > 0; }
    bool canRedo() const { return cursor < (int) entries.size(); }
    int getNumEntries() const { return (int) entries.size(); }
    int getCursor() const { return cursor; }

private:
    std::vector<std::unique_ptr<juce::XmlElement>> entries;
    int cursor = 0;
};
