// The window's polling tick, slot names, label and MIDI editor listeners,
// live edit mode and the macro controls' gestures, driven by calling the
// window's handlers and, for the gestures, through the mouse.
#include "editor/EditorSettings.h"
#include "support/plugin/FloorTestSupport.h"
#include "support/ui/EditorWindowFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace widgettest;

namespace
{
// Fixture for the tests below. p() can be used before the window is open, which is how several
// tests set parameters first; panel(), midi(), midiRow() and bar() go through the editor and need
// open() or openQuiet() to have run.
struct LiveWindow : EditorWindowTest
{
    QuorvelOneV2PluginAudioProcessor& p() { return processor(); }
    LiveSwitchComponent& panel() { return editor->getLiveSwitchComponent(); }
    // The row helpers and this one dereference what the panel hands back, so they fit only places
    // where the MIDI editor and the row exist.
    MidiEditorComponent& midi() { return *panel().getMidiEditor(); }
    using Group = MidiEditorComponent::Group;
    MidiRowControls& midiRow (Group group, int row) { return *midi().getRow (group, row); }
    GlobalComponent& bar() { return editor->getGlobalComponent(); }

    // Opens the window and serves what the processor raised while it opened.
    RecordingWindowEditor& openQuiet()
    {
        // The result of take() is dropped on purpose. Whatever opening and the first tick sent is
        // gone, so a later handled() or take() shows only what the test itself caused.
        auto& w = open();
        w.timerCallback();
        w.take();
        return w;
    }

    // Must run before the window is opened for the settings to count in a test. The folder is
    // created first because the text cannot be written into a folder that does not exist.
    void writeSettings (const juce::String& text)
    {
        const auto file = EditorSettings::fileIn (music.get());
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    }

    // Flips only the button's toggle state. With no notification sent, live edit mode itself is
    // not opened, so a test can see how a listener reacts to the button alone while the window's
    // controls stay enabled.
    void setEditButton (bool on)
    {
        panel().getEditLiveSwitch()->setToggleState (on, juce::dontSendNotification);
    }

    // Puts the open window on a stand-in screen, for the mouse.
    void putOnScreen()
    {
        window = std::make_unique<TestWindow> (editor->getWidth(), editor->getHeight());
        window->show (*editor, editor->getLocalBounds());
        mouse = std::make_unique<Mouse> (*window);
    }

    // Members go in reverse order, and before those of the base class: first the mouse, then the
    // window it works on, then the editor the window shows.
    std::unique_ptr<TestWindow> window;
    std::unique_ptr<Mouse> mouse;
};

// The closing space belongs to the message; the tests compare the whole text, so it must stay.
const char* const commit = "TolvexMacroMidi paramChanged ";

// What reached the window's handler since the last look, one message a line.
juce::String handled (RecordingWindowEditor& w)
{
    // Taking also empties the record, so two calls in a row give the text and then nothing. A
    // single message comes back without a line break, so comparing with one message also proves
    // that no second one was sent.
    return w.take().joinIntoString ("\n");
}
} // namespace

//==============================================================================
TEST_F (LiveWindow, TempoInUseShowsAsWholeNumberOrTwoDecimals)
{
    // Parameter 5 switches tempo sync on, so the label follows the host's tempo and not the tempo
    // parameter.
    p().getHostParameters().setParameterFromIndex (5, 1.0f);
    auto& w = openQuiet();
    struct Case
    {
        float tempo;
        const char* shown;
    };
    // The choice is made after rounding to two decimals: 120.004 becomes 120.00 and shows as
    // "120", while 120.006 becomes 120.01 and keeps its decimals. 99.5 is padded to "99.50". 480
    // and 20 are the two ends of the tempo range.
    const Case cases[] = { { 120.004f, "120" }, { 120.006f, "120.01" }, { 99.5f, "99.50" },
                           { 120.5f, "120.50" }, { 480.0f, "480" }, { 20.0f, "20" } };
    for (const auto& c : cases)
    {
        // Storing the tempo does not touch the label; the tick that follows reads it and writes
        // the text.
        p().getControls().hostTempo = c.tempo;
        w.timerCallback();
        EXPECT_EQ (bar().hostBpmLabel->getText(), c.shown) << c.tempo;
    }
    // A NaN is never shown; the field keeps the last tempo.
    p().getControls().hostTempo = std::nanf ("");
    w.timerCallback();
    // "20" is left over from the last case in the table, so a change to the order of the cases
    // changes this expectation.
    EXPECT_EQ (bar().hostBpmLabel->getText(), "20");

    // Without sync the tempo in use is the tempo parameter.
    p().getHostParameters().setParameterFromIndex (5, 0.0f);
    // The tempo parameter runs from 0 to 1 over 20 to 480 BPM. For 97.25 BPM that is 77.25 / 460,
    // about 0.168.
    p().getHostParameters().setParameterFromIndex (6, (97.25f - 20.0f) / 460.0f);
    w.timerCallback();
    EXPECT_EQ (bar().hostBpmLabel->getText(), "97.25");
}

