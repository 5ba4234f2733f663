// The Bass Gnarvel Preamp's panel: its row of the pedal panel (the shared
// behaviour is checked on the other kinds in PedalPanelTest).
#include "../PedalPanelSupport.h"
#include "../PedalTestSupport.h"

#include "modules/pedals/preamp/ModuleFxBassGnarvelPreampViewController.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

using namespace widgettest;
namespace G = GnarvelPreampParameters;

namespace
{
// Prefix the panel's reports carry in this fixture; the tests append the message they expect.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:2 ";

// Builds a further panel for a model other than the fixture's, with the same module id.
std::unique_ptr<PedalPanel> panelFor (PedalFrame& model, juce::Component* editor)
{
    return pedal_test::panelFor (model, 603, editor);
}

// Runs on the complete curve library, so the panel comes up without a data warning.
struct BassGnarvelPreampPanelTest : pedal_test::PedalPanelFixture<ModuleFxBassGnarvelPreampModel, 603>
{
    BassGnarvelPreampPanelTest() : PedalPanelFixture (pedal_test::library) {}
};
} // namespace

TEST_F (BassGnarvelPreampPanelTest, ChildrenFollowTheLayoutTable)
{
    EXPECT_NE (dynamic_cast<ModuleFxBassGnarvelPreampViewController*> (panel.get()), nullptr);
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel->getDataWarning(), nullptr);
    // The order counts as well as the bounds: the pop-over is the ninth entry and is fetched below
    // as child 8.
    floorviewtest::expectChildLayout (*panel, { { "liveSwitchEditor_", {}, false },
                                                { "OnBypass", { 167, 7, 28, 28 } },
                                                { "Gain", { 18, 109, 40, 48 } },
                                                { "Low", { 18, 44, 40, 48 } },
                                                { "Mid", { 80, 44, 40, 48 } },
                                                { "High", { 142, 44, 40, 48 } },
                                                { "Volume", { 142, 109, 40, 48 } },
                                                { "Oversampling", { 8, 8, 17, 17 } },
                                                { "settingComponent_", { 0, 0, 200, 244 }, false } });
    const auto& popOver = *panel->getChildComponent (8);
    // typeid compares the exact dynamic type, so a class derived from the wide pop-over would fail
    // too.
    EXPECT_EQ (typeid (popOver), typeid (DistortionModuleSettingComponentWide));
    EXPECT_EQ (panel->getSettings().getKnob (0)->getName(), "InputVolume");
    EXPECT_EQ (panel->getSettings().getKnob (1)->getName(), "DryWet");
    EXPECT_TRUE (sent().isEmpty());
}

// Each knob writes its own parameter; Mid recomputes the whole network.
TEST_F (BassGnarvelPreampPanelTest, KnobsWriteTheirParameters)
{
    // Listed in the panel's knob order, which the loop index relies on.
    const int parameters[] { G::gain, G::low, G::mid, G::high, G::volume };
    for (int k = 0; k < 5; ++k)
    {
        // The values 0.1, 0.25, 0.4, 0.55 and 0.7 all differ from each other and from the default
        // 0.5, so a knob wired to another's parameter shows. The synchronous notification makes
        // the write land before the next line reads it.
        panel->getKnob (k).setValue (0.1 + 0.15 * k, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (model->getParameter (parameters[k]), (float) (0.1 + 0.15 * k)) << k;
    }
    panel->getSettings().getKnob (1)->setValue (0.3, juce::sendNotificationSync);
    EXPECT_EQ (model->getParameter (G::dryWet), 0.3f);
}

TEST_F (BassGnarvelPreampPanelTest, FourTimesFromOnceIsWrittenAndReported)
{
    mouse.click (panel->getSettingsButton());
    ASSERT_TRUE (panel->getSettings().isVisible());
    mouse.click (*panel->getSettings().getSwitch (2));
    // The stored value is the switch index over 3, while the report carries the index itself: 2 /
    // 3 against curValue:2.
    EXPECT_EQ (model->getParameter (G::oversampling), 2.0f / 3.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:0 curValue:2"));
    // Choosing the power already set changes nothing and must report nothing. The check relies on
    // the earlier sent() having taken the first report out of the list.
    mouse.click (*panel->getSettings().getSwitch (2));
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (BassGnarvelPreampPanelTest, AMacroReportForMidIsStoredFirst)
{
    const juce::String report = "MacroParameterIndexMenu paramName:Mid oldIndex:0 curIndex:2";
    // The report comes in as a menu would send it; the panel must store the index in the model and
    // also pass the text on behind its own prefix.
    panel->actionListenerCallback (report);
    EXPECT_EQ (model->getMacroParameterIndex (G::mid), 2);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:" + report));
    // The other parameters must keep index 0, which shows that the name in the report picked Mid
    // alone.
    for (int i = 0; i < G::count; ++i)
        EXPECT_EQ (model->getMacroParameterIndex (i), i == G::mid ? 2 : 0) << i;
}

// "BGNT2.dat" missing: the warning covers the whole panel, on top.
TEST_F (BassGnarvelPreampPanelTest, AMissingTubeTableCoversThePanel)
{
    // One absent file of the four is enough to leave the tables unloaded. The model is declared
    // before its panel so that it is destroyed after it.
    ModuleFxBassGnarvelPreampModel missing (frame_test::curveFixtures ("preamp").without ("missing", "BGNT2.dat"));
    ASSERT_FALSE (missing.areTablesLoaded());
    const auto covered = panelFor (missing, &window);
    ASSERT_NE (covered, nullptr);
    // JUCE draws later children over earlier ones, so the last child is the topmost.
    auto* top = covered->getChildComponent (covered->getNumChildComponents() - 1);
    EXPECT_EQ (top, covered->getDataWarning());
    EXPECT_EQ (top->getBounds(), juce::Rectangle<int> (0, 0, 200, 244));
}
