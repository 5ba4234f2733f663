// The buttons of the global bar and of the live switch panel, the file menu,
// the input channel menu and the about box.

#include "PluginEditor.h"

#include "dsp/tables/DataLibrary.h"
#include "editor/EditorLayout.h"
#include "plugin/floor/FloorTreeOrder.h"
#include "plugin/processor/PluginProcessor.h"
#include "ui/widgets/PopupMenuPresenter.h"
#include "ui/widgets/SystemOpener.h"

using EditorLayout::roundHalfEven;
using Editor = QuorvelOneV2PluginAudioProcessorEditor;

namespace
{
const char* const inputChannelTexts[] = { "INPUT L", "INPUT R", "SUM L+R", "STEREO" };

// The sender of a MIDI editor row's learn and clear requests.
const char* midiRowSender (MidiEditorComponent::Group group)
{
    switch (group)
    {
        case MidiEditorComponent::Group::liveSwitch: return "Tolvex2StateLiveButton";
        case MidiEditorComponent::Group::macroSwitch: return "Tolvex2StateMacroToggleButton";
        case MidiEditorComponent::Group::macroKnob: return "TolvexMacroParameterKnob";
        // This group leaves the switch and takes the sender returned below it.
        case MidiEditorComponent::Group::other: break;
    }
    return "Tolvex2StateOtherMidiButton";
}

// The file menu's ids.
enum FileMenuId
{
    // No entry has id 0, since JUCE reports 0 for a menu closed without a choice.
    savePresetId = 1,
    savePresetAsId = 2,
    clearPresetId = 3,
    presetFolderId = 4,
    lockInputChannelId = 6,
    lockMidiAddressId = 7,
    userManualId = 9,
    websiteId = 12,
    // A base is not an entry itself; its entries start one above it. The module list takes 21 to
    // 25, the macro panel 31 to 35 and the view sizes 41 to 44, with 45 for Customize. The ranges
    // must stay apart, since fileMenuItemChosen() tells them by number alone.
    moduleListBase = 20,
    macroPanelBase = 30,
    viewSizeBase = 40,
    customizeId = 45,
    hideOffset = 5
};

// A placement submenu: Top, Left, Right, Bottom, then Hide; placement 0 is hidden.
juce::PopupMenu placementMenu (int base, int placement)
{
    juce::PopupMenu menu;
    const char* names[] = { "Top", "Left", "Right", "Bottom" };
    // With base 20 and placement 3 the ids 21 to 24 are added and 23, Right, is ticked.
    for (int i = 1; i <= 4; ++i)
        menu.addItem (base + i, names[i - 1], true, placement == i);
    menu.addSeparator();
    menu.addItem (base + hideOffset, "Hide", true, placement == 0);
    return menu;
}
} // namespace

// Returns the first manual found, taking the support folders in order. When none holds one, the
// path in the first folder comes back all the same, so the caller can name it in its note; with no
// folders the result is an empty File. A caller has to check that the file exists.
juce::File Editor::userManualFile()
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

bool Editor::openWithOperatingSystem (const juce::String& target)
{
    // Only fixed folders, files and the web site address come here.
    return SystemOpener::open (target);
}

