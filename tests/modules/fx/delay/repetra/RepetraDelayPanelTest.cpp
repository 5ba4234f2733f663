// The Repetra Delay's panel, headless: its children, the engine buttons and
// their reports, the sync item swapping the Delay knobs, the Delay knob's
// text, automation, and the undo of an engine change through the floor
// controller.
#include "../../FxPanelTestSupport.h"
#include "../../FxPanelUndoFixture.h"
#include "../../FxTestSupport.h"

#include "modules/fx/delay/repetra/ModuleFxRepetraAnalogDelayViewController.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

namespace repetra_delay_panel_test
{
using namespace widgettest;
using P = RepetraParameters::Index;
using Panel = ModuleFxRepetraAnalogDelayViewController;
using Model = ModuleFxRepetraAnalogDelayModel;

// The prefix the reports expected below begin with. Each test appends its own ParamChanged part,
// so a wrong floor, column or listener text fails the comparison as well as a wrong value.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:1 ";

struct RepetraPanelTest : FactoryEffectPanelTest<Panel, Model, 1905>
{
    // Which engine button is lit, as a row of 0 and 1.
    juce::String lit()
    {
        // One character per button, in engine order, so "001" is engine 2 alone. Comparing the
        // whole row also catches two lit buttons or none, which a check of a single button would
        // miss.
        juce::String row;
        for (auto& b : panel->engineButtons)
            row << (b.getToggleState() ? "1" : "0");
        return row;
    }
};

using fx_test::picture;

TEST_F (RepetraPanelTest, ChildrenAsOneTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 243));
    EXPECT_EQ (panel->getModuleId(), 1905);
    EXPECT_EQ (panel->getName(), "Repetra Delay");
    using namespace ButtonBinImg;
    using namespace KnobBinImg;
    const auto onStrip = picture (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize);
    const auto round = picture (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize);
    const auto saffrane = picture (knob_saffraneheptagon_4048_101_png, knob_saffraneheptagon_4048_101_pngSize);
    // This strip has 17 frames where the other knobs have 101. At 0.5 it stands on frame 0.5 * 16
    // = 8, the others on 0.5 * 100 = 50.
    const auto notes = picture (knob_saffraneheptagon_4048_17_png, knob_saffraneheptagon_4048_17_pngSize);
    const auto knurled = picture (knob_blackknurled_4048_101_png, knob_blackknurled_4048_101_pngSize);
    const auto gear = picture (button_prefs_1751_3_png, button_prefs_1751_3_pngSize);
    // Asserted, because the table below fetches children 1 to 9 by index. The index is also JUCE's
    // back-to-front order, so a change in the order of adding children shows up here.
    ASSERT_EQ (panel->getNumChildComponents(), 10);
    EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
    const auto child = [this] (int i) { return panel->getChildComponent (i); };
    // The second cast turns away a button that is also a Tolvex2StateButtonMI, which the first
    // cast alone could let through.
    const auto plainButton = [&] (int i) {
        auto* b = dynamic_cast<Tolvex2StateButton*> (child (i));
        return b != nullptr && dynamic_cast<Tolvex2StateButtonMI*> (b) == nullptr;
    };
    // Engine 0 lit; Delay, Feedback and Level at their middles; Delay-Sync
    // (0.5: step 8) above Delay, hidden; Feedback below the on switch.
    fx_test::expectChildren ({
        { child (1), &panel->powerButton == child (1), "OnBypass", { 167, 7, 28, 28 }, onStrip, 2, 1, true },
        { child (2), plainButton (2), "kDelayType", { 69, 27, 20, 20 }, round, 2, 1, true },
        { child (3), plainButton (3), "kDelayType", { 90, 27, 20, 20 }, round, 2, 0, true },
        { child (4), plainButton (4), "kDelayType", { 111, 27, 20, 20 }, round, 2, 0, true },
        { child (5), &panel->delayKnob == child (5), "Delay", { 28, 17, 40, 48 }, saffrane, 101, 50, true },
        { child (6), &panel->feedbackKnob == child (6), "Feedback", { 132, 35, 40, 48 }, saffrane, 101, 50, true },
        { child (7), &panel->levelKnob == child (7), "Level", { 80, 59, 40, 48 }, knurled, 101, 50, true },
        { child (8), &panel->delaySyncKnob == child (8), "DelaySync", { 28, 17, 40, 48 }, notes, 17, 8, false },
        { child (9), &panel->optionButton == child (9), "prefButton_", { 8, 8, 17, 17 }, gear, 3, 0, true },
    });
    // JUCE switches off the other buttons of a parent that share a non-zero group id, so one
    // common id is what keeps a single engine lit.
    for (auto& b : panel->engineButtons)
        EXPECT_EQ (b.getRadioGroupId(), 123);
    // Building the panel sets knobs and buttons to the model's values, and none of that may count
    // as a user's change.
    EXPECT_TRUE (sent().isEmpty());
}

// A click on another engine writes it and reports once; the lit button
// sends nothing; the model's switch starts at the next block.
TEST_F (RepetraPanelTest, EngineButtonsChooseAndReportTheEngine)
{
    frame_test::prepare (model, 48000.0f, 64);
    mouse.click (panel->engineButtons[2]);
    // The report carries the engine's number, the parameter half of it: engine 2 is stored as 1.0
    // and engine 1 as 0.5.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:kDelayType oldValue:0 curValue:2"));
    EXPECT_EQ (model.getParameter (P::delayType), 1.0f);
    EXPECT_EQ (lit(), "001");
    // One block of 64 samples starts the crossfade, which lasts 2048 samples at 48 kHz, so engine
    // 2 is still the incoming one here and not yet the one in use.
    fx_test::block (model);
    EXPECT_EQ (model.getIncomingEngine(), 2);

    mouse.click (panel->engineButtons[2]);
    // The first click's report was taken by the call to sent above, so an empty list means that
    // the second click added none.
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (lit(), "001");
    mouse.click (panel->engineButtons[1]);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:kDelayType oldValue:2 curValue:1"));
    EXPECT_EQ (model.getParameter (P::delayType), 0.5f);
    EXPECT_EQ (lit(), "010");
}

