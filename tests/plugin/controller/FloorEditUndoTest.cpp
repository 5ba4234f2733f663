// Every undo entry kind: the edit, then undo and redo through the replay the
// editor uses, compared as snapshots of the whole main floor.
#include "support/plugin/ControllerTestDoubles.h"

#include "plugin/floor/ModuleContainerModel.h"

#include <gtest/gtest.h>

using namespace FloorKinds;

namespace
{
// Gives a module settings that only a faithful restore brings back.
void mark (ModuleModel* module, int scene)
{
    // A fatal assertion in a helper leaves only the helper, so after a null module the calling
    // test still runs on with that module unmarked.
    ASSERT_NE (module, nullptr);
    // The value has to differ from what a new module starts with. The replace test below expects
    // 1.0 from a freshly built module, so 0.0 proves that the setting was carried over or
    // restored.
    module->setParameter (0, 0.0f);
    module->liveSwitches().set (scene, true);
    // The offset keeps the index away from 0, the value of an unassigned parameter, even for scene
    // 0. Scene 3 gives 12, which the settings test below expects by number.
    module->setMacroParameterIndex (0, 9 + scene);
}

// Runs the edit, then undo, redo and undo again, checking the floor and the views each time.
void expectUndoRedo (ControllerFixture& f, const std::function<void()>& edit, const char* tag)
{
    const auto before = f.snapshot();
    // Counting from the present size instead of zero lets the helper run on a floor that already
    // has history.
    const int entries = f.editor.history.getNumEntries();
    edit();
    const auto after = f.snapshot();
    // Without this check, an edit that did nothing would pass each comparison below, since before
    // and after would be the same floor.
    EXPECT_NE (after, before) << tag;
    // The whole edit must be one entry, even when it touches several modules, because a single
    // undo below has to take all of it back. With no new entry there is nothing to replay, so the
    // helper stops here.
    ASSERT_EQ (f.editor.history.getNumEntries(), entries + 1) << tag;
    EXPECT_TRUE (f.lastEntry()->hasTagName (tag)) << f.lastEntry()->getTagName();
    expectViewsMatchModel (f.floor, f.view);

    f.undo();
    EXPECT_EQ (f.snapshot(), before) << tag << " undone";
    expectViewsMatchModel (f.floor, f.view);
    f.redo();
    EXPECT_EQ (f.snapshot(), after) << tag << " redone";
    expectViewsMatchModel (f.floor, f.view);
    // The second undo shows that redo left the floor in a state the same entry can take back
    // again. It also means the helper returns with the edit undone: a test that wants to look at
    // the edited floor has to call redo first.
    f.undo();
    EXPECT_EQ (f.snapshot(), before) << tag << " undone again";
    // Undo and redo send the floor through edits of their own. If one of those were recorded, the
    // count would grow beyond the single entry made by the edit.
    EXPECT_EQ (f.editor.history.getNumEntries(), entries + 1) << "replay records nothing";
}

// amp, container (line 1: drive, reverb; line 2: delay), drive.
struct RichFloor : ControllerFixture
{
    // The main floor is floor 0, and the container's two lines are floors 1 and 2. The container
    // must be in the initial list, because the lines filled below exist only through it.
    RichFloor() : ControllerFixture ({ amp, container, drive })
    {
        put (1, drive);
        put (1, reverb);
        put (2, delay);
        // A different scene for each module makes a mix-up visible: the macro indexes become 11,
        // 14 and 16, so settings restored to the wrong module change the snapshot.
        mark (floor.getModule (1, 0), 2);
        mark (floor.getModule (2, 0), 5);
        mark (floor.getModule (0, 2), 7);
        // A cleared container has a mix of 0.5, as the clearing test checks, so 0.3 shows whether
        // undo brings back the container's own settings as well as its lines.
        floor.getModule (0, 1)->setParameter (ModuleContainerModel::parallelMixParameter, 0.3f);
    }
};
} // namespace

