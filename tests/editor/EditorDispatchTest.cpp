/*
 * Sends text messages to an open editor window and reads their effects back from the processor,
 * the panels, the settings file, the disk and the undo history. A message is a sender word,
 * usually a verb, then key:value fields, and the tests check both that it reaches its handler and
 * that look-alike text does not. The MIDI tests share one slot layout: 0 to 7 are the scenes, 8 to
 * 15 the macro toggles, 16 to 23 the macro knobs, 30 tap tempo and 31 the tuner, with number 128
 * meaning unassigned. The small helpers build setting files, load messages and views into recorded
 * entries for them.
 */
#include "plugin/documents/SafeXml.h"
#include "plugin/floor/FloorTreeOrder.h"
#include "support/plugin/FloorTestSupport.h"
#include "support/ui/EditorWindowFixture.h"
#include "support/ui/SenderNames.h"

#include <functional>

using namespace widgettest;

namespace
{
// A MIDI setting document as the save writes it, with one assignment.
std::unique_ptr<juce::XmlElement> midiDocument (QuorvelOneV2PluginAudioProcessor& p, int slot, int number)
{
    // The document is made from the live mapping, so the wanted number has to be in the processor
    // while it is written. Putting the old number back afterwards lets a test tell a load from a
    // refusal: with slot 5 at 33, a call with 99 gives a document holding 99 and leaves 33 in the
    // processor.
    const int before = p.getMidiControl().getMidiNumber (slot);
    p.getMidiControl().setMidiNumber (slot, number);
    auto document = p.getMidiControl().getMapping().getMidiPropertiesElement();
    p.getMidiControl().setMidiNumber (slot, before);
    return document;
}

// Makes the parent folder first, since the tests write below a folder that may not exist yet. An
// existing file is overwritten, which lets a loop reuse one name for several texts.
juce::File writeFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}

// The path comes last and is put in as it is, without quotes or escapes, so names with spaces such
// as "Live Rig" travel in the same form as from the file browser.
juce::String loadMessage (const juce::File& file)
{
    return "TolvexFileBrowser okButtonClicked loadMidiSettingFile openFile path:" + file.getFullPathName();
}

// Steps from an entry through OldProperties or NewProperties to the MIDI document below it. Null
// comes back when either level is missing, and the callers dereference the result at once, so use
// it on entries known to carry both sides.
const juce::XmlElement* midiSide (const juce::XmlElement& entry, const char* side)
{
    const auto* s = SafeXml::firstChild (entry, side);
    return s != nullptr ? SafeXml::firstChild (*s, "MidiProperties") : nullptr;
}
} // namespace

