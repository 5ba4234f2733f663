// The Spring reverb's panel: the reverb panel on the Spring's face, as the
// view factory makes it.
#include "support/ui/FactoryPanelHarness.h"
#include "../ReverbTestSupport.h"
#include "modules/fx/reverb/spring/ModuleFxSpringReverbViewController.h"
#include "support/modules/FrameTestSupport.h"
#include "ui/resources/FxBackgroundBinImg.h"

#include <gtest/gtest.h>

namespace spring_panel_test
{
using namespace widgettest;
using P = ReverbParameters::Index;

// Each test gets a freshly opened panel on its own model. The model is a member of the fixture, so
// it outlives the close in TearDown.
struct SpringPanelTest : ::testing::Test, FactoryPanelHarness<ReverbPanel>
{
    ModuleFxSpringReverbModel model;

    void SetUp() override
    {
        // Set before the panel opens. With a single input, the two outputs expected after Stereo
        // is chosen come from that choice and not from the input count.
        model.setInputsUsed (1);
        // A fatal failure here skips the test body, so the tests can use panel without a null
        // check. The 0 and 1 come back as oldFloorId and oldColumnId in the history message.
        ASSERT_NE (open (model, 2003, 0, 1), nullptr);
    }

    void TearDown() override { close(); }
};

TEST_F (SpringPanelTest, ChildrenAsOneTable)
{
    const auto background = FxPanel::embedded (FxBackgroundBinImg::bg_fx_reverb_spring_png,
                                                FxBackgroundBinImg::bg_fx_reverb_spring_pngSize);
    EXPECT_EQ (background.getBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    const auto hall = FxPanel::embedded (FxBackgroundBinImg::bg_fx_reverb_hall_png,
                                         FxBackgroundBinImg::bg_fx_reverb_hall_pngSize);
    // One pixel tells the faces apart, so it must sit where the Spring and Hall images differ.
    EXPECT_NE (ReverbPanel::springLook().background.getPixelAt (50, 20), hall.getPixelAt (50, 20))
        << "its own face";
    EXPECT_EQ (ReverbPanel::springLook().background.getPixelAt (50, 20), background.getPixelAt (50, 20));

    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel->getModuleId(), 2003);
    reverb_test::expectReverbPanelChildren (
        *panel, FxPanel::embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize));
    // Opening the panel must send nothing.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (SpringPanelTest, StereoSendsOneReport)
{
    auto& button = panel->optionButton;
    mouse.press (button, Mouse::centreOf (button));
    mouse.release (button, Mouse::centreOf (button));
    auto items = menus.items();
    // Fatal, because items[0] is read next.
    ASSERT_EQ (items.size(), 1u);
    EXPECT_EQ (items[0].text, "Stereo");
    menus.choose (1);
    // Compares the whole list, so an extra or repeated message fails too.
    EXPECT_EQ (sent(), juce::StringArray ("ModuleViewController addHistory oldFloorId:0 oldColumnId:1 "
                                          "ParamChanged:PopupMenuBool paramName:StereoOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getParameter (P::stereoOn), 1.0f);
    EXPECT_EQ (model.getOutputsUsed(), 2);
}
} // namespace spring_panel_test
