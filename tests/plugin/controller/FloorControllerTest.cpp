/*
 * Sends the controller the message texts that widgets send and checks the results in the module
 * floors, the recorded views, the undo history, the alert window and the call log. Each fixture
 * starts from a list of kinds on floor 0, the main chain; the lines of its first container are
 * floors 1 and 2. Accepted edits are checked by module names and the newest history entry, refused
 * ones by an unchanged snapshot and an empty history. Questions are two-step: a replace message
 * opens one, and a later answer message carries it out or drops it.
 */
#include "support/plugin/ControllerTestDoubles.h"
#include "support/ui/SenderNames.h"

#include "plugin/floor/ModuleContainerModel.h"

#include <gtest/gtest.h>

using namespace FloorKinds;

namespace
{
// The trailing underscore keeps these names apart from the ids of FloorKinds, which the using
// directive makes visible here.
const std::string amp_ = moduleName (amp), drive_ = moduleName (drive), delay_ = moduleName (delay),
                  box_ = moduleName (container);

// Builds the same comma-separated form as floorNames, so "A" and "B" give "A,B" and an empty list
// gives an empty string.
std::string join (std::initializer_list<std::string> names)
{
    std::string out;
    for (auto& n : names)
        out += (out.empty() ? "" : ",") + n;
    return out;
}

// Writes a container preset whose lines hold the given kinds.
juce::File writeContainerPreset (const juce::File& file, std::initializer_list<int> line0, std::initializer_list<int> line1)
{
    FloorModel source;
    // The container comes first, because floors 1 and 2 are its lines and exist only once it is
    // there.
    auto* box = source.addModule (0, container, nullptr);
    for (int id : line0)
        source.addModule (1, id, nullptr);
    for (int id : line1)
        source.addModule (2, id, nullptr);
    box->setParameter (ModuleContainerModel::parallelMixParameter, 0.25f);
    // Writing a file does not create its folder, and one test uses a preset name with a folder in
    // it.
    file.getParentDirectory().createDirectory();
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns a file.
    EXPECT_TRUE (box->getFilterState()->writeTo (file));
    return file;
}

juce::String loadMessage (int column, const juce::String& oldPath, const juce::String& newPath, const juce::File& file)
{
    return "ModuleContainerViewController loadContainerPreset clear floorIdLine0:1 clear floorIdLine1:2 load floorId:0"
           " column:"
           + juce::String (column) + " oldPresetPath:" + oldPath + " newPresetPath:" + newPath
           + " fullPath:" + file.getFullPathName();
}

struct DispatchRow
{
    const char* name;
    // Brings the fixture into the state the message needs. Whatever it logs is wiped before the
    // message is sent.
    std::function<void (ControllerFixture&)> setUp;
    juce::String message;
    std::function<void (ControllerFixture&)> check;
};
} // namespace

