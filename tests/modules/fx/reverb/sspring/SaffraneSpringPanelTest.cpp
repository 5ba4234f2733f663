// The S-Spring's panel: the reverb panel with its own two knob rows.
#include "support/ui/FactoryPanelHarness.h"
#include "../../FxPanelTestSupport.h"
#include "../../FxPanelUndoFixture.h"
#include "modules/fx/reverb/sspring/ModuleFxSaffraneSpringReverbViewController.h"
#include "support/modules/FrameTestSupport.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

namespace saffrane_spring_panel_test
{
using namespace widgettest;
using fx_test::showsFrame;
using P = SaffraneSpringParameters::Index;

// The two ids match the last two arguments of open() in SetUp. Reports are compared as whole
// strings, so changing one without the other breaks the comparisons.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:1 ";

// The harness is a base class, so C++ destroys it after the model member. Closing in TearDown ends
// the panel's use of the model while the model still exists.
struct SaffraneSpringPanelTest : ::testing::Test, FactoryPanelHarness<ReverbPanel>
{
    ModuleFxSaffraneSpringReverbModel model;

    void SetUp() override
    {
        // Set before opening, so the panel starts on a mono input; the Stereo test relies on this
        // to see the output count become 2.
        model.setInputsUsed (1);
        // A fatal failure here makes gtest skip the test body, so the tests can dereference panel
        // without a check.
        ASSERT_NE (open (model, 2005, 0, 1), nullptr);
    }

    void TearDown() override { close(); }
};

TEST_F (SaffraneSpringPanelTest, ChildrenAsOneTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel->getModuleId(), 2005);
    const auto knob = FxPanel::embedded (KnobBinImg::knob_saffraneheptagon_4048_101_png,
                                         KnobBinImg::knob_saffraneheptagon_4048_101_pngSize);
    const auto onStrip = FxPanel::embedded (ButtonBinImg::button_on_blackred_2828_2_png,
                                            ButtonBinImg::button_on_blackred_2828_2_pngSize);
    const auto gear = FxPanel::embedded (ButtonBinImg::button_darkprefs_1751_3_png,
                                         ButtonBinImg::button_darkprefs_1751_3_pngSize);
    // Five is the live switch editor plus the four rows below. It is an ASSERT because the rows
    // index children up to 4.
    ASSERT_EQ (panel->getNumChildComponents(), 5);
    EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
    auto* const c = panel.get();
    // Each row also checks the child's position, so reordering the children fails even if their
    // bounds stay the same. A knob at its default 0.5 shows frame 50 of 101 (0.5 x 100), and the
    // switch, on by default, shows frame 1 of 2.
    fx_test::expectChildren ({
        { &c->onSwitch, dynamic_cast<Tolvex2StateButtonMI*> (c->getChildComponent (1)) != nullptr, "OnBypass", { 67, 7, 28, 28 }, onStrip, 2, 1, true },
        { c->knobs[0].get(), c->getChildComponent (2) == c->knobs[0].get(), "WetLevel", { 7, 40, 40, 48 }, knob, 101, 50, true },
        { c->knobs[1].get(), c->getChildComponent (3) == c->knobs[1].get(), "DryLevel", { 53, 40, 40, 48 }, knob, 101, 50, true },
        { &c->optionButton, c->getChildComponent (4) == &c->optionButton, "prefButton_", { 8, 8, 17, 17 }, gear, 3, 0, true },
    });
    // Building the panel from the model's values must not count as a user edit.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (SaffraneSpringPanelTest, StereoSendsOneReportAndMakesAMonoInputStereo)
{
    auto& button = panel->optionButton;
    mouse.press (button, Mouse::centreOf (button));
    mouse.release (button, Mouse::centreOf (button));
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 1u);
    EXPECT_EQ (items[0].text, "Stereo");
    menus.choose (1);
    // Comparing the whole list also proves that a single report was sent.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:StereoOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getParameter (P::stereoOn), 1.0f);
    EXPECT_EQ (model.getOutputsUsed(), 2);
}

TEST_F (SaffraneSpringPanelTest, ADryDragReportsOnceAndLoadedStatesReachTheKnobs)
{
    auto& dry = *panel->knobs[1];
    const auto centre = Mouse::centreOf (dry);
    mouse.press (dry, centre);
    mouse.drag (dry, centre.translated (0.0f, -30.0f));
    mouse.release (dry, centre.translated (0.0f, -30.0f));
    const auto reports = sent();
    ASSERT_EQ (reports.size(), 1);
    // The new value is read back from the model and printed with five decimals, so the test does
    // not depend on how far 30 pixels turn the knob.
    EXPECT_EQ (reports[0], wrap + "ParamChanged:TolvexKnob paramName:DryLevel oldValue:0.50000 curValue:"
                               + juce::String (model.getParameter (P::dryLevel), 5));
    // The model is changed behind the panel's back; loadParameterState must then move the knob
    // without reporting the move as an edit.
    model.setParameter (P::wetLevel, 0.8f);
    panel->loadParameterState();
    EXPECT_FLOAT_EQ ((float) panel->knobs[0]->getValue(), 0.8f);
    EXPECT_TRUE (sent().isEmpty());
}

// A knob, the on switch and the menu's Stereo through the floor controller.
using SaffraneSpringUndo = FxPanelUndo<ReverbPanel, 2005>;

TEST_F (SaffraneSpringUndo, AKnobTheSwitchAndTheMenuUndoAndRedo)
{
    // Each row gives an edit, an optional reader of the control, and the values before and after.
    // Stereo has no reader, as it lives in a menu.
    expectEachUndoesAndRedoes ({
        { "WetLevel drag", P::wetLevel,
          [] (ReverbPanel& p) {
              p.knobs[0]->setValue (0.8, juce::sendNotificationSync);
              // The report is delivered by hand, and its old and new values must agree with the
              // row's 0.5 and 0.8.
              p.actionListenerCallback ("TolvexKnob paramName:WetLevel oldValue:0.50000 curValue:0.80000");
          },
          [] (ReverbPanel& p) { return (float) p.knobs[0]->getValue(); }, 0.5f, 0.8f },
        { "on switch", P::onBypass,
          [] (ReverbPanel& p) {
              p.onSwitch.setToggleState (false, juce::sendNotificationSync);
              p.actionListenerCallback ("Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false");
          },
          [] (ReverbPanel& p) { return p.onSwitch.getToggleState() ? 1.0f : 0.0f; }, 1.0f, 0.0f },
        { "Stereo", P::stereoOn,
          [] (ReverbPanel& p) {
              // The capture has to exist before the click opens the menu, or there would be
              // nothing to choose from.
              MenuCapture menus;
              p.buttonClicked (&p.optionButton);
              menus.choose (1);
          },
          {}, 0.0f, 1.0f },
    });
}
} // namespace saffrane_spring_panel_test
