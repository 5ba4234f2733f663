// The Stereo Panner's panel as the view factory makes it: its children, the
// two source toggles that encode the source, the fader's and the knobs'
// reports and texts, the phase switch, the reports it records and a loaded
// state.
#include "../FxPanelTestSupport.h"

#include "modules/fx/utility/ModuleFxUtilityViewControllers.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SliderBinImg.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
namespace SP = StereoPannerParameters;
using Panel = ModuleFxStereoPannerViewController;

const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:1 ";

struct StereoPannerPanelTest : FactoryEffectPanelTest<Panel, ModuleFxStereoPannerModel, 2101>
{
    // The toggles' states: "LR", "L-", "-R" or "--".
    juce::String lit()
    {
        return juce::String (panel->getSourceButton (false).getToggleState() ? "L" : "-")
               + (panel->getSourceButton (true).getToggleState() ? "R" : "-");
    }

    int source() { return ModulePanel::nearestStep (model.getParameter (SP::source), 4); }
};

using fx_test::picture;
} // namespace

TEST_F (StereoPannerPanelTest, ChildrenAsOneTable)
{
    using namespace ButtonBinImg;
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel->getModuleId(), 2101);
    EXPECT_EQ (panel->getName(), "Stereo Panner");
    EXPECT_EQ (picture (FxBackgroundBinImg::bg_fx_stereopanner_png, FxBackgroundBinImg::bg_fx_stereopanner_pngSize).getBounds(),
               juce::Rectangle<int> (0, 0, 100, 244));
    const auto width = picture (KnobBinImg::knob_regularwhite_2025_101_png, KnobBinImg::knob_regularwhite_2025_101_pngSize);
    const auto pan = picture (KnobBinImg::knob_whiteharmonic_4048_101_png, KnobBinImg::knob_whiteharmonic_4048_101_pngSize);
    EXPECT_EQ (width.getBounds(), juce::Rectangle<int> (0, 0, 20, 25 * 101));
    EXPECT_EQ (pan.getBounds(), juce::Rectangle<int> (0, 0, 40, 48 * 101));
    ASSERT_EQ (panel->getNumChildComponents(), 8);
    EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
    const auto child = [this] (int i) { return panel->getChildComponent (i); };
    const auto plain = [&] (int i) {
        auto* b = dynamic_cast<Tolvex2StateButton*> (child (i));
        return b != nullptr && dynamic_cast<Tolvex2StateButtonMI*> (b) == nullptr;
    };
    // Stereo: both toggles lit; Width 1 (the last frame), Panning at the middle.
    fx_test::expectChildren ({
        { child (1), dynamic_cast<Tolvex2StateButtonMI*> (child (1)) != nullptr, "OnBypass", { 67, 7, 28, 28 },
          picture (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize), 2, 1, true },
        { child (2), plain (2), "Source", { 15, 29, 20, 20 }, picture (button_square_left_2020_2_png, button_square_left_2020_2_pngSize), 2, 1, true },
        { child (3), plain (3), "Source", { 35, 29, 20, 20 }, picture (button_square_right_2020_2_png, button_square_right_2020_2_pngSize), 2, 1, true },
        { child (5), dynamic_cast<TolvexKnob10MI*> (child (5)) != nullptr, "Width", { 58, 67, 20, 25 }, width, 101, 100, true },
        { child (6), dynamic_cast<TolvexKnobLRMI*> (child (6)) != nullptr, "Panning", { 48, 112, 40, 48 }, pan, 101, 50, true },
        { child (7), dynamic_cast<Tolvex2StateButtonMI*> (child (7)) != nullptr, "PhaseOn", { 53, 170, 28, 28 },
          picture (button_phase_black_2828_2_png, button_phase_black_2828_2_pngSize), 2, 0, true },
    });
    auto* fader = dynamic_cast<TolvexLog15SliderMI*> (child (4));
    ASSERT_NE (fader, nullptr);
    EXPECT_EQ (fader->getName(), "Level");
    EXPECT_EQ (fader->getBounds(), juce::Rectangle<int> (24, 50, 21, 177));
    const auto handle = picture (SliderBinImg::slider_rect_white_2118_1_png, SliderBinImg::slider_rect_white_2118_1_pngSize);
    EXPECT_EQ (handle.getBounds(), juce::Rectangle<int> (0, 0, 21, 18));
    EXPECT_TRUE (fx_test::showsHandle (*fader, handle));
    EXPECT_DOUBLE_EQ (fader->getInterval(), 0.00001);
    EXPECT_DOUBLE_EQ (panel->getWidthKnob().getInterval(), 0.00001);
    EXPECT_DOUBLE_EQ (panel->getPanKnob().getInterval(), 0.0001);
    EXPECT_TRUE (sent().isEmpty());
}

