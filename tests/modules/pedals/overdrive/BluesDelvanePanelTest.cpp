// The Blues Delvane Overdrive's panel: its row of the pedal panel with the
// type knob (the shared behaviour is checked on the warm-up test kind in
// WarmUpPedalPanelTest).
#include "../PedalPanelSupport.h"
#include "../PedalTestSupport.h"

#include "modules/pedals/overdrive/blues_delvane/BluesDelvaneTypeKnob.h"
#include "modules/pedals/overdrive/blues_delvane/ModuleFxBluesDelvaneOverdriveViewController.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace blues_delvane_panel_test {

using namespace widgettest;
namespace W = WarmUpPedalParameters;

namespace
{
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:2 ";

std::unique_ptr<PedalPanel> panelFor (PedalFrame& model, juce::Component* editor)
{
    return pedal_test::panelFor (model, 305, editor);
}

struct BluesDelvanePanelTest : pedal_test::PedalPanelFixture<ModuleFxBluesDelvaneOverdriveModel, 305>
{
    BluesDelvanePanelTest() : PedalPanelFixture (pedal_test::library) {}

    MenuCapture menus;
    PositionKnob& typeKnob() { return *panel->getPositionKnob(); }
};
} // namespace

// Made in the order on switch, type knob, Gain, Level, Tone, gear, pop-over.
TEST_F (BluesDelvanePanelTest, ChildrenFollowTheLayoutTable)
{
    EXPECT_NE (dynamic_cast<ModuleFxBluesDelvaneOverdriveViewController*> (panel.get()), nullptr);
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 201, 244));
    EXPECT_EQ (panel->getDataWarning(), nullptr);
    floorviewtest::expectChildLayout (*panel, { { "liveSwitchEditor_", {}, false },
                                                { "OnBypass", { 167, 7, 28, 28 } },
                                                { "Type", { 76, 13, 48, 32 } },
                                                { "Gain", { 28, 17, 40, 48 } },
                                                // Its box ends where the on switch's begins.
                                                { "Level", { 127, 17, 40, 48 } },
                                                { "Tone", { 80, 59, 40, 48 } },
                                                { "Oversampling", { 8, 8, 17, 17 } },
                                                { "settingComponent_", { 0, 0, 201, 244 }, false } });
    EXPECT_NE (dynamic_cast<TolvexBluesDelvaneTypeKnob*> (panel->getChildComponent (2)), nullptr);
    const auto& popOver = *panel->getChildComponent (7);
    EXPECT_EQ (typeid (popOver), typeid (DistortionModuleSettingComponentWide));
    EXPECT_EQ (panel->getSettings().getKnob (0)->getName(), "InputVolume");
    EXPECT_EQ (panel->getSettings().getKnob (1)->getName(), "DryWet");
    EXPECT_TRUE (sent().isEmpty());
}

// Ten upper-case labels, one per variant, all different.
TEST_F (BluesDelvanePanelTest, TheTypeKnobNamesTenVariants)
{
    ASSERT_EQ (typeKnob().getNumPositions(), 10);
    juce::StringArray labels;
    for (int v = 0; v < 10; ++v)
    {
        const auto label = typeKnob().getTextFromValue ((double) v / 9.0);
        EXPECT_TRUE (label.isNotEmpty()) << v;
        EXPECT_EQ (label, label.toUpperCase()) << v;
        labels.addIfNotAlreadyThere (label);
    }
    EXPECT_EQ (labels.size(), 10);
}

// The type reads as a window naming the circuit, as the siblings' type
// selectors do: each variant shows a picture of its own on an opaque field
// (a knob's picture leaves its corners clear and tells the variants apart by
// a turn only).
TEST_F (BluesDelvanePanelTest, TheTypeShowsItsVariantInAWindow)
{
    auto& knob = typeKnob();
    std::vector<juce::Image> shown;
    for (int v = 0; v < 10; ++v)
    {
        knob.setValue ((double) v / 9.0, juce::dontSendNotification);
        shown.push_back (snapshot (knob));
        const auto& image = shown.back();
        for (auto corner : { juce::Point<int> (0, 0), { image.getWidth() - 1, 0 }, { 0, image.getHeight() - 1 },
                             { image.getWidth() - 1, image.getHeight() - 1 } })
            EXPECT_EQ (image.getPixelAt (corner.x, corner.y).getAlpha(), 255) << "variant " << v << " at " << corner.toString();
    }
    for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_FALSE (samePixels (shown[a], shown[b])) << a << " and " << b << " look alike";
}

// Each knob writes its own parameter; a type from the menu is written and
// reported in whole variants; the type knob has no macro menu.
TEST_F (BluesDelvanePanelTest, KnobsAndTheTypeMenuWriteTheirParameters)
{
    const int parameters[] { W::gain, W::level, W::tone };
    for (int k = 0; k < 3; ++k)
    {
        panel->getKnob (k).setValue (0.2 + 0.2 * k, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (model->getParameter (parameters[k]), (float) (0.2 + 0.2 * k)) << k;
    }
    sent();
    mouse.click (typeKnob());
    ASSERT_EQ (menus.count(), 1);
    menus.choose (7);
    EXPECT_EQ (W::variantOf (model->getParameter (W::type)), 6);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Type oldValue:0.00000 curValue:6.00000"));
    mouse.rightClick (typeKnob());
    EXPECT_EQ (menus.count(), 1) << "no macro menu";
}

// A stored "Type" of 9.4 opens as variant 9, its tenth label shown.
TEST_F (BluesDelvanePanelTest, AStoredTypeShowsItsLabel)
{
    const auto doc = juce::parseXML ("<MODULESTATE><Value property=\"Type\" type=\"number\">9.4</Value></MODULESTATE>");
    model->readPresetElement (doc->getFirstChildElement(), nullptr, false);
    panel->loadParameterState();
    EXPECT_EQ (typeKnob().positionOf (typeKnob().getValue()), 9);
    EXPECT_EQ (typeKnob().getTextFromValue (typeKnob().getValue()), typeKnob().getTextFromValue (1.0));
    EXPECT_EQ (typeKnob().getTextFromValue (1.0), "HOT");
}

// Each of the four files missing: the warning covers the whole panel, on top.
TEST_F (BluesDelvanePanelTest, AMissingCurveCoversThePanel)
{
    for (const char* file : { "BDODD1Output.dat", "BDODG1Output.dat", "BDODL1Output.dat", "BD2OPAMP.dat" })
    {
        SCOPED_TRACE (file);
        ModuleFxBluesDelvaneOverdriveModel missing (frame_test::curveFixtures ("overdrive").without ("missing", file));
        ASSERT_FALSE (missing.areTablesLoaded());
        const auto covered = panelFor (missing, &window);
        ASSERT_NE (covered, nullptr);
        auto* top = covered->getChildComponent (covered->getNumChildComponents() - 1);
        EXPECT_EQ (top, covered->getDataWarning());
        EXPECT_EQ (top->getBounds(), juce::Rectangle<int> (0, 0, 201, 244));
    }
}
} // namespace blues_delvane_panel_test
