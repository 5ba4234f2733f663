// Every edit the window can make, undone and redone through the window
// against the processor's document: undoing everything gives the starting
// state byte for byte, redoing everything the final one.
#include "editor/PluginEditor.h"
#include "plugin/documents/AppFolders.h"
#include "plugin/documents/StateXml.h"
#include "plugin/processor/HostParameters.h"
#include "support/TemporaryFolder.h"
#include "support/plugin/ProcessorTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

namespace
{
namespace HP = HostParameters;

// Sets up a processor with its editor on a temporary music folder and keeps a copy of the document
// after each edit. The helpers send the same kind of messages as the controls do, then call
// recorded(). A test must push the starting state into states before its first edit, or the count
// in recorded() is off by one.
struct UndoWindow : ::testing::Test
{
    TemporaryFolder music;
    juce::File previousMusic = AppFolders::userMusicFolder();
    std::unique_ptr<ProcessorFixture> fixture;
    std::unique_ptr<QuorvelOneV2PluginAudioProcessorEditor> editor;

    void SetUp() override
    {
        // The display and the music folder come first, so that the processor and the editor are
        // built with both in place.
        widgettest::useStandInDisplay();
        AppFolders::setUserMusicFolder (music.get());
        fixture = std::make_unique<ProcessorFixture>();
        editor = std::make_unique<QuorvelOneV2PluginAudioProcessorEditor> (**fixture);
    }

    void TearDown() override
    {
        // The editor was built on a reference to the fixture's processor, so it must be destroyed
        // first. The music folder goes back only when both are gone.
        editor.reset();
        fixture.reset();
        AppFolders::setUserMusicFolder (previousMusic);
    }

    // The document after each number of entries, from none on.
    std::vector<std::string> states;

    QuorvelOneV2PluginAudioProcessor& processor() { return **fixture; }

    // Every edit leaves one entry; keeps the document it left.
    void recorded()
    {
        states.push_back (state());
        // states also holds the starting document, hence the + 1: after three edits there are
        // three entries and four states. An edit that records nothing, or records twice, fails
        // here. The ASSERT leaves only this helper, so the calling test carries on.
        ASSERT_EQ (processor().getHistory().getUndoHistory().getNumEntries() + 1, (int) states.size()) << "one entry per edit";
    }
    FloorModel& floor() { return processor().getMainFloor(); }

    // The host state chunk; as its document text, so a difference reads.
    std::string state()
    {
        juce::MemoryBlock block;
        processor().getStateInformation (block);
        auto document = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
        EXPECT_NE (document, nullptr);
        return document != nullptr ? document->toString().toStdString() : std::string();
    }

    // A floor edit as the views send it.
    void floorEdit (const juce::String& message)
    {
        processor().getFloorController().actionListenerCallback (message);
        recorded();
    }
    // A history message of the window's own controls, after the control changed its parameter.
    void windowEdit (const juce::String& message)
    {
        editor->actionListenerCallback (message);
        recorded();
    }

    // A panel's knob, or its on switch (parameter 0): the module changes,
    // then the panel reports it.
    void panelControl (int floorId, int column, int parameter, float value)
    {
        // The old value has to be read before setParameter, because the message is the only place
        // that carries it to the history. Switches are written as a bool, true above 0.5, and
        // other parameters as a number.
        auto* module = floor().getModule (floorId, column);
        ASSERT_NE (module, nullptr);
        const bool isSwitch = parameter == 0;
        const auto text = [isSwitch] (float v) { return isSwitch ? StateXml::formatBool (v > 0.5f) : StateXml::formatNumber (v); };
        const auto old = text (module->getParameter (parameter));
        module->setParameter (parameter, value);
        floorEdit ("ModuleViewController addHistory oldFloorId:" + juce::String (floorId) + " oldColumnId:"
                   + juce::String (column) + " ParamChanged:" + (isSwitch ? "Tolvex2StateButton" : "TolvexKnob")
                   + " paramName:" + module->getParameterName (parameter) + " oldValue:" + old
                   + " curValue:" + text (value));
    }