TEST (FloorEditUndo, InsertAndItsAppendAtAColumnPastTheEnd)
{
    for (const char* message : { "InsertView insert floorId:0 column:0 moduleId:1900",
                                 "InsertView insert floorId:0 column:3 moduleId:1900",
                                 "InsertView insert floorId:0 column:99 moduleId:1900",
                                 "InsertView insert floorId:0 column:-3 moduleId:1900",
                                 "InsertView insert floorId:1 column:1 moduleId:300",
                                 "InsertView insert floorId:2 column:0 moduleId:2201",
                                 "InsertView insert floorId:0 column:1 moduleId:2201",
                                 "InsertView insert floorId:2 column:5 moduleId:200" })
    {
        SCOPED_TRACE (message);
        RichFloor f;
        // This case can't go through expectUndoRedo, which requires a changed floor and a new
        // entry. The same module id on floor 0 is accepted and takes the normal path.
        if (juce::String (message).contains ("floorId:2 column:0 moduleId:2201"))
        {
            // A container for a line: refused, nothing recorded.
            const auto before = f.snapshot();
            f.send (message);
            EXPECT_EQ (f.snapshot(), before);
            EXPECT_EQ (f.editor.history.getNumEntries(), 0);
            continue;
        }
        expectUndoRedo (f, [&] { f.send (message); }, "ModuleAdded");
    }
}

TEST (FloorEditUndo, RemoveRestoresEverySetting)
{
    // The first three messages each remove a marked module, from the main floor and from both
    // lines. The last removes the container, so its undo must also rebuild both lines with their
    // three modules and marks.
    for (const char* message : { "IconTrashView remove floorId:0 column:2", "ModuleViewController remove floorId:1 column:0",
                                 "IconTrashView remove floorId:2 column:0", "IconTrashView remove floorId:0 column:1" })
    {
        SCOPED_TRACE (message);
        RichFloor f;
        expectUndoRedo (f, [&] { f.send (message); }, "ModuleRemoved");
    }
}

// The steps of expectUndoRedo are written out here because that helper demands a changed floor,
// and some of these moves leave the order as it was.
TEST (FloorEditUndo, MoveToEveryGapOfAFloor)
{
    for (int floorId : { 0, 1 })
    {
        for (int from = 0; from < 3; ++from)
        {
            // The main floor has four modules and the line three. Gap 4 is therefore the end of
            // the main floor but already past the end of the line, while 40 and -1 are out of
            // range for both.
            for (int gap : { 0, 1, 2, 3, 4, 40, -1 })
            {
                SCOPED_TRACE ("floor " + std::to_string (floorId) + " from " + std::to_string (from) + " to gap "
                              + std::to_string (gap));
                ControllerFixture f ({ amp, drive, container, delay });
                if (floorId == 1)
                {
                    // The line gets three modules so that each source column of the loop exists
                    // there too. The container is left out, as a line refuses one.
                    for (int id : { amp, drive, delay })
                        f.put (1, id);
                }
                // Only the moved module is marked, and before the snapshot is taken, so a move
                // that rebuilt it with default settings would fail the comparison after undo.
                mark (f.floor.getModule (floorId, from), from);
                const auto before = f.snapshot();
                const auto message = "InsertView move floorId:" + juce::String (floorId) + " column:" + juce::String (from)
                                     + " tofloorId:" + juce::String (floorId) + " tocolumn:" + juce::String (gap);
                f.send (message);
                // A move that leaves the module where it was is still an entry.
                ASSERT_EQ (f.editor.history.getNumEntries(), 1);
                expectViewsMatchModel (f.floor, f.view);
                const auto after = f.snapshot();
                f.undo();
                EXPECT_EQ (f.snapshot(), before);
                expectViewsMatchModel (f.floor, f.view);
                f.redo();
                EXPECT_EQ (f.snapshot(), after);
                expectViewsMatchModel (f.floor, f.view);
            }
        }
    }
}

TEST (FloorEditUndo, MoveBetweenFloors)
{
    for (const char* message : { "InsertView move floorId:0 column:0 tofloorId:1 tocolumn:0",
                                 "InsertView move floorId:0 column:2 tofloorId:2 tocolumn:1",
                                 "InsertView move floorId:0 column:2 tofloorId:2 tocolumn:30",
                                 "InsertView move floorId:1 column:1 tofloorId:0 tocolumn:0",
                                 "InsertView move floorId:1 column:0 tofloorId:0 tocolumn:3",
                                 "InsertView move floorId:1 column:0 tofloorId:2 tocolumn:1",
                                 "InsertView move floorId:2 column:0 tofloorId:1 tocolumn:1" })
    {
        SCOPED_TRACE (message);
        RichFloor f;
        expectUndoRedo (f, [&] { f.send (message); }, "ModuleMoved");
    }
}

