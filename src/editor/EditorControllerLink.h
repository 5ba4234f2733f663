#pragma once

#include "plugin/controller/ControllerInterfaces.h"

#include <functional>

class GlobalComponent;
class IconTrashView;
class SlotNames;
class UndoHistory;

// What the floor controller asks of the window (PluginEditorInterface): its
// edits into the history, the undo buttons, the trash target during a drag,
// the scene names it moves with the scene settings, the slots' names and
// rows, and the live panel messages it passes on. The window hands it to the
// controller with itself as the views' window. Message thread only.
class EditorControllerLink : public PluginEditorInterface
{
public:
    struct Links
    {
        // Into the processor's history; notifyHost marks the project modified.
        std::function<void (std::unique_ptr<juce::XmlElement>, bool notifyHost)> addToHistory;
        // Sends a message to the window's handler.
        std::function<void (const juce::String&)> post;
    };

    EditorControllerLink (const UndoHistory& history, GlobalComponent& bar, IconTrashView& trash, SlotNames& names,
                          Links links);

    void addXmlHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost) override;
    // The bar's undo and redo buttons follow the history.
    void checkUndoRedoAvailable() override;
    void showTrashIcon() override;
    void hideTrashIcon() override;
    void copyLiveSwitchName (int source, int destination) override;
    void swapLiveSwitchName (int a, int b) override;
    void saveCurrentLiveSwitchName (int index) override;
    void loadLiveSwitchNames() override;
    void loadMacroParameterNames() override;
    void loadOtherMidiAddress() override;
    void actionListenerCallback (const juce::String& message) override;

private:
    const UndoHistory& history;
    GlobalComponent& bar;
    IconTrashView& trash;
    SlotNames& names;
    Links links;
};
