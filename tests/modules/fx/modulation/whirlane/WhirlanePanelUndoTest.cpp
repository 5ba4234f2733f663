// The Whirlane's panel reports through the floor controller of a processor
// with its window: the overlay's switches and width knob, the SYNC switch
// (which swaps the rate sliders) and the note-value slider each become one
// undo entry whose undo and redo restore the model and the panel.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/modulation/whirlane/ModuleFxWhirlaneRotaryViewController.h"
#include "ui/widgets/ValueTexts.h"

#include <gtest/gtest.h>

namespace whirlane_panel_undo_test
{
using namespace widgettest;
namespace P = WhirlaneParameters;
using Panel = ModuleFxWhirlaneRotaryViewController;

// A Whirlane at the head of the main floor, its panel in the window.
using WhirlaneUndo = FxPanelUndo<Panel, 1602>;

// A click on an overlay switch as the switch reports it.
void flip (Tolvex2StateButton& button, Panel& p)
{
    button.setToggleState (! button.getToggleState(), juce::sendNotificationSync);
    p.actionListenerCallback ("Tolvex2StateButton paramName:" + button.getName() + " oldValue:"
                              + (button.getToggleState() ? "false" : "true") + " curValue:"
                              + (button.getToggleState() ? "true" : "false"));
}

TEST_F (WhirlaneUndo, TheOverlaysWidgetsUndoAndRedo)
{
    const auto on = [] (Tolvex2StateButton& b) { return b.getToggleState() ? 1.0f : 0.0f; };
    expectEachUndoesAndRedoes ({
        { "width knob", P::width,
          [] (Panel& p) {
              auto& knob = p.settings.getWidthKnob();
              knob.setCurrentHistoryValue();
              knob.setValue (0.75, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexKnob paramName:Width oldValue:0.50000 curValue:0.75000");
          },
          [] (Panel& p) { return (float) p.settings.getWidthKnob().getValue(); }, 0.5f, 0.75f },
        { "shift switch", P::crossoverShiftOn, [] (Panel& p) { flip (p.settings.getShiftSwitch(), p); },
          [on] (Panel& p) { return on (p.settings.getShiftSwitch()); }, 0.0f, 1.0f },
        { "reverse switch", P::reverseOn, [] (Panel& p) { flip (p.settings.getReverseSwitch(), p); },
          [on] (Panel& p) { return on (p.settings.getReverseSwitch()); }, 0.0f, 1.0f },
        { "stereo switch", P::stereoOn, [] (Panel& p) { flip (p.settings.getStereoSwitch(), p); },
          [on] (Panel& p) { return on (p.settings.getStereoSwitch()); }, 0.0f, 1.0f },
        { "sync switch", P::syncOn, [] (Panel& p) { flip (p.settings.getSyncSwitch(), p); },
          [] (Panel& p) { return p.rateSyncSlider.isVisible() && ! p.rateSlider.isVisible() ? 1.0f : 0.0f; }, 0.0f, 1.0f },
    });
}

TEST_F (WhirlaneUndo, TheNoteValueSliderUndoesToItsNote)
{
    model->setParameter (P::syncOn, 1.0f);
    panel->loadParameterState();
    ASSERT_TRUE (panel->rateSyncSlider.isVisible());
    ASSERT_EQ (ValueTexts::modulationNote (panel->rateSyncSlider.getValue()), "1/1");

    TestWindow window { 400, 244 };
    Mouse mouse { window };
    window.show (*panel, { 0, 0, 400, 244 });
    auto& slider = panel->rateSyncSlider;
    const auto centre = Mouse::centreOf (slider);
    const int entries = historySize();
    mouse.press (slider, centre);
    mouse.drag (slider, centre.translated (0.0f, -30.0f));
    mouse.release (slider, centre.translated (0.0f, -45.0f));
    pumpMessages();
    EXPECT_EQ (historySize(), entries + 1) << "one entry";
    const float dragged = model->getParameter (P::rateSync);
    const auto draggedNote = ValueTexts::modulationNote (dragged);
    ASSERT_NE (draggedNote, "1/1");

    replay (false);
    EXPECT_EQ (ValueTexts::modulationNote (model->getParameter (P::rateSync)), "1/1");
    EXPECT_EQ (ValueTexts::modulationNote (panel->rateSyncSlider.getValue()), "1/1");
    replay (true);
    EXPECT_NEAR (model->getParameter (P::rateSync), dragged, 1e-6f);
    EXPECT_EQ (ValueTexts::modulationNote (panel->rateSyncSlider.getValue()), draggedNote);
}
} // namespace whirlane_panel_undo_test