// One message per row of the routing table, in table order, each on a fresh
// floor of amplifier, overdrive and container.
TEST (FloorController, EveryRouteReachesItsOperation)
{
    // Lives until the end of the test, because the load row reads the file when the loop reaches
    // it. The preset has one delay on its first line and nothing on the second.
    juce::TemporaryFile presetFile (".tqorbcntr");
    writeContainerPreset (presetFile.getFile(), { delay }, {});
    auto nothing = [] (ControllerFixture&) {};
    // A missing entry makes this false, so the row fails its check instead of reading through a
    // null pointer.
    auto entryIs = [] (ControllerFixture& f, const char* tag) {
        auto* entry = f.lastEntry();
        return entry != nullptr && entry->hasTagName (tag);
    };
    // For messages that the controller passes on to the editor. The text serves as row name,
    // message and expected log line, so the editor has to get it whole, with a trailing blank
    // where there is one. The pointer is copied into the check and stays valid because the texts
    // are literals.
    auto toEditor = [] (const char* message) {
        return DispatchRow { message, [] (ControllerFixture&) {}, message, [message] (ControllerFixture& f) {
                                EXPECT_TRUE (logHas (f.log, std::string ("editor ") + message));
                            } };
    };

    const std::vector<DispatchRow> rows {
        { "insert", nothing, "InsertView insert floorId:0 column:1 moduleId:1900",
          [&] (ControllerFixture& f) {
              EXPECT_EQ (floorNames (f.floor), join ({ amp_, delay_, drive_, box_ }));
              EXPECT_TRUE (entryIs (f, "ModuleAdded"));
          } },
        { "insertPlus is not insert", nothing, "InsertView insertPlus floorId:0 column:1 moduleId:100 secondmoduleId:200",
          [&] (ControllerFixture& f) {
              // The pair goes in at column 1 with the amplifier first and the cabinet behind it,
              // and is recorded as one entry.
              EXPECT_EQ (floorNames (f.floor), join ({ amp_, "Brisane Amp I", "Cabinet Modeler", drive_, box_ }));
              EXPECT_TRUE (entryIs (f, "ModulePlusAdded"));
          } },
        { "removePlus", nothing, "InsertView removePlus floorId:0 column:0",
          [&] (ControllerFixture& f) {
              // One message takes out the module at the column and the one after it. Here these
              // are amplifier and overdrive, so the second does not have to be a cabinet.
              EXPECT_EQ (floorNames (f.floor), box_);
              EXPECT_TRUE (entryIs (f, "ModulePlusRemoved"));
          } },
        { "move", nothing, "InsertView move floorId:0 column:0 tofloorId:0 tocolumn:2",
          [&] (ControllerFixture& f) {
              // The target column counts places before the module is taken out. Moving column 0 to
              // 2 puts the amplifier in front of the container, so it ends at index 1.
              EXPECT_EQ (floorNames (f.floor), join ({ drive_, amp_, box_ }));
              EXPECT_TRUE (entryIs (f, "ModuleMoved"));
          } },
        { "icon drag", nothing, "IconView mouseDrag",
          [] (ControllerFixture& f) {
              EXPECT_TRUE (f.view.insertsInFront);
              EXPECT_TRUE (f.left.visible);
          } },
        { "icon drop", [] (ControllerFixture& f) { f.send ("IconView mouseDrag"); }, "IconView mouseUp",
          [] (ControllerFixture& f) {
              // The setup has started a drag, so the release has raised insert points and a
              // visible strip to put back.
              EXPECT_FALSE (f.view.insertsInFront);
              EXPECT_FALSE (f.left.visible);
          } },
        { "trash", nothing, "IconTrashView remove floorId:0 column:1",
          [&] (ControllerFixture& f) {
              EXPECT_EQ (floorNames (f.floor), join ({ amp_, box_ }));
              EXPECT_TRUE (entryIs (f, "ModuleRemoved"));
          } },
        { "panel menu remove", nothing, "ModuleViewController remove floorId:0 column:0",
          [&] (ControllerFixture& f) { EXPECT_EQ (floorNames (f.floor), join ({ drive_, box_ })); } },
        { "panel drag", nothing, "ModuleViewController mouseDrag",
          [] (ControllerFixture& f) {
              EXPECT_TRUE (f.view.insertsInFront);
              EXPECT_TRUE (logHas (f.log, "showTrashIcon"));
          } },
        { "panel drop", nothing, "ModuleViewController mouseUp",
          [] (ControllerFixture& f) { EXPECT_TRUE (logHas (f.log, "hideTrashIcon")); } },
        { "duplicate", nothing, "ModuleViewController duplicate floorId:0 column:1",
          [&] (ControllerFixture& f) {
              EXPECT_EQ (floorNames (f.floor), join ({ amp_, drive_, drive_, box_ }));
              EXPECT_TRUE (entryIs (f, "ModuleDuplicated"));
          } },
        { "replace asks first", nothing, "ModuleViewController replace floorId:0 column:1 moduleId:301",
          [&] (ControllerFixture& f) {
              // Without noWarning the message only opens the question, and the floor stays as it
              // was.
              EXPECT_EQ (f.alerts.alive, 1);
              EXPECT_EQ (floorNames (f.floor), join ({ amp_, drive_, box_ }));
          } },
        { "replacePlus noWarning", nothing,
          "ModuleViewController replacePlus noWarning floorId:0 column:1 moduleId:103 secondmoduleId:200",
          [&] (ControllerFixture& f) {
              EXPECT_EQ (floorNames (f.floor), join ({ amp_, "Saffrane Amp A", "Cabinet Modeler", box_ }));
              EXPECT_TRUE (entryIs (f, "ModulePlusReplaced"));
              // Counts windows ever created, so a question that was opened and closed again would
              // also show.
              EXPECT_EQ (f.alerts.created, 0);
          } },
        { "addHistory", nothing,
          "ModuleViewController addHistory oldFloorId:0 oldColumnId:1 ParamChanged:Tolvex2StateButton "
          "paramName:OnBypass oldValue:true curValue:false",
          [&] (ControllerFixture& f) { EXPECT_TRUE (entryIs (f, "ParamChanged")); } },
        { "setLastWavFolder", nothing, "ModuleViewController setLastWavFolder path:/tmp/wavs",
          [] (ControllerFixture& f) {
              EXPECT_EQ (f.controller.floorEdits().getLastWavFolder(), juce::File ("/tmp/wavs"));
          } },
        { "ok", [] (ControllerFixture& f) { f.send ("ModuleViewController replace floorId:0 column:1 moduleId:301"); },
          "TolvexAlertComponent okButtonClicked",
          [&] (ControllerFixture& f) {
              // The answer names no position or module. The controller has to keep both from the
              // replace message sent in the setup.
              EXPECT_EQ (floorNames (f.floor), join ({ amp_, "Boutique Overdrive", box_ }));
              EXPECT_EQ (f.alerts.alive, 0);
          } },
        { "cancel", [] (ControllerFixture& f) { f.send ("ModuleViewController replace floorId:0 column:1 moduleId:301"); },
          "TolvexAlertComponent cancelButtonClicked",
          [&] (ControllerFixture& f) {
              EXPECT_EQ (floorNames (f.floor), join ({ amp_, drive_, box_ }));
              EXPECT_EQ (f.alerts.alive, 0);
          } },
        { "clear container", [] (ControllerFixture& f) { f.put (1, drive); },
          "ModuleContainerViewController clearContainerPreset clear floorIdLine0:1 clear floorIdLine1:2 load floorId:0 "
          "column:2 oldPresetPath:A.tqorbcntr newPresetPath:Init.tqorbcntr",
          [&] (ControllerFixture& f) {
              EXPECT_EQ (f.floor.getFloor (1)->getModuleNum(), 0);
              EXPECT_TRUE (entryIs (f, "ContainerPresetCleared"));
          } },
        { "load container", nothing, loadMessage (2, "Init.tqorbcntr", presetFile.getFile().getFileName(), presetFile.getFile()),
          [&] (ControllerFixture& f) {
              // The delay comes from the preset file written at the top of the test.
              EXPECT_EQ (floorNames (*f.floor.getFloor (1)), delay_);
              EXPECT_TRUE (entryIs (f, "ContainerPresetChanged"));
          } },
        { "load master preset", [] (ControllerFixture& f) { f.controller.clearView(); },
          "QuorvelOneV2PluginAudioProcessorEditor loadMasterPreset",
          [] (ControllerFixture& f) { EXPECT_EQ (f.view.getModuleNum(), 3); } },
        { "clear master preset", nothing, "QuorvelOneV2PluginAudioProcessorEditor clearMasterPreset",
          [] (ControllerFixture& f) { EXPECT_EQ (f.floor.getModuleNum(), 0); } },
        { "load view", [] (ControllerFixture& f) { f.controller.clearView(); },
          "QuorvelOneV2PluginAudioProcessorEditor loadView",
          [] (ControllerFixture& f) { EXPECT_EQ (f.view.getModuleNum(), 3); } },
        { "clear modules", nothing, "QuorvelOneV2PluginAudioProcessorEditor clearModules",
          [] (ControllerFixture& f) {
              // This row checks model and view, because the message has to empty both.
              EXPECT_EQ (f.floor.getModuleNum(), 0);
              EXPECT_EQ (f.view.getModuleNum(), 0);
          } },
        { "arrange models", [] (ControllerFixture& f) { f.floor.setInputsUsed (2); },
          "ModuleViewController arrangeModelInputsOutputs",
          [] (ControllerFixture& f) { EXPECT_EQ (f.floor.getOutputsUsed(), 2); } },
        { "arrange views", nothing, "ModuleContainerViewController arrangeModuleView",
          [] (ControllerFixture& f) { EXPECT_TRUE (logHas (f.log, "animateModule 0")); } },
        toEditor ("Tolvex2StateLiveButton copyLiveSetting sourceIndex:0 destinationIndex:5"),
        toEditor ("Tolvex2StateLiveButton swapLiveSetting sourceIndex:0 destinationIndex:5"),
        toEditor ("Tolvex2StateLiveButton saveCurrentLiveSetting currentIndex:2"),
        { "scene panels", nothing, "igniteLiveSwitchAsyncUI",
          [] (ControllerFixture& f) { EXPECT_EQ (f.view.panels[0]->loads, 1); } },
        toEditor ("PluginProcessor midiLearnt "),
        toEditor ("TolvexMacroSwitchRadio paramChanged value:1"),
        toEditor ("Tolvex2StateLiveButton midiLearn index:1"),
        toEditor ("Tolvex2StateLiveButton midiClear index:1"),
        toEditor ("Tolvex2StateLiveButton allMidiClear "),
        toEditor ("Tolvex2StateLiveButtonRadio paramChanged index:3"),
        toEditor ("TolvexMacroParameterKnob midiLearn index:9"),
        toEditor ("TolvexMacroParameterKnob midiClear index:9"),
        toEditor ("TolvexMacroParameterKnob allMidiClear "),
        toEditor ("Tolvex2StateMacroToggleButton midiLearn index:1"),
        toEditor ("Tolvex2StateMacroToggleButton midiClear index:1"),
        toEditor ("Tolvex2StateMacroToggleButton allMidiClear "),
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        ControllerFixture f ({ amp, drive, container });
        row.setUp (f);
        // Cleared after the setup, so the checks see only the calls that the row's own message
        // caused.
        f.log.clear();
        f.send (row.message);
        row.check (f);
        // Each row that leaves modules on the floor also has to leave matching panels. Rows that
        // empty it rely on their own checks.
        if (f.floor.getModuleNum() > 0)
            expectViewsMatchModel (f.floor, f.view);
    }
}