// One message per row, each checked by what only its handler does.
TEST_F (EditorWindowTest, EachMessageReachesItsHandler)
{
    auto& w = open();
    auto& p = processor();
    // The scene rows need a module whose scene values can change. It goes in before the table is
    // built because the row checks hold this pointer by reference.
    auto* drive = p.getMainFloor().insertModule (0, 0, FloorKinds::drive, nullptr);
    ASSERT_NE (drive, nullptr);
    const auto midiFile = music.get().getChildFile ("Tolvex/Mine.qvormidisetting");

    struct Case
    {
        juce::String message;
        const char* entryTag; // recorded, or null for none
        // Runs after the message was sent. The lambdas capture by reference, so they read the
        // state at that moment and not the state when the table was built.
        std::function<bool()> done;
    };
    // Rows run from top to bottom and lean on each other: the MIDI load reads the file that the
    // save row wrote, and the clear row drops the path those two set. A size of 120 must show as
    // scale 1.2. The learn rows follow the slot layout: MidiLiveSwitch2 is 0 + 1 = 1, MacroToggle3
    // is 8 + 2 = 10 and MacroParameter2 is 16 + 1 = 17. The clear-all rows look at the last slot
    // of their range, 7, 15 or 23, though the message names the first. The swap row is checked by
    // its entry alone.
    const std::vector<Case> cases = {
        { "CustomSizeComponent applyButtonClicked newViewSize2:120", nullptr,
          [&] { return w.getSettingsFile().values().viewSizes[1] == 120 && w.getWindowScale().getViewScale() == 1.2; } },
        { "CustomSizeComponent closeButtonClicked newViewSize1:60 newViewSize2:70 newViewSize3:80 newViewSize4:90",
          nullptr, [&] { return w.getSettingsFile().values().viewSizes == std::array<int, 4> { 60, 70, 80, 90 }; } },
        { "TolvexFileBrowser okButtonClicked saveFile path:" + mainFolder().getChildFile ("A.tqorbp").getFullPathName(),
          "MainPresetChanged", [&] { return mainFolder().getChildFile ("A.tqorbp").existsAsFile(); } },
        { "TolvexAlertComponent okButtonClicked overwriteComponent_", "MainPresetChanged",
          [&] { return mainFolder().getChildFile ("A.tqorbp").existsAsFile(); } },
        { "TolvexFileBrowser okButtonClicked saveMidiSettingFile saveFile path:" + midiFile.getFullPathName(),
          "MidiSettingChanged", [&] { return midiFile.existsAsFile() && p.getPresetSession().getMidiSettingFilePath() == midiFile; } },
        { loadMessage (midiFile), "MidiSettingChanged", [&] { return p.getControls().getLockMidiSettings(); } },
        { "Tolvex2StateKickDeleteButton clearMidiSetting", "MidiSettingChanged",
          [&] { return ! p.getControls().getLockMidiSettings() && p.getPresetSession().getMidiSettingFilePath() == juce::File(); } },
        { "Tolvex2StateLiveButton copyLiveSetting sourceIndex:0 destinationIndex:3", "LiveSettingChanged",
          [&] { return drive->liveSwitches().get (3) == drive->liveSwitches().get (0); } },
        { "Tolvex2StateLiveButton swapLiveSetting sourceIndex:3 destinationIndex:4", "LiveSettingChanged",
          [&] { return true; } },
        { "Tolvex2StateLiveButton saveCurrentLiveSetting currentIndex:6", "LiveSettingChanged",
          [&] { return drive->liveSwitches().get (6) == (drive->getParameter (0) > 0.5f); } },
        { "PluginProcessor midiLearnt ", "MacroMidiChanged", [&] { return p.getControls().getLockMidiSettings(); } },
        { "TolvexMacroMidi paramChanged ", "MacroMidiChanged", [&] { return p.getControls().getLockMidiSettings(); } },
        { "Tolvex2StateLiveButton midiLearn paramName:MidiLiveSwitch2", nullptr, [&] { return p.getMidiControl().getLearnSlot() == 1; } },
        { "Tolvex2StateMacroToggleButton midiLearn paramName:MacroToggle3", nullptr, [&] { return p.getMidiControl().getLearnSlot() == 10; } },
        { "TolvexMacroParameterKnob midiLearn paramName:MacroParameter2", nullptr, [&] { return p.getMidiControl().getLearnSlot() == 17; } },
        { "Tolvex2StateOtherMidiButton midiLearn paramName:TapTempo", nullptr, [&] { return p.getMidiControl().getLearnSlot() == 30; } },
        { "Tolvex2StateLiveButton midiClear paramName:MidiLiveSwitch1", "MacroMidiChanged", [&] { return p.getMidiControl().getMidiNumber (0) == 128; } },
        { "Tolvex2StateLiveButton allMidiClear paramName:MidiLiveSwitch1", "MacroMidiChanged", [&] { return p.getMidiControl().getMidiNumber (7) == 128; } },
        { "Tolvex2StateMacroToggleButton midiClear paramName:MacroToggle1", "MacroMidiChanged", [&] { return p.getMidiControl().getMidiNumber (8) == 128; } },
        { "Tolvex2StateMacroToggleButton allMidiClear paramName:MacroToggle1", "MacroMidiChanged", [&] { return p.getMidiControl().getMidiNumber (15) == 128; } },
        { "TolvexMacroParameterKnob midiClear paramName:MacroParameter1", "MacroMidiChanged", [&] { return p.getMidiControl().getMidiNumber (16) == 128; } },
        { "TolvexMacroParameterKnob allMidiClear paramName:MacroParameter1", "MacroMidiChanged", [&] { return p.getMidiControl().getMidiNumber (23) == 128; } },
        { "Tolvex2StateOtherMidiButton midiClear paramName:Tuner", "MacroMidiChanged", [&] { return p.getMidiControl().getMidiNumber (31) == 128; } },
    };

    for (const auto& c : cases)
    {
        // Gives each slot a number other than 128, so a clear row can pass only through its own
        // work and not through what an earlier row cleared.
        for (int slot = 0; slot < 32; ++slot)
            p.getMidiControl().setMidiNumber (slot, 40);
        // Several rows expect the handler to switch the lock on, and the load row before them
        // leaves it on. Starting unlocked keeps that state from answering for the next row.
        p.getControls().setLockMidiSettings (false);
        const int before = historySize();
        w.actionListenerCallback (c.message);
        EXPECT_TRUE (c.done()) << c.message;
        // Compares growth and not a total, so the rows need not know how many entries came before.
        // A row without a tag must add none.
        EXPECT_EQ (historySize(), before + (c.entryTag != nullptr ? 1 : 0)) << c.message;
        if (c.entryTag != nullptr)
        {
            // Asked only of rows that record, because after the others the last entry still
            // belongs to an earlier row.
            EXPECT_EQ (lastEntryTag(), c.entryTag) << c.message;
        }
        // A learn row leaves the processor waiting for a controller. Switching that off here keeps
        // the next row from starting in the middle of a learn.
        p.getMidiControl().setMidiButtonToLearn (false, 0);
    }

    // The alert that only closes is deleted by its answer.
    p.getPresetSession().setCurrentPresetPath ("A.tqorbp");
    w.getFileMenu().itemChosen (1);
    // Proves that a question is up. Without this the null check after the answer would also pass
    // if no alert had ever been shown.
    ASSERT_NE (w.getPresetFiles().getQuestion(), nullptr);
    w.actionListenerCallback ("TolvexAlertComponent okButtonClicked alert_");
    EXPECT_EQ (w.getPresetFiles().getQuestion(), nullptr);
}