// Compares the button with those of the bar and the panel in turn and acts on the first match; a
// button that matches nothing is ignored. The toggle state is read once at the start, so the
// branches work from the state the click has left.
void Editor::buttonClicked (juce::Button* button)
{
    auto& bar = *globalComponent;
    auto& panel = *liveSwitchComponent;
    const bool on = button->getToggleState();
    // Host parameters run from 0 to 1, so a switch is written as one of the two ends.
    const auto setSwitch = [this] (int index, bool state) {
        processor.setParameterNotifyingHostFromIndex (index, state ? 1.0f : 0.0f);
    };

    if (button == bar.onButton.get())
        setSwitch (0, on);
    else if (button == bar.fileButton.get())
        showFileMenu();
    else if (button == bar.inputChannelButton.get())
        showInputChannelMenu();
    else if (button == bar.limiterButton.get())
        setSwitch (4, on);
    else if (button == bar.syncButton.get())
    {
        setSwitch (5, on);
        // With sync on, tapping is disabled and the host's tempo label takes the place of the
        // other one, so one of the two labels is shown at a time.
        bar.tapTempoButton->setEnabled (! on);
        bar.bpmLabel->setVisible (! on);
        bar.hostBpmLabel->setVisible (on);
    }
    else if (button == bar.tapTempoButton.get())
        processor.getTapTempo().tap();
    else if (button == bar.previousPresetButton.get())
        processor.getPresetSession().presetChanged (1);
    else if (button == bar.nextPresetButton.get())
        processor.getPresetSession().presetChanged (2);
    else if (button == bar.undoButton.get() || button == bar.redoButton.get())
        stepHistoryAfterEdits (button == bar.undoButton.get());
    else if (button == bar.tunerButton.get())
        showTuner (on);
    else if (button == bar.aboutButton.get())
        openAboutBox();
    else if (button == panel.getMidiFileSaveButton())
        openMidiSettingBrowser (true);
    else if (button == panel.getMidiFileLoadButton())
        openMidiSettingBrowser (false);
    else if (button == panel.getMidiFileDeleteButton())
        actionListenerCallback ("Tolvex2StateKickDeleteButton clearMidiSetting");
    else if (button == panel.getEditLiveSwitch())
        actionListenerCallback (on ? "Tolvex2StateLiveEditButton openLiveEditMode"
                                   : "Tolvex2StateLiveEditButton closeLiveEditMode");
    else if (button == panel.getSwapRowSwitch())
    {
        // The setting holds 2 for on and 1 for off, while the panel takes a plain bool. swapRow is
        // set before resized(), so the new layout can follow it.
        settings.running.macroParameterRowType = on ? 2 : 1;
        panel.swapRow = on;
        button->setToggleState (on, juce::dontSendNotification);
        panel.resized();
    }
    else if (button == panel.getLockMidiSettingButton())
        processor.setLockMidiSettings (on);
    else
    {
        for (int k = 0; k < 3; ++k)
            if (button == panel.getSwitchRadio (k))
            {
                // The radio turned off by the group reports too: only the one turned on counts.
                if (on)
                    selectMacroSwitchType (k);
                // A matching radio ends the search even when it was turned off, so it is not
                // compared with the cells below.
                return;
            }
        for (int i = 0; i < LiveSwitchComponent::numCells; ++i)
        {
            if (button == panel.getLiveSwitch (i))
            {
                selectScene (*button);
                return;
            }
            if (button == panel.getToggleSwitch (i))
            {
                // The toggle switches' parameters follow one another from index 9: cell 3 sets
                // parameter 12.
                setSwitch (9 + i, on);
                return;
            }
        }
        auto* midi = panel.getMidiEditor();
        for (auto group : MidiEditorComponent::groups)
            for (int row = 0; row < MidiEditorComponent::rowCount (group); ++row)
            {
                // One test serves both buttons of a row: learn tells which of them was clicked,
                // and the verb of the message follows from it.
                const bool learn = button == midi->getLearnButton (group, row);
                if (learn || button == midi->getClearButton (group, row))
                {
                    // The button's component name goes out as the parameter name, so the name
                    // given to these buttons is part of the message. A live switch row sends
                    // "Tolvex2StateLiveButton midiLearn paramName:" and that name.
                    actionListenerCallback (juce::String (midiRowSender (group)) + (learn ? " midiLearn" : " midiClear")
                                            + " paramName:" + button->getName());
                    return;
                }
            }
    }
}

//==============================================================================
void Editor::showTuner (bool on)
{
    auto& bar = *globalComponent;
    auto& tuner = processor.getTunerFeed();
    // With no tuner view on the bar, the on parameter of the tuner's model is set here directly.
    if (auto* view = bar.getTunerView())
        view->setVisible (on);
    else
        ModuleTunerModel::of (tuner.getEngine()).setParameter (TunerYin::onParameter, on ? 1.0f : 0.0f);
    // The about button gives way while the tuner is on. The bar is laid out again after both
    // visibility changes, not between them.
    bar.aboutButton->setVisible (! on);
    bar.resized();
    tuner.setOn (on);
}