TEST (FloorController, MessagesOfNoRouteChangeNothing)
{
    // Near misses of real routes: a letter added to the verb or sender, a leading blank, fields
    // before the sender, and verbs that no row has. A match on a part of the text, or anywhere in
    // it, would let some of them through.
    for (const char* message : { "InsertView insertX floorId:0 column:0 moduleId:300",
                                 "XInsertView insert floorId:0 column:0 moduleId:300",
                                 " InsertView insert floorId:0 column:0 moduleId:300",
                                 "insert floorId:0 column:0 moduleId:300 InsertView insert ",
                                 "ModuleViewController revertReplacePlus floorId:0 column:0 moduleId:300",
                                 "ModuleViewController replaceAll floorId:0 column:0 moduleId:300",
                                 "IconTrashView removeAll floorId:0 column:0", "", "ParamSet floorId:0 column:0" })
    {
        ControllerFixture f ({ amp, drive });
        const auto before = f.snapshot();
        f.log.clear();
        f.send (message);
        EXPECT_EQ (f.snapshot(), before) << message;
        // The empty log shows that no recorded view or editor was called either, which the
        // snapshot of the model could not tell.
        EXPECT_TRUE (f.log.empty()) << message;
        EXPECT_EQ (f.editor.history.getNumEntries(), 0) << message;
    }
}

