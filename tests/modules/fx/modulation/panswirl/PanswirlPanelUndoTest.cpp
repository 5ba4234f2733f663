// The Panswirl's panel reports through the floor controller of a processor
// with its window: a slider, the note-value slider (dragged with the mouse:
// its report counts steps, so undo brings back the note itself), the on
// switch and a menu item each become one undo entry whose undo and redo
// restore the model and the panel.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/modulation/panswirl/ModuleFxPanswirlOpticalVibeViewController.h"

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
    model->setParameter (P::rateSync, 8.0f / 18.0f);
    expectRateSyncSliderDragUndoneAndRedone (
        P::syncOn, P::rateSync, +[] (Panel& p) -> TolvexModDelaySyncVerticalSliderMI& { return p.rateSyncSlider; }, "1/4");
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
