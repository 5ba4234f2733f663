// The Magnarch Distortion's panel: its row of the pedal panel with the
// channel knob (the position knob's mouse rules are checked on the warm-up
// test kind in WarmUpPedalPanelTest).
#include "../../PedalPanelSupport.h"
#include "../../PedalTestSupport.h"

#include "modules/pedals/distortion/magnarch/ModuleFxMagnarchDistortionViewController.h"
#include "modules/pedals/distortion/magnarch/TolvexMagnarchTypeKnob.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace magnarch_panel_test {

using namespace widgettest;
namespace M = MagnarchParameters;

namespace
{
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:2 ";
const juce::String report = wrap + "ParamChanged:TolvexKnob paramName:ChannelType ";

struct MagnarchPanelTest : pedal_test::PedalPanelFixture<ModuleFxMagnarchDistortionModel, 405>
{
    MagnarchPanelTest() : PedalPanelFixture (pedal_test::library) { frame_test::prepare (*model, 44100.0f, 64); }

    MenuCapture menus;
    PositionKnob& channelKnob() { return *panel->getPositionKnob(); }

    // The chain that plays once the switch has been served and its
    // crossfade has run.
    int playing()
    {
        std::vector<float> l (64, 0.0f), r = l;
        model->serviceRequests();
        for (int i = 0; i < 256 && (model->getSoundingChannel() != model->getCurrentChannel() || model->isCrossfading()); ++i)
        {
            model->serviceRequests();
            model->processBlock (l.data(), r.data(), 64);
        }
        return model->getSoundingChannel();
    }
};
} // namespace

// Made in the order on switch, channel knob, Gain, Low, Mid, High, Level,
// gear, pop-over.
TEST_F (MagnarchPanelTest, ChildrenFollowTheLayoutTable)
{
    EXPECT_NE (dynamic_cast<ModuleFxMagnarchDistortionViewController*> (panel.get()), nullptr);
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel->getDataWarning(), nullptr);
    floorviewtest::expectChildLayout (*panel, { { "liveSwitchEditor_", {}, false },
                                                { "OnBypass", { 167, 7, 28, 28 } },
                                                { "ChannelType", { 48, 178, 104, 26 } },
                                                { "Gain", { 10, 36, 36, 46 } },
                                                { "Low", { 46, 36, 36, 46 } },
                                                { "Mid", { 82, 36, 36, 46 } },
                                                { "High", { 118, 36, 36, 46 } },
                                                { "Level", { 154, 36, 36, 46 } },
                                                { "Oversampling", { 8, 8, 17, 17 } },
                                                { "settingComponent_", { 0, 0, 200, 244 }, false } });
    EXPECT_NE (dynamic_cast<TolvexMagnarchTypeKnob*> (panel->getChildComponent (2)), nullptr);
    const auto& popOver = *panel->getChildComponent (9);
    EXPECT_EQ (typeid (popOver), typeid (DistortionModuleSettingComponentWide));
    EXPECT_EQ (panel->getSettings().getKnob (0)->getName(), "InputVolume");
    EXPECT_EQ (panel->getSettings().getKnob (1)->getName(), "DryWet");
    ASSERT_EQ (channelKnob().getNumPositions(), 3);
    EXPECT_EQ (channelKnob().getTextFromValue (0.0), "DRVE");
    EXPECT_EQ (channelKnob().getTextFromValue (0.4999975), "GVNR");
    EXPECT_EQ (channelKnob().getTextFromValue (0.999995), "SHRD");
    EXPECT_TRUE (sent().isEmpty());
}

// The menu's three channels, the current one ticked; GVNR chosen from DRVE
// is written as 0.4999975, plays from the next service tick and is reported
// once in whole channels; the ticked item and a dismissed menu send nothing.
TEST_F (MagnarchPanelTest, TheChannelMenuSwitchesAndReportsOnce)
{
    mouse.click (channelKnob());
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 3u);
    EXPECT_TRUE (items[0].ticked);
    EXPECT_FALSE (items[1].ticked || items[2].ticked);
    menus.choose (2);
    EXPECT_NEAR (model->getParameter (M::channelType), 0.4999975f, 1e-7f);
    EXPECT_EQ (playing(), 1);
    EXPECT_EQ (sent(), juce::StringArray (report + "oldValue:0.00000 curValue:1.00000"));

    mouse.click (channelKnob());
    ASSERT_EQ (menus.count(), 2);
    EXPECT_TRUE (menus.items()[1].ticked);
    menus.choose (2);
    mouse.click (channelKnob());
    menus.choose (0);
    EXPECT_EQ (model->getCurrentChannel(), 1);
    EXPECT_TRUE (sent().isEmpty());

    mouse.click (channelKnob());
    menus.choose (3);
    EXPECT_EQ (playing(), 2);
    EXPECT_EQ (sent(), juce::StringArray (report + "oldValue:1.00000 curValue:2.00000"));
}

// Automation moves the on switch and the five knobs that carry a macro
// index, never the channel knob, which a loaded state shows.
TEST_F (MagnarchPanelTest, AutomationLeavesTheChannelKnob)
{
    for (int parameter : { (int) M::onBypass, (int) M::channelType, (int) M::gain, (int) M::low, (int) M::mid,
                           (int) M::high, (int) M::level })
        model->setMacroParameterIndex (parameter, 3);
    model->setParameter (M::onBypass, 0.0f);
    model->setParameter (M::channelType, 1.0f);
    for (int k = M::gain; k <= M::level; ++k)
        model->setParameter (k, 0.9f);
    panel->setParameterAutomated (3, 0.0f);
    EXPECT_FALSE (panel->getOnSwitch().getToggleState());
    for (int k = 0; k < panel->getNumKnobs(); ++k)
        EXPECT_FLOAT_EQ ((float) panel->getKnob (k).getValue(), 0.9f) << k;
    EXPECT_EQ (channelKnob().positionOf (channelKnob().getValue()), 0);
    panel->loadParameterState();
    EXPECT_EQ (channelKnob().positionOf (channelKnob().getValue()), 2);
    EXPECT_TRUE (sent().isEmpty());
}

// Either curve missing: the warning covers the whole panel, on top, also
// above an open pop-over.
TEST_F (MagnarchPanelTest, AMissingCurveCoversThePanel)
{
    for (const char* file : { "MQD00D1Output.dat", "MQD00D2Output.dat" })
    {
        SCOPED_TRACE (file);
        ModuleFxMagnarchDistortionModel missing (frame_test::curveFixtures ("magnarch").without ("missing", file));
        ASSERT_FALSE (missing.areTablesLoaded());
        const auto covered = pedal_test::panelFor (missing, 405, &window);
        ASSERT_NE (covered, nullptr);
        covered->getSettings().setVisible (true);
        auto* top = covered->getChildComponent (covered->getNumChildComponents() - 1);
        EXPECT_EQ (top, covered->getDataWarning());
        EXPECT_EQ (top->getBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    }
}
} // namespace magnarch_panel_test
