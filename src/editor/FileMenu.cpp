/*
 * Builds the file menu from the current settings and locks, shows it asynchronously, and acts on
 * the chosen id. show and itemChosen share the id table below: plain commands have fixed ids, and
 * the submenus use a base plus an offset. Commands go to the preset, scale and lock objects, while
 * placements are written straight into the running settings before the window scale is told.
 * Places outside the program are opened through openWithSystem, and some failures go to the user
 * report.
 */
#include "editor/FileMenu.h"

#include "dsp/tables/DataLibrary.h"
#include "editor/EditorSettings.h"
#include "editor/MainPresetFiles.h"
#include "editor/WindowAlerts.h"
#include "editor/WindowScale.h"
#include "ui/widgets/PopupMenuPresenter.h"
#include "ui/widgets/SystemOpener.h"

namespace
{
// The menu's ids.
enum FileMenuId
{
    // JUCE answers 0 for a dismissed menu, so no item may use 0. The submenus take 21 to 25, 31 to
    // 35 and 41 to 44.
    savePresetId = 1,
    savePresetAsId = 2,
    clearPresetId = 3,
    presetFolderId = 4,
    lockInputChannelId = 6,
    lockMidiAddressId = 7,
    userManualId = 9,
    websiteId = 12,
    moduleListBase = 20,
    macroPanelBase = 30,
    viewSizeBase = 40,
    // This sits directly after the four view sizes, so a fifth size at viewSizeBase + 5 would
    // collide with it.
    customizeId = 45,
    // Hide is stored as placement 0 but has offset 5 in the menu, after the offsets 1 to 4 of the
    // visible placements.
    hideOffset = 5
};

// A placement submenu: Top, Left, Right, Bottom, then Hide; placement 0 is hidden.
juce::PopupMenu placementMenu (int base, int placement)
{
    juce::PopupMenu menu;
    const char* names[] = { "Top", "Left", "Right", "Bottom" };
    for (int i = 1; i <= 4; ++i)
        menu.addItem (base + i, names[i - 1], true, placement == i);
    menu.addSeparator();
    menu.addItem (base + hideOffset, "Hide", true, placement == 0);
    return menu;
}
} // namespace

FileMenu::FileMenu (MainPresetFiles& p, WindowScale& s, EditorSettings& e, UserReport& r, juce::Component& b,
                    juce::Button& midiLock, Locks l)
    : presets (p),
      scale (s),
      settings (e),
      reports (r),
      button (b),
      midiLockButton (midiLock),
      locks (std::move (l))
{
}

FileMenu::~FileMenu() = default;

// Returns the first manual that exists. When none does, it still returns the path in the first
// support folder, so that the report can name a place; with no support folders the result is an
// empty File.
juce::File FileMenu::userManualFile()
{
    const auto relative = [] (const juce::File& support) {
        return support.getChildFile ("Tolvex").getChildFile ("User Manuals").getChildFile ("QuorvelOrbit Manual.pdf");
    };
    const auto folders = DataLibrary::sharedSupportFolders();
    for (const auto& support : folders)
        if (relative (support).existsAsFile())
            return relative (support);
    return folders.isEmpty() ? juce::File() : relative (folders.getFirst());
}

bool FileMenu::openWithOperatingSystem (const juce::String& target)
{
    // Only fixed folders, files and the web site address come here.
    return SystemOpener::open (target);
}

void FileMenu::show()
{
    juce::PopupMenu menu;
    menu.addItem (savePresetId, "Save Preset");
    menu.addItem (savePresetAsId, "Save Preset As...");
    menu.addSeparator();
    menu.addItem (clearPresetId, "Clear Current Preset");
    menu.addSeparator();
    menu.addItem (presetFolderId, "Go to Preset Folder...");
    menu.addSeparator();
    menu.addItem (lockInputChannelId, "Lock Input Channel", true, locks.inputChannel());
    menu.addItem (lockMidiAddressId, "Lock Midi Address", true, locks.midiSettings());
    menu.addSeparator();
    menu.addSubMenu ("Module List View", placementMenu (moduleListBase, settings.running.moduleListViewType));
    menu.addSubMenu ("Macro Parameter View", placementMenu (macroPanelBase, settings.running.macroParameterViewType));
    juce::PopupMenu sizes;
    const char* sizeNames[] = { "Small", "Medium", "Large", "X-Large" };
    for (int i = 0; i < 4; ++i)
        sizes.addItem (viewSizeBase + 1 + i, sizeNames[i], true, settings.running.viewSizeType == i);
    sizes.addSeparator();
    sizes.addItem (customizeId, "Customize...");
    menu.addSubMenu ("View Size", sizes);
    menu.addSeparator();
    menu.addItem (userManualId, "User Manual");
    menu.addSeparator();
    menu.addItem (websiteId, "Tolvex Website");

    // The menu answers later, when this object may already be gone. The weak reference then gives
    // null and the answer is dropped.
    juce::WeakReference<FileMenu> self (this);
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options().withTargetComponent (&button),
                              juce::ModalCallbackFunction::create ([self] (int result) {
                                  if (auto* fileMenu = self.get())
                                      fileMenu->itemChosen (result);
                              }));
}

void FileMenu::itemChosen (int result)
{
    // Each fixed command returns from the switch. The remaining ids, and 0 for a dismissed menu,
    // reach the range tests below, where 0 matches none of them.
    switch (result)
    {
        case savePresetId: presets.savePreset(); return;
        case savePresetAsId: presets.openSaveBrowser(); return;
        case clearPresetId: presets.clearCurrentPreset(); return;
        case presetFolderId:
        {
            const auto folder = presets.getFolder();
            if (! openWithSystem (folder.getFullPathName()))
                reports.report (SystemOpener::noFileManagerNote (folder));
            return;
        }
        case lockInputChannelId: locks.lockInputChannel (! locks.inputChannel()); return;
        case lockMidiAddressId:
            // The lock is flipped and then read back, so the button shows the state actually held.
            // dontSendNotification keeps the button's listeners from treating this as a click.
            locks.lockMidiSettings (! locks.midiSettings());
            midiLockButton.setToggleState (locks.midiSettings(), juce::dontSendNotification);
            return;
        case userManualId:
        {
            const auto manual = userManualFile();
            if (manual.existsAsFile())
                openWithSystem (manual.getFullPathName());
            else
                reports.report ("User manual on: \"" + manual.getFullPathName() + "\" is not available.");
            return;
        }
        case websiteId: openWithSystem (websiteAddress); return;
        default: break;
    }

    // Id 23 stores placement 3, Right, and id 25 stores 0, hidden. The macro panel works the same
    // way from 30. For the view sizes, id 43 becomes index 2, Large; that range stops before
    // customizeId, which is tested last.
    if (result > moduleListBase && result <= moduleListBase + hideOffset)
    {
        settings.running.moduleListViewType = result == moduleListBase + hideOffset ? 0 : result - moduleListBase;
        scale.followPlacement();
    }
    else if (result > macroPanelBase && result <= macroPanelBase + hideOffset)
    {
        settings.running.macroParameterViewType = result == macroPanelBase + hideOffset ? 0 : result - macroPanelBase;
        scale.followPlacement();
    }
    else if (result > viewSizeBase && result < customizeId)
        scale.chooseViewSize (result - viewSizeBase - 1);
    else if (result == customizeId)
        scale.openCustomSizeWindow();
}