TEST (FloorEditUndo, DuplicateOfAContainerBringsBothLines)
{
    RichFloor f;
    expectUndoRedo (f, [&] { f.send ("ModuleViewController duplicate floorId:0 column:1"); }, "ModuleDuplicated");

    // The helper ended on an undo, so the copy exists again only after this redo. It then stands
    // at column 2, between its source and the drive.
    f.redo();
    ASSERT_EQ (f.floor.getModuleNum(), 4);
    auto* copy = f.floor.getModule (2);
    ASSERT_TRUE (copy->isContainer());
    EXPECT_EQ (floorNames (*copy->getFloor (0)), floorNames (*f.floor.getFloor (1)));
    EXPECT_EQ (floorNames (*copy->getFloor (1)), floorNames (*f.floor.getFloor (2)));
    // Floor ids go on from the first container, which has 1 and 2, so the copy's first line is 3.
    EXPECT_EQ (copy->getFloor (0)->getFloorId(), 3);
    // The copy's line panels are shown in the copy's line views.
    EXPECT_EQ (f.view.panels[2]->lines[0]->getModuleNum(), 2);
    EXPECT_EQ (f.view.panels[2]->lines[1]->getModuleNum(), 1);
}

TEST (FloorEditUndo, DuplicateInALine)
{
    RichFloor f;
    expectUndoRedo (f, [&] { f.send ("ModuleViewController duplicate floorId:1 column:0"); }, "ModuleDuplicated");
}

TEST (FloorEditUndo, ReplaceAndItsUndoRestoresTheOldModule)
{
    // The cases cover a main-floor module, one in each line, and both directions of a container
    // change. Replacing the container by a single module drops both lines, which undo must refill;
    // replacing the amp by a container creates lines that undo must take away.
    for (const char* message : { "ModuleViewController replace noWarning floorId:0 column:2 moduleId:301",
                                 "ModuleViewController replace noWarning floorId:0 column:2 moduleId:1900",
                                 "ModuleViewController replace noWarning floorId:1 column:0 moduleId:2000",
                                 "ModuleViewController replace noWarning floorId:0 column:1 moduleId:300",
                                 "ModuleViewController replace noWarning floorId:0 column:0 moduleId:2201",
                                 "ModuleViewController replace noWarning floorId:2 column:0 moduleId:200" })
    {
        SCOPED_TRACE (message);
        RichFloor f;
        expectUndoRedo (f, [&] { f.send (message); }, "ModuleReplaced");
    }
}

// The module starts as a drive, and the new kind decides whether its settings survive. Ids 301 and
// 306 keep them; 1900 and 400 start from their defaults.
TEST (FloorEditUndo, ReplaceCarriesSettingsOnlyWithinASubCategory)
{
    struct Case
    {
        int newId;
        bool keepsSettings;
    };
    for (const auto& c : { Case { 301, true }, Case { 306, true }, Case { 1900, false }, Case { 400, false } })
    {
        ControllerFixture f ({ drive });
        // Scene 3 sets live switch 3 and macro index 9 + 3 = 12. A replacement that carries
        // settings must therefore show 0.0, true and 12, and one that starts fresh 1.0, false and
        // 0.
        mark (f.floor.getModule (0), 3);
        f.send ("ModuleViewController replace noWarning floorId:0 column:0 moduleId:" + juce::String (c.newId));
        auto* now = f.floor.getModule (0);
        EXPECT_EQ (now->getName(), getModuleNameFromId (c.newId));
        EXPECT_EQ (now->getParameter (0), c.keepsSettings ? 0.0f : 1.0f) << c.newId;
        EXPECT_EQ (now->liveSwitches().get (3), c.keepsSettings) << c.newId;
        EXPECT_EQ (now->getMacroParameterIndex (0), c.keepsSettings ? 12 : 0) << c.newId;
    }
}

