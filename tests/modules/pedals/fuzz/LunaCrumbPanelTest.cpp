// The Luna Crumb Fuzz's panel: its row of the pedal panel with the type knob
// (the shared behaviour is checked on the warm-up test kind in
// WarmUpPedalPanelTest): its layout, the type knob's menu, drag and
// double-click reports in whole variants, its value texts, and the
// oversampling buttons on parameter 7.
#include "../PedalPanelSupport.h"
#include "../PedalTestSupport.h"

#include "modules/pedals/fuzz/luna_crumb/ModuleFxLunaCrumbFuzzViewController.h"
#include "modules/pedals/fuzz/luna_crumb/TolvexLunaCrumbTypeKnob.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

namespace luna_crumb_panel_test
{
using namespace widgettest;
namespace W = WarmUpPedalParameters;

namespace
{
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:2 ";

juce::String typeReport (const char* from, const char* to)
{
    return wrap + "ParamChanged:TolvexKnob paramName:Type oldValue:" + from + " curValue:" + to;
}

struct LunaCrumbPanelTest : pedal_test::PedalPanelFixture<ModuleFxLunaCrumbFuzzModel, 505>
{
    LunaCrumbPanelTest() : PedalPanelFixture (pedal_test::library) {}

    MenuCapture menus;
    PositionKnob& typeKnob() { return *panel->getPositionKnob(); }
    int variant() const { return W::variantOf (model->getParameter (W::type)); }
    void showVariant (int k)
    {
        model->setParameter (W::type, (float) k / 9.0f);
        panel->loadParameterState();
    }
};
} // namespace

TEST_F (LunaCrumbPanelTest, ChildrenFollowTheLayoutTable)
{
    EXPECT_NE (dynamic_cast<ModuleFxLunaCrumbFuzzViewController*> (panel.get()), nullptr);
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel->getDataWarning(), nullptr);
    floorviewtest::expectChildLayout (*panel, { { "liveSwitchEditor_", {}, false },
                                                { "OnBypass", { 167, 7, 28, 28 } },
                                                { "Type", { 52, 196, 98, 26 } },
                                                { "Sustain", { 20, 34, 40, 48 } },
                                                { "Tone", { 80, 34, 40, 48 } },
                                                { "Level", { 140, 34, 40, 48 } },
                                                { "Oversampling", { 8, 8, 17, 17 } },
                                                { "settingComponent_", { 0, 0, 200, 244 }, false } });
    EXPECT_NE (dynamic_cast<TolvexLunaCrumbTypeKnob*> (panel->getChildComponent (2)), nullptr);
    EXPECT_EQ (typeid (*panel->getChildComponent (7)), typeid (DistortionModuleSettingComponentWide));
    EXPECT_EQ (typeKnob().getInterval(), 0.11111099272966385);
    EXPECT_TRUE (sent().isEmpty());
}

// Nearest ninth, halves to the even one; nothing beyond the ten.
TEST_F (LunaCrumbPanelTest, ValueTextsByNearestVariant)
{
    const auto label = [this] (int k) { return typeKnob().getTextFromValue ((double) k / 9.0); };
    juce::StringArray labels;
    for (int k = 0; k < 10; ++k)
    {
        EXPECT_TRUE (label (k).isNotEmpty()) << k;
        EXPECT_EQ (label (k), label (k).toUpperCase()) << k;
        labels.addIfNotAlreadyThere (label (k));
    }
    EXPECT_EQ (labels.size(), 10);

    struct Case
    {
        double value;
        int variant; // -1: no text
    };
    for (const auto& c : { Case { 0.0, 0 }, Case { 0.05, 0 }, Case { -0.05, 0 }, Case { 0.06, 1 }, Case { 2.5 / 9.0, 2 },
                           Case { 1.0, 9 }, Case { 1.06, -1 }, Case { -0.06, -1 } })
        EXPECT_EQ (typeKnob().getTextFromValue (c.value), c.variant < 0 ? juce::String() : label (c.variant)) << c.value;
}

