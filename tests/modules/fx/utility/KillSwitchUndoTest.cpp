// The Kill Switch panel's reports through the floor controller of a processor
// with its window: the undo and redo of each restore the model and the switch.
#include "../FxPanelUndoFixture.h"

#include "modules/fx/utility/ModuleFxUtilityViewControllers.h"

#include <gtest/gtest.h>

#include <functional>

using widgettest::pumpMessages;

// A Kill Switch at the head of the main floor, its panel in the window.
using KillSwitchUndo = FxPanelUndo<ModuleFxKillSwitchViewController, 2102>;

TEST_F (KillSwitchUndo, TheSwitchAndAMacroAssignmentUndoAndRedo)
{
    const struct
    {
        const char* kind;
        std::function<void (ModuleFxKillSwitchViewController&)> edit;
        std::function<float()> value;
        std::function<float (ModuleFxKillSwitchViewController&)> shown;
        float before, after;
    } cases[] {
        { "switch",
          [] (ModuleFxKillSwitchViewController& p) {
              p.getSwitch().setToggleState (true, juce::sendNotificationSync);
              p.actionListenerCallback ("Tolvex2StateButton paramName:OnBypass oldValue:false curValue:true");
          },
          [this] { return model->getParameter (0); },
          [] (ModuleFxKillSwitchViewController& p) { return p.getSwitch().getToggleState() ? 1.0f : 0.0f; }, 0.0f, 1.0f },
        { "macro index",
          [] (ModuleFxKillSwitchViewController& p) {
              p.actionListenerCallback ("MacroParameterIndexMenu paramName:OnBypass oldIndex:0 curIndex:7");
          },
          [this] { return (float) model->getMacroParameterIndex (0); },
          [] (ModuleFxKillSwitchViewController& p) { return (float) p.getSwitch().macroParameterIndex; }, 0.0f, 7.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        c.edit (*panel);
        pumpMessages();
        ASSERT_EQ (c.value(), c.after);
        replay (false);
        EXPECT_EQ (c.value(), c.before);
        EXPECT_EQ (c.shown (*panel), c.before);
        replay (true);
        EXPECT_EQ (c.value(), c.after);
        EXPECT_EQ (c.shown (*panel), c.after);
    }
}