// One message puts in two modules, yet the helper accepts only one new entry, so a single undo has
// to remove or swap back the pair as a whole.
TEST (FloorEditUndo, AmpAndCabinetPairs)
{
    {
        SCOPED_TRACE ("insert a pair");
        RichFloor f;
        expectUndoRedo (f, [&] { f.send ("InsertView insertPlus floorId:0 column:2 moduleId:119 secondmoduleId:200"); },
                        "ModulePlusAdded");
        // Redo brings the pair back for the name checks: the amp takes the requested column 2 and
        // the cabinet follows it at column 3.
        f.redo();
        EXPECT_EQ (f.floor.getModule (2)->getName(), juce::String ("Gravorn Amp B"));
        EXPECT_EQ (f.floor.getModule (3)->getName(), juce::String ("Cabinet Modeler"));
    }
    {
        SCOPED_TRACE ("insert a pair past the end of a line");
        RichFloor f;
        expectUndoRedo (f, [&] { f.send ("InsertView insertPlus floorId:2 column:9 moduleId:130 secondmoduleId:200"); },
                        "ModulePlusAdded");
    }
    {
        SCOPED_TRACE ("replace by a pair");
        // The replaced drive at column 2 carries the scene 7 mark, so undo must restore its
        // settings as well as reduce the pair to one module.
        RichFloor f;
        expectUndoRedo (
            f, [&] { f.send ("ModuleViewController replacePlus noWarning floorId:0 column:2 moduleId:103 secondmoduleId:200"); },
            "ModulePlusReplaced");
    }
    {
        SCOPED_TRACE ("replace in a line by a pair");
        RichFloor f;
        expectUndoRedo (
            f, [&] { f.send ("ModuleViewController replacePlus noWarning floorId:1 column:0 moduleId:127 secondmoduleId:200"); },
            "ModulePlusReplaced");
    }
}

TEST (FloorEditUndo, APairForAKindWithoutCabinetSettingsIsAPlainEdit)
{
    {
        RichFloor f;
        // Module 300 takes no cabinet, so the second id is ignored and the entry gets the tag of a
        // plain insert.
        expectUndoRedo (f, [&] { f.send ("InsertView insertPlus floorId:0 column:1 moduleId:300 secondmoduleId:200"); },
                        "ModuleAdded");
        f.redo();
        // Four names rather than five prove that no cabinet was added: the new drive sits at
        // column 1, and the container and old drive have moved up by one.
        EXPECT_EQ (floorNames (f.floor), moduleName (amp) + "," + moduleName (drive) + "," + moduleName (container) + ","
                                             + moduleName (drive));
    }
    {
        RichFloor f;
        expectUndoRedo (
            f, [&] { f.send ("ModuleViewController replacePlus noWarning floorId:0 column:2 moduleId:1900 secondmoduleId:200"); },
            "ModuleReplaced");
    }
}

TEST (FloorEditUndo, ParameterAndMacroIndexReports)
{
    ControllerFixture f ({ amp, drive });
    auto* drive_ = f.floor.getModule (1);
    const auto before = f.snapshot();

    // The panel has applied the change before it reports it.
    drive_->setParameter (0, 0.0f);
    // The message only reports the change and doesn't make it, which is why the parameter is set
    // first. The before snapshot had to be taken earlier still, or it would already contain the
    // new value.
    f.send ("ModuleViewController addHistory oldFloorId:0 oldColumnId:1 ParamChanged:Tolvex2StateButton paramName:OnBypass "
            "oldValue:true curValue:false");
    const auto switchedOff = f.snapshot();
    auto* entry = f.lastEntry();
    ASSERT_NE (entry, nullptr);
    // The exact text is compared because replay works from this element. The values stay in the
    // widget's own form, true and false, not as the 1.0 and 0.0 of the model.
    EXPECT_EQ (entry->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               "<ParamChanged oldFloorId=\"0\" oldColumnId=\"1\" needArrangeView=\"false\"><OldMODULESTATE><Value "
               "property=\"OnBypass\" type=\"boolean\">true</Value></OldMODULESTATE><NewMODULESTATE><Value "
               "property=\"OnBypass\" type=\"boolean\">false</Value></NewMODULESTATE></ParamChanged>");

    // This second change goes into an entry of its own, so the first undo below must take back the
    // index alone and leave the module switched off.
    drive_->setMacroParameterIndex (0, 14);
    f.send ("ModuleViewController addHistory oldFloorId:0 oldColumnId:1 MacroParamIndexChanged:MacroParameterIndexMenu "
            "paramName:OnBypass oldIndex:0 curIndex:14");
    const auto assigned = f.snapshot();
    EXPECT_EQ (f.lastEntry()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               "<MacroParamIndexChanged oldFloorId=\"0\" oldColumnId=\"1\"><OldMODULEMACROPARAMETERINDEX><Value "
               "property=\"OnBypass\">0</Value></OldMODULEMACROPARAMETERINDEX><NewMODULEMACROPARAMETERINDEX><Value "
               "property=\"OnBypass\">14</Value></NewMODULEMACROPARAMETERINDEX></MacroParamIndexChanged>");

    // The count is read after both reports, so only the replays add to it. Each of the two undos
    // must reload the panel once, which gives the plus 2.
    const int loadsBefore = f.view.panels[1]->loads;
    f.undo();
    EXPECT_EQ (f.snapshot(), switchedOff);
    f.undo();
    EXPECT_EQ (f.snapshot(), before);
    EXPECT_EQ (f.view.panels[1]->loads, loadsBefore + 2);
    f.redo();
    f.redo();
    EXPECT_EQ (f.snapshot(), assigned);
}