TEST_F (RepetraPanelTest, TheSyncItemSwapsTheDelayKnobs)
{
    mouse.press (panel->optionButton, Mouse::centreOf (panel->optionButton));
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    // Asserted, since the first item is read straight after.
    ASSERT_EQ (items.size(), 1u);
    EXPECT_EQ (items[0].id, 1);
    EXPECT_EQ (items[0].text, "Sync");
    EXPECT_FALSE (items[0].ticked);
    // The argument is the item's id, checked above to be 1.
    menus.choose (1);
    EXPECT_EQ (model.getParameter (P::syncOn), 1.0f);
    // Both knobs have the same bounds, so exactly one may be visible. Each direction of the swap
    // checks the pair.
    EXPECT_TRUE (panel->delaySyncKnob.isVisible());
    EXPECT_FALSE (panel->delayKnob.isVisible());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:SyncOn oldValue:false curValue:true"));

    // The menu is opened a second time because the tick has to follow the parameter at each
    // opening.
    mouse.press (panel->optionButton, Mouse::centreOf (panel->optionButton));
    EXPECT_TRUE (menus.items()[0].ticked);
    menus.choose (1);
    EXPECT_EQ (model.getParameter (P::syncOn), 0.0f);
    EXPECT_TRUE (panel->delayKnob.isVisible());
    EXPECT_FALSE (panel->delaySyncKnob.isVisible());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:SyncOn oldValue:true curValue:false"));
}

// The Delay knob shows the time the engines play.
TEST_F (RepetraPanelTest, TheDelayKnobShowsTheEnginesTime)
{
    // The time runs linearly from 20 to 300 ms: 0.2 gives 20 + 0.2 * 280 = 76 ms.
    const std::pair<double, const char*> texts[] { { 0.0, "20 ms" }, { 0.5, "160 ms" }, { 1.0, "300 ms" }, { 0.2, "76 ms" } };
    for (const auto& [v, text] : texts)
        EXPECT_EQ (panel->delayKnob.getTextFromValue (v), text) << v;
    // Step 8 of 0 to 16 is the dotted eighth, 0.75 of a beat, which is 375 ms at 120 BPM.
    EXPECT_EQ (panel->delaySyncKnob.getTextFromValue (0.5), "1/8D");
}

// A macro on the engine moves the buttons when the host automates it;
// without one they stay.
TEST_F (RepetraPanelTest, AutomationWithAMacroOnTheEngineMovesTheButtons)
{
    // The model is written directly and the panel is not told, so the buttons still show engine 0
    // until a matching automation call arrives.
    model.setParameter (P::delayType, 1.0f);
    panel->setParameterAutomated (3, 1.0f);
    EXPECT_EQ (lit(), "100") << "no macro";
    // From here the panel is addressed by the macro's index, 4, and not by the parameter's own.
    model.setMacroParameterIndex (P::delayType, 4);
    panel->setParameterAutomated (4, 1.0f);
    EXPECT_EQ (lit(), "001");
    model.setParameter (P::delayType, 0.5f);
    panel->setParameterAutomated (4, 0.5f);
    EXPECT_EQ (lit(), "010");
    // A report here would enter the host's automation in the history as if the user had clicked.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (RepetraPanelTest, APanelOpenedOnALoadedStateShowsIt)
{
    // The values are set before the panel is opened, with no automation call after, so the new
    // panel has to read them from the model itself.
    model.setParameter (P::delayType, 0.5f);
    model.setParameter (P::syncOn, 1.0f);
    model.setParameter (P::onBypass, 0.0f);
    model.setParameter (P::delaySync, 0.75f);
    ASSERT_NE (open (model, 1905, 0, 1), nullptr);
    EXPECT_EQ (lit(), "010");
    EXPECT_FALSE (panel->powerButton.getToggleState());
    EXPECT_TRUE (panel->delaySyncKnob.isVisible());
    EXPECT_FALSE (panel->delayKnob.isVisible());
    EXPECT_NEAR (panel->delaySyncKnob.getValue(), 0.75, 1e-6);
}

using RepetraUndo = FxPanelUndo<Panel, 1905>;

TEST_F (RepetraUndo, AnEngineChangeAndAKnobDragUndoAndRedo)
{
    // Each row holds a name, the parameter, the action, a way to read the control back, and the
    // values before and after. The button reads as 0 or 1, which are also the parameter's values
    // for engines 0 and 2.
    expectEachUndoesAndRedoes ({
        { "engine 2", P::delayType, [] (Panel& p) { p.engineButtons[2].setToggleState (true, juce::sendNotificationSync); },
          [] (Panel& p) { return p.engineButtons[2].getToggleState() ? 1.0f : 0.0f; }, 0.0f, 1.0f },
        { "Feedback drag", P::feedback,
          [] (Panel& p) {
              // Setting the value stands in for the drag, and the knob's report is then handed to
              // the panel directly. Its old and new values have to agree with the row's 0.5 and
              // 0.8.
              p.feedbackKnob.setValue (0.8, juce::sendNotificationSync);
              p.actionListenerCallback ("TolvexKnob paramName:Feedback oldValue:0.50000 curValue:0.80000");
          },
          [] (Panel& p) { return (float) p.feedbackKnob.getValue(); }, 0.5f, 0.8f },
    });
}
} // namespace repetra_delay_panel_test