    void macroIndex (int floorId, int column, int parameter, int index)
    {
        auto* module = floor().getModule (floorId, column);
        ASSERT_NE (module, nullptr);
        // Taken before the change for the same reason as a knob's old value: undo needs the index
        // that is about to be overwritten.
        const int old = module->getMacroParameterIndex (parameter);
        module->setMacroParameterIndex (parameter, index);
        floorEdit ("ModuleViewController addHistory oldFloorId:" + juce::String (floorId) + " oldColumnId:"
                   + juce::String (column) + " MacroParamIndexChanged:MacroParameterIndexMenu paramName:"
                   + module->getParameterName (parameter) + " oldIndex:" + juce::String (old)
                   + " curIndex:" + juce::String (index));
    }

    // A host parameter changed by a bar control, then its history message.
    void barControl (const char* sender, int index, float normalised, const juce::String& oldText, const juce::String& newText)
    {
        // The host parameter takes the normalised value, while the message carries display text.
        // The caller supplies both, and they must describe the same position.
        processor().getHostParameters().setParameterNotifyingHostFromIndex (index, normalised);
        windowEdit (juce::String (sender) + " paramName:" + HP::getName (index) + " oldValue:" + oldText
                    + " curValue:" + newText);
    }

    // Module records of a macro message: every module parameter assigned to
    // the macro, its value before the move and after.
    juce::String macroRecords (int macro, const std::function<juce::String (float)>& format, int hostIndex, float value)
    {
        // Remembers a position and not a module pointer, so the second pass looks the module up
        // again. old is already formatted text.
        struct Record
        {
            int floorId, column, parameter;
            juce::String old;
        };
        std::vector<Record> records;
        // Floors and columns can be empty, so both the floor and the module are checked for null
        // before use.
        for (int f = 0; f < floor().getFloorNum(); ++f)
            for (int c = 0; floor().getFloor (f) != nullptr && c < floor().getFloor (f)->getModuleNum(); ++c)
                if (auto* m = floor().getModule (f, c))
                    for (int p = 0; p < m->getParameterNum(); ++p)
                        if (m->getMacroParameterIndex (p) == macro)
                            records.push_back ({ f, c, p, format (m->getParameter (p)) });
        // Moving the macro's host parameter changes the assigned modules, so this must stand
        // between the two loops: the first has stored the old values, and the second reads the new
        // ones.
        processor().getHostParameters().setParameterNotifyingHostFromIndex (hostIndex, value);
        juce::String text = " paramNum:" + juce::String ((int) records.size());
        for (const auto& r : records)
        {
            auto* m = floor().getModule (r.floorId, r.column);
            text << " oldFloorId:" << r.floorId << " oldColumnId:" << r.column << " paramName:"
                 << m->getParameterName (r.parameter) << " oldValue:" << r.old
                 << " curValue:" << format (m->getParameter (r.parameter));
        }
        return text + " ";
    }
};

// Formats a macro toggle's records, with the same 0.5 threshold that panelControl uses for a
// switch.
juce::String onText (float v)
{
    return StateXml::formatBool (v > 0.5f);
}
} // namespace