// Names and paths are free text: whatever they hold, the message goes where
// its sender and verb say, and its fields stay apart.
TEST_F (EditorWindowTest, NamesHoldingOtherMessagesDoNotReroute)
{
    auto& w = open();
    auto& p = processor();
    // This path and the number 20 in slot 3 are markers: a message that is wrongly taken for a
    // clear, a load or a save of MIDI settings would change one of them.
    p.getPresetSession().setMidiSettingFilePath (music.get().getChildFile ("Keep.qvormidisetting"));
    p.getMidiControl().setMidiNumber (3, 20);
    const auto evil = music.get().getChildFile ("evil.tqorbp");

    // The first rows carry a complete foreign message inside a name or value. The later ones come
    // close to a real message: an unknown first word, the sender in lower case, a leading space,
    // one letter too many in the verb, and save and load verbs paired with the wrong file
    // operation. None of them may act as the message it resembles.
    const juce::String hostile[] = {
        "TolvexMacroName paramChanged paramName:MacroToggleName1 oldValue:1 curValue:CustomSizeComponent applyButtonClicked newViewSize1:400",
        "Tolvex2StateMacroToggleButton midiLearn paramName:Tolvex2StateKickDeleteButton clearMidiSetting",
        "Tolvex2StateLiveButton midiClear paramName:x TolvexFileBrowser okButtonClicked saveFile path:" + evil.getFullPathName(),
        "PopupMenuNumber paramName:Tolvex2StateLiveButton swapLiveSetting sourceIndex:0 destinationIndex:7 oldValue:0 curValue:1",
        "LabelNumber paramName:TolvexAlertComponent okButtonClicked overwriteComponent_ oldValue:120 curValue:121",
        "Something TolvexFileBrowser okButtonClicked saveFile path:" + evil.getFullPathName(),
        "tolvexfilebrowser okButtonClicked saveFile path:" + evil.getFullPathName(),
        " TolvexFileBrowser okButtonClicked saveFile path:" + evil.getFullPathName(),
        "TolvexFileBrowser okButtonClicked saveFileX path:" + evil.getFullPathName(),
        "TolvexFileBrowser okButtonClicked saveMidiSettingFile openFile path:" + evil.getFullPathName(),
        "TolvexFileBrowser okButtonClicked loadMidiSettingFile saveFile path:" + evil.getFullPathName(),
        "TolvexMacroSwitchRadio paramChanged paramName:PluginProcessor midiLearnt  oldValue:0 curValue:1",
    };
    // Nothing is reset between rows, since each has to leave this state untouched. When one row
    // fails, the rows after it may fail with it, so read the first failure first.
    for (const auto& message : hostile)
    {
        w.actionListenerCallback (message);
        EXPECT_DOUBLE_EQ (w.getWindowScale().getViewScale(), 1.0) << message;
        EXPECT_EQ (p.getPresetSession().getMidiSettingFilePath().getFileName(), "Keep.qvormidisetting") << message;
        EXPECT_EQ (p.getMidiControl().getMidiNumber (3), 20) << message;
        EXPECT_FALSE (p.getMidiControl().isLearnActive()) << message;
        EXPECT_FALSE (evil.exists()) << message;
        EXPECT_FALSE (mainFolder().getChildFile ("Init.tqorbp").exists()) << message;
        // The scene names start as A to H. If the swap text inside the PopupMenuNumber row were
        // carried out, slot 0 would read H and slot 7 would read A.
        EXPECT_EQ (p.getTextParameters().getTextParameter (0), "A") << message;
        EXPECT_EQ (p.getTextParameters().getTextParameter (7), "H") << message;
        // A finished learn switches the lock on, so this would catch the last row being read as
        // the processor's own midiLearnt message.
        EXPECT_FALSE (p.getControls().getLockMidiSettings()) << message;
    }

    // A preset name that reads like a key stays part of the path.
    const auto odd = mainFolder().getChildFile ("x path:y TolvexAlertComponent okButtonClicked overwriteComponent_.tqorbp");
    // The file name holds a second "path:" and a whole alert answer. The value has to start at the
    // first key and run to the end of the message, or the file would get a shorter name or the
    // alert would be answered instead.
    w.actionListenerCallback ("TolvexFileBrowser okButtonClicked saveFile path:" + odd.getFullPathName());
    EXPECT_TRUE (odd.existsAsFile());
    EXPECT_EQ (p.getPresetSession().getCurrentPresetPath(), "x path:y TolvexAlertComponent okButtonClicked overwriteComponent_.tqorbp");
    // The slash puts this file in a folder below the main one, so the save has to cope with that
    // folder, and the stored preset path must keep the folder part and not just the file name.
    const juce::String every = juce::String (everySenderPath) + "/B.tqorbp";
    w.actionListenerCallback ("TolvexFileBrowser okButtonClicked saveFile path:" + mainFolder().getChildFile (every).getFullPathName());
    EXPECT_TRUE (mainFolder().getChildFile (every).existsAsFile());
    EXPECT_EQ (p.getPresetSession().getCurrentPresetPath(), every);
}

