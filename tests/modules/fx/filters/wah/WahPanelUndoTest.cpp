// A wah panel's reports through the floor controller of a processor with its
// window: a knob, the on switch and the "Sweep Down" option each become one
// undo entry whose undo and redo restore the parameter and the widget.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/filters/wah/WahPanel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace widgettest;

namespace
{
namespace WP = WahParameters;

// A CB Wah at the head of the main floor, its panel in the window.
using WahUndo = FxPanelUndo<WahPanel, 1100>;
} // namespace

TEST_F (WahUndo, EachReportKindUndoesAndRedoesTheParameterAndTheWidget)
{
    const struct
    {
        const char* kind;
        std::function<void (WahPanel&)> edit;
        std::function<float()> value;
        std::function<float (WahPanel&)> shown;
        float before, after;
    } cases[] {
        { "knob",
          [] (WahPanel& p) {
              auto& range = p.getKnob (1);
              range.setCurrentHistoryValue();
              range.setValue (0.8, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexKnob paramName:Range oldValue:0.50000 curValue:0.80000");
          },
          [this] { return model->getParameter (WP::range); },
          [] (WahPanel& p) { return (float) p.getKnob (1).getValue(); }, 0.5f, 0.8f },
        { "on switch",
          [] (WahPanel& p) {
              p.getOnSwitch().setToggleState (false, juce::sendNotificationSync);
              p.actionListenerCallback ("Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false");
          },
          [this] { return model->getParameter (WP::onBypass); },
          [] (WahPanel& p) { return p.getOnSwitch().getToggleState() ? 1.0f : 0.0f; }, 1.0f, 0.0f },
        { "Sweep Down",
          [] (WahPanel& p) {
              MenuCapture menus;
              p.buttonClicked (&p.getOptionButton());
              menus.choose (1);
          },
          [this] { return model->getParameter (WP::sweepDownOn); },
          [this] (WahPanel&) { return model->getParameter (WP::sweepDownOn); }, 0.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        const int entries = historySize();
        c.edit (*panel);
        pumpMessages();
        ASSERT_EQ (historySize(), entries + 1) << "one entry";
        ASSERT_EQ (c.value(), c.after);
        replay (false);
        EXPECT_EQ (c.value(), c.before);
        EXPECT_EQ (c.shown (*panel), c.before);
        replay (true);
        EXPECT_EQ (c.value(), c.after);
        EXPECT_EQ (c.shown (*panel), c.after);
    }
}
