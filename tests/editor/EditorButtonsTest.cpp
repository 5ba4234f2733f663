/*
 * Drives the editor window's buttons and menus as a user would and checks what follows: host
 * parameters, stored settings, panel states, alerts and history entries. A test opens the window
 * first, then either calls buttonClicked or itemChosen directly or lets a captured menu answer.
 * Messages the window sends pile up until take() hands them over and empties the queue, so the
 * order of clicks and take() calls decides what a comparison sees. Toggles are usually set
 * silently before buttonClicked, so that the handler runs once for a step.
 */
#include "editor/EditorLayout.h"
#include "plugin/documents/SafeXml.h"
#include "support/plugin/FloorTestSupport.h"
#include "support/ChildProcesses.h"
#include "support/ScopedEnvironment.h"
#include "support/ui/EditorWindowFixture.h"
#include "ui/widgets/SystemOpener.h"

using namespace widgettest;

namespace
{
// "id text [ticked]" per item, separators as "-", submenus as "> title".
juce::String describe (const std::vector<MenuCapture::Item>& items)
{
    juce::StringArray lines;
    // A ticked item with id 7 becomes "7 Lock Midi Address *", and a disabled one ends in "
    // (off)", so a wrong tick or enabled state fails the same comparison as a wrong title. Submenu
    // lines leave out the id, the tick and the enabled state.
    for (const auto& item : items)
    {
        if (item.separator)
            lines.add ("-");
        else if (item.hasSubMenu)
            lines.add ("> " + item.text);
        else
            lines.add (juce::String (item.id) + " " + item.text + (item.ticked ? " *" : "") + (item.enabled ? "" : " (off)"));
    }
    return lines.joinIntoString ("|");
}

// Clicks through the button's own path (the radio group turns the others off first).
void click (juce::Button& button)
{
    // triggerClick only posts the click as a message; without the pump after it, the checks that
    // follow would run before the button had reacted.
    button.triggerClick();
    pumpMessages();
}
} // namespace

TEST_F (EditorWindowTest, FileMenuShowsItsItemsWithTheirTicks)
{
    MenuCapture menus;
    auto& w = open();
    // These three values are set before the menu is opened because its ticks are read from them:
    // the MIDI lock ticks item 7, a module list type of 0 ticks Hide (25) and a macro panel type
    // of 3 ticks Right (33).
    processor().getControls().setLockMidiSettings (true);
    w.getSettingsFile().values().running.moduleListViewType = 0;
    w.getSettingsFile().values().running.macroParameterViewType = 3;
    w.buttonClicked (w.getGlobalComponent().fileButton.get());
    ASSERT_EQ (menus.count(), 1);
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), w.getGlobalComponent().fileButton.get());
    EXPECT_EQ (describe (menus.items()),
               "1 Save Preset|2 Save Preset As...|-|3 Clear Current Preset|-|4 Go to Preset Folder...|-|"
               "6 Lock Input Channel|7 Lock Midi Address *|-|> Module List View|> Macro Parameter View|> View Size|-|"
               "9 User Manual|-|12 Tolvex Website");
    EXPECT_EQ (describe (menus.items ("Module List View")), "21 Top|22 Left|23 Right|24 Bottom|-|25 Hide *");
    EXPECT_EQ (describe (menus.items ("Macro Parameter View")), "31 Top|32 Left|33 Right *|34 Bottom|-|35 Hide");
    EXPECT_EQ (describe (menus.items ("View Size")), "41 Small|42 Medium *|43 Large|44 X-Large|-|45 Customize...");

    // The locks toggle; the MIDI lock also shows on the panel.
    menus.choose (7);
    EXPECT_FALSE (processor().getControls().getLockMidiSettings());
    EXPECT_FALSE (w.getLiveSwitchComponent().getLockMidiSettingButton()->getToggleState());
    // Calls the handler without an open menu; the menu is opened again afterwards to see that its
    // tick follows the new state.
    w.getFileMenu().itemChosen (6);
    EXPECT_TRUE (processor().getControls().getLockInputChannel());
    w.buttonClicked (w.getGlobalComponent().fileButton.get());
    // The index counts separators as well: Save Preset is 0, the first separator 2, Go to Preset
    // Folder 5, and Lock Input Channel, whose id is 6, stands at 7.
    EXPECT_TRUE (menus.items()[7].ticked);
    // Zero is the result of a menu dismissed without a choice, so the lock set above has to stay
    // on.
    menus.choose (0);
    EXPECT_TRUE (processor().getControls().getLockInputChannel());
}

