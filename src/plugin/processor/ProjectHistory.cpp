/*
 * Stores undo entries and moves a dummy value through tellHost, so that the host notices each undo
 * or redo step.
 */
#include "plugin/processor/ProjectHistory.h"

#include <algorithm>

void ProjectHistory::nudgeHost()
{
    dummyValue += 0.0001f;
    // Wraps to 0 past 1, keeping the value within the normalised range.
    if (dummyValue > 1.0f)
        dummyValue = 0.0f;
    tellHost (std::max (0.0f, dummyValue));
}

void ProjectHistory::addXmlHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost)
{
    entries.add (std::move (entry));
    if (notifyHost)
        nudgeHost();
}

const juce::XmlElement* ProjectHistory::undoXmlHistory()
{
    nudgeHost();
    return entries.undo();
}

const juce::XmlElement* ProjectHistory::redoXmlHistory()
{
    nudgeHost();
    return entries.redo();
}