TEST (FloorEditUndo, ReportsOfOtherWidgetsRecordNothing)
{
    ControllerFixture f ({ amp });
    // The starting count is read after the fixture is built, so checks made during set-up don't
    // matter. A report from an unrecorded widget must still trigger one check of the undo button.
    const int checks = f.editor.undoButtonChecks;
    f.send ("ModuleViewController addHistory oldFloorId:0 oldColumnId:0 ParamChanged:TolvexFancyKnob paramName:Gain "
            "oldValue:0.5 curValue:0.7");
    EXPECT_EQ (f.editor.history.getNumEntries(), 0);
    EXPECT_EQ (f.editor.undoButtonChecks, checks + 1);
}

TEST (FloorEditUndo, AWidthChangeReArrangesTheViewOnUndo)
{
    ControllerFixture f ({ container });
    f.send ("ModuleViewController addHistory oldFloorId:0 oldColumnId:0 ParamChanged:TolvexTrueFalseArrangeView "
            "paramName:ShowSideBarOn oldValue:false curValue:true");
    ASSERT_NE (f.lastEntry(), nullptr);
    // This flag in the entry is what separates the report from the on/off button above, whose
    // entry says false. It is stored because undo has to know that the view needs arranging again.
    EXPECT_EQ (f.lastEntry()->getStringAttribute ("needArrangeView"), "true");
    EXPECT_TRUE (logHas (f.log, "animateModule 0"));
    // The edit itself has already logged the animation, so without clearing the log the last check
    // would pass even if undo did nothing.
    f.log.clear();
    f.undo();
    EXPECT_TRUE (logHas (f.log, "animateModule 0"));
}

TEST (FloorEditUndo, ContainerPresetLoadReplaysAfterTheFileIsGone)
{
    juce::TemporaryFile file (".tqorbcntr");
    {
        // The preset comes from a separate floor that is gone before the test floor is built. The
        // container must be added first, since floors 1 and 2 are its lines.
        FloorModel source;
        auto* box = source.addModule (0, container, nullptr);
        source.addModule (1, delay, nullptr);
        source.addModule (1, reverb, nullptr);
        source.addModule (2, panner, nullptr);
        box->setParameter (ModuleContainerModel::typeParameter, 0.5f);
        // A switch on the second module of the line puts a setting in the file that a comparison
        // of module names would miss, though the snapshots after the load can show it.
        source.getModule (1, 1)->liveSwitches().set (4, true);
        ASSERT_TRUE (box->getFilterState()->writeTo (file.getFile()));
    }

    RichFloor f;
    auto* box = static_cast<ModuleContainerModel*> (f.floor.getModule (1));
    // The name matches oldPresetPath in the message, so the state before the load and the name
    // undo returns to agree.
    box->setTextParameter (0, "Before.tqorbcntr");
    const auto message = "ModuleContainerViewController loadContainerPreset clear floorIdLine0:1 clear floorIdLine1:2 "
                         "load floorId:0 column:1 oldPresetPath:Before.tqorbcntr newPresetPath:"
                         + file.getFile().getFileName() + " fullPath:" + file.getFile().getFullPathName();

    const auto before = f.snapshot();
    f.send (message);
    EXPECT_EQ (floorNames (*f.floor.getFloor (1)), moduleName (delay) + "," + moduleName (reverb));
    // The file stored 0.5 as the type parameter, which reads back as parallel, so the load applies
    // the container's own settings too. The box pointer stays in use through the load and undo:
    // the container is kept and only its contents change.
    EXPECT_EQ (box->getType(), ModuleContainerModel::parallel);
    EXPECT_EQ (box->getTextParameter (0), file.getFile().getFileName());
    EXPECT_GE (f.view.panels[1]->loads, 1);
    expectViewsMatchModel (f.floor, f.view);
    const auto after = f.snapshot();

    // With the file deleted, redo can succeed only from what the entry holds. Reading the path
    // again would find nothing and the snapshot would differ.
    ASSERT_TRUE (file.getFile().deleteFile());
    f.undo();
    EXPECT_EQ (f.snapshot(), before);
    EXPECT_EQ (box->getTextParameter (0), "Before.tqorbcntr");
    expectViewsMatchModel (f.floor, f.view);
    f.redo();
    EXPECT_EQ (f.snapshot(), after);
    expectViewsMatchModel (f.floor, f.view);
}

