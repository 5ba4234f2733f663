// Two knob edits on the second module of the floor (Lite, then Draklow Fet:
// Volume down, Gain up), undone with the bar's undo button: each undo takes
// back one edit, the last first, redo lights, and the module stays, whether
// the edits come quick (no message handled between them) or apart, and
// whether undo is pressed before the last edit's report has arrived.

#include "editor/GlobalComponent.h"
#include "editor/PluginEditor.h"
#include "modules/amps/draklow/ModuleAmpDraklowViewControllers.h"
#include "support/plugin/ProcessorTestSupport.h"
#include "support/plugin/SessionRig.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

namespace draklow_panel_undo_test
{
using namespace widgettest;

namespace
{
using P = DraklowParameters::Index;

// Turns a knob by a vertical drag.
void turn (Mouse& mouse, juce::Component& knob, float dy)
{
    const auto centre = Mouse::centreOf (knob);
    mouse.press (knob, centre);
    for (int step = 1; step <= 6; ++step)
        mouse.drag (knob, centre + juce::Point<float> (0.0f, dy * (float) step / 6.0f));
    mouse.release (knob, centre + juce::Point<float> (0.0f, dy));
}

struct Timing
{
    const char* name;
    bool editsApart;   // messages handled between the two edits
    bool undoAtOnce;   // undo pressed before the messages after the last edit
};

const Timing timings[] {
    { "apart, undo later", true, false },
    { "quick, undo later", false, false },
    { "quick, undo at once", false, true },
    { "apart, undo at once", true, true },
};
} // namespace

TEST (DraklowPanelUndo, TwoKnobEditsOnASecondModuleAreUndoneOneByOne)
{
    useStandInDisplay();
    for (const auto& timing : timings)
    {
        SCOPED_TRACE (timing.name);
        SessionDataHome dataHome;
        ProcessorFixture fixture;
        std::unique_ptr<juce::AudioProcessorEditor> editor (fixture->createEditorIfNeeded());
        auto& window = dynamic_cast<QuorvelOneV2PluginAudioProcessorEditor&> (*editor);
        auto& controller = fixture->getFloorController();
        auto* mainView = window.getFloorComponent().getFloorView();
        ASSERT_NE (mainView, nullptr);
        controller.actionListenerCallback ("InsertView insert floorId:0 column:0 moduleId:131");
        pumpMessages();
        controller.actionListenerCallback ("InsertView insert floorId:0 column:1 moduleId:128");
        pumpMessages();
        auto& floor = fixture->getMainFloor();
        ASSERT_EQ (floor.getModuleNum(), 2);
        auto* model = floor.getModule (1);
        auto* panel = dynamic_cast<DraklowPanel*> (mainView->getModule (0, 1));
        ASSERT_NE (model, nullptr);
        ASSERT_NE (panel, nullptr);

        // The panel in a window of its own while it is edited, so that the mouse reaches it.
        TestWindow panelWindow { 400, 244 };
        Mouse mouse { panelWindow };
        auto* floorView = panel->getParentComponent();
        const auto onFloor = panel->getBounds();
        panelWindow.show (*panel, { 0, 0, 400, 244 });

        auto& bar = window.getGlobalComponent();
        const auto press = [&window] (juce::Button& button) { window.buttonClicked (&button); };

        const float volumeBefore = model->getParameter (P::outputVolume), gainBefore = model->getParameter (P::gain);
        turn (mouse, *panel->getKnob (P::outputVolume), 40.0f);
        if (timing.editsApart)
        {
            pumpMessages();
            // The floor may have laid out its modules again in those
            // messages, taking the panel back from the test window.
            panelWindow.show (*panel, { 0, 0, 400, 244 });
        }
        turn (mouse, *panel->getKnob (P::gain), -40.0f);
        const float volumeAfter = model->getParameter (P::outputVolume), gainAfter = model->getParameter (P::gain);
        ASSERT_LT (volumeAfter, volumeBefore);
        ASSERT_GT (gainAfter, gainBefore);
        if (! timing.undoAtOnce)
            pumpMessages();

        press (*bar.undoButton);
        pumpMessages();
        EXPECT_FLOAT_EQ (model->getParameter (P::gain), gainBefore);
        EXPECT_FLOAT_EQ (model->getParameter (P::outputVolume), volumeAfter);
        EXPECT_TRUE (bar.redoButton->isEnabled());

        press (*bar.undoButton);
        pumpMessages();
        ASSERT_EQ (floor.getModuleNum(), 2);
        EXPECT_EQ (floor.getModule (1), model);
        EXPECT_FLOAT_EQ (model->getParameter (P::outputVolume), volumeBefore);
        EXPECT_FLOAT_EQ (model->getParameter (P::gain), gainBefore);
        EXPECT_TRUE (bar.redoButton->isEnabled());

        press (*bar.redoButton);
        press (*bar.redoButton);
        pumpMessages();
        EXPECT_FLOAT_EQ (model->getParameter (P::outputVolume), volumeAfter);
        EXPECT_FLOAT_EQ (model->getParameter (P::gain), gainAfter);
        EXPECT_FALSE (bar.redoButton->isEnabled());

        if (mainView->getModule (0, 1) == panel && floorView != nullptr)
        {
            floorView->addAndMakeVisible (panel);
            panel->setBounds (onFloor);
        }
        editor.reset();
    }
}
} // namespace draklow_panel_undo_test