// The toggles' states after a click select the source: neither 0, left 1,
// right 2, both 3; one "RadioButtons" report each.
TEST_F (StereoPannerPanelTest, TheTwoSourceTogglesEncodeTheSource)
{
    const struct
    {
        bool right;
        const char* litAfter;
        int old, chosen;
    } clicks[] {
        { true, "L-", 3, 1 },  // the right one off: the left input
        { false, "--", 1, 0 }, // the only lit one off: silence
        { true, "-R", 0, 2 },
        { false, "LR", 2, 3 }, // the unlit one while one is lit: stereo
    };
    for (const auto& c : clicks)
    {
        SCOPED_TRACE (c.litAfter);
        mouse.click (panel->getSourceButton (c.right));
        EXPECT_EQ (lit(), c.litAfter);
        EXPECT_EQ (source(), c.chosen);
        EXPECT_FLOAT_EQ (model.getParameter (SP::source), (float) c.chosen / 3.0f);
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:Source oldValue:" + juce::String (c.old)
                                              + " curValue:" + juce::String (c.chosen)));
    }
    // Their own change reports are not heard.
    panel->actionListenerCallback ("Tolvex2StateButton paramName:Source oldValue:true curValue:false");
    EXPECT_FLOAT_EQ (model.getParameter (SP::source), 1.0f);
    sent();
}

// The fader, the knobs and the phase switch write their parameters and
// report once; the fader shows the level in dB, the knobs 10 x the width and
// the balance.
TEST_F (StereoPannerPanelTest, FaderKnobsAndPhaseWriteAndReport)
{
    auto& fader = panel->getLevelFader();
    EXPECT_EQ (fader.getTextFromValue (0.0), "-Inf dB");
    EXPECT_EQ (fader.getTextFromValue (1.0), "6.02 dB");
    EXPECT_EQ (fader.getTextFromValue (0.808879), "0.00 dB");
    EXPECT_EQ (panel->getWidthKnob().getTextFromValue (0.5), "5");
    EXPECT_EQ (panel->getPanKnob().getTextFromValue (0.25), "L = 75.00%, R = 25.00%");

    const struct
    {
        ReportingSlider* widget;
        int parameter;
        const char* kind;
    } sliders[] { { &fader, SP::level, "TolvexVerticalSlider" },
                  { &panel->getWidthKnob(), SP::width, "TolvexKnob" },
                  { &panel->getPanKnob(), SP::panning, "TolvexKnob" } };
    for (const auto& s : sliders)
    {
        const char* name = model.getParameterName (s.parameter);
        SCOPED_TRACE (name);
        const float fallback = model.getDefaultParameter (s.parameter);
        const auto centre = Mouse::centreOf (*s.widget);
        mouse.press (*s.widget, centre);
        mouse.drag (*s.widget, centre.translated (0.0f, 20.0f));
        mouse.release (*s.widget, centre.translated (0.0f, 20.0f));
        const float dragged = model.getParameter (s.parameter);
        EXPECT_LT (dragged, fallback);
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:" + s.kind + " paramName:" + name + " oldValue:"
                                              + juce::String (fallback, 5) + " curValue:" + juce::String (dragged, 5)));
        mouse.doubleClick (*s.widget);
        // The default on the widget's step (the level's 0.808879 as 0.80888).
        EXPECT_NEAR (model.getParameter (s.parameter), fallback, 5e-6f);
        sent();
    }

    mouse.click (panel->getPhaseSwitch());
    EXPECT_EQ (model.getParameter (SP::phaseOn), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:PhaseOn oldValue:false curValue:true"));
}

TEST_F (StereoPannerPanelTest, RecordsItsOwnReportKindsOnly)
{
    fx_test::expectRecordsOnly (*panel, [this] { return sent(); }, wrap,
                                { "TolvexVerticalSlider paramName:Level oldValue:0.80888 curValue:0.50000",
                             "Tolvex2StateButton paramName:PhaseOn oldValue:false curValue:true",
                             "TolvexKnob paramName:Width oldValue:1.00000 curValue:0.50000",
                             "RadioButtons paramName:Source oldValue:3 curValue:1"},
                                { "PopupMenuNumber paramName:Source oldValue:0 curValue:1", "PopupMenuBool paramName:PhaseOn oldValue:false curValue:true" });
}

// A loaded state shows; automation refreshes the widgets of parameters on a
// macro only (the source toggles too when a stored state put Source on one).
TEST_F (StereoPannerPanelTest, LoadedStatesAndAutomation)
{
    for (const auto& [s, shown] : { std::pair { 0, "--" }, std::pair { 1, "L-" }, std::pair { 2, "-R" }, std::pair { 3, "LR" } })
    {
        model.setParameter (SP::source, (float) s / 3.0f);
        panel->loadParameterState();
        EXPECT_EQ (lit(), shown) << s;
    }
    model.setParameter (SP::width, 0.25f);
    model.setParameter (SP::source, 0.0f);
    panel->setParameterAutomated (9, 0.25f);
    EXPECT_FLOAT_EQ ((float) panel->getWidthKnob().getValue(), 1.0f) << "Width is on no macro";
    EXPECT_EQ (lit(), "LR");
    model.setMacroParameterIndex (SP::width, 9);
    model.setMacroParameterIndex (SP::source, 9);
    panel->setParameterAutomated (9, 0.25f);
    EXPECT_FLOAT_EQ ((float) panel->getWidthKnob().getValue(), 0.25f);
    EXPECT_EQ (lit(), "--");
    EXPECT_TRUE (sent().isEmpty());
}
