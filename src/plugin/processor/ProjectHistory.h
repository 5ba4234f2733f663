#pragma once

#include "plugin/controller/UndoHistory.h"

#include <atomic>
#include <functional>
#include <memory>

// The undo history of the project, and the host told of each step: every
// step moves the "DummyParameter" a little, so that the host marks the
// project as modified.
//
// Threads: message thread; undoStateChanged is raised by the documents and
// taken by the window's poll.
class ProjectHistory
{
public:
    // markModified: writes the dummy parameter's new normalised value,
    // notifying the host.
    explicit ProjectHistory (std::function<void (float)> markModified) : tellHost (std::move (markModified)) {}

    void addXmlHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost);
    // The entry to replay, or null; the host hears of the step either way.
    const juce::XmlElement* undoXmlHistory();
    const juce::XmlElement* redoXmlHistory();
    bool checkUndoAvailable() const { return entries.canUndo(); }
    bool checkRedoAvailable() const { return entries.canRedo(); }
    const UndoHistory& getUndoHistory() const { return entries; }

    // Raised when a document added an entry; the window's poll takes it.
    std::atomic<bool> undoStateChanged { false };

private:
    void nudgeHost();

    std::function<void (float)> tellHost;
    UndoHistory entries;
    float dummyValue = 0.0f;
};
