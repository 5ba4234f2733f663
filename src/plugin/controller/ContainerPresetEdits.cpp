/*
 * Loads a preset into a container's two lines or clears them, then rebuilds the line panels so
 * that view and model agree. Both callbacks parse the message, find the container and, once past
 * the attachment check, refresh the undo buttons before they return. Loading runs through one
 * helper whether the state comes from a file or from undo and redo. A recorded edit holds the
 * container's state before and after the change, so the order of the steps around each capture
 * matters.
 */
#include "plugin/controller/ContainerPresetEdits.h"

#include "plugin/controller/ActionMessageParts.h"
#include "plugin/controller/EditFields.h"
#include "plugin/floor/ContainerPreset.h"
#include "plugin/floor/ModuleContainerModel.h"

using EditFields::makeEntry;
using EditFields::number;

namespace
{
struct ContainerFields
{
    int floorId, column;
};

// The position of the container a container message names.
ContainerFields readContainerPosition (MessageFieldReader& fields)
{
    // The two line ids are read in message order and dropped, because the callbacks take them from
    // the container itself. With " load floorId:0 column:2" the result is { 0, 2 }.
    fields.integer (" clear floorIdLine0:", " clear floorIdLine1:");
    fields.integer (" clear floorIdLine1:", " load floorId:");
    const int floorId = fields.integer (" load floorId:", " column:");
    return { floorId, fields.wordInteger (" column:") };
}

// oldPath and newPath go into the history entry and newPath also names the preset; fullPath only
// serves to open the file.
struct PresetPaths
{
    juce::String oldPath, newPath, fullPath;
};

// Splits "<old> newPresetPath:<new> fullPath:<full>". Any of the three may
// hold the other keys' text; the panel builds full as the preset folder's
// child at new, so the split taken is the first whose full path ends with
// new. Without one, each value ends at the first following key.
PresetPaths splitPresetPaths (const juce::String& tail)
{
    const juce::String newKey (" newPresetPath:"), fullKey (" fullPath:");
    PresetPaths first;
    bool haveFirst = false;
    // Each round tries the next place where the new path could start. For "a newPresetPath:b
    // newPresetPath:c fullPath:/p/c" the first round gives new "b newPresetPath:c", which /p/c
    // does not end with; the second gives old "a newPresetPath:b" and new "c", which fits.
    for (int n = tail.indexOf (newKey); n >= 0; n = tail.indexOf (n + 1, newKey))
    {
        for (int f = tail.indexOf (n + newKey.length(), fullKey); f >= 0; f = tail.indexOf (f + 1, fullKey))
        {
            PresetPaths split { tail.substring (0, n), tail.substring (n + newKey.length(), f),
                                tail.substring (f + fullKey.length()) };
            // Every string ends with an empty one, so an empty new path must not count as a match.
            if (split.newPath.isNotEmpty() && split.fullPath.endsWith (split.newPath))
                return split;
            // The earliest split is kept as the fallback. If a key is missing, all three paths
            // stay empty and the load callback finds no absolute path to open.
            if (! haveFirst)
            {
                first = split;
                haveFirst = true;
            }
        }
    }
    return first;
}
} // namespace

// Needs an attached context, as floorModel is used without a test. The cast relies on isContainer;
// an empty position or another kind of module gives null.
ModuleContainerModel* ContainerPresetEdits::containerAt (int floorId, int column) const
{
    auto* module = context.floorModel->getModule (floorId, column);
    return module != nullptr && module->isContainer() ? static_cast<ModuleContainerModel*> (module) : nullptr;
}

bool ContainerPresetEdits::applyContainerState (ModuleContainerModel& container, int floorId, int column,
                                                const juce::XmlElement& state, const juce::String& presetName)
{
    // Checks the element before anything is cleared: a foreign one changes nothing.
    if (! ContainerPreset::load (container, &state, &context.listener, presetName))
        return false;

    bool empty = true;
    for (int line = 0; line < 2; ++line)
    {
        auto* floor = container.getFloor (line);
        // The old line panels go before addLineViews runs; cleared later, the new panels would go
        // with them.
        context.floorView->clearModule (floor->getFloorId());
        empty = empty && floor->getModuleNum() == 0;
    }
    context.addLineViews (container);
    context.reloadPanel (floorId, column);
    // addLineViews adds no panel for two empty lines, so the layout is asked for here.
    if (empty)
    {
        context.floorView->arrangeModule();
        context.floorView->animateModule();
    }
    context.arrangeModelInputsOutputs();
    context.setInsertViewToBack();
    return true;
}

