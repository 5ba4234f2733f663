// The Kill Switch panel's reports through the floor controller of a processor
// with its window: the undo and redo of each restore the model and the switch.
#include "modules/fx/utility/ModuleFxUtilityViewControllers.h"
#include "plugin/controller/FloorUndoReplay.h"
#include "support/ui/EditorWindowFixture.h"
#include "support/ui/FloorViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace widgettest;
using namespace floorviewtest;

namespace
{
// A Kill Switch at the head of the main floor, its panel in the window.
struct KillSwitchUndo : EditorWindowTest
{
    FloorController* controller = nullptr;
    ModuleModel* model = nullptr;
    ModuleFxKillSwitchViewController* panel = nullptr;

    void SetUp() override
    {
        EditorWindowTest::SetUp();
        open();
        controller = &processor().getFloorController();
        controller->actionListenerCallback ("InsertView insert floorId:0 column:0 moduleId:2102");
        pumpMessages();
        model = must (controller->getFloorModel()).getModule (0);
        findPanel();
    }

    // The panel is made anew when the floor view rebuilds.
    void findPanel()
    {
        panel = dynamic_cast<ModuleFxKillSwitchViewController*> (
            must (editor->getFloorComponent().getFloorView()).getModule (0, 0));
        ASSERT_NE (panel, nullptr);
    }

    void replay (bool forward)
    {
        auto* entry = forward ? processor().redoXmlHistory() : processor().undoXmlHistory();
        ASSERT_NE (entry, nullptr);
        ASSERT_TRUE (forward ? FloorUndoReplay::redo (*controller, *entry) : FloorUndoReplay::undo (*controller, *entry));
        pumpMessages();
        findPanel();
    }
};
} // namespace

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