TEST_F (EditorWindowTest, FileMenuOpensOnlyFixedPlaces)
{
    auto& w = open();
    w.getFileMenu().itemChosen (4);
    w.getFileMenu().itemChosen (12);
    // The list holds what was opened in the order of the calls, so this also shows that each item
    // opened one place and nothing besides.
    EXPECT_EQ (opened.joinIntoString ("|"),
               mainFolder().getFullPathName() + "|" + FileMenu::websiteAddress);

    // No manual installed here: the message names where it was looked for.
    const auto manual = FileMenu::userManualFile();
    // Whether a manual exists depends on the machine running the test. Where there is one, this
    // part is skipped and the manual is not opened.
    if (! manual.existsAsFile())
    {
        w.getFileMenu().itemChosen (9);
        ASSERT_NE (w.getAlerts().getMessageAlert(), nullptr);
        EXPECT_EQ (w.getAlerts().getMessageAlert()->getMessageLabel().getText(),
                   "User manual on: \"" + manual.getFullPathName() + "\" is not available.");
        // Still the two places from above: a missing manual leads to the message and opens
        // nothing.
        EXPECT_EQ (opened.size(), 2);
    }
}

TEST_F (EditorWindowTest, PresetFolderWithoutAFileManagerSaysSoWithThePath)
{
    auto& w = open();
    // The system's opener, with no file manager on the search path.
    w.getFileMenu().openWithSystem = &FileMenu::openWithOperatingSystem;
    TemporaryFolder emptyPath;
    ScopedEnvironment path ("PATH", emptyPath.path());
    // Settles the precondition before the click. If an opener were still found, the alert checks
    // below would not be testing the case they are meant for.
    ASSERT_FALSE (SystemOpener::findOpener().exists());

    w.getFileMenu().itemChosen (4);
    auto* alert = w.getAlerts().getMessageAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_TRUE (alert->isVisible());
    EXPECT_EQ (alert->getMessageLabel().getText(), SystemOpener::noFileManagerNote (mainFolder()));
    EXPECT_TRUE (alert->getMessageLabel().getText().contains (mainFolder().getFullPathName()));
    EXPECT_EQ (alert->getIconType(), 4);
    EXPECT_FALSE (alert->getCancelButton().isVisible());
    // The real opener is in use here, so this makes sure that the failed attempt left no child
    // process behind.
    EXPECT_TRUE (childProcesses().isEmpty()) << childProcesses().joinIntoString (", ");
}

TEST_F (EditorWindowTest, PlacementItemsMoveThePanelsAndTheHeightFollows)
{
    auto& w = open();
    struct Case
    {
        int id, moduleList, macroPanel, height;
    };
    // Starting from the browser on top and the panel at the bottom (748).
    const Case cases[] = { { 25, 0, 4, 670 }, { 35, 0, 0, 592 }, { 21, 1, 0, 670 }, { 31, 1, 1, 670 }, { 34, 1, 4, 748 } };
    for (const auto& c : cases)
    {
        w.getFileMenu().itemChosen (c.id);
        EXPECT_EQ (w.getSettingsFile().values().running.moduleListViewType, c.moduleList) << c.id;
        EXPECT_EQ (w.getSettingsFile().values().running.macroParameterViewType, c.macroPanel) << c.id;
        EXPECT_EQ (w.getHeight(), c.height) << c.id;
        // With both limits equal to the height, the constrainer leaves no room for a drag to
        // change it, so the limits have to move along with each placement.
        EXPECT_EQ (w.getConstrainer()->getMinimumHeight(), c.height) << c.id;
        EXPECT_EQ (w.getConstrainer()->getMaximumHeight(), c.height) << c.id;
    }
    w.getFileMenu().itemChosen (43);
    // Item 43 is the third size and is stored as 2, counting from zero.
    EXPECT_EQ (w.getSettingsFile().values().running.viewSizeType, 2);
    w.getFileMenu().itemChosen (45);
    ASSERT_NE (w.getWindowScale().getCustomSizeWindow(), nullptr);
    EXPECT_TRUE (w.getWindowScale().getCustomSizeWindow()->isVisible());
}