TEST_F (LiveWindow, TappedTempoShowsOnFiveTicksAfterEachTap)
{
    auto& w = openQuiet();
    auto& label = *bar().bpmLabel;
    juce::int64 now = 0;
    auto& taps = p().getTapTempo();
    // The clock reads the local variable, so the test moves time by adding to it and no real
    // waiting is needed.
    taps.setClock ([&now] { return now; });
    // The tap that starts a sequence shows nothing.
    taps.tap();
    // "x" is a marker no tempo can produce. If it is still there after a tick, that tick did not
    // write the label.
    label.setText ("x", juce::dontSendNotification);
    w.timerCallback();
    EXPECT_EQ (label.getText(), "x");
    // 451 ms gives 133 BPM; 444 ms then 135, averaged to 134.
    for (const int intervalMs : { 451, 444 })
    {
        now += intervalMs;
        taps.tap();
        const auto tempo = juce::String (taps.getTappedTempo());
        // The marker is put back before each tick, so all five ticks have to write the tempo
        // themselves; text left from the first one would not pass.
        for (int tick = 0; tick < 5; ++tick)
        {
            label.setText ("x", juce::dontSendNotification);
            w.timerCallback();
            EXPECT_EQ (label.getText(), tempo) << intervalMs << "," << tick;
        }
        // The sixth and seventh ticks leave the marker alone, so from here the label is free for
        // other text.
        for (int tick = 0; tick < 2; ++tick)
        {
            label.setText ("x", juce::dontSendNotification);
            w.timerCallback();
            EXPECT_EQ (label.getText(), "x") << intervalMs;
        }
    }
    EXPECT_EQ (label.getText(), "x");
    // The tempo is still known after the label has stopped showing it; only the display runs out.
    EXPECT_EQ (taps.getTappedTempo(), 134);
}

TEST_F (LiveWindow, AppliedTapTempoBecomesOneHistoryMessage)
{
    auto& w = openQuiet();
    juce::int64 now = 0;
    auto& taps = p().getTapTempo();
    taps.setClock ([&now] { return now; });
    taps.tap();
    now += 451;
    taps.tap();
    // This tick handles the tap itself. Its messages are dropped so that the comparison below sees
    // only what the end of the sequence sends.
    w.timerCallback();
    w.take();
    // The processor's timer ends the sequence 3 s after the last tap.
    for (int tick = 0; tick < 12; ++tick)
        p().timerCallback();
    // The second tick is there to catch a repeat: the comparison below fails if the ended change
    // is reported twice.
    w.timerCallback();
    w.timerCallback();
    // The old value is the tempo before the first tap, and 133 comes from the one interval of 451
    // ms. The whole sequence makes one message, not one for each tap.
    EXPECT_EQ (handled (w), juce::String ("LabelNumber paramName:BPM oldValue:120 curValue:133"));
    // Taking the ended change clears it, so an empty answer shows that the window has already
    // collected it.
    EXPECT_FALSE (taps.takeEndedChange().has_value());
}

TEST_F (LiveWindow, TwoRefusedPresetsInOneTickGiveOneAlertNamingTheLast)
{
    auto& w = openQuiet();
    for (const char* version : { "2.0.1", "2.3.0" })
    {
        // A valid preset is written first and then given a preset version too high to be read, so
        // the version is the only reason for the refusal. deviceVersion is the text the alert
        // quotes.
        auto document = p().getPresetSession().writePreset (false);
        auto* properties = document->getChildByName ("Properties");
        properties->setAttribute ("presetVersion", "9.0");
        properties->setAttribute ("deviceVersion", version);
        EXPECT_FALSE (p().getPresetSession().readPreset (document.get(), false));
    }
    // Refusing a preset only leaves a note for the window. The alert is built on the next tick, so
    // none may exist yet.
    EXPECT_EQ (w.getAlerts().getMessageAlert(), nullptr);
    w.timerCallback();
    auto* alert = w.getAlerts().getMessageAlert();
    ASSERT_NE (alert, nullptr);
    // 2.3.0 belongs to the second preset; the first refusal, with 2.0.1, was replaced before the
    // tick came.
    EXPECT_EQ (alert->getMessageLabel().getText(),
               "The preset/project cannot be read by this version of Quorvel Orbit.\n"
               "Please use Quorvel Orbit Ver.2.3.0 or above.");
    w.timerCallback();
    // The same pointer means that the next tick neither built a second alert nor removed the one
    // on show.
    EXPECT_EQ (w.getAlerts().getMessageAlert(), alert);
}

