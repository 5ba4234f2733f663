// The Rovane XT Preamp's panel: its row of the pedal panel with the boost
// switch, the six knobs and the wide pop-over on its parameters 1, 9 and 10.
#include "../PedalPanelSupport.h"
#include "../PedalTestSupport.h"

#include "modules/pedals/preamp/rovane_xt/ModuleFxRovaneXTPreampViewController.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

#include <typeinfo>

// This directory's tests compile as one unit: names of its own.
namespace rovane_xt_panel_test {

using namespace widgettest;
namespace X = RovaneXTParameters;

namespace
{
struct RovaneXTPanelTest : pedal_test::ChannelPedalPanelFixture<ModuleFxRovaneXTPreampModel, 602>
{
    RovaneXTPanelTest() : ChannelPedalPanelFixture (pedal_test::library) {}

    Tolvex2StateButtonMI& boostSwitch() { return panel->getSwitch (0); }
};
} // namespace

// Made in the order on switch, boost switch, BoostLevel, Gain, Level, Edge,
// Low, High, gear, pop-over; no warning with the tables loaded.
TEST_F (RovaneXTPanelTest, ChildrenFollowTheLayoutTable)
{
    expectWideRow<ModuleFxRovaneXTPreampViewController> ({
        { "liveSwitchEditor_", {}, false },
        { "OnBypass", { 167, 7, 28, 28 } },
        { "BoostOffOn", { 28, 11, 20, 20 } },
        { "BoostLevel", { 8, 36, 60, 72 } },
        { "Gain", { 70, 36, 60, 72 } },
        { "Level", { 132, 36, 60, 72 } },
        { "Edge", { 8, 113, 60, 72 } },
        { "Low", { 70, 113, 60, 72 } },
        { "High", { 132, 113, 60, 72 } },
        { "Oversampling", { 8, 8, 17, 17 } },
        { "settingComponent_", { 0, 0, 200, 244 }, false },
    });
    EXPECT_EQ (boostSwitch().getRadioGroupId(), 0);
    EXPECT_FALSE (boostSwitch().getToggleState());
}

// The boost switch writes parameter 2 both ways, its own report forwarded
// verbatim each time; the service then switches the channel.
TEST_F (RovaneXTPanelTest, TheBoostSwitchWritesParameterTwoAndItsReportIsForwarded)
{
    mouse.click (boostSwitch());
    EXPECT_EQ (model->getParameter (X::boostOffOn), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:BoostOffOn oldValue:false curValue:true"));
    model->serviceRequests();
    EXPECT_EQ (model->getCurrentChannel(), X::boostChannel);
    mouse.click (boostSwitch());
    EXPECT_EQ (model->getParameter (X::boostOffOn), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:BoostOffOn oldValue:true curValue:false"));
}

// The pop-over's knobs and steps on parameters 1, 9 and 10; each knob's
// parameter by its row; a stored boost lights the switch.
TEST_F (RovaneXTPanelTest, WidgetsShowTheirParameters)
{
    const float values[] { 1.0f, 0.3f, 1.0f, 0.11f, 0.22f, 0.33f, 0.44f, 0.55f, 0.66f, 0.77f, 1.0f };
    for (int i = 0; i < X::count; ++i)
        model->setParameter (i, values[i]);
    panel->loadParameterState();
    EXPECT_TRUE (boostSwitch().getToggleState());
    const int knobParameters[] { X::boostLevel, X::gain, X::level, X::edge, X::low, X::high };
    for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ ((float) panel->getKnob (k).getValue(), values[knobParameters[k]]) << k;
    EXPECT_FLOAT_EQ ((float) panel->getSettings().getKnob (0)->getValue(), 0.3f);
    EXPECT_FLOAT_EQ ((float) panel->getSettings().getKnob (1)->getValue(), 0.77f);
    EXPECT_TRUE (panel->getSettings().getSwitch (3)->getToggleState());

    mouse.click (panel->getSettingsButton());
    mouse.click (*panel->getSettings().getSwitch (1));
    EXPECT_EQ (model->getParameter (X::oversampling), 1.0f / 3.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:3 curValue:1"));
    model->setParameter (X::boostOffOn, 0.0f);
    panel->loadParameterState();
    EXPECT_FALSE (boostSwitch().getToggleState());
}

// With a macro on BoostOffOn, automation moves the switch; its macro menu
// shows the index.
TEST_F (RovaneXTPanelTest, AutomationWithAMacroMovesTheBoostSwitch)
{
    model->setMacroParameterIndex (X::boostOffOn, 3);
    panel->loadParameterState();
    EXPECT_EQ (boostSwitch().macroParameterIndex, 3);
    model->setParameter (X::boostOffOn, 1.0f);
    panel->setParameterAutomated (X::boostOffOn, 1.0f);
    EXPECT_TRUE (boostSwitch().getToggleState());
    model->setParameter (X::boostOffOn, 0.0f);
    panel->setParameterAutomated (X::boostOffOn, 0.0f);
    EXPECT_FALSE (boostSwitch().getToggleState());
    EXPECT_TRUE (sent().isEmpty());
}

// Any of the six files missing or malformed: the warning covers the whole
// panel, above every control and the open pop-over.
TEST_F (RovaneXTPanelTest, AFailedCurveFileCoversThePanel)
{
    pedal_test::expectEachFaultyFileCovers<ModuleFxRovaneXTPreampModel> (
        "rovane_xt", { "missing", "malformed" },
        { "RXT00TP1Output.dat", "RXT00TP2.meta", "RXT00TP2.dat", "RXT00TP3.meta", "RXT00TP3.dat", "RXT00TP4Output.dat" }, 602, window);
}
} // namespace rovane_xt_panel_test
