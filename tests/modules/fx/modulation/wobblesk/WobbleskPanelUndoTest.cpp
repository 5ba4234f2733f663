// The Wobblesk's panel reports through the floor controller of a processor
// with its window: an invert switch, a rise slider, the note-value slider
// (dragged: its report counts steps, so undo brings back the note itself)
// and the on switch each become one undo entry whose undo and redo restore
// the model and the panel.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/modulation/wobblesk/ModuleFxWobbleskVibratoViewController.h"

#include <gtest/gtest.h>

namespace wobblesk_panel_undo_test
{
using namespace widgettest;
namespace P = AutoVibratoParameters;
using Panel = ModuleFxWobbleskVibratoViewController;

// A Wobblesk at the head of the main floor, its panel in the window.
using WobbleskUndo = FxPanelUndo<Panel, 1603>;

TEST_F (WobbleskUndo, AnInvertSwitchARiseSliderAndTheOnSwitchUndoAndRedo)
{
    expectEachUndoesAndRedoes ({
        { "invert switch", P::depthInvertOn,
          [] (Panel& p) {
              p.depthInvertSwitch.setToggleState (true, juce::sendNotificationSync);
              p.actionListenerCallback ("Tolvex2StateButton paramName:DepthInvertOn oldValue:false curValue:true");
          },
          [] (Panel& p) { return p.depthInvertSwitch.getToggleState() ? 1.0f : 0.0f; }, 0.0f, 1.0f },
        { "rise slider", P::rateRise,
          [] (Panel& p) {
              p.rateRiseSlider.setCurrentHistoryValue();
              p.rateRiseSlider.setValue (0.75, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexVerticalSlider paramName:RateRise oldValue:0.50000 curValue:0.75000");
          },
          [] (Panel& p) { return (float) p.rateRiseSlider.getValue(); }, 0.5f, 0.75f },
        { "on switch", P::onBypass,
          [] (Panel& p) {
              p.onSwitch.setToggleState (false, juce::sendNotificationSync);
              p.actionListenerCallback ("Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false");
          },
          [] (Panel& p) { return p.onSwitch.getToggleState() ? 1.0f : 0.0f; }, 1.0f, 0.0f },
    });
}

TEST_F (WobbleskUndo, TheNoteValueSliderUndoesToItsNote)
{
    // At the default "1/1".
    expectRateSyncSliderDragUndoneAndRedone (
        P::syncOn, P::rateFreqSync, +[] (Panel& p) -> TolvexModDelaySyncVerticalSliderMI& { return p.rateSyncSlider; }, "1/1");
}
} // namespace wobblesk_panel_undo_test
