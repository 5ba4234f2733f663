// The Rovane TD Preamp's panel: its row of the pedal panel with the two
// channel buttons, the five knobs and the wide pop-over.
#include "../PedalPanelSupport.h"
#include "../PedalTestSupport.h"

#include "modules/pedals/preamp/rovane_td/ModuleFxRovaneTDPreampViewController.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace rovane_td_panel_test {

using namespace widgettest;
namespace T = RovaneTDParameters;

namespace
{
struct RovaneTDPanelTest : pedal_test::ChannelPedalPanelFixture<ModuleFxRovaneTDPreampModel, 601>
{
    RovaneTDPanelTest() : ChannelPedalPanelFixture (pedal_test::library) {}

    Tolvex2StateButton& upperButton() { return channelButton (0); }
    Tolvex2StateButton& lowerButton() { return channelButton (1); }
};
} // namespace

// Made in the order on switch, the channel buttons, Gain, Bias, Low, High,
// Level, gear, pop-over; no warning with the tables loaded.
TEST_F (RovaneTDPanelTest, ChildrenFollowTheLayoutTable)
{
    expectWideRow<ModuleFxRovaneTDPreampViewController> ({
        { "liveSwitchEditor_", {}, false },
        { "OnBypass", { 167, 7, 28, 28 } },
        { "ChannelType", { 16, 124, 20, 20 } },
        { "ChannelType", { 16, 144, 20, 20 } },
        { "Gain", { 80, 44, 40, 48 } },
        { "Bias", { 18, 44, 40, 48 } },
        { "Low", { 80, 120, 40, 48 } },
        { "High", { 142, 120, 40, 48 } },
        { "Level", { 142, 44, 40, 48 } },
        { "Oversampling", { 8, 8, 17, 17 } },
        { "settingComponent_", { 0, 0, 200, 244 }, false },
    });
    EXPECT_EQ (upperButton().getRadioGroupId(), lowerButton().getRadioGroupId());
    EXPECT_NE (upperButton().getRadioGroupId(), 0);
}

// The upper button clicked while channel 1 plays: ChannelType 0 and one
// report in whole channels; the lit button again sends nothing.
TEST_F (RovaneTDPanelTest, TheUpperButtonSwitchesToChannelZeroAndReportsOnce)
{
    model->setParameter (T::channelType, 1.0f);
    panel->loadParameterState();
    EXPECT_TRUE (lowerButton().getToggleState());
    EXPECT_FALSE (upperButton().getToggleState());
    mouse.click (upperButton());
    EXPECT_EQ (model->getParameter (T::channelType), 0.0f);
    EXPECT_TRUE (upperButton().getToggleState());
    EXPECT_EQ (sent(),
               juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:ChannelType oldValue:1 curValue:0"));
    mouse.click (upperButton());
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (model->getParameter (T::channelType), 0.0f);
}

// 4x from 1x: Oversampling 2/3 and one report; the meter polls only while
// the pop-over is open.
TEST_F (RovaneTDPanelTest, PopOverOversamplingAndItsMeter)
{
    EXPECT_FALSE (panel->isMeterRunning());
    mouse.click (panel->getSettingsButton());
    ASSERT_TRUE (panel->getSettings().isVisible());
    EXPECT_TRUE (panel->isMeterRunning());
    mouse.click (*panel->getSettings().getSwitch (2));
    EXPECT_EQ (model->getParameter (T::oversampling), 2.0f / 3.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:0 curValue:2"));

    float l = 0.34f, r = -0.1f;
    model->processBlock (&l, &r, 1);
    pedal_test::waitForMeterFrame (*panel, 3);
    EXPECT_EQ (panel->getSettings().getInputMeter()->getFrame(), 3);
    mouse.click (*panel->getSettings().getSwitch (4));
    EXPECT_FALSE (panel->isMeterRunning());
    EXPECT_TRUE (sent().isEmpty());
}

// The live switch turns the module off and on and moves the on switch,
// with no history.
TEST_F (RovaneTDPanelTest, TheLiveSwitchMovesTheOnSwitchWithoutAReport)
{
    panel->showLiveSwitchEditor (2, true);
    auto* overlaySwitch = panel->getLiveSwitchEditor().getSwitch();
    mouse.click (*overlaySwitch);
    EXPECT_EQ (model->getParameter (T::onBypass), 0.0f);
    EXPECT_FALSE (panel->getOnSwitch().getToggleState());
    mouse.click (*overlaySwitch);
    EXPECT_EQ (model->getParameter (T::onBypass), 1.0f);
    EXPECT_TRUE (panel->getOnSwitch().getToggleState());
    for (const auto& message : sent())
        EXPECT_FALSE (message.contains ("addHistory")) << message;
}

// Any of the three files missing or malformed: the warning covers the whole
// panel, above every control and the open pop-over.
TEST_F (RovaneTDPanelTest, AFailedCurveFileCoversThePanel)
{
    pedal_test::expectEachFaultyFileCovers<ModuleFxRovaneTDPreampModel> (
        "rovaneTD", { "missing", "malformed" },
        { "RTD00TP1Output.dat", "RTD00TP2.meta", "RTD00TP2.dat" }, 601, window);
}
} // namespace rovane_td_panel_test
