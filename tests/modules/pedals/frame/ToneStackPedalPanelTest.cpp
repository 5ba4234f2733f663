// The tone-stack pedals' panels: their rows of the pedal panel, five knobs on
// a 200-wide face (Low, Mid and High, or Low, High and Presence) (the shared behaviour is checked on the other kinds in
// PedalPanelTest).
#include "../PedalPanelSupport.h"
#include "../PedalTestSupport.h"

#include "modules/pedals/distortion/bassclobrix/ModuleFxBassClobrixDistortionViewController.h"
#include "modules/pedals/preamp/bass_gnarvel/ModuleFxBassGnarvelPreampViewController.h"
#include "modules/pedals/preamp/bass_thudrin/ModuleFxBassThudrinPreampViewController.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

#include <array>
#include <tuple>

// This directory's tests compile as one unit: names of its own.
namespace tone_stack_pedal_panel_test {

using namespace widgettest;
namespace G = ToneStackPedalParameters;

namespace
{
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:2 ";

// A kind, its fixture family, a curve file missing there and the names of
// its five knobs in the panel's order.
struct PanelRow
{
    int id;
    const char* name;
    const char* family;
    const char* curveFile;
    std::unique_ptr<PedalFrame> (*make) (const juce::File& folder);
    bool (*isItsPanel) (PedalPanel*);
    std::array<const char*, 5> knobNames { "Gain", "Low", "Mid", "High", "Volume" };
};

const PanelRow rows[] {
    { 603, "BassGnarvelPreamp", "preamp", "BGNT2.dat",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxBassGnarvelPreampModel> (f); },
      [] (PedalPanel* p) { return dynamic_cast<ModuleFxBassGnarvelPreampViewController*> (p) != nullptr; } },
    { 406, "BassClobrixDistortion", "bassclobrix", "CXDT1Output.dat",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxBassClobrixDistortionModel> (f); },
      [] (PedalPanel* p) { return dynamic_cast<ModuleFxBassClobrixDistortionViewController*> (p) != nullptr; } },
    { 604, "BassThudrinPreamp", "preamp", "THDD1Output.dat",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxBassThudrinPreampModel> (f); },
      [] (PedalPanel* p) { return dynamic_cast<ModuleFxBassThudrinPreampViewController*> (p) != nullptr; },
      { "Gain", "Low", "High", "Presence", "Volume" } },
};

using pedal_test::panelFor;

// The five main knobs in the panel's order, by parameter.
constexpr int mainKnobs[] { G::gain, G::low, G::mid, G::high, G::volume };

struct ToneStackPedalPanelTest : pedal_test::PedalPanelRowFixture<PanelRow>
{
    ToneStackPedalPanelTest() : PedalPanelRowFixture (pedal_test::library) {}
};
} // namespace

TEST_P (ToneStackPedalPanelTest, ChildrenFollowTheLayoutTable)
{
    EXPECT_TRUE (GetParam().isItsPanel (panel.get()));
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel->getDataWarning(), nullptr);
    const auto& names = GetParam().knobNames;
    floorviewtest::expectChildLayout (*panel, { { "liveSwitchEditor_", {}, false },
                                                { "OnBypass", { 167, 7, 28, 28 } },
                                                { names[0], { 18, 109, 40, 48 } },
                                                { names[1], { 18, 44, 40, 48 } },
                                                { names[2], { 80, 44, 40, 48 } },
                                                { names[3], { 142, 44, 40, 48 } },
                                                { names[4], { 142, 109, 40, 48 } },
                                                { "Oversampling", { 8, 8, 17, 17 } },
                                                { "settingComponent_", { 0, 0, 200, 244 }, false } });
    const auto& popOver = *panel->getChildComponent (8);
    EXPECT_EQ (typeid (popOver), typeid (DistortionModuleSettingComponentWide));
    EXPECT_EQ (panel->getSettings().getKnob (0)->getName(), "InputVolume");
    EXPECT_EQ (panel->getSettings().getKnob (1)->getName(), "DryWet");
    EXPECT_TRUE (sent().isEmpty());
}

