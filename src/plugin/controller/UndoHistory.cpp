#include "plugin/controller/UndoHistory.h"

void UndoHistory::add (std::unique_ptr<juce::XmlElement> entry)
{
    if (entry == nullptr)
        return;
    entries.erase (entries.begin() + cursor, entries.end());
    entries.push_back (std::move (entry));
    if (cursor == maxEntries)
        entries.erase (entries.begin());
    else
        ++cursor;
}

const juce::XmlElement* UndoHistory::undo()
{
    if (cursor == 0)
        return nullptr;
    return entries[(size_t) --cursor].get();
}

const juce::XmlElement* UndoHistory::redo()
{
    if (cursor >= (int) entries.size())
        return nullptr;
    return entries[(size_t) cursor++].get();
}