void Editor::selectMacroSwitchType (int type)
{
    // Parameter 7 holds the types 0, 1 and 2 as 0, 0.5 and 1, so a stored 0.5 reads back as 2.0 *
    // 0.5 = 1. The old type is read before the write because the history message needs it, and
    // choosing the same type again leaves no entry.
    const int old = roundHalfEven (2.0 * double (processor.getParameterFromIndex (7)));
    if (old == type)
        return;
    processor.setParameterNotifyingHostFromIndex (7, (float) type * 0.5f);
    actionListenerCallback ("TolvexMacroSwitchRadio paramChanged paramName:" + processor.getParameterNameFromIndex (7)
                            + " oldValue:" + juce::String (old) + " curValue:" + juce::String (type));
}

// Finds the scene from the panel's toggle states, not from the button passed in: the first live
// switch that is on gives the scene number.
void Editor::selectScene (juce::Button&)
{
    auto& panel = *liveSwitchComponent;
    // Read before the parameter is set further down; afterwards the old scene could not be
    // reported.
    const float oldValue = processor.getParameterFromIndex (8);
    int scene = -1;
    for (int i = 0; i < LiveSwitchComponent::numCells && scene < 0; ++i)
        if (panel.getLiveSwitch (i)->getToggleState())
            scene = i;
    // The button the group turns off reports before the new one is on.
    if (scene < 0)
        return;

    // In live edit mode a click picks the scene to be edited. The parameter follows and the
    // scene's editor is shown, but no message is sent, so the click makes no history entry of its
    // own.
    if (isLiveEditOn())
    {
        processor.allowImmediateSceneChange();
        processor.setParameterNotifyingHostFromIndex (8, (float) scene / 7.0f);
        floorController->liveSwitches().showLiveSwitchEditor (scene);
        return;
    }

    // The records are collected before the scene changes: a module's first parameter still holds
    // the old on state, and its live switch for the new scene holds the coming one. Gathered
    // afterwards, the old values could be lost.
    juce::String records;
    int count = 0;
    forEachModuleInFloorOrder (processor.getMainFloor(), [&] (int floorId, int column, ModuleModel& module) {
        ++count;
        // EditorHistory::createMacroParamChildElement() reads these fields in this order. A module
        // on floor 0, column 2 that the scene turns off gives " oldFloorId:0 oldColumnId:2
        // paramName:OnBypass oldValue:true curValue:false".
        records << " oldFloorId:" << floorId << " oldColumnId:" << column << " paramName:OnBypass"
                << " oldValue:" << (module.getParameter (0) > 0.5f ? "true" : "false")
                << " curValue:" << (module.liveSwitches().get (scene) ? "true" : "false");
    });

    processor.allowImmediateSceneChange();
    // Scene 3 is written as 3 / 7, about 0.429, and 7.0 times that rounds back to 3.
    processor.setParameterNotifyingHostFromIndex (8, (float) scene / 7.0f);
    // The count stands ahead of the records, so the reader knows how many to expect. With no
    // module on the floor the message ends in "paramNum:0 ".
    actionListenerCallback ("Tolvex2StateLiveButtonRadio paramChanged paramName:" + processor.getParameterNameFromIndex (8)
                            + " oldValue:" + juce::String (roundHalfEven (7.0 * double (oldValue))) + " curValue:"
                            + juce::String (scene) + " paramNum:" + juce::String (count) + records + " ");
}

//==============================================================================
void Editor::showInputChannelMenu()
{
    // The four channels lie at 0, 1/3, 2/3 and 1, so 2/3 gives 2. The limit keeps the index within
    // the four items.
    const int current = juce::jlimit (0, 3, roundHalfEven (3.0 * double (processor.getParameterFromIndex (1))));
    juce::PopupMenu menu;
    const char* items[] = { "Input L", "Input R", "Sum L+R", "Stereo" };
    for (int i = 0; i < 4; ++i)
        menu.addItem (i + 1, items[i], true, i == current);
    // The callback runs once the menu has closed, and the window may be gone by then; the safe
    // pointer turns null in that case.
    juce::Component::SafePointer<Editor> self (this);
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options().withTargetComponent (globalComponent->inputChannelButton.get()),
                              juce::ModalCallbackFunction::create ([self, current] (int result) {
                                  if (self != nullptr)
                                      self->inputChannelMenuItemChosen (result, current);
                              }));
}

