// The floor controller's calls into the open window, made through the link
// the window hands it: its edits reach the history and the undo button, a
// panel drag shows the trash over the panels and veils, its scene moves
// carry the scene names, and what it passes on reaches the window's handler.
#include "support/plugin/FloorTestSupport.h"
#include "support/ui/EditorWindowFixture.h"

#include <gtest/gtest.h>

TEST_F (EditorWindowTest, ControllerEditsReachTheHistoryAndTheUndoButton)
{
    auto& w = open();
    auto& bar = w.getGlobalComponent();
    ASSERT_FALSE (bar.undoButton->isEnabled());
    processor().getFloorController().actionListenerCallback ("InsertView insert floorId:0 column:0 moduleId:"
                                                             + juce::String (FloorKinds::delay));
    EXPECT_EQ (processor().getMainFloor().getModuleNum(), 1);
    EXPECT_TRUE (bar.undoButton->isEnabled());
    EXPECT_FALSE (bar.redoButton->isEnabled());
    EXPECT_EQ (lastEntryTag(), "ModuleAdded");
}

TEST_F (EditorWindowTest, PanelDragShowsTheTrashInFrontUntilItEnds)
{
    auto& w = open();
    auto& controller = processor().getFloorController();
    controller.actionListenerCallback ("ModuleViewController mouseDrag ");
    EXPECT_TRUE (w.getTrash().isVisible());
    // Over the panels it is dragged from and every veil.
    const int trash = w.getIndexOfChildComponent (&w.getTrash());
    for (juce::Component* below : std::initializer_list<juce::Component*> {
             &w.getFloorComponent(), &w.getModuleBrowser(), &w.getLiveSwitchComponent(), &w.getDisabler (0),
             &w.getDisabler (1), &w.getDisabler (2) })
        EXPECT_GT (trash, w.getIndexOfChildComponent (below)) << below->getName();
    controller.actionListenerCallback ("ModuleViewController mouseUp ");
    EXPECT_FALSE (w.getTrash().isVisible());
}

TEST_F (EditorWindowTest, ControllerSceneMovesCarryTheNamesAndItsMessagesReachTheHandler)
{
    auto& w = open();
    auto& p = processor();
    auto& scenes = p.getFloorController().liveSwitches();
    auto& panel = w.getLiveSwitchComponent();
    scenes.swapLiveSwitchSetting (0, 7);
    EXPECT_EQ (p.getTextParameters().getTextParameter (0), "H");
    EXPECT_EQ (panel.getLiveSwitch (0)->getLabel()->getText(), "H");
    EXPECT_EQ (panel.getLiveSwitch (7)->getLabel()->getText(), "A");
    scenes.copyLiveSwitchSetting (1, 4);
    EXPECT_EQ (panel.getMidiEditor()->getRow (MidiEditorComponent::Group::liveSwitch, 4)->name.getText(), "B");

    w.take();
    const juce::String learn = "Tolvex2StateLiveButton midiLearn paramName:MidiLiveSwitch2";
    p.getFloorController().actionListenerCallback (learn);
    EXPECT_EQ (w.take().joinIntoString ("\n"), learn);
    EXPECT_EQ (p.getMidiControl().getLearnSlot(), 1);
}
