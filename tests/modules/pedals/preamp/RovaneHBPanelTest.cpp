// The Rovane HB Preamp's panel: its row of the pedal panel with the two
// channel buttons, the five knobs and the wide pop-over.
#include "../PedalPanelSupport.h"
#include "../PedalTestSupport.h"

#include "modules/pedals/preamp/rovane_hb/ModuleFxRovaneHBPreampViewController.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace rovane_hb_panel_test {

using namespace widgettest;
namespace H = RovaneHBParameters;

namespace
{
struct RovaneHBPanelTest : pedal_test::ChannelPedalPanelFixture<ModuleFxRovaneHBPreampModel, 600>
{
    RovaneHBPanelTest() : ChannelPedalPanelFixture (pedal_test::library) {}

    Tolvex2StateButton& cleanButton() { return channelButton (0); }
    Tolvex2StateButton& driveButton() { return channelButton (1); }
};
} // namespace

// Made in the order on switch, clean and drive buttons, the five knobs,
// gear, pop-over; no warning with the tables loaded.
TEST_F (RovaneHBPanelTest, ChildrenFollowTheLayoutTable)
{
    expectWideRow<ModuleFxRovaneHBPreampViewController> ({
        { "liveSwitchEditor_", {}, false },
        { "OnBypass", { 167, 7, 28, 28 } },
        { "ChannelType", { 16, 124, 20, 20 } },
        { "ChannelType", { 16, 144, 20, 20 } },
        { "CleanLevel", { 8, 36, 60, 72 } },
        { "DriveGain", { 70, 36, 60, 72 } },
        { "DriveLow", { 70, 113, 60, 72 } },
        { "DriveHigh", { 132, 113, 60, 72 } },
        { "DriveLevel", { 132, 36, 60, 72 } },
        { "Oversampling", { 8, 8, 17, 17 } },
        { "settingComponent_", { 0, 0, 200, 244 }, false },
    });
    EXPECT_EQ (cleanButton().getRadioGroupId(), driveButton().getRadioGroupId());
    EXPECT_NE (cleanButton().getRadioGroupId(), 0);
}

// Drive clicked while clean sounds: ChannelType 1, one report in whole
// channels, and the drive channel plays once the service has warmed it up;
// clicking the lit button sends nothing and starts no switch.
TEST_F (RovaneHBPanelTest, ADriveClickSwitchesAndReportsOnce)
{
    EXPECT_TRUE (cleanButton().getToggleState());
    mouse.click (driveButton());
    EXPECT_EQ (model->getParameter (H::channelType), 1.0f);
    EXPECT_TRUE (driveButton().getToggleState());
    EXPECT_FALSE (cleanButton().getToggleState());
    EXPECT_EQ (sent(),
               juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:ChannelType oldValue:0 curValue:1"));
    model->serviceRequests();
    EXPECT_EQ (model->getCurrentChannel(), 1);

    mouse.click (driveButton());
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_FALSE (model->hasPendingWork());
    EXPECT_EQ (model->getParameter (H::channelType), 1.0f);
}

// A loaded ChannelType lights its button: 0.5 the clean one (halves to the
// even channel), anything above it the drive one.
TEST_F (RovaneHBPanelTest, AStoredChannelLightsItsButton)
{
    for (const auto& [value, drive] : { std::pair { 0.5f, false }, std::pair { 0.50001f, true }, std::pair { 0.0f, false },
                                        std::pair { 1.0f, true } })
    {
        model->setParameter (H::channelType, value);
        panel->loadParameterState();
        EXPECT_EQ (driveButton().getToggleState(), drive) << value;
        EXPECT_EQ (cleanButton().getToggleState(), ! drive) << value;
    }
    EXPECT_TRUE (sent().isEmpty());
}

// Any of the seven files missing: the warning covers the whole panel, on
// top, so no channel can be switched from it.
TEST_F (RovaneHBPanelTest, AMissingTableCoversThePanel)
{
    pedal_test::expectEachFaultyFileCovers<ModuleFxRovaneHBPreampModel> (
        "rovane_hb", { "missing" }, { "RHB00TP1.meta", "RHB00TP3.dat", "RHB00TP4Output.dat" }, 600, window);
}
} // namespace rovane_hb_panel_test
