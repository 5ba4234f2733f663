#pragma once

#include "ui/widgets/TolvexOptionMenuTree.h"

// The preset label of a container's panel: a double click opens the
// container preset folder as a menu headed by four commands (ids 1-4); the
// presets take ids from 5. Any pick tells the change listeners, which read
// getSelectedFileIndex() to tell a command from a preset. A press, a drag
// and a release go to the parent panel, so the label never blocks dragging
// the module.
class QOV2PresetMenuAndSave : public TolvexOptionMenuTree
{
public:
    enum Command
    {
        saveContainer = 1,
        saveContainerAs = 2,
        clearCurrentContainer = 3,
        goToContainerFolder = 4
    };
    static constexpr int firstPresetId = 5;

    explicit QOV2PresetMenuAndSave (const juce::String& name);

    // The command of the last pick, or the selected preset's id.
    int getSelectedFileIndex() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    void pickItem (int itemId) override;

protected:
    void addFixedItems (juce::PopupMenu& root) override;

private:
    bool fixedItemChosen = false;
    int fixedItemId = 0;
};