void Editor::inputChannelMenuItemChosen (int result, int channel)
{
    // result is an item id from 1 to 4, while channel is the index from 0 to 3 that was set when
    // the menu opened. A closed menu (0) and the item already ticked change nothing, so neither
    // leaves a history entry.
    if (result < 1 || result > 4 || result == channel + 1)
        return;
    auto* button = globalComponent->inputChannelButton.get();
    button->getLabel()->setText (inputChannelTexts[result - 1], juce::dontSendNotification);
    button->repaint();
    // Going from channel 1 to item 4 writes 3 / 3 = 1 and reports oldValue 1 and curValue 3.
    processor.setParameterNotifyingHostFromIndex (1, (float) (result - 1) / 3.0f);
    actionListenerCallback ("PopupMenuNumber paramName:" + button->getName() + " oldValue:" + juce::String (channel)
                            + " curValue:" + juce::String (result - 1));
}

void Editor::showFileMenu()
{
    juce::PopupMenu menu;
    menu.addItem (savePresetId, "Save Preset");
    menu.addItem (savePresetAsId, "Save Preset As...");
    menu.addSeparator();
    menu.addItem (clearPresetId, "Clear Current Preset");
    menu.addSeparator();
    menu.addItem (presetFolderId, "Go to Preset Folder...");
    menu.addSeparator();
    menu.addItem (lockInputChannelId, "Lock Input Channel", true, processor.getLockInputChannel());
    menu.addItem (lockMidiAddressId, "Lock Midi Address", true, processor.getLockMidiSettings());
    menu.addSeparator();
    menu.addSubMenu ("Module List View", placementMenu (moduleListBase, settings.running.moduleListViewType));
    menu.addSubMenu ("Macro Parameter View", placementMenu (macroPanelBase, settings.running.macroParameterViewType));
    juce::PopupMenu sizes;
    const char* sizeNames[] = { "Small", "Medium", "Large", "X-Large" };
    // The sizes are numbered from 0, the ids from 41. A viewSizeType outside 0 to 3 leaves all
    // four unticked.
    for (int i = 0; i < 4; ++i)
        sizes.addItem (viewSizeBase + 1 + i, sizeNames[i], true, settings.running.viewSizeType == i);
    sizes.addSeparator();
    sizes.addItem (customizeId, "Customize...");
    menu.addSubMenu ("View Size", sizes);
    menu.addSeparator();
    menu.addItem (userManualId, "User Manual");
    menu.addSeparator();
    menu.addItem (websiteId, "Tolvex Website");

    juce::Component::SafePointer<Editor> self (this);
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options().withTargetComponent (globalComponent->fileButton.get()),
                              juce::ModalCallbackFunction::create ([self] (int result) {
                                  if (self != nullptr)
                                      self->fileMenuItemChosen (result);
                              }));
}

