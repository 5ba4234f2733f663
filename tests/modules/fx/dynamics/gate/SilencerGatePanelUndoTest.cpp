// The noise gate's panel reports through the floor controller of a processor
// with its window: a knob, the power button and the link item each become
// one undo entry whose undo and redo restore the model and the panel.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/dynamics/gate/ModuleFxSilencerGateViewController.h"

#include <gtest/gtest.h>


using namespace widgettest;

namespace
{
namespace GP = NoiseGateParameters;
using Panel = ModuleFxSilencerGateViewController;
} // namespace

// A gate at the head of the main floor, its panel in the window.
using SilencerGateUndo = FxPanelUndo<Panel, 900>;

TEST_F (SilencerGateUndo, AKnobThePowerButtonAndTheLinkUndoAndRedo)
{
    expectEachUndoesAndRedoes ({
        { "knob", GP::threshold,
          [] (Panel& p) {
              p.thresholdKnob.setCurrentHistoryValue();
              p.thresholdKnob.setValue (0.625, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexKnob paramName:Threshold oldValue:0.00000 curValue:0.62500");
          },
          [] (Panel& p) { return (float) p.thresholdKnob.getValue(); }, 0.0f, 0.625f },
        { "power button", GP::onBypass,
          [] (Panel& p) {
              p.powerButton.setToggleState (false, juce::sendNotificationSync);
              p.actionListenerCallback ("Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false");
          },
          [] (Panel& p) { return p.powerButton.getToggleState() ? 1.0f : 0.0f; }, 1.0f, 0.0f },
        { "link", GP::linkOn,
          [] (Panel& p) {
              MenuCapture menus;
              p.buttonClicked (&p.optionButton);
              menus.choose (1);
          },
          nullptr, 0.0f, 1.0f },
    });
}