TEST (FloorController, ReplaceAsksAndOnlyOkReplaces)
{
    ControllerFixture f ({ amp, drive });
    const auto before = f.snapshot();

    f.send ("ModuleViewController replace floorId:0 column:1 moduleId:301");
    EXPECT_EQ (f.alerts.windowName, "Tolvex Alert Window");
    EXPECT_EQ (f.alerts.title, "Are you sure you want to replace module\n\n\"Blues Overdrive\" with \"Boutique Overdrive\"?");
    EXPECT_FALSE (f.alerts.parentModal);
    // The controller itself listens to the window, so the answer comes back to it as one more
    // message.
    EXPECT_EQ (f.alerts.listener, &f.controller);
    EXPECT_EQ (f.alerts.shows, 1);
    EXPECT_TRUE (f.controller.ampCabinetEdits().isConfirmationOpen());

    f.send ("TolvexAlertComponent cancelButtonClicked");
    // Cancel leaves the modules alone and also writes no history, so there is no empty step to
    // undo.
    EXPECT_EQ (f.snapshot(), before);
    EXPECT_EQ (f.editor.history.getNumEntries(), 0);
    EXPECT_EQ (f.alerts.alive, 0);

    // An answer with no question open does nothing: the cancelled replace stays cancelled.
    f.send ("TolvexAlertComponent okButtonClicked");
    EXPECT_EQ (f.snapshot(), before);

    // Asking again after a cancel has to work, so the first question must leave nothing behind
    // that blocks the next.
    f.send ("ModuleViewController replace floorId:0 column:1 moduleId:301");
    f.send ("TolvexAlertComponent okButtonClicked");
    EXPECT_EQ (floorNames (f.floor), join ({ amp_, "Boutique Overdrive" }));
    EXPECT_EQ (f.alerts.alive, 0);
    ASSERT_NE (f.lastEntry(), nullptr);
    EXPECT_TRUE (f.lastEntry()->hasTagName ("ModuleReplaced"));
    expectViewsMatchModel (f.floor, f.view);
}