// A click without moving opens the menu of the ten, the shown one ticked;
// entry 6 while variant 2 shows writes variant 5 at once, then reports; the same
// entry or a dismissal sends nothing.
TEST_F (LunaCrumbPanelTest, TheMenuChoosesAVariant)
{
    showVariant (2);
    mouse.click (typeKnob());
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 10u);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ (items[(size_t) i].id, i + 1);
        EXPECT_EQ (items[(size_t) i].text, typeKnob().getTextFromValue ((double) i / 9.0));
        EXPECT_EQ (items[(size_t) i].ticked, i == 2) << i;
    }
    EXPECT_TRUE (sent().isEmpty()) << "the click itself reports nothing";

    // Written at once, within the choice; the report follows.
    menus.choose (6);
    EXPECT_EQ (variant(), 5);
    EXPECT_EQ (frame_test::stateTexts (*model->getModuleStateElement())[(size_t) W::type], "Type=5:number");
    EXPECT_EQ (sent(), juce::StringArray (typeReport ("2.00000", "5.00000")));

    for (int answer : { 6, 0 })
    {
        mouse.click (typeKnob());
        menus.choose (answer);
        EXPECT_EQ (variant(), 5) << answer;
        EXPECT_TRUE (sent().isEmpty()) << answer;
    }
}

// A panel closed while its menu is open gets no call from it.
TEST_F (LunaCrumbPanelTest, AMenuOutlivingThePanelTouchesNothing)
{
    mouse.click (typeKnob());
    ASSERT_EQ (menus.count(), 1);
    log.reset();
    panel.reset();
    menus.choose (8);
    EXPECT_EQ (variant(), 0);
}

// A drag from variant 4 to 7 reports whole variants on release; a
// double-click at 7 reports the way back to 0, and at 0 nothing.
TEST_F (LunaCrumbPanelTest, DragAndDoubleClickReportWholeVariants)
{
    showVariant (4);
    const juce::Point<float> start { 49.0f, 13.0f };
    mouse.press (typeKnob(), start);
    mouse.drag (typeKnob(), start + juce::Point<float> (0.0f, -4.0f));
    // Three of the nine steps of the 250-pixel drag, and a little more.
    mouse.drag (typeKnob(), start + juce::Point<float> (0.0f, -90.0f));
    mouse.release (typeKnob(), start + juce::Point<float> (0.0f, -90.0f));
    EXPECT_EQ (variant(), 7);
    EXPECT_EQ (sent(), juce::StringArray (typeReport ("4.00000", "7.00000")));
    EXPECT_EQ (menus.count(), 0);

    mouse.doubleClick (typeKnob());
    EXPECT_EQ (variant(), 0);
    EXPECT_EQ (sent(), juce::StringArray (typeReport ("7.00000", "0.00000")));
    mouse.doubleClick (typeKnob());
    EXPECT_TRUE (sent().isEmpty());
}

// "4x" from "1x" writes and reports on parameter 7; automation never moves
// the type knob, a loaded state does.
TEST_F (LunaCrumbPanelTest, OversamplingButtonsAndAutomation)
{
    mouse.click (panel->getSettingsButton());
    mouse.click (*panel->getSettings().getSwitch (2));
    EXPECT_EQ (model->getParameter (W::oversampling), 2.0f / 3.0f);
    EXPECT_EQ (model->getParameter (W::dryWet), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:0 curValue:2"));

    model->setMacroParameterIndex (W::type, 2);
    model->setParameter (W::type, 6.0f / 9.0f);
    panel->setParameterAutomated (W::type, 6.0f / 9.0f);
    EXPECT_EQ (typeKnob().positionOf (typeKnob().getValue()), 0);
    panel->loadParameterState();
    EXPECT_EQ (typeKnob().positionOf (typeKnob().getValue()), 6);
}

TEST_F (LunaCrumbPanelTest, AMissingCurveCoversThePanel)
{
    ModuleFxLunaCrumbFuzzModel missing (frame_test::curveFixtures ("fuzz").without ("missing", "FLCD1Output.dat"));
    ASSERT_FALSE (missing.areTablesLoaded());
    const auto covered = pedal_test::panelFor (missing, 505, &window);
    ASSERT_NE (covered, nullptr);
    auto* top = covered->getChildComponent (covered->getNumChildComponents() - 1);
    EXPECT_EQ (top, covered->getDataWarning());
    EXPECT_EQ (top->getBounds(), juce::Rectangle<int> (0, 0, 200, 244));
}
} // namespace luna_crumb_panel_test
