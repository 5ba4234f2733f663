// The H-Treble Booster's panel reports through the floor controller of a
// processor with its window: a knob, the on switch and an oversampling choice
// each become one undo entry whose undo and redo restore the model and the
// panel.
#include "../../fx/FxPanelUndoFixture.h"

#include "modules/pedals/booster/htreble/ModuleFxHoltmereTrebleBoosterViewController.h"
#include "support/plugin/SessionRig.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace h_treble_booster_panel_undo_test {


using namespace widgettest;

namespace
{
namespace HP = HTrebleBoosterParameters;
using Panel = ModuleFxHoltmereTrebleBoosterViewController;

// The curves where the plug-in looks for them: the panel shows no warning.
struct HTrebleBoosterUndo : FxPanelUndo<Panel, 700>
{
    SessionDataHome dataHome;
};
} // namespace

TEST_F (HTrebleBoosterUndo, AKnobTheSwitchAndAnOversamplingChoiceUndoAndRedo)
{
    ASSERT_EQ (panel->getDataWarning(), nullptr);
    expectEachUndoesAndRedoes ({
        { "knob", HP::level,
          [] (Panel& p) {
              p.getLevelKnob().setCurrentHistoryValue();
              p.getLevelKnob().setValue (0.8, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexKnob paramName:Level oldValue:0.50000 curValue:0.80000");
          },
          [] (Panel& p) { return (float) p.getLevelKnob().getValue(); }, 0.5f, 0.8f },
        { "on switch", HP::onBypass,
          [] (Panel& p) {
              p.getOnSwitch().setToggleState (false, juce::sendNotificationSync);
              p.actionListenerCallback ("Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false");
          },
          [] (Panel& p) { return p.getOnSwitch().getToggleState() ? 1.0f : 0.0f; }, 1.0f, 0.0f },
        { "oversampling", HP::oversampling,
          [] (Panel& p) {
              MenuCapture menus;
              p.buttonClicked (&p.getOversamplingButton());
              menus.choose (4);
          },
          nullptr, 0.0f, 1.0f },
    });
}

} // namespace h_treble_booster_panel_undo_test