TEST_F (EditorWindowTest, ApplyWithoutASizeKeyShowsTheBaseScale)
{
    auto& w = open();
    // Selects another size type first, so there is a stored choice that the apply message could
    // disturb.
    w.getWindowScale().chooseViewSize (2);
    const auto sizes = w.getSettingsFile().values().viewSizes;
    w.actionListenerCallback ("CustomSizeComponent applyButtonClicked ");
    // Only the scale on show falls back to 1.0. The four stored sizes and the chosen type 2 stay
    // as they were, as the next two checks confirm.
    EXPECT_DOUBLE_EQ (w.getWindowScale().getViewScale(), 1.0);
    EXPECT_EQ (w.getSettingsFile().values().viewSizes, sizes);
    EXPECT_EQ (w.getSettingsFile().values().running.viewSizeType, 2);
}

TEST_F (EditorWindowTest, MidiSettingFilesSaveLoadAndRefuse)
{
    auto& w = open();
    auto& p = processor();
    auto& panel = w.getLiveSwitchComponent();
    const auto folder = music.get().getChildFile ("Tolvex");

    // Saving writes the assignments and names the file.
    p.getMidiControl().setMidiNumber (5, 33);
    const auto saved = folder.getChildFile ("Stage.qvormidisetting");
    w.actionListenerCallback ("TolvexFileBrowser okButtonClicked saveMidiSettingFile saveFile path:" + saved.getFullPathName());
    auto written = SafeXml::readFile (saved, SafeXml::settingLimits).root;
    ASSERT_NE (written, nullptr);
    EXPECT_EQ (written->getTagName(), "MidiProperties");
    EXPECT_EQ (panel.getMidiSettingPathLabel()->getText(), "Stage");
    auto entry = lastEntry();
    ASSERT_EQ (entry->getTagName(), "MidiSettingChanged");
    // No setting file was named before this save, so the old side carries an empty path while the
    // new side holds the full one. An undo can then go back to having no file.
    EXPECT_EQ (SafeXml::firstChild (*SafeXml::firstChild (*entry, "OldProperties"), "Text")->getAllSubText(), "");
    EXPECT_EQ (SafeXml::firstChild (*SafeXml::firstChild (*entry, "NewProperties"), "Text")->getAllSubText(),
               saved.getFullPathName());

    // A file that cannot be written is reported and changes nothing.
    const auto blocked = folder.getChildFile ("Blocked.qvormidisetting");
    // Creating a file below this name turns the name itself into a folder, and a folder cannot be
    // replaced by a file. That makes the write fail on any platform without touching permissions.
    blocked.getChildFile ("keep").create();
    const int beforeFailure = historySize();
    w.actionListenerCallback ("TolvexFileBrowser okButtonClicked saveMidiSettingFile saveFile path:" + blocked.getFullPathName());
    ASSERT_NE (w.getAlerts().getMessageAlert(), nullptr);
    EXPECT_EQ (w.getAlerts().getMessageAlert()->getMessageLabel().getText(),
               "The MIDI setting file could not be saved:\n" + blocked.getFullPathName());
    // The earlier file stays the current one. Taking over the new path before the write had
    // succeeded would break this check and the label check below it.
    EXPECT_EQ (p.getPresetSession().getMidiSettingFilePath(), saved);
    EXPECT_EQ (panel.getMidiSettingPathLabel()->getText(), "Stage");
    EXPECT_EQ (historySize(), beforeFailure);

    // A newer version is refused with the message; nothing changes.
    auto newer = midiDocument (p, 5, 99);
    newer->setAttribute ("Version", "1.1");
    const auto newerFile = writeFile (folder.getChildFile ("New.qvormidisetting"), newer->toString());
    const int before = historySize();
    w.actionListenerCallback (loadMessage (newerFile));
    ASSERT_NE (w.getAlerts().getMessageAlert(), nullptr);
    EXPECT_EQ (w.getAlerts().getMessageAlert()->getMessageLabel().getText(),
               "The MIDI file cannot be read by this version of Quorvel Orbit.\nPlease update Quorvel Orbit.");
    EXPECT_EQ (w.getAlerts().getMessageAlert()->getIconType(), 4);
    // The refused document holds 99 in slot 5, so the 33 set at the start shows that none of it
    // was applied.
    EXPECT_EQ (p.getMidiControl().getMidiNumber (5), 33);
    EXPECT_FALSE (p.getControls().getLockMidiSettings());
    EXPECT_EQ (historySize(), before);

    // Files that are not MIDI settings are refused the same way, with their own message.
    const juce::String broken[] = { "<MidiProperties", "<Other Version=\"1.0\"/>",
                                    "<MidiProperties Version=\"nan\"/>",
                                    "<!DOCTYPE x [<!ENTITY a \"b\">]><MidiProperties/>" };
    // The texts fail in different ways: cut off in the tag, a wrong root element, a version that
    // is not a number, and a document type declaration in front of an otherwise plausible root.
    for (const auto& text : broken)
    {
        const auto file = writeFile (folder.getChildFile ("Broken.qvormidisetting"), text);
        w.actionListenerCallback (loadMessage (file));
        // The alert of the newer version may still be up from before, so the text is compared and
        // not just the alert's presence. Only the beginning is fixed here.
        EXPECT_TRUE (w.getAlerts().getMessageAlert()->getMessageLabel().getText().startsWith ("The MIDI setting file cannot be read")) << text;
        EXPECT_EQ (p.getMidiControl().getMidiNumber (5), 33) << text;
        EXPECT_EQ (historySize(), before) << text;
    }

    // The current version applies, locks and records one entry.
    auto current = midiDocument (p, 5, 77);
    const auto currentFile = writeFile (folder.getChildFile ("Live Rig.qvormidisetting"), current->toString());
    w.actionListenerCallback (loadMessage (currentFile));
    EXPECT_EQ (p.getMidiControl().getMidiNumber (5), 77);
    EXPECT_TRUE (p.getControls().getLockMidiSettings());
    EXPECT_TRUE (panel.getLockMidiSettingButton()->getToggleState());
    EXPECT_EQ (panel.getMidiSettingPathLabel()->getText(), "Live Rig");
    // The count was taken before the refused files, so one more entry also shows that none of
    // those refusals recorded anything.
    EXPECT_EQ (historySize(), before + 1);
    entry = lastEntry();
    EXPECT_EQ (entry->getTagName(), "MidiSettingChanged");
    // The two sides must hold the assignments from before and after the load, here 33 and 77 in
    // slot 5. Equal sides would make the undo do nothing.
    EXPECT_FALSE (midiSide (*entry, "OldProperties")->isEquivalentTo (midiSide (*entry, "NewProperties"), false));
}

