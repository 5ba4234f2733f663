/*
 * Rescans the preset folder into the shared list, builds one popup menu per listed folder and
 * turns a picked id into a selection. A press goes from mouseDown through createMenuTree and
 * buildMenus to the popup, whose result comes back through menuItemChosen to pickItem. An id has
 * meaning only for the last scan, so it is checked against the list before use. Listeners are told
 * by pickItem alone.
 */
#include "editor/presets/QVORPresetMenu.h"

#include "ui/resources/DisplayBinImg.h"
#include "ui/widgets/PopupMenuPresenter.h"

#include <unordered_map>

namespace
{
juce::String parentOf (const juce::String& path)
{
    // Gives "a/b" for "a/b/c". A path with no slash comes back whole, so it counts as its own
    // parent.
    return path.upToLastOccurrenceOf ("/", false, false);
}

juce::String nameWithoutExtension (const juce::String& path)
{
    // Only the last dot and what follows it are cut: "Clean/Lead.v2.ext" gives "Lead.v2".
    const auto name = path.fromLastOccurrenceOf ("/", false, false);
    return name.containsChar ('.') ? name.upToLastOccurrenceOf (".", false, false) : name;
}
} // namespace

QVORPresetMenu::QVORPresetMenu (const juce::String& name, QVORPreset* presetList)
    : juce::Label (name, {}),
      preset (presetList),
      leftImage (juce::ImageCache::getFromMemory (DisplayBinImg::display_bg_preset_left_0426_1_png,
                                                  DisplayBinImg::display_bg_preset_left_0426_1_pngSize)),
      midImage (juce::ImageCache::getFromMemory (DisplayBinImg::display_bg_preset_mid_0326_1_png,
                                                 DisplayBinImg::display_bg_preset_mid_0326_1_pngSize)),
      rightImage (juce::ImageCache::getFromMemory (DisplayBinImg::display_bg_preset_right_0326_1_png,
                                                   DisplayBinImg::display_bg_preset_right_0326_1_pngSize))
{
    jassert (preset != nullptr);
    setJustificationType (juce::Justification::centred);
    setColour (juce::Label::textColourId, juce::Colours::white);
    setEditable (false, false);
    setWantsKeyboardFocus (false);
    setSize (100, leftImage.getHeight());
}

QVORPresetMenu::~QVORPresetMenu()
{
    // Only a menu of this label's own is closed; others stay open.
    if (menuActive)
        juce::PopupMenu::dismissAllActiveMenus();
}

bool QVORPresetMenu::createMenuTree()
{
    bool found = false;
    createSubMenu (preset->directoryPath, true, found);
    return found;
}

int QVORPresetMenu::createSubMenu (juce::String path, bool top, bool& found)
{
    if (top)
    {
        found = PresetFolderScanner::createMenuTree (*preset, recursive);
        buildMenus();
    }
    const int index = preset->folderPaths.indexOf (path);
    // A path the scan did not list falls back to the root's menu.
    return index >= 0 ? index : menus.size() - 1;
}

void QVORPresetMenu::buildMenus()
{
    // Menu i belongs to folder i of folderPaths, so createSubMenu can return a folder's index as
    // its menu's.
    menus.clear();
    const auto& folders = preset->folderPaths;
    std::unordered_map<juce::String, int> menuOfFolder;
    for (int i = 0; i < folders.size(); ++i)
        menuOfFolder.emplace (folders[i], i);

    // Sub-folders and presets by the folder that holds them, in list order.
    std::vector<std::vector<int>> subFolders ((size_t) folders.size()), files ((size_t) folders.size());
    // A folder whose parent is not listed, such as the root, goes into no submenu; the index check
    // keeps a path without a slash from being put inside itself.
    for (int i = 0; i < folders.size(); ++i)
        if (const auto parent = menuOfFolder.find (parentOf (folders[i])); parent != menuOfFolder.end() && parent->second != i)
            subFolders[(size_t) parent->second].push_back (i);
    for (int i = 0; i < preset->filePaths.size(); ++i)
        if (const auto parent = menuOfFolder.find (parentOf (preset->filePaths[i])); parent != menuOfFolder.end())
            files[(size_t) parent->second].push_back (i);

    // The entries of filePaths are whole paths, while the selection is relative to the folder.
    const auto selected = preset->directoryPath + "/" + preset->selectedFilePath;
    // Post-order: every sub-folder's menu exists before its parent's.
    for (int i = 0; i < folders.size(); ++i)
    {
        auto* menu = menus.add (new juce::PopupMenu());
        // addSubMenu copies the menu it is given, so items added to a sub-folder's menu later
        // would not appear here.
        for (const int sub : subFolders[(size_t) i])
            menu->addSubMenu (folders[sub].fromLastOccurrenceOf ("/", false, false), *menus[sub], true);
        for (const int file : files[(size_t) i])
        {
            // A popup reports 0 when dismissed, so ids start at 1.
            const int id = file + 1;
            menu->addItem (id, preset->filePaths[file].fromLastOccurrenceOf ("/", false, false), true,
                           preset->filePaths[file] == selected);
        }
    }
    if (menus.isEmpty())
        menus.add (new juce::PopupMenu()); // a missing folder: one empty root menu
}

