/*
 * Puts the plug-in's editor on the real desktop, fills its floor through action messages and then
 * checks it twice: by the pixels and bounds of a snapshot, and by dragging an icon in with pointer
 * events that xdotool sends through the X server. The window handles those events while runLoop
 * turns the message loop, so each pointer step is followed by a wait. The results are read from
 * both the floor model and its view.
 */
#include "RunLoop.h"
#include "editor/PluginEditor.h"
#include "support/plugin/ProcessorTestSupport.h"
#include "support/ui/FloorViewTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Real pointer events through the X server.
bool xdotool (const juce::StringArray& arguments)
{
    juce::ChildProcess process;
    juce::StringArray command ("xdotool");
    command.addArray (arguments);
    // The 0 asks for none of the child's output. A program that does not start, a run of more than
    // five seconds or a non-zero exit status all come back as false.
    return process.start (command, 0) && process.waitForProcessToFinish (5000) && process.getExitCode() == 0;
}

bool moveTo (juce::Point<int> screen)
{
    return xdotool ({ "mousemove", juce::String (screen.x), juce::String (screen.y) });
}

// Joins the names in floor order, so one string comparison checks number, order and identity at
// once.
juce::String floorNames (FloorModel& floor)
{
    juce::StringArray names;
    for (int i = 0; i < floor.getModuleNum(); ++i)
        names.add (floor.getModule (i)->getName());
    return names.joinIntoString (",");
}
} // namespace

TEST (FloorWindow, OpensWithItsModulesAndTakesADropFromTheBrowser)
{
    if (juce::File ("/usr/bin/xdotool").existsAsFile() == false)
        GTEST_SKIP() << "xdotool is not installed";

    ProcessorFixture fixture;
    std::unique_ptr<juce::AudioProcessorEditor> editor (fixture->createEditorIfNeeded());
    auto* window = dynamic_cast<QuorvelOneV2PluginAudioProcessorEditor*> (editor.get());
    ASSERT_NE (window, nullptr);

    auto& controller = fixture->getFloorController();
    for (const char* message : { "InsertView insert floorId:0 column:0 moduleId:106",
                                 "InsertView insert floorId:0 column:1 moduleId:200",
                                 "InsertView insert floorId:0 column:2 moduleId:2000",
                                 "InsertView insert floorId:0 column:3 moduleId:2201",
                                 "InsertView insert floorId:1 column:0 moduleId:300" })
        controller.actionListenerCallback (message);

    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor->setVisible (true);
    runLoop (600);

    auto& floor = *controller.getFloorModel();
    auto& floorView = *window->getFloorComponent().getFloorView();
    // Five messages but four names: the last message has floorId:1, so its module is counted in
    // floor 1 below.
    ASSERT_EQ (floorNames (floor), "Tessary Amp A,Cabinet Modeler,Room Reverb,Container");
    ASSERT_EQ (floorView.getModuleNum(), 4);
    ASSERT_EQ (floorviewtest::must (floorView.getFloor (1)).getModuleNum(), 1);

    const auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
    const auto file = juce::File (QORBIT_WINDOW_TEST_OUTPUT).getChildFile ("floor-window.png");
    // FileOutputStream appends to an existing file, so a picture left by an earlier run has to go
    // first.
    file.deleteFile();
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }
    // The floor's background left of the centred row of panels; the global
    // bar's light top edge and separator; the live switch panel at the bottom.
    EXPECT_EQ (picture.getPixelAt (5, window->getFloorComponent().getY() + 300), juce::Colour (18, 16, 17));
    EXPECT_EQ (picture.getPixelAt (540, 1), juce::Colour (56, 56, 56));
    EXPECT_EQ (picture.getPixelAt (31, 20), juce::Colour (22, 22, 22));
    EXPECT_TRUE (window->getLiveSwitchComponent().isShowing());
    EXPECT_EQ (window->getLiveSwitchComponent().getBounds(), juce::Rectangle<int> (0, 672, 1080, 76));

    // Drag the first browser icon (Brisane Amp I) onto the insert point left of column 0.
    auto& page = floorviewtest::must (window->getModuleBrowser().getModuleListView (0));
    auto& icon = floorviewtest::must (page.getIcon (0));
    // The names expected after the drop depend on this id, so a different first icon stops the
    // test here, before the drag.
    ASSERT_EQ (icon.getModuleId(), 100);
    const auto from = icon.getScreenBounds().getCentre();
    auto* insert = &floorviewtest::must (floorView.getInsertComponent (0));
    const auto to = insert->getScreenBounds().getCentre().withY (insert->getScreenY() + 40);

    ASSERT_TRUE (moveTo (from));
    runLoop (100);
    ASSERT_TRUE (xdotool ({ "mousedown", "1" }));
    runLoop (100);
    for (int step = 1; step <= 10; ++step)
    {
        // Multiplying before dividing keeps rounding from adding up: over a distance of 205 pixels
        // step 3 moves 61, and step 10 lands exactly on the target.
        ASSERT_TRUE (moveTo (from + (to - from) * step / 10));
        runLoop (60);
    }
    ASSERT_TRUE (xdotool ({ "mouseup", "1" }));
    runLoop (600);

    EXPECT_EQ (floorNames (floor), "Brisane Amp I,Tessary Amp A,Cabinet Modeler,Room Reverb,Container");
    EXPECT_EQ (floorView.getModuleNum(), 5);
    EXPECT_EQ (floorviewtest::must (floorView.getModule (0)).getName(), "Brisane Amp I");
    EXPECT_TRUE (fixture->getHistory().checkUndoAvailable());

    editor->removeFromDesktop();
    editor.reset();
}