TEST (FloorController, PairReplaceQuestionNamesTheCabinet)
{
    struct Case
    {
        const char* message;
        const char* ending;
    };
    // The cabinet is named only when the new module is an amplifier. 119 with 200 gives "Gravorn
    // Amp B + Cabinet Modeler", 301 with the same 200 gives just "Boutique Overdrive", and a plain
    // replace never names one.
    for (const auto& c : { Case { "ModuleViewController replacePlus floorId:0 column:0 moduleId:119 secondmoduleId:200",
                                  "with \"Gravorn Amp B + Cabinet Modeler\"?" },
                           Case { "ModuleViewController replacePlus floorId:0 column:0 moduleId:301 secondmoduleId:200",
                                  "with \"Boutique Overdrive\"?" },
                           Case { "ModuleViewController replace floorId:0 column:0 moduleId:119", "with \"Gravorn Amp B\"?" } })
    {
        ControllerFixture f ({ drive });
        f.send (c.message);
        EXPECT_TRUE (f.alerts.title.endsWith (c.ending)) << f.alerts.title;
        // The question alone must not touch the floor, whichever way it is worded.
        EXPECT_EQ (floorNames (f.floor), drive_);
    }
}

TEST (FloorController, ReplaceOfAStalePositionAsksNothing)
{
    ControllerFixture f ({ drive });
    // The title names the old module, so a position that holds none cannot be asked about. Column
    // 4 is past the end, and floor 7 does not exist.
    f.send ("ModuleViewController replace floorId:0 column:4 moduleId:301");
    f.send ("ModuleViewController replace floorId:7 column:0 moduleId:301");
    EXPECT_EQ (f.alerts.created, 0);
    // An OK that follows must find no replace waiting from the two messages above.
    f.send ("TolvexAlertComponent okButtonClicked");
    EXPECT_EQ (floorNames (f.floor), drive_);
}

TEST (FloorController, StalePositionsAreIgnored)
{
    // The floor has columns 0 and 1 only, so column 2 is the first one without a module. The
    // messages cover missing columns, missing floors and a missing target floor. Two name a module
    // that exists but does not fit: removePlus at column 1 has no second module behind it and must
    // not remove half a pair, and the container message points at the amplifier.
    const char* messages[] = {
        "IconTrashView remove floorId:0 column:5",
        "IconTrashView remove floorId:0 column:-1",
        "IconTrashView remove floorId:9 column:0",
        "ModuleViewController duplicate floorId:0 column:2",
        "ModuleViewController duplicate floorId:3 column:0",
        "ModuleViewController replace noWarning floorId:0 column:2 moduleId:301",
        "ModuleViewController replacePlus noWarning floorId:5 column:0 moduleId:119 secondmoduleId:200",
        "InsertView move floorId:0 column:7 tofloorId:0 tocolumn:0",
        "InsertView move floorId:0 column:0 tofloorId:8 tocolumn:0",
        "InsertView insert floorId:8 column:0 moduleId:300",
        "InsertView insertPlus floorId:8 column:0 moduleId:119 secondmoduleId:200",
        "InsertView removePlus floorId:0 column:1",
        "ModuleViewController addHistory oldFloorId:0 oldColumnId:9 ParamChanged:TolvexKnob paramName:Gain "
        "oldValue:0.50000 curValue:0.75000",
        "ModuleContainerViewController clearContainerPreset clear floorIdLine0:1 clear floorIdLine1:2 load floorId:0 "
        "column:0 oldPresetPath:a newPresetPath:Init.tqorbcntr",
    };
    for (const char* message : messages)
    {
        // A new fixture for each message, so a change made by one cannot hide or cause a change in
        // the next.
        ControllerFixture f ({ amp, drive });
        const auto before = f.snapshot();
        f.send (message);
        EXPECT_EQ (f.snapshot(), before) << message;
        // A refused edit must not be recorded. Undoing such an entry would act on an edit that
        // never took place.
        EXPECT_EQ (f.editor.history.getNumEntries(), 0) << message;
        expectViewsMatchModel (f.floor, f.view);
    }
}