TEST_F (EditorWindowTest, InputChannelMenuRecordsOnlyAChange)
{
    MenuCapture menus;
    auto& w = open();
    // The four channels are spread over 0 to 1 in steps of a third, so 1/3 is value 1, Input R.
    // Menu ids count from 1, which makes it item 2.
    processor().getHostParameters().setParameterNotifyingHostFromIndex (1, 1.0f / 3.0f);
    auto& button = *w.getGlobalComponent().inputChannelButton;
    w.buttonClicked (&button);
    EXPECT_EQ (describe (menus.items()), "1 Input L|2 Input R *|3 Sum L+R|4 Stereo");

    // The ticked item changes nothing.
    const int before = historySize();
    // Choosing the current channel has to be silent everywhere: no message, no history entry and
    // the same parameter value.
    menus.choose (2);
    EXPECT_TRUE (w.take().isEmpty());
    EXPECT_EQ (historySize(), before);
    EXPECT_FLOAT_EQ (processor().getHostParameters().getParameterFromIndex (1), 1.0f / 3.0f);

    w.buttonClicked (&button);
    menus.choose (4);
    // Item 4 is value 3, and 3/3 gives 1.0. The message below carries the plain values 1 and 3,
    // not the normalized ones.
    EXPECT_FLOAT_EQ (processor().getHostParameters().getParameterFromIndex (1), 1.0f);
    EXPECT_EQ (button.getLabel()->getText(), "STEREO");
    EXPECT_EQ (w.take().joinIntoString ("|"), "PopupMenuNumber paramName:InputChannel oldValue:1 curValue:3");
    EXPECT_EQ (historySize(), before + 1);
    EXPECT_EQ (lastEntryTag(), "MainParamChanged");

    // A window closed before the answer is not called.
    w.buttonClicked (&button);
    // From here on w and button refer to a destroyed window, so neither may be used again. The
    // menu is still waiting for its answer, and the check is that giving one does no harm.
    editor.reset();
    menus.choose (1);
}

TEST_F (EditorWindowTest, SceneClickReportsEveryModuleInFloorOrder)
{
    auto& w = open();
    auto& floor = processor().getMainFloor();
    // Three floors holding 3, 1 and 2 modules, so that a report in floor order differs from one in
    // column order and the total of 6 is not a multiple of a fixed floor size.
    floor.insertModule (0, 0, FloorKinds::drive, nullptr);
    floor.insertModule (0, 1, FloorKinds::container, nullptr);
    floor.insertModule (0, 2, FloorKinds::delay, nullptr);
    floor.insertModule (1, 0, FloorKinds::reverb, nullptr);
    floor.insertModule (2, 0, FloorKinds::drive, nullptr);
    floor.insertModule (2, 1, FloorKinds::delay, nullptr);
    ASSERT_EQ (floor.getFloorNum(), 3);
    // Scene 3 is switched on for these three modules alone; the other three are expected to be off
    // after the click.
    for (auto [f, c] : { std::pair { 0, 0 }, { 1, 0 }, { 2, 1 } })
        floor.getModule (f, c)->liveSwitches().set (3, true);
    processor().getFloorController().loadView();
    // The on switches as the scene left them: every module on.
    for (auto [f, c] : { std::pair { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 0 }, { 2, 0 }, { 2, 1 } })
        floor.getModule (f, c)->setParameter (0, 1.0f);

    auto& panel = w.getLiveSwitchComponent();
    click (*panel.getLiveSwitch (3));
    // The eight scenes share the range 0 to 1, so scene 3 is stored as 3/7.
    EXPECT_FLOAT_EQ (processor().getHostParameters().getParameterFromIndex (8), 3.0f / 7.0f);
    // Modules whose state does not change are reported too, such as 0,0 going from true to true,
    // which is why paramNum is 6 and not 3. The space at the end belongs to the expected text.
    EXPECT_EQ (w.take().joinIntoString ("|"),
               "Tolvex2StateLiveButtonRadio paramChanged paramName:LiveSwitchController oldValue:0 curValue:3 paramNum:6"
               " oldFloorId:0 oldColumnId:0 paramName:OnBypass oldValue:true curValue:true"
               " oldFloorId:0 oldColumnId:1 paramName:OnBypass oldValue:true curValue:false"
               " oldFloorId:0 oldColumnId:2 paramName:OnBypass oldValue:true curValue:false"
               " oldFloorId:1 oldColumnId:0 paramName:OnBypass oldValue:true curValue:true"
               " oldFloorId:2 oldColumnId:0 paramName:OnBypass oldValue:true curValue:false"
               " oldFloorId:2 oldColumnId:1 paramName:OnBypass oldValue:true curValue:true ");
    // ... which the history records, one element per module in that order.
    const auto entry = lastEntry();
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getTagName(), "MacroParamChanged");
    // The modules' records are the children of this one element, and its paramNum attribute
    // repeats their number.
    const auto* records = SafeXml::firstChild (*entry, "ParamNum");
    ASSERT_NE (records, nullptr);
    EXPECT_EQ (records->getIntAttribute ("paramNum"), 6);
    juce::StringArray places;
    for (auto* record : records->getChildIterator())
        places.add (record->getStringAttribute ("oldFloorId") + "," + record->getStringAttribute ("oldColumnId"));
    EXPECT_EQ (places.joinIntoString (" "), "0,0 0,1 0,2 1,0 2,0 2,1");

    // In live edit mode a scene click only shows the scene.
    panel.getEditLiveSwitch()->setToggleState (true, juce::dontSendNotification);
    // Taken after the first scene's entry was added, so that the comparison below covers the
    // second click alone. The parameter still moves to 5/7; just the message and the history entry
    // are held back.
    const int before = historySize();
    click (*panel.getLiveSwitch (5));
    EXPECT_TRUE (w.take().isEmpty());
    EXPECT_FLOAT_EQ (processor().getHostParameters().getParameterFromIndex (8), 5.0f / 7.0f);
    EXPECT_EQ (historySize(), before);
}

