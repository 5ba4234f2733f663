// The HPLP panel's slope choice and knob drag through the floor controller
// of a processor with its window: each becomes one undo entry whose undo and
// redo restore the parameter and the widgets.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/filters/hplp/ModuleFxHPLPFilterViewController.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
namespace HP = HPLPFilterParameters;
using Panel = ModuleFxHPLPFilterViewController;
using HPLPUndo = FxPanelUndo<Panel, 1104>;
} // namespace

TEST_F (HPLPUndo, ASlopeChoiceAndAKnobUndoAndRedo)
{
    expectEachUndoesAndRedoes ({
        { "slope", HP::lpOrderType,
          [] (Panel& p) { p.getSlopeButton (false, 2).setToggleState (true, juce::sendNotificationSync); },
          [] (Panel& p) {
              for (int k = 0; k < HP::sections; ++k)
                  if (p.getSlopeButton (false, k).getToggleState())
                      return (float) k / 3.0f;
              return -1.0f;
          },
          0.0f, 2.0f / 3.0f },
        { "knob", HP::hpFreq,
          [] (Panel& p) {
              auto& knob = p.getHighpassKnob();
              knob.setCurrentHistoryValue();
              knob.setValue (0.4, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexKnob paramName:HPFreq oldValue:0.00000 curValue:0.40000");
          },
          [] (Panel& p) { return (float) p.getHighpassKnob().getValue(); }, 0.0f, 0.4f },
    });
}
