// The Royal and Electro flangers' panels report through the floor controller
// of a processor with its window: a knob, the on switch and the Stereo Mod
// item each become one undo entry whose undo and redo restore the model and
// the panel.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxElectroFlangerViewController.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxRoyalFlangerViewController.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

namespace royal_electro_flanger_panel_undo_test
{
using namespace widgettest;
using P = FlangerParameters::Index;

template <class Undo, class Panel>
void expectAKnobTheSwitchAndStereoModUndoAndRedo (Undo& t)
{
    t.expectEachUndoesAndRedoes ({
        { "Feedback knob", P::feedback,
          [] (Panel& p)
          {
              auto& knob = *p.getKnob (P::feedback);
              knob.setCurrentHistoryValue();
              knob.setValue (0.75, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexKnob paramName:Feedback oldValue:0.50000 curValue:0.75000");
          },
          [] (Panel& p) { return (float) p.getKnob (P::feedback)->getValue(); }, 0.5f, 0.75f },
        { "on switch", P::onBypass,
          [] (Panel& p)
          {
              p.getOnSwitch().setToggleState (false, juce::sendNotificationSync);
              p.actionListenerCallback ("Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false");
          },
          [] (Panel& p) { return p.getOnSwitch().getToggleState() ? 1.0f : 0.0f; }, 1.0f, 0.0f },
        { "Stereo Mod", P::stereoOn,
          [] (Panel& p)
          {
              MenuCapture menus;
              p.buttonClicked (&p.getOptionButton());
              menus.choose (2);
          },
          nullptr, 0.0f, 1.0f },
    });
}

using RoyalFlangerUndo = FxPanelUndo<ModuleFxRoyalFlangerViewController, 1300>;
using ElectroFlangerUndo = FxPanelUndo<ModuleFxElectroFlangerViewController, 1302>;

TEST_F (RoyalFlangerUndo, AKnobTheSwitchAndStereoModUndoAndRedo)
{
    expectAKnobTheSwitchAndStereoModUndoAndRedo<RoyalFlangerUndo, ModuleFxRoyalFlangerViewController> (*this);
}

TEST_F (ElectroFlangerUndo, AKnobTheSwitchAndStereoModUndoAndRedo)
{
    expectAKnobTheSwitchAndStereoModUndoAndRedo<ElectroFlangerUndo, ModuleFxElectroFlangerViewController> (*this);
}
} // namespace royal_electro_flanger_panel_undo_test