TEST (FloorEditUndo, ABrokenContainerPresetChangesNothing)
{
    juce::TemporaryFile file (".tqorbcntr");
    // The three contents fail in different ways: well-formed XML that describes no container, text
    // that isn't XML, and an empty file. In each case the lines named by the clear part of the
    // message must keep their modules, so the file has to prove usable before anything is cleared.
    for (const char* content : { "<FILTER><MODULEDESC name=\"Blues Overdrive\"/></FILTER>", "not xml at all", "" })
    {
        ASSERT_TRUE (file.getFile().replaceWithText (content));
        RichFloor f;
        const auto before = f.snapshot();
        f.send ("ModuleContainerViewController loadContainerPreset clear floorIdLine0:1 clear floorIdLine1:2 load "
                "floorId:0 column:1 oldPresetPath:a newPresetPath:"
                + file.getFile().getFileName() + " fullPath:" + file.getFile().getFullPathName());
        EXPECT_EQ (f.snapshot(), before) << content;
        EXPECT_EQ (f.editor.history.getNumEntries(), 0);
        expectViewsMatchModel (f.floor, f.view);
    }
}

TEST (FloorEditUndo, LoadingAPresetWithEmptyLinesReArrangesTheView)
{
    juce::TemporaryFile file (".tqorbcntr");
    {
        FloorModel source;
        // A container with nothing in its lines is written out, so loading it amounts to emptying
        // both lines.
        ASSERT_TRUE (source.addModule (0, container, nullptr)->getFilterState()->writeTo (file.getFile()));
    }
    RichFloor f;
    // Building the floor may already have logged arranging, so the log is emptied to leave only
    // what the load causes.
    f.log.clear();
    f.send ("ModuleContainerViewController loadContainerPreset clear floorIdLine0:1 clear floorIdLine1:2 load floorId:0 "
            "column:1 oldPresetPath:a newPresetPath:"
            + file.getFile().getFileName() + " fullPath:" + file.getFile().getFullPathName());
    // Module counts can't be negative, so a sum of 0 means that both lines are empty.
    EXPECT_EQ (f.floor.getFloor (1)->getModuleNum() + f.floor.getFloor (2)->getModuleNum(), 0);
    EXPECT_TRUE (logHas (f.log, "arrangeModule 0"));
    EXPECT_TRUE (logHas (f.log, "animateModule 0"));
}

TEST (FloorEditUndo, ClearingAContainer)
{
    RichFloor f;
    auto* box = static_cast<ModuleContainerModel*> (f.floor.getModule (1));
    box->setTextParameter (0, "Mine.tqorbcntr");
    expectUndoRedo (f,
                    [&] {
                        f.send ("ModuleContainerViewController clearContainerPreset clear floorIdLine0:1 clear "
                                "floorIdLine1:2 load floorId:0 column:1 oldPresetPath:Mine.tqorbcntr "
                                "newPresetPath:Init.tqorbcntr");
                    },
                    "ContainerPresetCleared");
    // Redo is needed since the helper left the clear undone. The mix then reads 0.5 instead of the
    // fixture's 0.3, so a clear resets the container's settings along with its lines and preset
    // name.
    f.redo();
    EXPECT_EQ (f.floor.getFloor (1)->getModuleNum() + f.floor.getFloor (2)->getModuleNum(), 0);
    EXPECT_EQ (box->getTextParameter (0), "Init.tqorbcntr");
    EXPECT_EQ (box->getParallelMix(), 0.5f);
}