TEST_F (EditorWindowTest, MacroSwitchTypeRadiosReportOnlyAChange)
{
    auto& w = open();
    auto& panel = w.getLiveSwitchComponent();
    // The radios go through click() because the group has to switch the previous one off. Type 2
    // is the highest of the values, hence the parameter value 1.0.
    click (*panel.getSwitchRadio (2));
    EXPECT_FLOAT_EQ (processor().getHostParameters().getParameterFromIndex (7), 1.0f);
    EXPECT_EQ (w.take().joinIntoString ("|"), "TolvexMacroSwitchRadio paramChanged paramName:MacroSwitchType oldValue:0 curValue:2");
    EXPECT_EQ (lastEntryTag(), "LiveSwitchChanged");
    const int before = historySize();
    // The radio is already on, so clicking it again must produce neither a message nor a history
    // entry.
    click (*panel.getSwitchRadio (2));
    EXPECT_TRUE (w.take().isEmpty());
    EXPECT_EQ (historySize(), before);
    click (*panel.getSwitchRadio (1));
    // The old value 2 shows that the earlier choice was remembered and that the repeated click did
    // not disturb it.
    EXPECT_EQ (w.take().joinIntoString ("|"), "TolvexMacroSwitchRadio paramChanged paramName:MacroSwitchType oldValue:2 curValue:1");
}