TEST_F (UndoWindow, UndoingEverythingGivesTheStartingDocumentAndRedoingTheFinalOne)
{
    // A preset to step to, with a floor of its own.
    {
        ProcessorFixture other;
        other->getMainFloor().addModule (0, 1900, &other->getFloorController());
        // Switches this module on in scene 4, which the click on live switch 4 further down relies
        // on.
        other->getMainFloor().getModule (0, 0)->liveSwitches().set (4, true);
        auto document = other->getPresetSession().writePreset (true);
        processor().getPresetSession().getMainPresetFolder().createDirectory();
        ASSERT_TRUE (document->writeTo (processor().getPresetSession().getMainPresetFolder().getChildFile ("Next.tqorbp")));
        // The menu is rebuilt once the file is on disk, so that the preset step later in the test
        // can reach it.
        processor().getPresetSession().createMenuTree();
    }
    processor().getMainFloor().addModule (0, 2000, &processor().getFloorController());
    processor().getFloorController().loadView();
    // The module and the MIDI number are set directly, not by messages, so they belong to the
    // starting document and leave no history entry. Undoing everything must therefore stop with
    // them still there.
    processor().getMidiControl().setMidiNumber (1, 20);
    states.push_back (state());

    // Floor edits: insert, pair, container and its lines, move, duplicate,
    // replace, pair replace, pair removal, removal, move into a line.
    floorEdit ("InsertView insert floorId:0 column:0 moduleId:106");
    floorEdit ("InsertView insertPlus floorId:0 column:1 moduleId:107 secondmoduleId:200");
    floorEdit ("InsertView insert floorId:0 column:4 moduleId:2201");
    floorEdit ("InsertView insert floorId:1 column:0 moduleId:300");
    floorEdit ("InsertView insert floorId:2 column:0 moduleId:1900");
    panelControl (0, 0, 3, 0.8f);
    // Macro indices cover toggles and knobs in one numbering. Further down 3 stands for toggle 3
    // and 10 for knob 2, so 9 is knob 1 and 1 is toggle 1.
    macroIndex (0, 0, 3, 9);
    macroIndex (0, 1, 4, 9);
    macroIndex (0, 0, 1, 1);
    floorEdit ("InsertView move floorId:0 column:0 tofloorId:0 tocolumn:3");
    floorEdit ("ModuleViewController duplicate floorId:1 column:0");
    floorEdit ("ModuleViewController replace noWarning floorId:1 column:1 moduleId:301");
    floorEdit ("ModuleViewController replacePlus noWarning floorId:2 column:0 moduleId:108 secondmoduleId:200");
    // The pair put in just above fills columns 0 and 1 of floor 2, so column 1 is its second
    // module.
    panelControl (2, 1, 1, 0.3f);
    floorEdit ("InsertView removePlus floorId:0 column:0");
    floorEdit ("IconTrashView remove floorId:1 column:0");
    floorEdit ("InsertView move floorId:0 column:0 tofloorId:1 tocolumn:1");

    // The bar's own controls.
    barControl ("TolvexKnob", HP::inputVolume, 0.7f, StateXml::formatNumber (processor().getHostParameters().getParameterFromIndex (HP::inputVolume)),
                "0.70000");
    barControl ("Tolvex2StateButton", HP::limiterOn, 1.0f, "false", "true");
    // The menu sends its own history message when an item is chosen, so only the resulting
    // document is kept here.
    editor->getInputChannelMenu().itemChosen (4, 0);
    recorded();
    // The tempo runs from 20 over a span of 460. For 98 the normalised value is 78 / 460, about
    // 0.17, while the message uses the tempo itself.
    barControl ("LabelNumber", HP::bpm, (98.0f - 20.0f) / 460.0f, "120", "98");

    // A preset step in between.
    processor().getPresetSession().presetChanged (2);
    // The step replaces the whole floor yet counts as one entry. Positions from here on refer to
    // the new preset's floor.
    recorded();
    // Inserting at column 0 pushes the preset's own module to column 1, and the container supplies
    // the floor 1 used by the next edit.
    floorEdit ("InsertView insert floorId:0 column:0 moduleId:2201");
    floorEdit ("InsertView insert floorId:1 column:0 moduleId:106");
    floorEdit ("InsertView insert floorId:0 column:2 moduleId:107");
    // Two knobs on macro knob 2, away from where it will put them; two on
    // switches on toggle 3 (its records hold switch states).
    macroIndex (1, 0, 3, 10);
    macroIndex (0, 2, 3, 10);
    macroIndex (0, 2, 0, 3);
    macroIndex (1, 0, 0, 3);
    // The two knobs start at different values, 0.15 and 0.65, so undoing the macro move has to
    // restore each from its own record.
    panelControl (1, 0, 3, 0.15f);
    panelControl (0, 2, 3, 0.65f);
    panelControl (0, 2, 0, 0.0f);

    // The live switch panel: a scene, macro knob and toggle, names, switch type.
    auto& panel = editor->getLiveSwitchComponent();
    // The toggle state is set without a notification and buttonClicked is then called by hand, so
    // the editor handles the click once and one entry results.
    const auto click = [this] (juce::Button& button, bool on) {
        button.setToggleState (on, juce::dontSendNotification);
        editor->buttonClicked (&button);
        recorded();
    };
    click (*panel.getLiveSwitch (4), true);
    // Column 1 holds the preset's module, which scene 4 switches on. Column 2 was inserted
    // afterwards and is off in that scene. If both had the same state, the test could not tell
    // that the scene was applied.
    ASSERT_GT (floor().getModule (0, 1)->getParameter (0), 0.5f) << "the scene was applied";
    ASSERT_LT (floor().getModule (0, 2)->getParameter (0), 0.5f);
    {
        // Must be read before macroRecords, which moves this very parameter to 0.85.
        const auto oldKnob = StateXml::formatNumber (processor().getHostParameters().getParameterFromIndex (HP::firstMacroParameter + 1));
        const auto records = macroRecords (10, [] (float v) { return StateXml::formatNumber (v); },
                                           HP::firstMacroParameter + 1, 0.85f);
        windowEdit ("TolvexMacroParameterKnob paramChanged paramName:MacroParameter2 oldValue:" + oldKnob
                    + " curValue:0.85000" + records);
    }
    {
        // Macro 3 is the third toggle, hence firstMacroToggle + 2. macroRecords switches it on
        // before the message is sent.
        const auto records = macroRecords (3, onText, HP::firstMacroToggle + 2, 1.0f);
        windowEdit ("Tolvex2StateMacroToggleButton paramChanged paramName:MacroToggle3 oldValue:false curValue:true"
                    + records);
    }
    // Text parameter 8 is reported under the name MacroToggleName1. It is changed first, and the
    // message then tells the history both texts.
    processor().getTextParameters().setTextParameter (8, "Boost lead");
    windowEdit ("TolvexMacroName paramChanged paramName:MacroToggleName1 oldValue:1 curValue:Boost lead");
    click (*panel.getSwitchRadio (1), true);
    // Unlike the reports above, nothing is changed before this message or the next one.
    windowEdit ("Tolvex2StateLiveButton copyLiveSetting sourceIndex:4 destinationIndex:6");
    windowEdit ("Tolvex2StateLiveButton midiClear paramName:MidiLiveSwitch2");

    // Live edit mode: the scenes and names edited while it is open.
    click (*panel.getEditLiveSwitch(), true);
    // Changes made while live edit mode is open are not recorded one by one. Opening the mode
    // leaves one entry and closing it a second, and the closing entry's document contains
    // everything changed in between.
    processor().getTextParameters().setTextParameter (1, "Verse");
    int k = 0;
    for (int f = 0; f < floor().getFloorNum(); ++f)
        for (int c = 0; floor().getFloor (f) != nullptr && c < floor().getFloor (f)->getModuleNum(); ++c)
            if (auto* m = floor().getModule (f, c))
            {
                // The scene and the current switch follow different patterns, so one cannot pass
                // for the other. For k = 0, 1, 2, 3 the scene is on, off, on, off and the switch
                // is off, on, on, off. k goes up only in the second line, so both use the same
                // number.
                m->liveSwitches().set (1, k % 2 == 0);
                m->setParameter (0, k++ % 3 == 0 ? 0.0f : 1.0f);
            }
    click (*panel.getEditLiveSwitch(), false);

    // The file menu's "Clear Current Preset".
    editor->getFileMenu().itemChosen (3);
    recorded();

    const auto& start = states.front();
    const auto& final = states.back();
    // If nothing had changed, the comparisons with start and final below would prove nothing.
    ASSERT_NE (final, start);

    // Each step gives the document of the edit it stands after.
    const auto& history = processor().getHistory().getUndoHistory();
    // The limit of 100 keeps a history that never runs out from hanging the test. The exact number
    // of steps is checked afterwards.
    int undos = 0;
    while (processor().getHistory().checkUndoAvailable() && undos < 100)
    {
        editor->getHistory().undo();
        ++undos;
        // The cursor is the number of entries still applied, which is also the index of the
        // matching document. It is used instead of counting undos, because undoing the live edit
        // pair moves it by two in one step. After an undo, the entry at the cursor is the one just
        // undone.
        EXPECT_EQ (state(), states[(size_t) history.getCursor()])
            << "undo of " << history.getEntry (history.getCursor())->getTagName();
    }
    const int edits = (int) states.size() - 1;
    EXPECT_EQ (undos, edits - 1) << "the live edit pair is one step";
    EXPECT_EQ (state(), start);

    int redos = 0;
    while (processor().getHistory().checkRedoAvailable() && redos < 100)
    {
        editor->getHistory().redo();
        ++redos;
        // After a redo the entry just replayed lies before the cursor, hence the - 1 in the
        // message, while the document index is again the cursor itself.
        EXPECT_EQ (state(), states[(size_t) history.getCursor()])
            << "redo of " << history.getEntry (history.getCursor() - 1)->getTagName();
    }
    EXPECT_EQ (redos, undos);
    EXPECT_EQ (state(), final);
    // Neither undo nor redo may add or drop entries, so the count still equals the number of edits
    // made.
    EXPECT_EQ (history.getNumEntries(), edits) << "replays record nothing";
}