TEST (FloorController, AContainerIsNeverPutOnALine)
{
    ControllerFixture f ({ container, drive });
    const auto before = f.snapshot();
    // Floor 1 is the first line of the container at column 0. A new container is refused there.
    f.send ("InsertView insert floorId:1 column:0 moduleId:2201");
    // The second way in is a move, which here would put the container inside its own line.
    f.send ("InsertView move floorId:0 column:0 tofloorId:1 tocolumn:0");
    EXPECT_EQ (f.snapshot(), before);
    EXPECT_EQ (f.editor.history.getNumEntries(), 0);
    expectViewsMatchModel (f.floor, f.view);
}

TEST (FloorController, WithTheEditorClosedEditsChangeNothing)
{
    ControllerFixture f ({ amp, drive });
    // Closed before the snapshot is taken, so the comparison covers the messages alone and not
    // what closing does.
    f.close();
    const auto before = f.snapshot();
    // Edits with and without a question, a move, and two messages meant for views. With no editor
    // open, none may change the model, open a window or write history.
    for (const char* message : { "InsertView insert floorId:0 column:0 moduleId:300",
                                 "IconTrashView remove floorId:0 column:0",
                                 "ModuleViewController replace floorId:0 column:0 moduleId:301",
                                 "ModuleViewController replace noWarning floorId:0 column:0 moduleId:301",
                                 "InsertView move floorId:0 column:0 tofloorId:0 tocolumn:2", "igniteLiveSwitchAsyncUI",
                                 "PluginProcessor midiLearnt " })
        f.send (message);
    EXPECT_EQ (f.snapshot(), before);
    EXPECT_EQ (f.alerts.created, 0);
    EXPECT_EQ (f.editor.history.getNumEntries(), 0);
    // The common prefix of all texts passed to the editor, so this rules out every one of them.
    EXPECT_FALSE (logHas (f.log, "editor "));
}

TEST (FloorController, OpeningTheEditorWiresTheViews)
{
    ControllerFixture f ({ amp, container, drive });
    f.close();
    f.put (0, delay); // ignored: no view
    f.floor.addModule (2, delay, &f.controller);
    f.floor.addModule (1, FloorKinds::reverb, &f.controller);

    RecordingFloorView view (f.log, [] { return 0; });
    // The new view writes to the fixture's log, so the lines from setting up and closing have to
    // go first.
    f.log.clear();
    // The view is connected first, then the editor, and loadView then builds the panels for the
    // modules already in the model.
    f.controller.setFloorView (&view, &f.macroNames);
    f.controller.setPluginEditorComponent (&f.editor, &f.editor);
    f.controller.loadView();

    EXPECT_EQ (view.macroNames, &f.macroNames);
    EXPECT_EQ (view.editorComponent, &f.editor);
    ASSERT_NE (view.folders, nullptr);
    EXPECT_EQ (view.folders->size(), 2);
    EXPECT_EQ (view.listener, &f.controller);
    // Panels in chain order, a container's lines right after it.
    const CallLog expectedAdds { "addModule 0 " + amp_, "addModule 0 " + box_, "addModule 1 " + moduleName (reverb),
                                 "addModule 2 " + delay_, "addModule 0 " + drive_ };
    CallLog adds;
    for (const auto& line : f.log)
        if (line.rfind ("addModule", 0) == 0)
            adds.push_back (line);
    EXPECT_EQ (adds, expectedAdds);
    expectViewsMatchModel (f.floor, view);
    EXPECT_FALSE (view.insertsInFront);

    // The view is a local object and is destroyed before the fixture. The controller has to let go
    // of the editor and the view while both still exist.
    f.controller.setPluginEditorComponent (nullptr, nullptr);
    f.controller.setFloorView (nullptr, nullptr);
}

TEST (FloorController, DragsShowTheStripsThatHaveSomewhereToScroll)
{
    ControllerFixture f ({ amp, container });
    // The left strip reports that it has nothing to scroll to, so a drag shows only the right one.
    f.left.wantsToShow = false;
    f.send ("IconView mouseDrag");
    EXPECT_FALSE (f.left.visible);
    EXPECT_TRUE (f.right.visible);
    // The insert points of both container lines are raised too, so a module can be dropped there
    // and not just on the main floor.
    EXPECT_TRUE (logHas (f.log, "makeAllInsertToFront 1"));
    EXPECT_TRUE (logHas (f.log, "makeAllInsertToFront 2"));
    f.send ("IconView mouseUp");
    EXPECT_FALSE (f.right.visible);
    // Letting go has to stop the scrolling as well as hide the strip.
    EXPECT_GT (f.right.stops, 0);
    EXPECT_FALSE (f.view.insertsInFront);
}