TEST_F (EditorWindowTest, ClearingTheMidiSettingRestoresTheDefaults)
{
    auto& w = open();
    auto& p = processor();
    auto& panel = w.getLiveSwitchComponent();
    // Everything from here to the click is moved off its default, because a value that already
    // stood there could not show that the clear had reset it.
    p.getControls().setLockMidiSettings (true);
    p.getPresetSession().setMidiSettingFilePath (music.get().getChildFile ("Old.qvormidisetting"));
    p.getMidiControl().getMapping().setMidiInputChannel (5);
    p.getMidiControl().getMapping().setProgramChangeType (1);
    p.getMidiControl().getMapping().setProgramPerBank (4);
    p.getMidiControl().getMapping().setTotalBank (3);
    p.getMidiControl().getMapping().setAutoPresetChange (false);
    p.getMidiControl().setMidiNumber (0, 10);
    p.getMidiControl().setMidiNumber (30, 11);
    w.getMainParameters().show();

    panel.getMidiFileDeleteButton()->triggerClick();
    // triggerClick only posts the click, so the handler has not run until the message queue is
    // worked off. Checks made before this would see the old values.
    pumpMessages();

    EXPECT_FALSE (p.getControls().getLockMidiSettings());
    EXPECT_EQ (p.getPresetSession().getMidiSettingFilePath(), juce::File());
    EXPECT_EQ (p.getMidiControl().getMapping().getMidiInputChannel(), 0);
    EXPECT_EQ (p.getMidiControl().getMapping().getProgramChangeType(), 0);
    EXPECT_EQ (p.getMidiControl().getMapping().getProgramPerBank(), 8);
    EXPECT_EQ (p.getMidiControl().getMapping().getTotalBank(), 16);
    EXPECT_TRUE (p.getMidiControl().getMapping().getAutoPresetChange());
    EXPECT_EQ (p.getMidiControl().getMidiNumber (0), 128);
    EXPECT_EQ (p.getMidiControl().getMidiNumber (30), 128);
    EXPECT_FALSE (p.getMidiControl().getFixedMapping().inUse.load());
    EXPECT_FALSE (panel.getLockMidiSettingButton()->getToggleState());
    EXPECT_EQ (panel.getMidiSettingPathLabel()->getText(), "");
    EXPECT_EQ (panel.getMidiEditor()->getSettings().getMidiTotalBank()->getText(), "16");
    // The list counts from zero, so item 7 stands for the default of 8 programs per bank.
    EXPECT_EQ (panel.getMidiEditor()->getSettings().getMidiProgramPerBank()->getSelectedItemIndex(), 7);
    EXPECT_EQ (panel.getMidiEditor()->getSettings().getMidiAutoPresetChange()->getSelectedItemIndex(), 1);
    // Number 128 has no entry to select in the list, and a combo box without a selection reports
    // id 0.
    EXPECT_EQ (panel.getMidiEditor()->getRow (MidiEditorComponent::Group::liveSwitch, 0)->number.getSelectedId(), 0);
    EXPECT_TRUE (panel.getMidiFileSaveButton()->isEnabled());
    EXPECT_EQ (lastEntryTag(), "MidiSettingChanged");
}