void ContainerPresetEdits::moduleContainerViewControllerLoadContainerPresetCallback (const juce::String& message,
                                                                                     bool recordHistory,
                                                                                     const juce::XmlElement* stateElement)
{
    if (! context.isAttached())
        return;
    MessageFieldReader fields (message);
    const auto position = readContainerPosition (fields);
    auto* container = containerAt (position.floorId, position.column);
    if (container == nullptr)
    {
        context.checkUndoRedo();
        return;
    }

    // Undo and redo come in here with the stored state. No entry is recorded, whatever
    // recordHistory says, and the preset name is read from presetPath.
    if (stateElement != nullptr)
    {
        applyContainerState (*container, position.floorId, position.column, *stateElement,
                             fields.rest (" presetPath:"));
        context.checkUndoRedo();
        return;
    }

    const auto paths = splitPresetPaths (fields.rest (" oldPresetPath:"));
    // Read and checked before the lines are cleared: a missing, oversized or
    // foreign file leaves the container as it is.
    std::unique_ptr<juce::XmlElement> root;
    // juce::File expects an absolute path, so a relative or empty one is turned away before a File
    // is made, and root stays null.
    if (juce::File::isAbsolutePath (paths.fullPath))
        root = ContainerPreset::readFile (juce::File (paths.fullPath));
    if (root == nullptr)
    {
        context.checkUndoRedo();
        return;
    }

    // The lines cleared are always the container's own, whatever ids the message names.
    auto entry = makeEntry ("ContainerPresetChanged",
                            { { "floorIdLine0", number (container->getFloor (0)->getFloorId()) },
                              { "floorIdLine1", number (container->getFloor (1)->getFloorId()) },
                              { "curFloorId", number (position.floorId) },
                              { "curColumnId", number (position.column) },
                              { "oldPresetPath", paths.oldPath },
                              { "newPresetPath", paths.newPath } });
    // Taken before the load overwrites the container. If the load is refused or history is off,
    // this state and the entry are simply dropped.
    auto before = container->getFilterState();
    if (applyContainerState (*container, position.floorId, position.column, *root, paths.newPath) && recordHistory)
    {
        // An XmlElement deletes its children, so release() hands each state over to the entry.
        entry->createNewChildElement ("OldContainerPreset")->addChildElement (before.release());
        entry->createNewChildElement ("NewContainerPreset")->addChildElement (container->getFilterState().release());
        context.record (std::move (entry));
    }
    context.checkUndoRedo();
}

void ContainerPresetEdits::moduleContainerViewControllerClearContainerPresetCallback (const juce::String& message,
                                                                                      bool recordHistory,
                                                                                      const juce::XmlElement* stateElement)
{
    if (! context.isAttached())
        return;
    MessageFieldReader fields (message);
    const auto position = readContainerPosition (fields);
    auto* container = containerAt (position.floorId, position.column);
    // With a stored state or without history the container stays as it is. Past this point
    // recordHistory is known to be true, so record needs no test.
    if (container == nullptr || ! recordHistory || stateElement != nullptr)
    {
        context.checkUndoRedo();
        return;
    }
    // The new path is always the initial preset's, so the old one ends at the last key.
    const auto oldPath = fields.textToLast (" oldPresetPath:", " newPresetPath:");
    const auto newPath = fields.rest (" newPresetPath:");

    auto entry = makeEntry ("ContainerPresetCleared",
                            { { "floorIdLine0", number (container->getFloor (0)->getFloorId()) },
                              { "floorIdLine1", number (container->getFloor (1)->getFloorId()) },
                              { "curFloorId", number (position.floorId) },
                              { "curColumnId", number (position.column) },
                              { "oldPresetPath", oldPath },
                              { "newPresetPath", newPath } });
    // The old state must be captured before the loop empties the lines, the new one after reset
    // has run.
    entry->createNewChildElement ("OldContainerPreset")->addChildElement (container->getFilterState().release());

    for (int line = 0; line < 2; ++line)
    {
        const int lineId = container->getFloor (line)->getFloorId();
        context.floorModel->clearModule (lineId);
        context.floorView->clearModule (lineId);
    }
    ContainerPreset::reset (*container);
    // Reloading follows reset, so that the container's panel picks up the reset values.
    context.reloadPanel (position.floorId, position.column);
    context.arrangeModelInputsOutputs();
    context.setInsertViewToBack();

    entry->createNewChildElement ("NewContainerPreset")->addChildElement (container->getFilterState().release());
    context.record (std::move (entry));
    context.checkUndoRedo();
}