void QVORPresetMenu::setDirectoryPath (juce::String path)
{
    // parentOf and the menu names split at forward slashes only.
    preset->directoryPath = path.replaceCharacter ('\\', '/');
}

void QVORPresetMenu::setSelectedFilePath (juce::String path)
{
    preset->selectedFilePath = path.replaceCharacter ('\\', '/');
    // selectedFileIndex is a preset id counted from 1, hence the minus one into fileNames.
    if (createMenuTree())
        setText (preset->fileNames[preset->selectedFileIndex - 1], juce::dontSendNotification);
    else
        setText (nameWithoutExtension (preset->selectedFilePath), juce::dontSendNotification);
}

void QVORPresetMenu::setSelectedFileIndex (int id)
{
    // numOfFiles is one more than the number of presets: with 3 presets it is 4, and ids 1 to 3
    // pass. With none it is 1, and no id passes.
    if (id <= 0 || id >= preset->numOfFiles || id > preset->filePaths.size())
        return;
    PresetFolderScanner::setSelectedFileIndex (*preset, id);
    if (preset->selectedFileIndex == id)
        setText (preset->fileNames[id - 1], juce::dontSendNotification);
}

void QVORPresetMenu::setAsRecursive (bool shouldBeRecursive)
{
    recursive = shouldBeRecursive;
}

void QVORPresetMenu::setFileExtension (juce::String pattern)
{
    preset->fileExtension = pattern;
}

juce::String QVORPresetMenu::getSelectedFilePath()
{
    return preset->selectedFilePath;
}

int QVORPresetMenu::getSelectedFileIndex()
{
    return preset->selectedFileIndex;
}

juce::String QVORPresetMenu::getFilePath (int index)
{
    return preset->filePaths[index];
}

juce::String QVORPresetMenu::getFileName (int index)
{
    return preset->fileNames[index];
}

int QVORPresetMenu::getNumOfFiles()
{
    return preset->numOfFiles;
}

void QVORPresetMenu::nextResult()
{
    const int s = preset->selectedFileIndex;
    // With 3 presets, 2 goes to 3 and 3 goes to 1. In an empty list the 1 asked for is refused by
    // setSelectedFileIndex.
    setSelectedFileIndex (s < preset->numOfFiles - 1 ? s + 1 : 1);
}

void QVORPresetMenu::previousResult()
{
    int s = preset->selectedFileIndex;
    // From 1 or lower, 3 presets give 4 - 1 = 3, the last one.
    if (s <= 1)
        s = preset->numOfFiles;
    setSelectedFileIndex (s - 1);
}

void QVORPresetMenu::paint (juce::Graphics& g)
{
    const int width = getWidth();
    const int left = leftImage.getWidth(), right = rightImage.getWidth();
    g.drawImageAt (leftImage, 0, 0);
    // The middle picture is stretched between the ends; a label narrower than both ends gives it
    // width 0, not a negative one.
    g.drawImage (midImage, left, 0, juce::jmax (0, width - left - right), midImage.getHeight(), 0, 0,
                 midImage.getWidth(), midImage.getHeight());
    g.drawImageAt (rightImage, width - right, 0);
    juce::Label::paint (g);
}

void QVORPresetMenu::mouseDown (const juce::MouseEvent&)
{
    createMenuTree(); // every press rescans the disk
    if (menus.isEmpty())
        return;
    menuActive = true;
    PopupMenuPresenter::show (*menus.getLast(), juce::PopupMenu::Options().withTargetComponent (this),
                              juce::ModalCallbackFunction::forComponent (menuItemChosen, this));
}

void QVORPresetMenu::menuItemChosen (int result, QVORPresetMenu* menu)
{
    // forComponent passes null when the label was deleted while its menu was open.
    if (menu == nullptr)
        return;
    menu->menuActive = false;
    menu->pickItem (result);
}

void QVORPresetMenu::pickItem (int id)
{
    // Dismissed, or an id the last scan does not have.
    if (id <= 0 || id >= preset->numOfFiles || id > preset->filePaths.size())
        return;
    PresetFolderScanner::setSelectedFileIndex (*preset, id);
    if (preset->selectedFileIndex != id)
        return;
    // Called directly because setText would notify only when the text changes. Listeners run while
    // the label and lastNotifiedPath still hold the old values.
    callChangeListeners();
    preset->lastNotifiedPath = preset->selectedFilePath;
    setText (preset->fileNames[id - 1], juce::dontSendNotification);
}