TEST_F (LiveWindow, MidiTunerToggleShowsAndMutesTheTuner)
{
    auto& w = openQuiet();
    // The engine's parameters are read directly, so the test checks what the audio side was told
    // and not just what the buttons show.
    auto& tuner = ModuleTunerModel::of (p().getTunerFeed().getEngine());
    auto* view = w.getTuner().getView();
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (bar().getTunerView(), view);
    EXPECT_EQ (view->getName(), "tunerView");
    EXPECT_FALSE (view->isVisible());

    // One round trip: the request is raised as a MIDI message would raise it, the tick serves it,
    // and an empty takeRequest() shows that the window consumed it. A request left standing would
    // be served again on the next tick.
    auto toggle = [&] (bool on) {
        p().getTunerFeed().request (on);
        w.timerCallback();
        EXPECT_FALSE (p().getTunerFeed().takeRequest());
    };
    toggle (true);
    EXPECT_TRUE (bar().tunerButton->getToggleState());
    EXPECT_TRUE (view->isVisible());
    EXPECT_TRUE (view->isTimerRunning());
    // Turning the tuner on by request also mutes, so the mute button and both engine parameters
    // have to change together.
    EXPECT_TRUE (view->getMuteButton().getToggleState());
    EXPECT_EQ (tuner.getParameter (TunerYin::onParameter), 1.0f);
    EXPECT_EQ (tuner.getParameter (TunerYin::muteParameter), 1.0f);
    // The about button gives way to the tuner view and has to come back when the view is hidden.
    EXPECT_FALSE (bar().aboutButton->isVisible());
    EXPECT_EQ (view->getBounds(), juce::Rectangle<int> (33, 0, 245, 40));

    // Asking for the state the button has changes nothing.
    view->getMuteButton().setToggleState (false, juce::dontSendNotification);
    // Mute was just switched off by hand. If the tick applied the state again and did not compare
    // it first, mute would be on afterwards and the player's choice lost.
    toggle (true);
    EXPECT_FALSE (view->getMuteButton().getToggleState());

    toggle (false);
    EXPECT_FALSE (bar().tunerButton->getToggleState());
    EXPECT_FALSE (view->isVisible());
    EXPECT_FALSE (view->isTimerRunning());
    EXPECT_EQ (tuner.getParameter (TunerYin::onParameter), 0.0f);
    // Mute has to be cleared along with the tuner; left at 1, it would stay set with no tuner view
    // on show to clear it.
    EXPECT_EQ (tuner.getParameter (TunerYin::muteParameter), 0.0f);
    EXPECT_TRUE (bar().aboutButton->isVisible());
}

TEST_F (LiveWindow, ClosingTheWindowTurnsTheTunerOff)
{
    auto& w = openQuiet();
    auto& tuner = p().getTunerFeed();
    tuner.request (true);
    w.timerCallback();
    // Without this check the zeros below would prove nothing, as they could be values that were
    // never set.
    ASSERT_EQ (ModuleTunerModel::of (tuner.getEngine()).getParameter (TunerYin::muteParameter), 1.0f);
    // Only the window goes. The tuner feed belongs to the processor, so the reference stays valid
    // and shows what closing left behind.
    editor.reset();
    EXPECT_EQ (ModuleTunerModel::of (tuner.getEngine()).getParameter (TunerYin::onParameter), 0.0f);
    EXPECT_EQ (ModuleTunerModel::of (tuner.getEngine()).getParameter (TunerYin::muteParameter), 0.0f);
    EXPECT_FALSE (tuner.isOn());
}

TEST_F (LiveWindow, LivePanelIsDisabledWhileMidiLearnRuns)
{
    auto& w = openQuiet();
    // Learning is started on the processor, not through the panel. The panel hears of it on the
    // next tick, both when learning starts and when it ends.
    p().getMidiControl().setMidiButtonToLearn (true, 3);
    w.timerCallback();
    EXPECT_FALSE (panel().isEnabled());
    p().getMidiControl().setMidiButtonToLearn (false, 3);
    w.timerCallback();
    EXPECT_TRUE (panel().isEnabled());
}

TEST_F (LiveWindow, FlagsAreServedOnceAndCleared)
{
    auto& w = openQuiet();
    p().getHistory().addXmlHistory (std::make_unique<juce::XmlElement> ("MainParamChanged"), false);
    // There is already something to undo, but the button follows the flag and the tick, not the
    // history directly.
    EXPECT_FALSE (bar().undoButton->isEnabled());
    // Both flags are raised by hand to stand for a change made away from the window. The tick has
    // to act on them and also lower them, or the same work would be done on each later tick.
    p().getHistory().undoStateChanged = true;
    p().getFloorController().liveSwitches().automationPending = true;
    w.timerCallback();
    EXPECT_TRUE (bar().undoButton->isEnabled());
    EXPECT_FALSE (p().getHistory().undoStateChanged.load());
    EXPECT_FALSE (p().getFloorController().liveSwitches().automationPending.load());
}