TEST (FloorEditUndo, ContainerMessagesClearOnlyTheContainersOwnLines)
{
    // The message names the second container's lines: the first one's are still the ones cleared.
    ControllerFixture f ({ container, container });
    f.put (1, drive);
    f.put (3, delay);
    f.send ("ModuleContainerViewController clearContainerPreset clear floorIdLine0:3 clear floorIdLine1:4 load "
            "floorId:0 column:0 oldPresetPath:a newPresetPath:Init.tqorbcntr");
    EXPECT_EQ (f.floor.getFloor (1)->getModuleNum(), 0);
    EXPECT_EQ (floorNames (*f.floor.getFloor (3)), moduleName (delay));
    ASSERT_NE (f.lastEntry(), nullptr);
    // The entry stores the line that was really cleared, not the 3 from the message. Otherwise
    // replay would refill or empty the second container's line.
    EXPECT_EQ (f.lastEntry()->getStringAttribute ("floorIdLine0"), "1");
}

TEST (FloorEditUndo, EachWidgetReportBecomesItsStateElements)
{
    struct Case
    {
        // The part of the message after the ParamChanged colon: the widget's type name, then its
        // fields, whose names differ from widget to widget.
        const char* report;
        const char* oldState;
        const char* newState;
    };
    // Values are kept as text exactly as reported, so 0.50000 keeps its zeros. Text values may
    // contain spaces, as in Ribbon 121, but the file path ends before setLastFolder. An empty
    // oldText still gives an element, with no content, and the XY pad gives two values on each
    // side from one report.
    const Case cases[] = {
        { "TolvexKnob paramName:Gain oldValue:0.50000 curValue:0.75000",
          "<Value property=\"Gain\" type=\"number\">0.50000</Value>", "<Value property=\"Gain\" type=\"number\">0.75000</Value>" },
        { "LabelNumber paramName:Bpm oldValue:0.1 curValue:0.2", "<Value property=\"Bpm\" type=\"number\">0.1</Value>",
          "<Value property=\"Bpm\" type=\"number\">0.2</Value>" },
        { "Tolvex2StateIntButton paramName:Bright oldValue:1 curValue:0",
          "<Value property=\"Bright\" type=\"number\">1</Value>", "<Value property=\"Bright\" type=\"number\">0</Value>" },
        { "PopupMenuBool paramName:Sync oldValue:false curValue:true",
          "<Value property=\"Sync\" type=\"boolean\">false</Value>", "<Value property=\"Sync\" type=\"boolean\">true</Value>" },
        { "ComboBoxLCCustom paramName:Mic oldText:Dynamic 57 curText:Ribbon 121",
          "<Text property=\"Mic\" type=\"text\">Dynamic 57</Text>", "<Text property=\"Mic\" type=\"text\">Ribbon 121</Text>" },
        { "LoadNAMFile paramName:Model oldText: curText:/m/a b.nam setLastFolder path:/m",
          "<Text property=\"Model\" type=\"text\"></Text>", "<Text property=\"Model\" type=\"text\">/m/a b.nam</Text>" },
        { "XYPadComponent paramName1:Rate oldValueX:0.1 curValueX:0.2 paramName2:Depth oldValueY:0.3 curValueY:0.4",
          "<Value property=\"Rate\" type=\"number\">0.1</Value><Value property=\"Depth\" type=\"number\">0.3</Value>",
          "<Value property=\"Rate\" type=\"number\">0.2</Value><Value property=\"Depth\" type=\"number\">0.4</Value>" },
    };
    for (const auto& c : cases)
    {
        ControllerFixture f ({ drive });
        f.send (juce::String ("ModuleViewController addHistory oldFloorId:0 oldColumnId:0 ParamChanged:") + c.report);
        auto* entry = f.lastEntry();
        ASSERT_NE (entry, nullptr) << c.report;
        // Joins all children of one side into a single string, because the XY pad has two of them
        // and their order, first parameter before second, is part of what is checked.
        auto inner = [entry] (const char* side) {
            juce::String out;
            for (auto* child : entry->getChildByName (side)->getChildIterator())
                out << child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
            return out;
        };
        EXPECT_EQ (inner ("OldMODULESTATE"), c.oldState) << c.report;
        EXPECT_EQ (inner ("NewMODULESTATE"), c.newState) << c.report;
    }
}