// Free text (paths, names, widget texts) holding other routes' texts and
// keys neither reroutes a message nor leaks into another field.
TEST (FloorController, HostileTextStaysInItsField)
{
    // Starts with a blank, so the commands and keys inside it look just like real ones in the
    // middle of a message.
    const juce::String trap = " InsertView insert floorId:0 column:0 moduleId:300 IconTrashView remove floorId:0 column:0";

    {
        SCOPED_TRACE ("wav folder");
        ControllerFixture f ({ amp, drive });
        const auto before = f.snapshot();
        f.send ("ModuleViewController setLastWavFolder path:/tmp/x" + trap);
        EXPECT_EQ (f.snapshot(), before);
        // The path is the last field and keeps all of the text behind its key, here two complete
        // commands.
        EXPECT_EQ (f.controller.floorEdits().getLastWavFolder().getFullPathName(), "/tmp/x" + trap);
        const auto every = "/tmp/" + juce::String (widgettest::everySenderPath);
        f.send ("ModuleViewController setLastWavFolder path:" + every);
        EXPECT_EQ (f.snapshot(), before);
        EXPECT_EQ (f.controller.floorEdits().getLastWavFolder().getFullPathName(), every);
    }
    {
        SCOPED_TRACE ("relative folder");
        ControllerFixture f ({ amp });
        // Remembered before the message, because a relative path is refused and the former folder
        // has to stay.
        const auto folder = f.controller.floorEdits().getLastWavFolder();
        f.send ("ModuleViewController setLastWavFolder path:relative/InsertView insert ");
        EXPECT_EQ (f.controller.floorEdits().getLastWavFolder(), folder);
    }
    {
        SCOPED_TRACE ("combo box texts");
        ControllerFixture f ({ amp, drive });
        const auto before = f.snapshot();
        // The old text holds an answer to a question, a second oldFloorId and whole commands; the
        // new text holds keys of other reports. The entry must still show floor 0 and column 1,
        // read from the front, with each text complete in its own half.
        f.send ("ModuleViewController addHistory oldFloorId:0 oldColumnId:1 ParamChanged:ComboBoxCustom paramName:Mode "
                "oldText:TolvexAlertComponent okButtonClicked oldFloorId:5"
                + trap + " curText:A column:3 MacroParamIndexChanged:x");
        EXPECT_EQ (f.snapshot(), before);
        auto* entry = f.lastEntry();
        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (entry->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
                   "<ParamChanged oldFloorId=\"0\" oldColumnId=\"1\" needArrangeView=\"false\"><OldMODULESTATE>"
                   "<Text property=\"Mode\" type=\"text\">TolvexAlertComponent okButtonClicked oldFloorId:5"
                       + trap.replace ("\"", "&quot;")
                       + "</Text></OldMODULESTATE><NewMODULESTATE><Text property=\"Mode\" type=\"text\">A column:3 "
                         "MacroParamIndexChanged:x</Text></NewMODULESTATE></ParamChanged>");
    }
    {
        SCOPED_TRACE ("file report");
        ControllerFixture f ({ amp });
        // Both texts contain " path:", so that key alone cannot end them. The old one runs to "
        // curText:", the new one to " setLastFolder", and the path after that becomes the response
        // folder.
        f.send ("ModuleViewController addHistory oldFloorId:0 oldColumnId:0 ParamChanged:LoadIRFile paramName:File "
                "oldText:/a path:/b/old.wav curText:/c path:/d/new.wav setLastFolder path:/d");
        auto* entry = f.lastEntry();
        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (entry->getChildByName ("OldMODULESTATE")->getFirstChildElement()->getAllSubText(), "/a path:/b/old.wav");
        EXPECT_EQ (entry->getChildByName ("NewMODULESTATE")->getFirstChildElement()->getAllSubText(), "/c path:/d/new.wav");
        EXPECT_EQ (f.controller.floorEdits().getLastResponseFolder(), juce::File ("/d"));
    }
    {
        SCOPED_TRACE ("container preset names and paths");
        juce::TemporaryFile root;
        // A slash makes this a file inside a folder, and both parts of the name carry keys of the
        // load message.
        const juce::String relative = "Sub column:9 fullPath:x/My newPresetPath: preset IconTrashView remove .tqorbcntr";
        const auto file = writeContainerPreset (root.getFile().getChildFile (relative), { delay, FloorKinds::reverb }, { panner });
        const juce::String oldName = "Old InsertView insert floorId:0 column:0 moduleId:300 newPresetPath:evil fullPath:/etc/passwd";

        ControllerFixture f ({ amp, drive, container });
        // Neither the first nor the last " newPresetPath:" is the real one. The first belongs to
        // the old name, and the last is inside the full path, which repeats the new name. The same
        // holds for " fullPath:".
        f.send (loadMessage (2, oldName, relative, file));
        // The temporary name was used as a folder, and a folder with content has to be deleted
        // with all it holds. The preset has been read by now.
        root.getFile().deleteRecursively();

        EXPECT_EQ (floorNames (f.floor), join ({ amp_, drive_, box_ }));
        EXPECT_EQ (floorNames (*f.floor.getFloor (1)), join ({ delay_, moduleName (FloorKinds::reverb) }));
        EXPECT_EQ (floorNames (*f.floor.getFloor (2)), moduleName (panner));
        auto* box = static_cast<ModuleContainerModel*> (f.floor.getModule (2));
        // The container keeps the relative name as its first text parameter, not the full path.
        EXPECT_EQ (box->getTextParameter (0), relative);
        auto* entry = f.lastEntry();
        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (entry->getStringAttribute ("oldPresetPath"), oldName);
        EXPECT_EQ (entry->getStringAttribute ("newPresetPath"), relative);
        expectViewsMatchModel (f.floor, f.view);

        // The clear message's old name may hold the new name's key.
        f.send ("ModuleContainerViewController clearContainerPreset clear floorIdLine0:1 clear floorIdLine1:2 load "
                "floorId:0 column:2 oldPresetPath:"
                + oldName + " newPresetPath:Init.tqorbcntr");
        // Fetched again, because the clear message has added an entry of its own. Here the real
        // key is the last one, as the new name holds none.
        entry = f.lastEntry();
        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (entry->getStringAttribute ("oldPresetPath"), oldName);
        EXPECT_EQ (entry->getStringAttribute ("newPresetPath"), "Init.tqorbcntr");
    }
    {
        SCOPED_TRACE ("a relative preset path reads nothing");
        ControllerFixture f ({ container });
        const auto before = f.snapshot();
        // The full path is relative too, so there is no file to load. The message is dropped as a
        // whole and leaves no history entry.
        f.send ("ModuleContainerViewController loadContainerPreset clear floorIdLine0:1 clear floorIdLine1:2 load "
                "floorId:0 column:0 oldPresetPath:a newPresetPath:b fullPath:b");
        EXPECT_EQ (f.snapshot(), before);
        EXPECT_EQ (f.editor.history.getNumEntries(), 0);
    }
}