//==============================================================================
TEST_F (LiveWindow, SceneNamesSwapCopyAndStore)
{
    auto& w = openQuiet();
    // Scenes count from 0, so this exchanges the first and the last name, "A" and "H". The text
    // parameters, the switch labels and the MIDI editor rows have to agree afterwards.
    w.getSlotNames().swap (0, 7);
    EXPECT_EQ (p().getTextParameters().getTextParameter (0), "H");
    EXPECT_EQ (p().getTextParameters().getTextParameter (7), "A");
    EXPECT_EQ (panel().getLiveSwitch (0)->getLabel()->getText(), "H");
    EXPECT_EQ (panel().getLiveSwitch (7)->getLabel()->getText(), "A");
    EXPECT_EQ (midiRow (Group::liveSwitch, 0).name.getText(), "H");

    // Every scene button's copy and swap menus list the new order.
    putOnScreen();
    MenuCapture menus;
    // Scene 0 took part in the swap and scene 5 did not; the menus of both have to be rebuilt, as
    // each lists all eight names.
    for (int i : { 0, 5 })
    {
        mouse->rightClick (*panel().getLiveSwitch (i));
        for (const char* sub : { "Copy to...", "Swap with..." })
        {
            const auto items = menus.items (sub);
            // This has to stop the test on a wrong count, because front() and back() may not be
            // called on an empty list.
            ASSERT_EQ (items.size(), 8u);
            EXPECT_EQ (items.front().text, "1. H");
            EXPECT_EQ (items.back().text, "8. A");
        }
        // Result 0 closes the menu with nothing chosen, so the names stay as they are for the next
        // round.
        menus.choose (0);
    }

    w.getSlotNames().copy (1, 4);
    EXPECT_EQ (panel().getLiveSwitch (4)->getLabel()->getText(), "B");
    // Copying a scene onto itself is allowed and must leave its name as it was.
    w.getSlotNames().copy (2, 2);
    EXPECT_EQ (panel().getLiveSwitch (2)->getLabel()->getText(), "C");
    p().getTextParameters().setTextParameter (3, "Solo");
    // The text parameter is set first; store() then brings the label into line with it.
    w.getSlotNames().store (3);
    EXPECT_EQ (panel().getLiveSwitch (3)->getLabel()->getText(), "Solo");
    // Swapping, copying and storing names directly sends the window's handler no message.
    EXPECT_TRUE (w.take().isEmpty());
}

TEST_F (LiveWindow, RowsShowTheirMidiAddresses)
{
    // The assignments are made before the window opens. 128 is one above the highest MIDI number,
    // 127, and stands for no number; 0 is a real number and has to show as "0".
    p().getMidiControl().setMidiNumber (3, 128);
    p().getMidiControl().setMidiNumber (5, 0);
    p().getMidiControl().setMidiChannel (5, 16);
    p().getMidiControl().setMidiType (5, 2);
    p().getMidiControl().setMidiNumber (30, 64);
    auto& w = openQuiet();
    w.getSlotNames().showSceneSlots();
    w.getSlotNames().showOtherSlots();
    // Id 0 is how a combo box says that nothing is selected, so the text is empty too.
    EXPECT_EQ (midiRow (Group::liveSwitch, 3).number.getSelectedId(), 0);
    EXPECT_EQ (midiRow (Group::liveSwitch, 3).number.getText(), "");
    EXPECT_EQ (midiRow (Group::liveSwitch, 5).number.getText(), "0");
    EXPECT_EQ (midiRow (Group::liveSwitch, 5).channel.getText(), "16");
    EXPECT_EQ (midiRow (Group::liveSwitch, 5).type.getSelectedItemIndex(), 2);
    // Assignment 30 is row 2 of this group, so the row index and the assignment index differ by 28
    // here, while for the scenes they are equal.
    EXPECT_EQ (midiRow (Group::other, 2).number.getText(), "64");
}

TEST_F (LiveWindow, RenamingMacroKnobFiveChangesOnlyItsListEntry)
{
    auto& w = openQuiet();
    // This is a copy, for comparing the texts later. The next line keeps the address of the list
    // itself, for checking that it is not replaced.
    const auto before = w.getSlotNames().getMacroNames();
    const auto* list = &w.getSlotNames().getMacroNames();
    ASSERT_EQ (before.size(), 20);
    // Text 20 is the fifth macro knob, as the knobs start at 16. The list leaves out the eight
    // scene names, so its entry is 20 - 8 = 12.
    p().getTextParameters().setTextParameter (20, "Wah");
    w.getSlotNames().showMacroSlots();
    // Refilled in place: the module views hold a pointer to it.
    EXPECT_EQ (&w.getSlotNames().getMacroNames(), list);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ (w.getSlotNames().getMacroNames()[i], i == 12 ? "Wah" : before[i]) << i;
    // Only the first two knobs have an expression label, so the fifth knob's name may not appear
    // there.
    for (int k = 0; k < 2; ++k)
        EXPECT_NE (panel().getExpLabel (k)->getText(), "Wah");
}

//==============================================================================
TEST_F (LiveWindow, TempoLabelClampsAndRefusesNonNumbers)
{
    auto& w = openQuiet();
    auto& label = *bar().bpmLabel;
    struct Case
    {
        const char* typed;
        const char* shown;
        const char* newValue; // null: refused, nothing recorded
        float tempo;
    };
    // Showing and storing differ: "120.004" is displayed as "120" but stored and recorded in full.
    // Numbers outside the range are moved to its nearer end before they are recorded. Text that is
    // no number, "nan" included, puts the old tempo back.
    const Case cases[] = {
        { "120.004", "120", "120.004", 120.004f }, { "95.5", "95.50", "95.5", 95.5f },
        { "1000", "480", "480", 480.0f },          { "-5", "20", "20", 20.0f },
        { "abc", "100", nullptr, 100.0f },         { "", "100", nullptr, 100.0f },
        { "nan", "100", nullptr, 100.0f },
    };
    for (const auto& c : cases)
    {
        // Each case starts from 20 + 80 = 100 BPM, which is the old value in each message and the
        // text shown after a refusal.
        p().getHostParameters().setParameterFromIndex (6, 80.0f / 460.0f);
        // The synchronous notification runs the label's listener before setText() returns, as if
        // the text had been typed, so the results can be read at once.
        label.setText (c.typed, juce::sendNotificationSync);
        EXPECT_EQ (label.getText(), c.shown) << c.typed;
        EXPECT_NEAR (20.0f + 460.0f * p().getHostParameters().getParameterFromIndex (6), c.tempo, 1.0e-3f) << c.typed;
        const auto sent = handled (w);
        if (c.newValue == nullptr)
            EXPECT_TRUE (sent.isEmpty()) << c.typed;
        else
            EXPECT_EQ (sent, juce::String ("LabelNumber paramName:BPM oldValue:100 curValue:" + juce::String (c.newValue)))
                << c.typed;
    }
}