TEST_F (EditorWindowTest, BarAndPanelSwitchesSetTheirParameters)
{
    auto& w = open();
    auto& bar = w.getGlobalComponent();
    auto& panel = w.getLiveSwitchComponent();
    struct Case
    {
        juce::Button* button;
        int parameter;
    };
    // The panel's toggles follow one another in the parameter list: toggle 0 is parameter 9, and
    // toggle 7 is 9 + 7 = 16.
    const Case cases[] = { { bar.onButton.get(), 0 }, { bar.limiterButton.get(), 4 }, { bar.syncButton.get(), 5 },
                           { panel.getToggleSwitch (0), 9 }, { panel.getToggleSwitch (7), 16 } };
    for (const auto& c : cases)
    {
        for (bool on : { true, false })
        {
            // Set silently, because a notification would run the handler once before the direct
            // call below.
            c.button->setToggleState (on, juce::dontSendNotification);
            w.buttonClicked (c.button);
            EXPECT_FLOAT_EQ (processor().getHostParameters().getParameterFromIndex (c.parameter), on ? 1.0f : 0.0f) << c.parameter;
        }
    }

    // The loop left this switch off, so it is turned on once more to see the bar change: tapping
    // is disabled and the host's tempo label takes the place of the editable one.
    bar.syncButton->setToggleState (true, juce::dontSendNotification);
    w.buttonClicked (bar.syncButton.get());
    EXPECT_FALSE (bar.tapTempoButton->isEnabled());
    EXPECT_FALSE (bar.bpmLabel->isVisible());
    EXPECT_TRUE (bar.hostBpmLabel->isVisible());

    panel.getSwapRowSwitch()->setToggleState (true, juce::dontSendNotification);
    w.buttonClicked (panel.getSwapRowSwitch());
    EXPECT_EQ (w.getSettingsFile().values().running.macroParameterRowType, 2);
    EXPECT_TRUE (panel.swapRow);

    panel.getLockMidiSettingButton()->setToggleState (true, juce::dontSendNotification);
    w.buttonClicked (panel.getLockMidiSettingButton());
    EXPECT_TRUE (processor().getControls().getLockMidiSettings());

    panel.getEditLiveSwitch()->setToggleState (true, juce::dontSendNotification);
    w.buttonClicked (panel.getEditLiveSwitch());
    panel.getEditLiveSwitch()->setToggleState (false, juce::dontSendNotification);
    w.buttonClicked (panel.getEditLiveSwitch());
    w.buttonClicked (panel.getMidiFileDeleteButton());
    // The first take() of this test, so it covers all the clicks above. The bar's switches, the
    // macro toggles, the row swap and the MIDI lock are therefore shown to send no message; the
    // two edit mode clicks and the delete button do.
    EXPECT_EQ (w.take().joinIntoString ("|"),
               "Tolvex2StateLiveEditButton openLiveEditMode|Tolvex2StateLiveEditButton closeLiveEditMode|"
               "Tolvex2StateKickDeleteButton clearMidiSetting");
}

TEST_F (EditorWindowTest, MidiEditorButtonsSendLearnAndClearRequests)
{
    auto& w = open();
    auto* midi = w.getLiveSwitchComponent().getMidiEditor();
    using Group = MidiEditorComponent::Group;
    struct Case
    {
        juce::Button* button;
        const char* message;
    };
    // Rows are counted from 0 but the numbered names from 1, so row 1 of the live switches is
    // MidiLiveSwitch2 and row 7 is MidiLiveSwitch8. The rows of the last group have names of their
    // own instead of numbers.
    const Case cases[] = {
        { &midi->getRow (Group::liveSwitch, 1)->learn, "Tolvex2StateLiveButton midiLearn paramName:MidiLiveSwitch2" },
        { &midi->getRow (Group::liveSwitch, 7)->clear, "Tolvex2StateLiveButton midiClear paramName:MidiLiveSwitch8" },
        { &midi->getRow (Group::macroSwitch, 0)->learn, "Tolvex2StateMacroToggleButton midiLearn paramName:MacroToggle1" },
        { &midi->getRow (Group::macroSwitch, 4)->clear, "Tolvex2StateMacroToggleButton midiClear paramName:MacroToggle5" },
        { &midi->getRow (Group::macroKnob, 1)->learn, "TolvexMacroParameterKnob midiLearn paramName:MacroParameter2" },
        { &midi->getRow (Group::macroKnob, 0)->clear, "TolvexMacroParameterKnob midiClear paramName:MacroParameter1" },
        { &midi->getRow (Group::other, 0)->learn, "Tolvex2StateOtherMidiButton midiLearn paramName:PreviousPreset" },
        { &midi->getRow (Group::other, 3)->clear, "Tolvex2StateOtherMidiButton midiClear paramName:Tuner" },
    };
    for (const auto& c : cases)
    {
        w.buttonClicked (c.button);
        EXPECT_EQ (w.take().joinIntoString ("|"), c.message);
        // Resets the learn state between cases, so that a learn click does not carry over into the
        // next one.
        processor().getMidiControl().setMidiButtonToLearn (false, 0);
    }
}

