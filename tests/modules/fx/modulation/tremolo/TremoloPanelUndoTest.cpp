// A tremolo panel's reports through the floor controller of a processor with
// its window: each kind of report becomes an undo entry whose undo and redo
// restore the parameter and the widget.
#include "../../FxPanelUndoFixture.h"

#include "modules/fx/modulation/tremolo/ModuleFxTremoloViewControllers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace widgettest;
using namespace floorviewtest;
using P = PulsarTremoloParameters::Index;

// A Sine Tremolo at the head of the main floor, its panel in the window.
using TremoloUndo = FxPanelUndo<TremoloPanel, 1500>;

// The rows share one panel and one model, and each ends on its redo, so an edit stays in place for
// the rows after it. This works because no two rows touch the same parameter: a new row needs one
// of its own, or a before value that allows for the earlier rows.
TEST_F (TremoloUndo, EachReportKindUndoesAndRedoesTheParameterAndTheWidget)
{
    const struct
    {
        const char* kind;
        std::function<void (TremoloPanel&)> edit;
        // Reads the model, while shown reads the widget, so an undo that restores only one of the
        // two fails on its own line.
        std::function<float()> value;
        std::function<float (TremoloPanel&)> shown;
        float before, after;
    } cases[] {
        { "knob",
          [] (TremoloPanel& p) {
              auto& depth = *p.getKnob (P::depth);
              depth.setCurrentHistoryValue();
              depth.setValue (0.8, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexKnob paramName:Depth oldValue:0.50000 curValue:0.80000");
          },
          [this] { return model->getParameter (P::depth); },
          [] (TremoloPanel& p) { return (float) p.getKnob (P::depth)->getValue(); }, 0.5f, 0.8f },
        { "note knob in steps",
          [] (TremoloPanel& p) {
              // The knob and the model hold a fraction of 18 steps, but the report counts steps: 9
              // is 9/18 = 0.5 and 12 is 12/18 = 0.667.
              p.getRateSyncKnob().setValue (12.0 / 18.0, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexKnob paramName:RateSync oldValue:9.00000 curValue:12.00000");
          },
          [this] { return model->getParameter (P::rateSync); },
          [] (TremoloPanel& p) { return (float) p.getRateSyncKnob().getValue(); }, 0.5f, 12.0f / 18.0f },
        { "on switch",
          [] (TremoloPanel& p) {
              p.getOnSwitch().setToggleState (false, juce::sendNotificationSync);
              p.actionListenerCallback ("Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false");
          },
          [this] { return model->getParameter (P::onBypass); },
          [] (TremoloPanel& p) { return p.getOnSwitch().getToggleState() ? 1.0f : 0.0f; }, 1.0f, 0.0f },
        { "menu switch",
          [] (TremoloPanel& p) {
              // The capture has to exist before the click that opens the menu. This row sends no
              // report text itself; the choice alone must lead to the undo entry.
              MenuCapture menus;
              p.buttonClicked (&p.getOptionButton());
              menus.choose (1);
          },
          [this] { return model->getParameter (P::syncOn); },
          [] (TremoloPanel& p) { return p.getRateSyncKnob().isVisible() && ! p.getRateKnob().isVisible() ? 1.0f : 0.0f; },
          0.0f, 1.0f },
        { "macro index",
          [] (TremoloPanel& p) { p.actionListenerCallback ("MacroParameterIndexMenu paramName:Level oldIndex:0 curIndex:10"); },
          [this] { return (float) model->getMacroParameterIndex (P::level); },
          [] (TremoloPanel& p) { return (float) p.getKnob (P::level)->macroParameterIndex; }, 0.0f, 10.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        c.edit (*panel);
        // Lets queued messages arrive before the model is read. The assertion that follows ends
        // the whole test if the edit did not take, since an undo would then prove nothing.
        pumpMessages();
        // The note knob's steps are whole multiples of its own interval, a
        // shade under 1/18.
        ASSERT_NEAR (c.value(), c.after, 1e-6f);
        // False undoes and true redoes. One entry is replayed per call, so an edit that left two
        // entries would not come back to its before value.
        replay (false);
        EXPECT_NEAR (c.value(), c.before, 1e-6f);
        EXPECT_NEAR (c.shown (*panel), c.before, 1e-6f);
        replay (true);
        EXPECT_NEAR (c.value(), c.after, 1e-6f);
        EXPECT_NEAR (c.shown (*panel), c.after, 1e-6f);
    }
}