TEST_F (LiveWindow, PresetPickedInTheLabelIsLoaded)
{
    {
        ProcessorFixture other;
        other->getMainFloor().addModule (0, FloorKinds::delay, &other->getFloorController());
        mainFolder().createDirectory();
        ASSERT_TRUE (other->getPresetSession().writePreset (true)->writeTo (mainFolder().getChildFile ("Song.tqorbp")));
    }
    openQuiet();
    auto& menu = *bar().presetMenu;
    // The menu tree has to be built after the file is there, or the entry to pick would not exist.
    menu.createMenuTree();
    menu.pickItem (1);
    EXPECT_EQ (p().getPresetSession().getCurrentPresetPath(), "Song.tqorbp");
    EXPECT_EQ (p().getMainFloor().getModuleNum(), 1);
}

TEST_F (LiveWindow, NameLabelsRenameThroughTheProcessor)
{
    auto& w = openQuiet();
    struct Case
    {
        juce::Label* label;
        int textIndex;
        const char* oldName;
        bool sentInLiveEdit;
    };
    // Scene names are texts 0 to 7, toggles start at 8 and knobs at 16, so toggle 1 is text 9 and
    // macro switch row 4 is text 12. Both the panel's labels and the MIDI editor's rows are tried
    // for each kind.
    const Case cases[] = {
        { panel().getLiveSwitch (2)->getLabel(), 2, "C", false },
        { &midiRow (Group::liveSwitch, 6).name, 6, "G", false },
        { panel().getToggleSwitch (1)->getLabel(), 9, "2", true },
        { &midiRow (Group::macroSwitch, 4).name, 12, "5", true },
        { panel().getExpLabel (1), 17, "Exp. 2", false },
        { &midiRow (Group::macroKnob, 0).name, 16, "Exp. 1", false },
    };
    for (const auto& c : cases)
    {
        const auto name = c.label->getName();
        SCOPED_TRACE (name);
        // The label carries the text parameter's name as its component name, and the message
        // repeats it, so the two have to match.
        EXPECT_EQ (name, p().getTextParameters().getTextParameterName (c.textIndex));
        c.label->setText ("Lead Tone", juce::sendNotificationSync);
        EXPECT_EQ (p().getTextParameters().getTextParameter (c.textIndex), "Lead Tone");
        EXPECT_EQ (handled (w), juce::String ("TolvexMacroName paramChanged paramName:" + name + " oldValue:"
                                                      + c.oldName + " curValue:Lead Tone"));
        // The same name again leaves no entry.
        c.label->setText ("Lead Tone", juce::sendNotificationSync);
        EXPECT_TRUE (w.take().isEmpty());

        // With the edit button on, the name is stored in any case, but only the toggles still send
        // a message.
        setEditButton (true);
        c.label->setText ("Edited", juce::sendNotificationSync);
        EXPECT_EQ (p().getTextParameters().getTextParameter (c.textIndex), "Edited");
        EXPECT_EQ (w.take().size(), c.sentInLiveEdit ? 1 : 0);
        // The button goes back off so that the next case begins outside live edit.
        setEditButton (false);
    }
    // Both places show a scene's new name.
    EXPECT_EQ (midiRow (Group::liveSwitch, 2).name.getText(), "Edited");
    EXPECT_EQ (panel().getToggleSwitch (4)->getLabel()->getText(), "Edited");
}

TEST_F (LiveWindow, TotalBankLabelCommitsOnlyAChange)
{
    auto& w = openQuiet();
    auto& label = *midi().getSettings().getMidiTotalBank();
    // Typing the count already in use is no change and must not leave a message.
    label.setText (juce::String (p().getMidiControl().getMapping().getTotalBank()), juce::sendNotificationSync);
    EXPECT_TRUE (w.take().isEmpty());
    label.setText (juce::String (p().getMidiControl().getMapping().getTotalBank() + 1), juce::sendNotificationSync);
    EXPECT_EQ (handled (w), juce::String (commit));
    // Digits beyond the range show the range's end.
    label.setText ("99999999999999999999", juce::sendNotificationSync);
    EXPECT_EQ (label.getText(), juce::String (MidiMapping::maxTotalBank));
}

