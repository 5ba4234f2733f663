// The Blues Yowlen Overdrive's panel as the view factory makes it: its
// children as one table, its type knob's ten circuits, and the data warning
// over the whole face when any of its curves is missing or refused.
#include "../PedalTestSupport.h"

#include "modules/pedals/overdrive/blues_yowlen/ModuleFxBluesYowlenOverdriveViewController.h"
#include "modules/pedals/overdrive/blues_yowlen/TolvexBluesYowlenTypeKnob.h"
#include "support/modules/FrameTestSupport.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace blues_yowlen_panel_test {

namespace
{
namespace W = WarmUpPedalParameters;

// Asks the factory for module 306 and hands ownership of the result to the caller, or gives null
// when the view is not a PedalPanel. Both tests declare the window and the model before the panel,
// so the panel is destroyed first while the pointers it was built from are still valid.
std::unique_ptr<PedalPanel> panelFor (ModuleFxBluesYowlenOverdriveModel& model, juce::Component& editor)
{
    auto* made = createNewModuleViewController (&model, &editor, 306, nullptr);
    auto* panel = dynamic_cast<PedalPanel*> (made);
    // A view of another type would leak after the failed cast, as only the cast pointer is
    // returned; if the factory gave null, the delete does nothing.
    if (panel == nullptr)
        delete made;
    return std::unique_ptr<PedalPanel> (panel);
}
} // namespace

TEST (BluesYowlenPanel, ChildrenFollowTheTableAndTheTypeKnobNamesTheTenCircuits)
{
    widgettest::useStandInDisplay();
    widgettest::TestWindow window { 300, 300 };
    ModuleFxBluesYowlenOverdriveModel model (pedal_test::library);
    // Ten positions over 0 to 1 lie a ninth apart, so 4/9 is index 4, the position expected of the
    // knob below.
    model.setParameter (W::type, 4.0f / 9.0f);
    auto panel = panelFor (model, window);
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel->getModuleId(), 306);
    // With the library's curves there is no warning child, so the table below has to list all the
    // children.
    EXPECT_EQ (panel->getDataWarning(), nullptr);
    floorviewtest::expectChildLayout (*panel, { { "liveSwitchEditor_", {}, false },
                                                { "OnBypass", { 169, 6, 27, 27 } },
                                                { "Type", { 48, 178, 104, 26 } },
                                                { "Gain", { 20, 36, 36, 46 } },
                                                { "Tone", { 82, 36, 36, 46 } },
                                                { "Level", { 143, 36, 36, 46 } },
                                                { "Oversampling", { 8, 8, 17, 17 } },
                                                { "settingComponent_", { 0, 0, 200, 244 }, false } });
    // Index 7 is the table's last row, settingComponent_; a child inserted before it shifts this
    // index too.
    EXPECT_EQ (typeid (*panel->getChildComponent (7)), typeid (DistortionModuleSettingComponentWide));

    auto* knob = dynamic_cast<TolvexBluesYowlenTypeKnob*> (panel->getPositionKnob());
    ASSERT_NE (knob, nullptr);
    ASSERT_EQ (knob->getNumPositions(), 10);
    // Compared exactly, and slightly under 1/9: nine intervals make about 0.9999989, not 1. The
    // texts below are asked for at exact ninths, so the lookup has to absorb that difference.
    EXPECT_EQ (knob->getInterval(), 0.11111099272966385);
    EXPECT_EQ (knob->positionOf (knob->getValue()), 4) << "the panel shows the stored type";
    juce::StringArray shown;
    for (int type = 0; type < 10; ++type)
        shown.add (knob->getTextFromValue (type / 9.0));
    EXPECT_EQ (shown, TolvexBluesYowlenTypeKnob::labels());
    for (const auto& label : shown)
        EXPECT_EQ (label, label.toUpperCase());
    // A set drops duplicates, so two types sharing a label would leave fewer than ten.
    EXPECT_EQ (std::set<juce::String> (shown.begin(), shown.end()).size(), 10u) << "ten different names";
    EXPECT_TRUE (knob->isDoubleClickReturnEnabled());
    EXPECT_EQ (knob->getDoubleClickReturnValue(), 0.0);
}

// Each of the three curves missing or refused: the warning on top, over the
// whole face.
TEST (BluesYowlenPanel, AnyMissingOrRefusedCurveCoversThePanelWithTheWarning)
{
    widgettest::useStandInDisplay();
    widgettest::TestWindow window { 300, 300 };
    const auto fixtures = frame_test::curveFixtures ("overdrive");
    for (const char* fault : { "missing", "malformed" })
        for (const char* file : { "BYL1MIN_VO.dat", "BYLOPAMP1.dat", "BYLOPAMP2.dat" })
        {
            SCOPED_TRACE (std::string (fault) + " " + file);
            ModuleFxBluesYowlenOverdriveModel model (fixtures.without (fault, file));
            // Confirms that the fixture really spoils the load; otherwise the checks below would
            // say nothing about the fault.
            ASSERT_FALSE (model.areTablesLoaded());
            auto panel = panelFor (model, window);
            ASSERT_NE (panel, nullptr);
            ASSERT_NE (panel->getDataWarning(), nullptr);
            // JUCE paints children in order, so the last child is the one on top.
            EXPECT_EQ (panel->getChildComponent (panel->getNumChildComponents() - 1), panel->getDataWarning());
            EXPECT_EQ (panel->getDataWarning()->getBounds(), juce::Rectangle<int> (0, 0, 200, 244));
        }
}

} // namespace blues_yowlen_panel_test
