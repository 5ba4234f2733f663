#include "ui/floor/QOV2PresetMenuAndSave.h"

QOV2PresetMenuAndSave::QOV2PresetMenuAndSave (const juce::String& name)
    : TolvexOptionMenuTree (name, firstPresetId)
{
    setTooltip ("Double click to open preset menu");
}

int QOV2PresetMenuAndSave::getSelectedFileIndex()
{
    return fixedItemChosen ? fixedItemId : TolvexOptionMenuTree::getSelectedFileIndex();
}

void QOV2PresetMenuAndSave::addFixedItems (juce::PopupMenu& root)
{
    root.addItem (saveContainer, "Save Container");
    root.addItem (saveContainerAs, "Save Container As...");
    root.addSeparator();
    root.addItem (clearCurrentContainer, "Clear Current Container");
    root.addSeparator();
    root.addItem (goToContainerFolder, "Go to Container Folder...");
    root.addSeparator();
}

void QOV2PresetMenuAndSave::mouseDown (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDown (e.getEventRelativeTo (parent));
}

void QOV2PresetMenuAndSave::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDrag (e.getEventRelativeTo (parent));
}

void QOV2PresetMenuAndSave::mouseUp (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseUp (e.getEventRelativeTo (parent));
}

void QOV2PresetMenuAndSave::mouseDoubleClick (const juce::MouseEvent&)
{
    showRootMenu();
}

void QOV2PresetMenuAndSave::pickItem (int itemId)
{
    if (itemId >= saveContainer && itemId <= goToContainerFolder)
    {
        // The selected preset and the label stay as they were.
        fixedItemChosen = true;
        fixedItemId = itemId;
        callChangeListeners();
        return;
    }
    const int index = listIndexOf (itemId);
    if (index < 0)
        return; // dismissed, or an id the last scan does not have
    fixedItemChosen = false;
    selectedFileIndex = itemId;
    selectedFilePath = relativeToRoot (filePaths[index]);
    callChangeListeners(); // every time: a pick of the loaded preset reloads it
    lastNotifiedPath = selectedFilePath;
    setText (fileNames[index], juce::dontSendNotification);
}