TEST_F (UndoWindow, TheBarsUndoAndRedoButtonsStepAndFollowTheHistory)
{
    auto& bar = editor->getGlobalComponent();
    // barControl ends in recorded(), which needs the starting document to be in the list already.
    states.push_back (state());
    // triggerClick only posts the click, so the message queue has to run before its effect can be
    // checked.
    const auto click = [] (juce::Button& button) {
        button.triggerClick();
        widgettest::pumpMessages();
    };
    EXPECT_FALSE (bar.undoButton->isEnabled());
    EXPECT_FALSE (bar.redoButton->isEnabled());

    // The old text must match the parameter's starting value of 0.5, since that is the value undo
    // is expected to bring back.
    barControl ("TolvexKnob", HP::outputVolume, 0.9f, "0.50000", "0.90000");
    EXPECT_TRUE (bar.undoButton->isEnabled());
    EXPECT_FALSE (bar.redoButton->isEnabled());

    click (*bar.undoButton);
    EXPECT_FLOAT_EQ (processor().getHostParameters().getParameterFromIndex (HP::outputVolume), 0.5f);
    // Called directly so that the test need not wait for the editor's timer, which is what brings
    // the knob back in line with the parameter.
    editor->timerCallback();
    EXPECT_FLOAT_EQ ((float) bar.outputKnob->getValue(), 0.5f) << "the bar shows the value back at the next tick";
    EXPECT_FALSE (bar.undoButton->isEnabled());
    EXPECT_TRUE (bar.redoButton->isEnabled());

    click (*bar.redoButton);
    EXPECT_FLOAT_EQ (processor().getHostParameters().getParameterFromIndex (HP::outputVolume), 0.9f);
    // With a single entry the buttons take turns: after the redo there is again one step to undo
    // and none to redo.
    EXPECT_TRUE (bar.undoButton->isEnabled());
    EXPECT_FALSE (bar.redoButton->isEnabled());
}