TEST_F (EditorWindowTest, AboutBoxOpensModalAndClosesFromItsButton)
{
    auto& w = open();
    w.getWindowScale().chooseViewSize (2);
    w.buttonClicked (w.getGlobalComponent().aboutButton.get());
    auto* holder = w.getAboutBox().getHolder();
    ASSERT_NE (holder, nullptr);
    ASSERT_NE (w.getAboutBox().getBox(), nullptr);
    EXPECT_EQ (holder->getParentComponent(), &w);
    EXPECT_EQ (holder->getName(), "About");
    EXPECT_EQ (w.getAboutBox().getBox()->getVersionLabel().getText(), "1.4.0");
    // View size 2 scales by 1.1, which makes the box 781 by 473. The sizes go through the layout's
    // own rounding, so the test agrees with the window to the pixel.
    EXPECT_EQ (holder->getWidth(), EditorLayout::roundHalfEven (710 * 1.1f));
    EXPECT_EQ (holder->getHeight(), EditorLayout::roundHalfEven (430 * 1.1f));
    EXPECT_EQ (holder->getBounds().getCentre(), w.getLocalBounds().getCentre());
    EXPECT_TRUE (holder->isCurrentlyModal());

    // A second click replaces it.
    w.buttonClicked (w.getGlobalComponent().aboutButton.get());
    // Asked for again instead of using holder, which pointed to the box the second click replaced.
    ASSERT_NE (w.getAboutBox().getHolder(), nullptr);
    w.getAboutBox().getBox()->getCloseButton()->triggerClick();
    pumpMessages();
    EXPECT_EQ (w.getAboutBox().getHolder(), nullptr);
    EXPECT_EQ (w.getAboutBox().getBox(), nullptr);
    // Removing the box has to end its modal state as well, or the window would go on refusing
    // input.
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST_F (EditorWindowTest, TunerButtonSwapsTheAboutAreaAndTellsTheProcessor)
{
    auto& w = open();
    auto& bar = w.getGlobalComponent();
    // The display's mute switch set while the tuner is hidden.
    auto& mute = w.getTuner().getView()->getMuteButton();
    // Sent synchronously, unlike the other toggles here: the handler must have passed the mute on
    // to the engine before the check two lines down.
    mute.setToggleState (true, juce::sendNotificationSync);
    auto& tuner = processor().getTunerFeed();
    auto& engine = ModuleTunerModel::of (tuner.getEngine());
    ASSERT_EQ (engine.getParameter (TunerYin::muteParameter), 1.0f);
    // A request from MIDI the window has not served yet.
    tuner.request (false);
    bar.tunerButton->setToggleState (true, juce::dontSendNotification);
    w.buttonClicked (bar.tunerButton.get());
    EXPECT_TRUE (tuner.isOn());
    // The pending request asked for the tuner to be off. Had it outlived the click, serving it
    // later would have undone what the user just chose.
    EXPECT_FALSE (tuner.takeRequest());
    EXPECT_FALSE (bar.aboutButton->isVisible());
    EXPECT_EQ (engine.getParameter (TunerYin::onParameter), 1.0f);
    bar.tunerButton->setToggleState (false, juce::dontSendNotification);
    w.buttonClicked (bar.tunerButton.get());
    EXPECT_FALSE (tuner.isOn());
    EXPECT_TRUE (bar.aboutButton->isVisible());
    // The on-screen button leaves the mute alone, either way.
    EXPECT_TRUE (mute.getToggleState());
    EXPECT_EQ (engine.getParameter (TunerYin::muteParameter), 1.0f);
}

TEST_F (EditorWindowTest, MidiSettingBrowsersStartWhereTheCurrentFileIs)
{
    auto& w = open();
    auto& panel = w.getLiveSwitchComponent();
    const auto tolvex = music.get().getChildFile ("Tolvex");
    tolvex.createDirectory();

    // No setting file has been chosen yet, so the browser is expected to start in the Tolvex
    // folder.
    w.buttonClicked (panel.getMidiFileSaveButton());
    auto* browser = w.getMidiSettingFiles().getBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getName(), "Tolvex Save File Browser");
    EXPECT_TRUE (browser->isVisible());
    EXPECT_EQ (browser->getBrowser()->getRoot(), tolvex);
    browser->hide();

    const auto current = tolvex.getChildFile ("Rigs").getChildFile ("Stage.qvormidisetting");
    // create() also makes the missing Rigs folder, which has to exist to serve as the browser's
    // root.
    current.create();
    processor().getPresetSession().setMidiSettingFilePath (current);
    w.buttonClicked (panel.getMidiFileLoadButton());
    // Fetched anew after the click, since the load browser has its own name and starting folder,
    // and the pointer from the save step may no longer be the current one.
    browser = w.getMidiSettingFiles().getBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getName(), "Tolvex Load File Browser");
    EXPECT_EQ (browser->getBrowser()->getRoot(), current.getParentDirectory());
    browser->hide();
}