// Each knob writes its own parameter.
TEST_P (ToneStackPedalPanelTest, KnobsWriteTheirParameters)
{
    for (int k = 0; k < 5; ++k)
    {
        panel->getKnob (k).setValue (0.1 + 0.15 * k, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (model->getParameter (mainKnobs[k]), (float) (0.1 + 0.15 * k)) << k;
    }
    panel->getSettings().getKnob (1)->setValue (0.3, juce::sendNotificationSync);
    EXPECT_EQ (model->getParameter (G::dryWet), 0.3f);
}

// A double-click returns each main knob to its default, 0.5, and reports it
// under its parameter's name ("Volume", whatever the face prints under it).
TEST_P (ToneStackPedalPanelTest, DoubleClickReturnsEachMainKnobToItsDefault)
{
    const auto& names = GetParam().knobNames;
    for (int k = 0; k < 5; ++k)
    {
        auto& knob = panel->getKnob (k);
        knob.setValue (0.8, juce::sendNotificationSync);
        static_cast<ReportingSlider&> (knob).setCurrentHistoryValue();
        mouse.doubleClick (knob);
        EXPECT_EQ (model->getParameter (mainKnobs[k]), 0.5f) << names[k];
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:" + names[k]
                                              + " oldValue:0.80000 curValue:0.50000"));
    }
}

// One report per new oversampling switch; the lit one again sends nothing.
TEST_P (ToneStackPedalPanelTest, ANewOversamplingSwitchIsWrittenAndReportedOnce)
{
    mouse.click (panel->getSettingsButton());
    ASSERT_TRUE (panel->getSettings().isVisible());
    mouse.click (*panel->getSettings().getSwitch (2));
    EXPECT_EQ (model->getParameter (G::oversampling), 2.0f / 3.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:0 curValue:2"));
    mouse.click (*panel->getSettings().getSwitch (2));
    EXPECT_TRUE (sent().isEmpty());
    mouse.click (*panel->getSettings().getSwitch (3));
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:2 curValue:3"));
}

// A macro on the middle or the right top knob (Mid or High; High or
// Presence): the report is stored first on that knob's parameter;
// automation then refreshes it (and nothing without a macro) from the model.
TEST_P (ToneStackPedalPanelTest, AMacroOnATopKnobFollowsAutomation)
{
    for (const auto& [knob, other, macro] : { std::tuple { 2, 3, 2 }, std::tuple { 3, 2, 4 } })
    {
        SCOPED_TRACE (GetParam().knobNames[(size_t) knob]);
        const int parameter = mainKnobs[knob];
        const juce::String report = juce::String ("MacroParameterIndexMenu paramName:") + GetParam().knobNames[(size_t) knob]
                                    + " oldIndex:0 curIndex:" + juce::String (macro);
        panel->actionListenerCallback (report);
        EXPECT_EQ (model->getMacroParameterIndex (parameter), macro);
        EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:" + report));
        for (int i = 0; i < G::count; ++i)
            EXPECT_EQ (model->getMacroParameterIndex (i), i == parameter ? macro : 0) << i;

        model->setParameter (parameter, 0.9f);
        model->setParameter (mainKnobs[other], 0.1f);
        panel->setParameterAutomated (0, 0.0f);
        EXPECT_FLOAT_EQ ((float) panel->getKnob (knob).getValue(), 0.9f);
        EXPECT_EQ (panel->getKnob (other).getValue(), 0.5);
        EXPECT_TRUE (sent().isEmpty());

        panel->actionListenerCallback (juce::String ("MacroParameterIndexMenu paramName:") + GetParam().knobNames[(size_t) knob]
                                       + " oldIndex:" + juce::String (macro) + " curIndex:0");
        sent();
        model->setParameter (parameter, 0.5f);
        model->setParameter (mainKnobs[other], 0.5f);
        panel->loadParameterState();
    }
}

// A missing curve file: the warning covers the whole panel, on top.
TEST_P (ToneStackPedalPanelTest, AMissingCurveFileCoversThePanel)
{
    const auto missing = GetParam().make (frame_test::curveFixtures (GetParam().family).without ("missing", GetParam().curveFile));
    ASSERT_FALSE (missing->areTablesLoaded());
    const auto covered = panelFor (*missing, GetParam().id, &window);
    ASSERT_NE (covered, nullptr);
    auto* top = covered->getChildComponent (covered->getNumChildComponents() - 1);
    EXPECT_EQ (top, covered->getDataWarning());
    EXPECT_EQ (top->getBounds(), juce::Rectangle<int> (0, 0, 200, 244));
}

INSTANTIATE_TEST_SUITE_P (Kinds, ToneStackPedalPanelTest, ::testing::ValuesIn (rows),
                          [] (const auto& row) { return std::string (row.param.name); });

} // namespace tone_stack_pedal_panel_test
