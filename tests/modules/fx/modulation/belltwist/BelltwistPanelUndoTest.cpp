// The Belltwist's panel reports through the floor controller of a processor
// with its window: a mode button, a slider, the note-value slider (dragged:
// its report counts steps, so undo brings back the note itself) and the on
// switch each become one undo entry whose undo and redo restore the model
// and the panel.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/modulation/belltwist/ModuleFxBelltwistRingModulatorViewController.h"

#include <gtest/gtest.h>

namespace belltwist_panel_undo_test
{
using namespace widgettest;
namespace P = RingModulatorParameters;
using Panel = ModuleFxBelltwistRingModulatorViewController;

// A Belltwist at the head of the main floor, its panel in the window.
using BelltwistUndo = FxPanelUndo<Panel, 1601>;

TEST_F (BelltwistUndo, AModeButtonASliderAndTheOnSwitchUndoAndRedo)
{
    const auto litMode = [] (Panel& p) {
        for (int k = 0; k < Panel::modeCount; ++k)
            if (p.modeButtons[(size_t) k].getToggleState())
                return (float) k / 4.0f;
        return -1.0f;
    };
    expectEachUndoesAndRedoes ({
        { "mode button", P::lfoMode,
          [] (Panel& p) {
              p.modeButtons[2].setToggleState (true, juce::dontSendNotification);
              p.buttonClicked (&p.modeButtons[2]);
          },
          litMode, 0.0f, 0.5f },
        { "slider", P::modShape,
          [] (Panel& p) {
              p.shapeSlider.setCurrentHistoryValue();
              p.shapeSlider.setValue (0.75, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexVerticalSlider paramName:ModShape oldValue:0.50000 curValue:0.75000");
          },
          [] (Panel& p) { return (float) p.shapeSlider.getValue(); }, 0.5f, 0.75f },
        { "on switch", P::onBypass,
          [] (Panel& p) {
              p.onSwitch.setToggleState (false, juce::sendNotificationSync);
              p.actionListenerCallback ("Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false");
          },
          [] (Panel& p) { return p.onSwitch.getToggleState() ? 1.0f : 0.0f; }, 1.0f, 0.0f },
    });
}

TEST_F (BelltwistUndo, TheNoteValueSliderUndoesToItsNote)
{
    // At the default "1/1".
    expectRateSyncSliderDragUndoneAndRedone (
        P::syncOn, P::lfoRateSync, +[] (Panel& p) -> TolvexModDelaySyncVerticalSliderMI& { return p.rateSyncSlider; }, "1/1");
}
} // namespace belltwist_panel_undo_test
