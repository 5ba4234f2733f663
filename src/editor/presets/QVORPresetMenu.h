#pragma once

#include "plugin/documents/PresetBrowsing.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The global bar's preset name field. A press rescans the main preset folder
// into the processor's preset list (the list the step buttons and MIDI walk,
// so menu ids are the plug-in's preset numbers) and opens it as a menu:
// sub-folders as submenus before the presets. A pick selects the preset and
// tells the change listeners every time, even for the preset already shown;
// the label itself never opens a file.
class QVORPresetMenu : public juce::Label
{
public:
    // The list is the processor's and outlives the label.
    QVORPresetMenu (const juce::String& name, QVORPreset* preset);
    ~QVORPresetMenu() override;

    // Rescans; true when the selected preset was listed.
    virtual bool createMenuTree();
    // Rescans from `path` when `top`, then builds the menu of the listed
    // folder `path` and returns its index (the root's menu is the last).
    virtual int createSubMenu (juce::String path, bool top, bool& found);
    virtual void setDirectoryPath (juce::String path);
    // Selects by path relative to the folder and rescans; shows the name
    // taken from the path when it is not listed. Tells no listener.
    virtual void setSelectedFilePath (juce::String path);
    // Selects by id of the last scan; tells no listener.
    virtual void setSelectedFileIndex (int id);
    virtual void setAsRecursive (bool shouldBeRecursive);
    // A whole pattern: "*.tqorbp".
    virtual void setFileExtension (juce::String pattern);
    virtual juce::String getSelectedFilePath();
    virtual int getSelectedFileIndex();
    virtual juce::String getFilePath (int index);
    virtual juce::String getFileName (int index);
    // One more than the number of listed presets.
    virtual int getNumOfFiles();
    // With wrap-around; tell no listener.
    virtual void nextResult();
    virtual void previousResult();

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

    // The popup's result (id; 0 or less: dismissed).
    static void menuItemChosen (int result, QVORPresetMenu* menu);
    void pickItem (int id);

    // The menus of the last scan (the root's is the last).
    const juce::OwnedArray<juce::PopupMenu>& getMenus() const { return menus; }

private:
    void buildMenus();

    QVORPreset* preset;
    juce::Image leftImage, midImage, rightImage;
    juce::OwnedArray<juce::PopupMenu> menus;
    bool recursive = true;
    bool menuActive = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVORPresetMenu)
};