void Editor::fileMenuItemChosen (int result)
{
    switch (result)
    {
        case savePresetId: savePreset(); return;
        case savePresetAsId: openSavePresetBrowser(); return;
        case clearPresetId: clearCurrentPreset(); return;
        case presetFolderId:
        {
            const auto folder = processor.getPresetSession().getMainPresetFolder();
            if (! openWithSystem (folder.getFullPathName()))
                report (SystemOpener::noFileManagerNote (folder));
            return;
        }
        case lockInputChannelId: processor.setLockInputChannel (! processor.getLockInputChannel()); return;
        case lockMidiAddressId:
            processor.setLockMidiSettings (! processor.getLockMidiSettings());
            // The panel has its own button for this lock, so it is brought into line here. Without
            // dontSendNotification the change would come back through buttonClicked() and set the
            // lock a second time.
            liveSwitchComponent->getLockMidiSettingButton()->setToggleState (processor.getLockMidiSettings(),
                                                                            juce::dontSendNotification);
            return;
        case userManualId:
        {
            // The path may name a file that does not exist, and then it serves for the note.
            const auto manual = userManualFile();
            if (manual.existsAsFile())
                openWithSystem (manual.getFullPathName());
            else
                report ("User manual on: \"" + manual.getFullPathName() + "\" is not available.");
            return;
        }
        case websiteId: openWithSystem (websiteAddress); return;
        default: break;
    }

    // A closed menu (0) falls through the ranges below. Within a placement range the last id means
    // hidden: 25 stores 0, while 23 stores 3, Right. The view size ids 41 to 44 become sizes 0 to
    // 3.
    if (result > moduleListBase && result <= moduleListBase + hideOffset)
    {
        settings.running.moduleListViewType = result == moduleListBase + hideOffset ? 0 : result - moduleListBase;
        followPlacement();
    }
    else if (result > macroPanelBase && result <= macroPanelBase + hideOffset)
    {
        settings.running.macroParameterViewType = result == macroPanelBase + hideOffset ? 0 : result - macroPanelBase;
        followPlacement();
    }
    else if (result > viewSizeBase && result < customizeId)
        chooseViewSize (result - viewSizeBase - 1);
    else if (result == customizeId)
        openCustomSizeWindow();
}

void Editor::followPlacement()
{
    const double s = viewScale;
    // The same height is given as the lower and the upper limit below, so the user can change the
    // window's width but not its height.
    const int m = roundHalfEven (baseHeight() * s);
    // Limits first, so the new height is not held to the old ones.
    setResizeLimits (roundHalfEven (EditorLayout::baseWidth * s), m, EditorLayout::maxWindowSize, m);
    // setSize() does not call resized() when the size stays the same, so a placement that keeps
    // the height has to ask for the new layout itself.
    if (getHeight() != m)
        setSize (getWidth(), m);
    else
        resized();
}

//==============================================================================
void Editor::openAboutBox()
{
    // A holder still open has to go before the next line replaces the box it shows.
    aboutHolder.reset();
    aboutBox = std::make_unique<TolvexSplashScreen> ("Tolvex About Box Window");
    juce::String version (PresetSession::programVersion);
    aboutBox->setVersion (version);
    // Closed after the click has been handled: the button belongs to the box.
    juce::Component::SafePointer<Editor> self (this);
    aboutBox->getCloseButton()->onClick = [self] {
        juce::MessageManager::callAsync ([self] {
            if (self != nullptr)
                self->closeAboutBox();
        });
    };
    const float s = (float) viewScale;
    aboutHolder = std::make_unique<TolvexSplashScreenComponentDragger> (aboutBox.get(), s, "About");
    addAndMakeVisible (*aboutHolder);
    // Centring works from the parent's bounds, so the holder is added to the window first. The box
    // keeps its own size and the holder takes the scaled one: a width of 400 at scale 1.5 gives
    // 600.
    aboutHolder->centreWithSize (roundHalfEven ((double) ((float) aboutBox->getWidth() * s)),
                                 roundHalfEven ((double) ((float) aboutBox->getHeight() * s)));
    aboutHolder->enterModalState (true);
}

// Does nothing when no box is open. The modal state ends while the holder still exists, and the
// holder goes before the box.
void Editor::closeAboutBox()
{
    if (aboutHolder != nullptr)
    {
        if (aboutHolder->isCurrentlyModal())
            aboutHolder->exitModalState (0);
        aboutHolder.reset();
    }
    aboutBox.reset();
}

void QuorvelOneV2PluginAudioProcessorEditor::stepHistoryAfterEdits (bool undo)
{
    // The step waits for two trips through the message queue. Edits reach the history as posted
    // messages, so those already queued at the click are recorded before the step is taken;
    // stepping at once would pass them by. The window may close in between, hence the safe
    // pointer.
    juce::Component::SafePointer<QuorvelOneV2PluginAudioProcessorEditor> self (this);
    juce::MessageManager::callAsync ([self, undo] {
        juce::MessageManager::callAsync ([self, undo] {
            if (self != nullptr)
                undo ? self->undoXmlHistory() : self->redoXmlHistory();
        });
    });
}
