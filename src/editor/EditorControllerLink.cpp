/*
 * Forwards the floor controller's requests to the window's parts: the undo buttons, the trash
 * view, the slot names and the two functions in Links. It holds the parts by reference, so they
 * must outlive it. Both functions in Links must be filled before use, since calling an empty
 * std::function throws.
 */
#include "editor/EditorControllerLink.h"

#include "editor/GlobalComponent.h"
#include "editor/SlotNames.h"
#include "plugin/controller/UndoHistory.h"
#include "ui/floor/IconTrashView.h"

EditorControllerLink::EditorControllerLink (const UndoHistory& h, GlobalComponent& b, IconTrashView& t, SlotNames& n,
                                            Links l)
    : history (h), bar (b), trash (t), names (n), links (std::move (l))
{
}

void EditorControllerLink::addXmlHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost)
{
    links.addToHistory (std::move (entry), notifyHost);
}

void EditorControllerLink::checkUndoRedoAvailable()
{
    bar.undoButton->setEnabled (history.canUndo());
    bar.redoButton->setEnabled (history.canRedo());
}

void EditorControllerLink::showTrashIcon()
{
    // Raised before it is shown, so it lies over its siblings from the first paint; false leaves
    // the keyboard focus where it is.
    trash.toFront (false);
    trash.setVisible (true);
}

void EditorControllerLink::hideTrashIcon()
{
    trash.setVisible (false);
}

void EditorControllerLink::copyLiveSwitchName (int source, int destination)
{
    names.copy (source, destination);
}

void EditorControllerLink::swapLiveSwitchName (int a, int b)
{
    names.swap (a, b);
}

void EditorControllerLink::saveCurrentLiveSwitchName (int index)
{
    names.store (index);
}

void EditorControllerLink::loadLiveSwitchNames()
{
    names.showSceneSlots();
}

void EditorControllerLink::loadMacroParameterNames()
{
    names.showMacroSlots();
}

void EditorControllerLink::loadOtherMidiAddress()
{
    names.showOtherSlots();
}

void EditorControllerLink::actionListenerCallback (const juce::String& message)
{
    links.post (message);
}
