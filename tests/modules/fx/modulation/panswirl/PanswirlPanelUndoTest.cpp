// The Panswirl's panel reports through the floor controller of a processor
// with its window: a slider, the note-value slider (dragged with the mouse:
// its report counts steps, so undo brings back the note itself), the on
// switch and a menu item each become one undo entry whose undo and redo
// restore the model and the panel.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/modulation/panswirl/ModuleFxPanswirlOpticalVibeViewController.h"
#include "ui/widgets/ValueTexts.h"

#include <gtest/gtest.h>


using namespace widgettest;

namespace
{
namespace P = VibeParameters;
using Panel = ModuleFxPanswirlOpticalVibeViewController;
} // namespace

// A Panswirl at the head of the main floor, its panel in the window.
using PanswirlUndo = FxPanelUndo<Panel, 1600>;

TEST_F (PanswirlUndo, TheNoteValueSliderUndoesToItsNote)
{
    // Synced, at "1/4".
    model->setParameter (P::syncOn, 1.0f);
    model->setParameter (P::rateSync, 8.0f / 18.0f);
    panel->loadParameterState();
    ASSERT_TRUE (panel->rateSyncSlider.isVisible());
    ASSERT_EQ (ValueTexts::modulationNote (panel->rateSyncSlider.getValue()), "1/4");

    // Dragged up with the mouse, in a window of its own so that the mouse reaches it.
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
    ASSERT_NE (draggedNote, "1/4");

    replay (false);
    EXPECT_NEAR (model->getParameter (P::rateSync), 8.0f / 18.0f, 1e-6f);
    EXPECT_EQ (ValueTexts::modulationNote (model->getParameter (P::rateSync)), "1/4");
    EXPECT_EQ (ValueTexts::modulationNote (panel->rateSyncSlider.getValue()), "1/4");
    replay (true);
    EXPECT_NEAR (model->getParameter (P::rateSync), dragged, 1e-6f);
    EXPECT_EQ (ValueTexts::modulationNote (panel->rateSyncSlider.getValue()), draggedNote);
}

TEST_F (PanswirlUndo, ASliderTheOnSwitchAndAMenuItemUndoAndRedo)
{
    expectEachUndoesAndRedoes ({
        { "slider", P::voice,
          [] (Panel& p) {
              p.voiceSlider.setCurrentHistoryValue();
              p.voiceSlider.setValue (0.75, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexVerticalSlider paramName:Voice oldValue:0.50000 curValue:0.75000");
          },
          [] (Panel& p) { return (float) p.voiceSlider.getValue(); }, 0.5f, 0.75f },
        { "on switch", P::onBypass,
          [] (Panel& p) {
              p.onSwitch.setToggleState (false, juce::sendNotificationSync);
              p.actionListenerCallback ("Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false");
          },
          [] (Panel& p) { return p.onSwitch.getToggleState() ? 1.0f : 0.0f; }, 1.0f, 0.0f },
        { "rate sync item", P::syncOn,
          [] (Panel& p) {
              MenuCapture menus;
              p.buttonClicked (&p.optionButton);
              menus.choose (1);
          },
          [] (Panel& p) { return p.rateSyncSlider.isVisible() && ! p.rateSlider.isVisible() ? 1.0f : 0.0f; }, 0.0f, 1.0f },
    });
}