TEST (FloorController, ProcessorTimerMessagesReachTheEditor)
{
    ControllerFixture f ({ amp });
    f.send ("PluginProcessor midiLearnt ");
    EXPECT_TRUE (logHas (f.log, "editor PluginProcessor midiLearnt "));

    f.log.clear();
    f.controller.liveSwitches().igniteUpdateMidiNames();
    // Compares the whole log, so the three calls must come in this order with nothing between or
    // after them.
    EXPECT_EQ (f.log, (CallLog { "loadLiveSwitchNames", "loadMacroParameterNames", "loadOtherMidiAddress" }));

    f.close();
    // Cleared after closing, so only the two calls below could write to it. Both must do nothing
    // without an editor.
    f.log.clear();
    f.controller.liveSwitches().igniteUpdateMidiNames();
    f.send ("PluginProcessor midiLearnt ");
    EXPECT_TRUE (f.log.empty());
}

TEST (FloorController, ClosingTheWindowDropsAnOpenQuestion)
{
    ControllerFixture f ({ drive });
    f.send ("ModuleViewController replace floorId:0 column:0 moduleId:301");
    // Stops here if no question was opened, since the rest would then pass without testing
    // anything.
    ASSERT_EQ (f.alerts.alive, 1);
    f.close();
    EXPECT_EQ (f.alerts.alive, 0);
    f.open();
    // Closing has to forget the waiting replace as well as the window. Otherwise this late OK
    // would carry it out in the reopened editor.
    f.send ("TolvexAlertComponent okButtonClicked");
    EXPECT_EQ (floorNames (f.floor), drive_);
}
