// The Columbra panel's pop-over steps through the floor controller of a
// processor with its window: each is an undo entry whose undo and redo
// restore the model and the switches.
#include "modules/amps/columbra/ModuleColumbraPowerAmpViewController.h"
#include "modules/fx/FxPanelUndoFixture.h"
#include "support/plugin/SessionRig.h"

#include <gtest/gtest.h>

namespace columbra_panel_undo_test
{
using P = ColumbraParameters::Index;

namespace
{
// The curves where the plug-in looks for them, before the module is inserted.
struct ColumbraPanelUndo : FxPanelUndo<ModuleColumbraPowerAmpViewController, 130>
{
    SessionDataHome dataHome;

    bool isOn (int switchIndex) { return panel->getSettings().getSwitch (switchIndex)->getToggleState(); }
};
} // namespace

TEST_F (ColumbraPanelUndo, InputBoostAndOversamplingStepsUndoAndRedo)
{
    ASSERT_EQ (panel->getDataWarning(), nullptr);
    const struct
    {
        int parameter, before, after;
    } cases[] { { P::inputBoost, 0, 2 }, { P::oversampling, 4, 7 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parameter);
        const int entries = historySize();
        ASSERT_TRUE (isOn (c.before));
        panel->getSettings().getSwitch (c.after)->setToggleState (true, juce::sendNotificationSync);
        widgettest::pumpMessages();
        const float written = (float) (c.after % 4) / 3.0f;
        ASSERT_FLOAT_EQ (model->getParameter (c.parameter), written);
        ASSERT_EQ (historySize(), entries + 1);

        replay (false);
        EXPECT_EQ (model->getParameter (c.parameter), 0.0f);
        EXPECT_TRUE (isOn (c.before));
        EXPECT_FALSE (isOn (c.after));
        replay (true);
        EXPECT_FLOAT_EQ (model->getParameter (c.parameter), written);
        EXPECT_TRUE (isOn (c.after));
    }
}
} // namespace columbra_panel_undo_test