TEST_F (EditorWindowTest, LearnClearAndCommitOfMidiAssignments)
{
    auto& w = open();
    auto& p = processor();

    // A learn names one slot of its row's range.
    w.actionListenerCallback ("TolvexMacroParameterKnob midiLearn paramName:MacroParameter2");
    EXPECT_TRUE (p.getMidiControl().isLearnActive());
    EXPECT_EQ (p.getMidiControl().getLearnSlot(), 17);
    // The first learn has to be switched off, or the check after the mismatched message would see
    // that one still active.
    p.getMidiControl().setMidiButtonToLearn (false, 0);
    // MacroParameter2 is a knob name, but the sender is a scene button, whose range has no such
    // name. The learn must not start, even though the same name worked for the knob.
    w.actionListenerCallback ("Tolvex2StateLiveButton midiLearn paramName:MacroParameter2");
    EXPECT_FALSE (p.getMidiControl().isLearnActive());

    // A clear naming nothing of its range still records two equal sides.
    p.getMidiControl().setMidiNumber (9, 5);
    // MacroToggle2 is slot 9, outside the scene range 0 to 7 that this sender may clear, so the 5
    // stays.
    w.actionListenerCallback ("Tolvex2StateLiveButton midiClear paramName:MacroToggle2");
    EXPECT_EQ (p.getMidiControl().getMidiNumber (9), 5);
    auto entry = lastEntry();
    EXPECT_EQ (entry->getTagName(), "MacroMidiChanged");
    EXPECT_TRUE (midiSide (*entry, "OldProperties")->isEquivalentTo (midiSide (*entry, "NewProperties"), false));

    // Clear-all of the knobs reaches slots 16..23 only, and the names are reloaded.
    for (int slot = 0; slot < 32; ++slot)
        p.getMidiControl().setMidiNumber (slot, 50);
    w.actionListenerCallback ("TolvexMacroParameterKnob allMidiClear paramName:MacroParameter1");
    // Slots 15 and 24 lie just outside the range, so this loop catches a limit that is off by one
    // at either end.
    for (int slot = 0; slot < 32; ++slot)
        EXPECT_EQ (p.getMidiControl().getMidiNumber (slot), slot >= 16 && slot <= 23 ? 128 : 50) << slot;
    EXPECT_EQ (w.getLiveSwitchComponent().getMidiEditor()->getRow (MidiEditorComponent::Group::macroKnob, 0)->number.getSelectedId(), 0);

    // A completed learn records the assignments from before the learn and locks.
    w.actionListenerCallback ("PluginProcessor midiLearnt ");
    EXPECT_EQ (lastEntryTag(), "MacroMidiChanged");
    EXPECT_TRUE (p.getControls().getLockMidiSettings());
    EXPECT_TRUE (w.getLiveSwitchComponent().getLockMidiSettingButton()->getToggleState());

    // The MIDI editor's values go into the processor.
    auto* midi = w.getLiveSwitchComponent().getMidiEditor();
    // Row 2 of this group is slot 30, so the group starts at slot 28. The three values are type,
    // channel and number. The lock is still on from the learn above, and edits made in the editor
    // must go in all the same.
    midi->getRow (MidiEditorComponent::Group::other, 2)->showAssignment (1, 4, 64);
    w.actionListenerCallback ("TolvexMacroMidi paramChanged ");
    EXPECT_EQ (p.getMidiControl().getMidiType (30), 1);
    EXPECT_EQ (p.getMidiControl().getMidiChannel (30), 4);
    EXPECT_EQ (p.getMidiControl().getMidiNumber (30), 64);
    EXPECT_EQ (lastEntryTag(), "MacroMidiChanged");
}