//==============================================================================
TEST_F (LiveWindow, MidiEditorRowsCommitChangesOutsideLiveEdit)
{
    using G = MidiEditorComponent::Group;
    struct Case
    {
        const char* what;
        std::function<ComboBoxCustom*()> box;
        int itemIndex;
        bool commits;
    };
    auto& w = openQuiet();
    const Case cases[] = {
        { "scene type unchanged", [&] { return &midiRow (G::liveSwitch, 0).type; }, p().getMidiControl().getMidiType (0), false },
        { "scene type", [&] { return &midiRow (G::liveSwitch, 0).type; }, 2, true },
        { "toggle channel", [&] { return &midiRow (G::macroSwitch, 3).channel; }, 4, true },
        { "knob number", [&] { return &midiRow (G::macroKnob, 1).number; }, 10, true },
        { "tuner number", [&] { return &midiRow (G::other, 3).number; }, 127, true },
    };
    for (bool liveEdit : { false, true })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + (liveEdit ? " in live edit" : ""));
            auto* box = c.box();
            // Set before the box is changed, because the box's listener runs inside the next call
            // and the button has to be in its final state by then.
            setEditButton (liveEdit);
            box->setSelectedItemIndex (c.itemIndex, juce::sendNotificationSync);
            EXPECT_EQ (handled (w), c.commits && ! liveEdit ? juce::String (commit) : juce::String());
            // Back to the stored assignment for the next case.
            w.getMainParameters().show();
        }
    }
}

TEST_F (LiveWindow, NumberBoxWithoutANumberGoesBackToTheStoredAssignment)
{
    p().getMidiControl().setMidiNumber (2, 40);
    auto& w = openQuiet();
    auto* box = &midiRow (Group::liveSwitch, 2).number;
    // Id 0 clears the selection, as when typed text matches no entry. The listener restores the
    // stored 40 and must not take the empty box for a new assignment.
    box->setSelectedId (0, juce::sendNotificationSync);
    EXPECT_EQ (box->getText(), "40");
    EXPECT_TRUE (w.take().isEmpty());
}

TEST_F (LiveWindow, ChannelCommitRequests)
{
    auto& w = openQuiet();
    struct Case
    {
        int current;
        const char* text;
        bool suppress, sent;
    };
    // The rows give the stored number, the box's text, whether sending is held back, and the
    // result. An empty text counts as -1 and not as 0, so it differs from a stored 0 and is sent,
    // but equals a stored -1 and is not.
    const Case cases[] = { { 3, "4", false, true }, { 3, "3", false, false }, { 3, "4", true, false },
                           { 0, "", false, true },  { -1, "", false, false } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (w.getMidiAssignments().commitIfChanged (c.current, c.text, c.suppress), c.sent) << c.current << c.text;
        EXPECT_EQ (w.take().size(), c.sent ? 1 : 0);
    }
}

TEST_F (LiveWindow, ProgramsPerBankShowTheBankCount)
{
    auto& w = openQuiet();
    // Index 15 is the entry for 16 programs. All 128 programs then fill 128 / 16 = 8 banks, and
    // both the label and the mapping have to show that.
    midi().getSettings().getMidiProgramPerBank()->setSelectedItemIndex (15, juce::sendNotificationSync);
    EXPECT_EQ (midi().getSettings().getMidiTotalBank()->getText(), "8");
    EXPECT_EQ (handled (w), juce::String (commit));
    EXPECT_EQ (p().getMidiControl().getMapping().getProgramPerBank(), 16);
    EXPECT_EQ (p().getMidiControl().getMapping().getTotalBank(), 8);
}

//==============================================================================
TEST_F (LiveWindow, LiveEditModeLocksTheWindowAndCloseReversesIt)
{
    auto& w = openQuiet();
    auto& cover = w.getFloorComponent().getFloorView()->getLiveSwitchCover();
    // A function, so that the same five controls are checked in both states. They stand for the
    // knobs, toggles, radio buttons and MIDI rows.
    auto controls = [&] {
        return std::vector<juce::Component*> { panel().getExpKnob (0), panel().getToggleSwitch (3), panel().getSwitchRadio (1),
                                               &midiRow (Group::liveSwitch, 0).type, &midiRow (Group::other, 2).number };
    };
    w.getLiveEdit().open (4);
    // MIDI input is held off while a scene is edited, so incoming messages cannot change it.
    EXPECT_TRUE (p().getMidiControl().getBypassMidiRead());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (w.getDisabler (i).isVisible()) << i;
    EXPECT_TRUE (cover.isVisible());
    for (auto* c : controls())
        EXPECT_FALSE (c->isEnabled()) << c->getName();
    // Names and the scene switches stay usable; only what would alter assignments or macro values
    // is locked.
    EXPECT_TRUE (midiRow (Group::liveSwitch, 0).name.isEnabled());
    EXPECT_TRUE (panel().getLiveSwitch (4)->isEnabled());
    // The floor stands above its veil, the browser below its own.
    const int floorIndex = w.getIndexOfChildComponent (&w.getFloorComponent());
    EXPECT_GT (floorIndex, w.getIndexOfChildComponent (&w.getDisabler (1)));
    EXPECT_GT (w.getIndexOfChildComponent (&w.getDisabler (2)), w.getIndexOfChildComponent (&w.getModuleBrowser()));

    w.getLiveEdit().close();
    EXPECT_FALSE (p().getMidiControl().getBypassMidiRead());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE (w.getDisabler (i).isVisible()) << i;
    EXPECT_FALSE (cover.isVisible());
    for (auto* c : controls())
        EXPECT_TRUE (c->isEnabled()) << c->getName();
    // Opening and closing the mode changes nothing that belongs in the history, so no message is
    // sent.
    EXPECT_TRUE (w.take().isEmpty());
}

