/*
 * Runs edit messages through the floor controller with a real editor attached and checks that the
 * views mirror the floor models. Model and views are each written out as one string of floor ids
 * and module names, so a single comparison covers order, ids and content. One test applies a
 * series of edits, undoes them all and redoes them all, comparing with the state recorded after
 * each step; the other sends messages that no longer fit the floor and expects no change.
 */
#include "editor/PluginEditor.h"
#include "plugin/controller/FloorUndoReplay.h"
#include "support/plugin/ProcessorTestSupport.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

using namespace widgettest;
using namespace floorviewtest;

namespace
{
// The floor controller with the real views of the window: after every edit,
// undo and redo, each floor view holds the panels of its floor model's
// modules, in the same order, under the same floor ids.
struct ThroughViews : ::testing::Test
{
    // Declared before the editor so that the processor outlives it.
    ProcessorFixture fixture;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    FloorController* controller = nullptr;
    FloorView* mainView = nullptr;

    void SetUp() override
    {
        useStandInDisplay();
        // The processor hands out a raw pointer here, and the test takes over ownership.
        editor.reset (fixture->createEditorIfNeeded());
        controller = &fixture->getFloorController();
        mainView = must (dynamic_cast<QuorvelOneV2PluginAudioProcessorEditor*> (editor.get())).getFloorComponent().getFloorView();
    }

    // The editor must go while its processor still exists.
    void TearDown() override { editor.reset(); }

    // "floor:names" for the main floor and every line, model and view alike.
    static juce::String describe (FloorModel& floor)
    {
        juce::StringArray names;
        for (int i = 0; i < floor.getModuleNum(); ++i)
            names.add (floor.getModule (i)->getName());
        return juce::String (floor.getFloorId()) + ":" + names.joinIntoString (",");
    }

    static juce::String describe (FloorView& view)
    {
        juce::StringArray names;
        for (int i = 0; i < view.getModuleNum(); ++i)
        {
            auto& panel = must (view.getModule (i));
            // A panel on the wrong floor or column shows as such.
            if (panel.getFloorId() != view.getFloorId() || panel.getColumn() != i)
                names.add ("misplaced " + panel.getName());
            else
                names.add (panel.getName());
        }
        return juce::String (view.getFloorId()) + ":" + names.joinIntoString (",");
    }

    // Lists the main floor first and then the lines of each container in column order. A module
    // without lines returns null for both and adds nothing.
    juce::String modelFloors()
    {
        auto& floor = must (controller->getFloorModel());
        juce::StringArray all { describe (floor) };
        for (int i = 0; i < floor.getModuleNum(); ++i)
            for (int line = 0; line < 2; ++line)
                if (auto* lineFloor = floor.getModule (i)->getFloor (line))
                    all.add (describe (*lineFloor));
        return all.joinIntoString (" | ");
    }

    // Uses the main view's own floor list, so a view left over from a removed container, or one
    // out of order, shows up as a difference.
    juce::String viewFloors()
    {
        juce::StringArray all;
        for (int i = 0; i < mainView->getFloorNum(); ++i)
            all.add (describe (must (mainView->getFloor (i))));
        return all.joinIntoString (" | ");
    }

    // The queued messages are run before returning, so that the views have caught up when they are
    // compared.
    void send (const juce::String& message)
    {
        controller->actionListenerCallback (message);
        pumpMessages();
    }
};
} // namespace

TEST_F (ThroughViews, EditsUndoAndRedoKeepEveryViewLikeItsFloor)
{
    const char* edits[] = {
        "InsertView insert floorId:0 column:0 moduleId:106",
        "InsertView insert floorId:0 column:1 moduleId:2201",
        "InsertView insert floorId:1 column:0 moduleId:300",
        "InsertView insert floorId:2 column:0 moduleId:2000",
        "InsertView insertPlus floorId:0 column:2 moduleId:115 secondmoduleId:200",
        "InsertView insert floorId:0 column:4 moduleId:2201",
        "InsertView insert floorId:3 column:0 moduleId:1900",
        "InsertView move floorId:1 column:0 tofloorId:4 tocolumn:0",
        "InsertView move floorId:0 column:1 tofloorId:0 tocolumn:5",
        "InsertView move floorId:1 column:0 tofloorId:0 tocolumn:0",
        "ModuleViewController duplicate floorId:0 column:0",
        "ModuleViewController replace noWarning floorId:0 column:1 moduleId:2100",
        "IconTrashView remove floorId:0 column:2",
        "ModuleViewController remove floorId:2 column:0",
    };
    // Entry 0 is the floor before any edit, so edit i leads from entry i to entry i + 1.
    std::vector<juce::String> states { modelFloors() };
    for (const char* edit : edits)
    {
        send (edit);
        EXPECT_EQ (viewFloors(), modelFloors()) << edit;
        states.push_back (modelFloors());
    }
    // Spelled out in full, because model and views could also agree on a wrong result.
    EXPECT_EQ (states.back(), "0:Digital Delay,Volume,Holtmere Amp A,Cabinet Modeler,Container,Container | 1: | 2: | 3: | 4:Room Reverb");

    // Counts from the last edit down to 0 and needs a signed type, since an unsigned index would
    // never drop below zero.
    for (int step = (int) std::size (edits); --step >= 0;)
    {
        // The history only supplies the entry; the replay applies it to the controller. Each
        // message is a single entry, so the amp and cabinet of insertPlus go in one undo.
        auto* entry = fixture->getHistory().undoXmlHistory();
        ASSERT_NE (entry, nullptr) << step;
        ASSERT_TRUE (FloorUndoReplay::undo (*controller, *entry)) << step;
        pumpMessages();
        EXPECT_EQ (modelFloors(), states[(size_t) step]) << "undo of " << edits[step];
        EXPECT_EQ (viewFloors(), modelFloors()) << "undo of " << edits[step];
    }
    for (size_t step = 0; step < std::size (edits); ++step)
    {
        auto* entry = fixture->getHistory().redoXmlHistory();
        ASSERT_NE (entry, nullptr) << step;
        ASSERT_TRUE (FloorUndoReplay::redo (*controller, *entry)) << step;
        pumpMessages();
        // Redoing edit i must arrive at the state after it, hence the + 1.
        EXPECT_EQ (modelFloors(), states[step + 1]) << "redo of " << edits[step];
        EXPECT_EQ (viewFloors(), modelFloors()) << "redo of " << edits[step];
    }
}

TEST_F (ThroughViews, StaleMessagesChangeNothing)
{
    // A single container gives exactly the floors 0, 1 and 2, with both lines empty.
    send ("InsertView insert floorId:0 column:0 moduleId:2201");
    const auto before = modelFloors();
    // The messages name floors that do not exist, columns beyond the last module or an empty line;
    // two others would put a container into a line, one of them its own.
    for (const char* stale : { "InsertView insert floorId:9 column:0 moduleId:300",
                               "InsertView move floorId:0 column:4 tofloorId:0 tocolumn:0",
                               "InsertView move floorId:0 column:0 tofloorId:7 tocolumn:0",
                               "InsertView move floorId:0 column:0 tofloorId:1 tocolumn:0",
                               "IconTrashView remove floorId:5 column:0",
                               "ModuleViewController remove floorId:0 column:3",
                               "ModuleViewController duplicate floorId:2 column:0",
                               "InsertView insert floorId:1 column:0 moduleId:2201" })
    {
        send (stale);
        EXPECT_EQ (modelFloors(), before) << stale;
        EXPECT_EQ (viewFloors(), before) << stale;
    }
}