TEST_F (EditorWindowTest, LiveEditModeKeepsSceneEditsAndLearnsOutOfTheHistory)
{
    auto& w = open();
    auto& p = processor();
    auto& floor = p.getMainFloor();
    floor.insertModule (0, 0, FloorKinds::drive, nullptr);
    floor.insertModule (0, 1, FloorKinds::container, nullptr);
    floor.insertModule (1, 0, FloorKinds::delay, nullptr);
    floor.insertModule (0, 0, FloorKinds::reverb, nullptr);
    // The reverb went in at column 0 last and pushed the drive to column 1, so it is the first
    // module in floor order. Its scene 0 is switched on so that copying it to scene 5 changes
    // something.
    floor.getModule (0, 0)->liveSwitches().set (0, true);

    // Outside live edit mode a copy records one element per module in floor order.
    w.actionListenerCallback ("Tolvex2StateLiveButton copyLiveSetting sourceIndex:0 destinationIndex:5");
    auto entry = lastEntry();
    ASSERT_EQ (entry->getTagName(), "LiveSettingChanged");
    const auto* oldFilters = SafeXml::firstChild (*entry, "OldFILTER");
    const auto* newFilters = SafeXml::firstChild (*entry, "NewFILTER");
    ASSERT_NE (oldFilters, nullptr);
    ASSERT_NE (newFilters, nullptr);
    EXPECT_EQ (oldFilters->getNumChildElements(), 4);
    EXPECT_EQ (newFilters->getNumChildElements(), 4);
    // The reverb in front changed its scene 5; the first element is its.
    EXPECT_NE (oldFilters->getChildElement (0)->toString(), newFilters->getChildElement (0)->toString());
    // One child for each of the eight scene names, which are stored along with the modules' scene
    // values.
    EXPECT_EQ (SafeXml::firstChild (*entry, "NewProperties")->getNumChildElements(), 8);

    // Setting the button without a notification turns the mode on without running the click, so no
    // opening entry slips into the count taken next.
    w.getLiveSwitchComponent().getEditLiveSwitch()->setToggleState (true, juce::dontSendNotification);
    const int before = historySize();
    w.actionListenerCallback ("Tolvex2StateLiveButton swapLiveSetting sourceIndex:5 destinationIndex:6");
    // Scene 5 was on from the copy and scene 6 was off, so the swap puts the on value in scene 6.
    // This shows that the edit is still carried out and only its entry is left out.
    EXPECT_TRUE (floor.getModule (0, 0)->liveSwitches().get (6));
    w.actionListenerCallback ("PluginProcessor midiLearnt ");
    EXPECT_EQ (historySize(), before);
}