TEST_F (LiveWindow, EditSwitchOpensAndClosesLiveEditMode)
{
    // Parameter 8 holds the scene as a fraction of 7, so 3 / 7 selects the scene with index 3.
    p().getHostParameters().setParameterFromIndex (8, 3.0f / 7.0f);
    openQuiet();
    putOnScreen();
    auto& cover = editor->getFloorComponent().getFloorView()->getLiveSwitchCover();
    mouse->click (*panel().getEditLiveSwitch());
    EXPECT_TRUE (p().getMidiControl().getBypassMidiRead());
    EXPECT_TRUE (cover.isVisible());
    mouse->click (*panel().getEditLiveSwitch());
    EXPECT_FALSE (p().getMidiControl().getBypassMidiRead());
    EXPECT_FALSE (cover.isVisible());

    // A window closed in live edit mode leaves MIDI input on.
    mouse->click (*panel().getEditLiveSwitch());
    // Live edit has to be on at this point, otherwise the last check would pass without testing
    // the close.
    ASSERT_TRUE (p().getMidiControl().getBypassMidiRead());
    window.reset();
    editor.reset();
    EXPECT_FALSE (p().getMidiControl().getBypassMidiRead());
}

TEST_F (LiveWindow, LiveEditWithTheBrowserHiddenShowsTwoVeils)
{
    // The settings have to be on disk before the window opens; view type 0 opens it with the
    // browser hidden.
    writeSettings ("<x><PluginProperties moduleListViewType=\"0\"/></x>");
    auto& w = openQuiet();
    w.getLiveEdit().open (0);
    EXPECT_TRUE (w.getDisabler (0).isVisible());
    EXPECT_TRUE (w.getDisabler (1).isVisible());
    // The third veil belongs to the browser and stays hidden along with it.
    EXPECT_FALSE (w.getDisabler (2).isVisible());
    w.getLiveEdit().close();
}

//==============================================================================
namespace
{
// A window on screen showing the macro toggles, with a main floor of an
// amplifier and a container whose first line holds a delay.
struct MacroGesture : LiveWindow
{
    // Both pointers are null and the id is -1 until build() has run.
    ModuleModel* amp = nullptr;
    ModuleModel* delay = nullptr;
    int lineFloor = -1;

    void build()
    {
        auto& floor = p().getMainFloor();
        auto* listener = &p().getFloorController();
        amp = floor.addModule (0, FloorKinds::amp, listener);
        auto* box = floor.addModule (0, FloorKinds::container, listener);
        // The container has to be on the floor before its first line has an id, and the delay can
        // only be added to that line by its id.
        lineFloor = box->getFloor (0)->getFloorId();
        delay = floor.addModule (lineFloor, FloorKinds::delay, listener);
        p().getHostParameters().setParameterFromIndex (17, 0.0f);
        // Parameter 7 picks what the live panel shows, in steps of 0.5; the middle one shows the
        // macro toggles.
        p().getHostParameters().setParameterFromIndex (7, 0.5f);
        openQuiet();
        putOnScreen();
    }

    // Builds the part of a message that describes one module. It starts with a space and ends
    // without one, so several can be joined directly and the test adds the closing space once. The
    // column is fixed at 0, where the modules of these tests stand.
    juce::String record (int floorId, ModuleModel& module, int parameter, const juce::String& oldValue,
                         const juce::String& newValue)
    {
        return " oldFloorId:" + juce::String (floorId) + " oldColumnId:0 paramName:" + module.getParameterName (parameter)
               + " oldValue:" + oldValue + " curValue:" + newValue;
    }
};
} // namespace

TEST_F (MacroGesture, KnobRecordsEveryAssignedParameter)
{
    build();
    // Macro numbers start at 1: 1 to 8 are the toggles, 9 is the first knob and 10 the second.
    amp->setMacroParameterIndex (1, 9);
    amp->setParameter (1, 0.1f);
    delay->setMacroParameterIndex (0, 9);
    delay->setParameter (0, 0.9f);
    // Assigned to the second knob, so it must not turn up in the record; the count has to stay at
    // 2.
    amp->setMacroParameterIndex (2, 10);

    auto* knob = panel().getExpKnob (0);
    // The press has to come before the value changes, because that is when the old values are
    // noted. The release compares them with the new ones and sends the record.
    mouse->press (*knob, Mouse::centreOf (*knob));
    // The knob moves in steps of 1/127: 0.5 is 64/127.
    knob->setValue (0.5, juce::sendNotificationSync);
    mouse->release (*knob, Mouse::centreOf (*knob));
    // 64 / 127 is 0.503937, written with five decimals.
    const juce::String now = "0.50394";
    EXPECT_EQ (handled (*editor),
               juce::String ("TolvexMacroParameterKnob paramChanged paramName:MacroParameter1 oldValue:0.00000 curValue:"
                                  + now + " paramNum:2" + record (0, *amp, 1, "0.10000", now)
                                  + record (lineFloor, *delay, 0, "true", "true") + " "));
    EXPECT_NEAR (p().getHostParameters().getParameterFromIndex (17), 64.0f / 127.0f, 1.0e-6f);

    // The history holds one entry with both module records.
    const auto entry = lastEntry();
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getTagName(), "MacroParamChanged");
    const auto* records = entry->getChildByName ("ParamNum");
    ASSERT_NE (records, nullptr);
    EXPECT_EQ (records->getIntAttribute ("paramNum"), 2);
    // The delay's parameter is its on switch: it is recorded as a switch.
    const char* oldValues[] = { "0.10000", "true" };
    const juce::String newValues[] = { now, "true" };
    for (int r = 0; r < 2; ++r)
    {
        const auto* changed = records->getChildElement (r);
        ASSERT_NE (changed, nullptr);
        EXPECT_EQ (changed->getChildByName ("OldMODULESTATE")->getFirstChildElement()->getAllSubText(), oldValues[r]);
        EXPECT_EQ (changed->getChildByName ("NewMODULESTATE")->getFirstChildElement()->getAllSubText(), newValues[r]);
    }

    // A press and release that move nothing record nothing.
    mouse->click (*knob);
    EXPECT_TRUE (editor->take().isEmpty());
}

