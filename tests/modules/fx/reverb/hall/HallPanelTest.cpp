// The Hall reverb's panel: the reverb panel as the view factory makes it.
#include "support/ui/FactoryPanelHarness.h"
#include "../ReverbTestSupport.h"
#include "modules/fx/reverb/hall/ModuleFxHallReverbViewController.h"
#include "support/modules/FrameTestSupport.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
using P = ReverbParameters::Index;

const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:1 ";

// The Hall's panel on floor 0 at column 1.
struct HallPanelTest : ::testing::Test, FactoryPanelHarness<ReverbPanel>
{
    // Must outlive the open panel, and as a member it is destroyed before the harness base, hence
    // the close() in TearDown.
    ModuleFxHallReverbModel model;

    void SetUp() override
    {
        model.setInputsUsed (1);
        // The id passed here is the one the panel has to report back in the first test.
        ASSERT_NE (open (model, 2001, 0, 1), nullptr);
    }

    void TearDown() override { close(); }
};
} // namespace

TEST_F (HallPanelTest, ChildrenAsOneTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel->getModuleId(), 2001);
    const auto background = FxPanel::embedded (FxBackgroundBinImg::bg_fx_reverb_hall_png,
                                                FxBackgroundBinImg::bg_fx_reverb_hall_pngSize);
    EXPECT_EQ (background.getBounds(), juce::Rectangle<int> (0, 0, 100, 244));

    reverb_test::expectReverbPanelChildren (
        *panel, FxPanel::embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize));
    // Building the panel and setting its widgets to the defaults must not count as an edit, so no
    // history report may exist yet.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (HallPanelTest, StereoIsTheOnlyOptionAndMakesAMonoInputStereo)
{
    auto& button = panel->optionButton;
    mouse.press (button, Mouse::centreOf (button));
    // Checked between press and release, since after the release a menu opened by either would
    // look the same.
    ASSERT_EQ (menus.count(), 1) << "open on the press";
    mouse.release (button, Mouse::centreOf (button));
    EXPECT_FALSE (button.getToggleState()) << "never toggles";
    auto items = menus.items();
    ASSERT_EQ (items.size(), 1u);
    EXPECT_EQ (items[0].id, 1);
    EXPECT_EQ (items[0].text, "Stereo");
    EXPECT_FALSE (items[0].ticked);
    menus.choose (1);
    EXPECT_EQ (sent(), juce::StringArray ("ModuleViewController addHistory oldFloorId:0 oldColumnId:1 "
                                          "ParamChanged:PopupMenuBool paramName:StereoOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getParameter (P::stereoOn), 1.0f);
    EXPECT_EQ (model.getOutputsUsed(), 2);

    mouse.press (button, Mouse::centreOf (button));
    mouse.release (button, Mouse::centreOf (button));
    EXPECT_TRUE (menus.items()[0].ticked);
    menus.choose (1);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:StereoOn oldValue:true curValue:false"));
}

// Only a finished gesture becomes a history entry: two drag steps move the model at once, yet they
// make one report, whose old value is the one from before the press.
TEST_F (HallPanelTest, AReverbDragReportsOnceOnRelease)
{
    auto& reverb = *panel->knobs[0];
    const auto centre = Mouse::centreOf (reverb);
    mouse.press (reverb, centre);
    // Y grows downwards, so the negative offsets drag up and raise the value from its default of
    // 0.5. Both are measured from the press point: the knob ends 40 pixels up, not 60.
    mouse.drag (reverb, centre.translated (0.0f, -20.0f));
    mouse.drag (reverb, centre.translated (0.0f, -40.0f));
    EXPECT_TRUE (sent().isEmpty()) << "nothing while dragging";
    EXPECT_GT (model.getParameter (P::reverb), 0.5f);
    mouse.release (reverb, centre.translated (0.0f, -40.0f));
    const auto reports = sent();
    ASSERT_EQ (reports.size(), 1);
    // The new value is read from the model, so the test fixes the five-decimal format and the
    // agreement of report and model, not how far a pixel turns the knob.
    EXPECT_EQ (reports[0], wrap + "ParamChanged:TolvexKnob paramName:Reverb oldValue:0.50000 curValue:"
                               + juce::String (model.getParameter (P::reverb), 5));
}

// Covers both directions: a click on the switch reaches the model and is reported, while values
// set on the model reach the widgets through loadParameterState() without a report.
TEST_F (HallPanelTest, TheOnSwitchAndLoadedStatesReachTheWidgets)
{
    mouse.click (panel->onSwitch);
    EXPECT_EQ (model.getParameter (P::onBypass), 0.0f);
    // Also empties the list, so the last check concerns the loading alone.
    EXPECT_EQ (sent().size(), 1);
    model.setParameter (P::tone, 0.8f);
    model.setParameter (P::onBypass, 1.0f);
    panel->loadParameterState();
    // The knob's value is narrowed to float to be compared at the parameter's own precision;
    // knobs[1] is Tone, after Reverb at 0.
    EXPECT_FLOAT_EQ ((float) panel->knobs[1]->getValue(), 0.8f);
    EXPECT_TRUE (panel->onSwitch.getToggleState());
    EXPECT_TRUE (sent().isEmpty());
}