TEST_F (MacroGesture, ToggleRecordsItsStateAndAssignedSwitches)
{
    build();
    auto* toggle = panel().getToggleSwitch (0);
    mouse->click (*toggle);
    // No parameter is assigned to this toggle, yet its own change is recorded, with a count of 0.
    EXPECT_EQ (handled (*editor),
               juce::String ("Tolvex2StateMacroToggleButton paramChanged paramName:MacroToggle1 oldValue:false "
                                  "curValue:true paramNum:0 "));
    ASSERT_EQ (lastEntryTag(), "MacroParamChanged");
    EXPECT_EQ (lastEntry()->getChildByName ("ParamNum")->getNumChildElements(), 0);

    amp->setMacroParameterIndex (0, 2);
    // 0.7 already reads as on, so the record says "true" on both sides although the number moves
    // to 1.
    amp->setParameter (0, 0.7f);
    auto* second = panel().getToggleSwitch (1);
    mouse->click (*second);
    EXPECT_EQ (handled (*editor),
               juce::String ("Tolvex2StateMacroToggleButton paramChanged paramName:MacroToggle2 oldValue:false "
                                  "curValue:true paramNum:1"
                                  + record (0, *amp, 0, "true", "true") + " "));

    // A gesture that leaves the state as it was records nothing.
    juce::String text;
    // The handlers are called directly, so the button's state does not change between down and up,
    // which a real click would cause.
    editor->getMacroGestures().remoteMouseDown (second, text);
    editor->getMacroGestures().remoteMouseUp (second, text);
    EXPECT_TRUE (editor->take().isEmpty());
    // Other components are not macro controls.
    juce::String other;
    // An untouched text shows that the scene switch was ignored before any old value was noted.
    editor->getMacroGestures().remoteMouseDown (panel().getLiveSwitch (0), other);
    EXPECT_TRUE (other.isEmpty());
}

// Undo reads a record back the way the module reads its state: a knob on a
// toggle keeps its number, a switch on a knob keeps its word, and undo and
// redo give back the values before and after the gesture.
TEST_F (MacroGesture, RecordsFollowTheKindOfEachDrivenParameter)
{
    build();
    // Macro 3 is the third toggle. The parameter driven by it is a knob, so the record has to hold
    // the numbers 0.30000 and 1.00000 and not a word; from "true" undo could not return to 0.3.
    amp->setMacroParameterIndex (1, 3);
    amp->setParameter (1, 0.3f);
    auto* toggle = panel().getToggleSwitch (2);
    mouse->click (*toggle);
    EXPECT_EQ (handled (*editor),
               juce::String ("Tolvex2StateMacroToggleButton paramChanged paramName:MacroToggle3 oldValue:false "
                                  "curValue:true paramNum:1"
                                  + record (0, *amp, 1, "0.30000", "1.00000") + " "));
    EXPECT_FLOAT_EQ (amp->getParameter (1), 1.0f);
    editor->getHistory().undo();
    EXPECT_NEAR (amp->getParameter (1), 0.3f, 1.0e-5f);
    editor->getHistory().redo();
    EXPECT_FLOAT_EQ (amp->getParameter (1), 1.0f);

    // The reverse case: macro 10 is the second knob and parameter 0 is a switch.
    amp->setMacroParameterIndex (0, 10);
    amp->setParameter (0, 1.0f);
    auto* knob = panel().getExpKnob (1);
    mouse->press (*knob, Mouse::centreOf (*knob));
    // 0.2 lies below the middle, so the switch goes off and the record reads "true" to "false".
    knob->setValue (0.2, juce::sendNotificationSync);
    mouse->release (*knob, Mouse::centreOf (*knob));
    // Only the end of the message is compared, which leaves out the knob's own values and keeps
    // the test to the module's record.
    EXPECT_TRUE (handled (*editor).endsWith (record (0, *amp, 0, "true", "false") + " "));
    EXPECT_LT (amp->getParameter (0), 0.5f);
    editor->getHistory().undo();
    EXPECT_GT (amp->getParameter (0), 0.5f) << "the switch is on again";
}
