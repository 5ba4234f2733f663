// The Belltwist's panel as the view factory makes it: its children as one
// table (the slider row and the mode buttons), the value texts of its own
// sliders, the mode buttons' choice and reports, the option menu and a
// loaded state.
#include "support/ui/FactoryPanelHarness.h"
#include "../../FxPanelTestSupport.h"

#include "modules/fx/modulation/belltwist/ModuleFxBelltwistRingModulatorViewController.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/SliderBinImg.h"

#include <gtest/gtest.h>

namespace belltwist_panel_test
{
using namespace widgettest;
namespace P = RingModulatorParameters;
using Panel = ModuleFxBelltwistRingModulatorViewController;

// What a history report starts with when a widget message passes through the panel. The ids 0 and
// 4 are the floor and column the last test also passes to open(). The trailing space lets a test
// append the widget's own message directly.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:4 ";

// The fixture brings the model, the open panel, the mouse and the menus for module 1601. sent()
// hands over the reports gathered since its last call and empties the list, so each check sees
// only what happened in between.
struct BelltwistPanelTest : fx_test::MonoInputPanelTest<ModuleFxBelltwistRingModulatorModel, Panel, 1601>
{
    // The lit mode buttons, "1" for lit, in their order.
    juce::String lit()
    {
        // One character per button in array order, so the position is the mode index: "00010"
        // means index 3 alone is lit. Comparing the whole string also catches two lit buttons or
        // none.
        juce::String s;
        for (auto& b : panel->modeButtons)
            s << (b.getToggleState() ? "1" : "0");
        return s;
    }
};

using fx_test::picture;

// Child order is part of the check: live switch 0, on switch 1, mode buttons 2 to 6, sliders 7 to
// 14, option button 15. Adding or reordering a child in the panel shifts the indices used here.
TEST_F (BelltwistPanelTest, ChildrenAsOneTable)
{
    using namespace ButtonBinImg;
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 400, 244));
    EXPECT_EQ (panel->getModuleId(), 1601);
    EXPECT_EQ (panel->getName(), "Belltwist Ring Modulator");
    EXPECT_EQ (picture (FxBackgroundBinImg::bg_fx_ringmodulator_belltwist_png,
                      FxBackgroundBinImg::bg_fx_ringmodulator_belltwist_pngSize)
                   .getBounds(),
               juce::Rectangle<int> (0, 0, 400, 244));
    // One handle picture serves all eight rows of expectSliderRow below.
    const auto handle = picture (SliderBinImg::slider_rect_bronze_2432_1_png, SliderBinImg::slider_rect_bronze_2432_1_pngSize);
    EXPECT_EQ (handle.getBounds(), juce::Rectangle<int> (0, 0, 24, 32));

    // ASSERT rather than EXPECT, because the rows below address children by fixed index and
    // getChildComponent gives null for an index out of range.
    ASSERT_EQ (panel->getNumChildComponents(), 16);
    EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
    const auto child = [this] (int i) { return panel->getChildComponent (i); };
    // True only for a two-state button that is not also the MI kind. The second cast matters
    // because a cast to Tolvex2StateButton alone would accept both.
    const auto plainButton = [&child] (int i) {
        auto* b = dynamic_cast<Tolvex2StateButton*> (child (i));
        return b != nullptr && dynamic_cast<Tolvex2StateButtonMI*> (b) == nullptr;
    };
    // SINE lit at the default mode.
    fx_test::expectChildren ({
        { child (1), child (1) == &panel->onSwitch, "OnBypass", { 344, 7, 28, 28 },
          picture (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize), 2, 1, true },
        { child (2), plainButton (2), "LFOMode", { 110, 165, 28, 28 },
          picture (button_sine_round_2828_2_png, button_sine_round_2828_2_pngSize), 2, 1, true },
        { child (3), plainButton (3), "LFOMode", { 148, 165, 28, 28 },
          picture (button_sinestep_round_2828_2_png, button_sinestep_round_2828_2_pngSize), 2, 0, true },
        { child (4), plainButton (4), "LFOMode", { 186, 165, 28, 28 },
          picture (button_square_round_2828_2_png, button_square_round_2828_2_pngSize), 2, 0, true },
        { child (5), plainButton (5), "LFOMode", { 224, 165, 28, 28 },
          picture (button_random_round_2828_2_png, button_random_round_2828_2_pngSize), 2, 0, true },
        { child (6), plainButton (6), "LFOMode", { 262, 165, 28, 28 },
          picture (button_envelope_round_2828_2_png, button_envelope_round_2828_2_pngSize), 2, 0, true },
        { child (15), child (15) == &panel->optionButton, "prefButton_", { 28, 8, 17, 17 },
          picture (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize), 3, 0, true },
    });
    // Listed in mode index order. The loop reads one entry per mode, so a larger Panel::modeCount
    // needs another tooltip here.
    const char* tooltips[] { "SINE", "SINE STEP", "SQUARE", "RANDOM", "ENVELOPE" };
    for (int k = 0; k < Panel::modeCount; ++k)
    {
        EXPECT_EQ (panel->modeButtons[(size_t) k].getTooltip(), tooltips[k]);
        // JUCE switches off the other buttons of a parent that share a non-zero radio group id, so
        // all the modes need the same one.
        EXPECT_EQ (panel->modeButtons[(size_t) k].getRadioGroupId(), 123);
        EXPECT_EQ (child (2 + k), &panel->modeButtons[(size_t) k]);
    }
    // The numbers step by 43 from 59 to 317. LFORateSync repeats the 59 of LFORate and is expected
    // hidden, since the two share one place and sync decides which is shown.
    fx_test::expectSliderRow ({
        { dynamic_cast<juce::Slider*> (child (7)), dynamic_cast<TolvexLog10ModDelay01to25HzMaxVerticalMI*> (child (7)) != nullptr, "LFORate", 59, true },
        { dynamic_cast<juce::Slider*> (child (8)), dynamic_cast<TolvexVerticalSlider10MI*> (child (8)) != nullptr, "LFODepth", 102, true },
        { dynamic_cast<juce::Slider*> (child (9)), dynamic_cast<TolvexLog10ModDelay06to4kHzMaxVerticalMI*> (child (9)) != nullptr, "ModFrequency", 145, true },
        { dynamic_cast<juce::Slider*> (child (10)), dynamic_cast<TolvexVerticalSlider10MI*> (child (10)) != nullptr, "ModWaveform", 188, true },
        { dynamic_cast<juce::Slider*> (child (11)), dynamic_cast<TolvexVerticalSlider10MI*> (child (11)) != nullptr, "ModShape", 231, true },
        { dynamic_cast<juce::Slider*> (child (12)), dynamic_cast<TolvexVerticalSliderMixMI*> (child (12)) != nullptr, "Mix", 274, true },
        { dynamic_cast<juce::Slider*> (child (13)), dynamic_cast<TolvexVerticalSlider10MI*> (child (13)) != nullptr, "Level", 317, true },
        { dynamic_cast<juce::Slider*> (child (14)), dynamic_cast<TolvexModDelaySyncVerticalSliderMI*> (child (14)) != nullptr, "LFORateSync", 59, false },
    }, handle);
    // Building the panel and setting its widgets to the defaults must not count as user edits.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (BelltwistPanelTest, TheRateAndFrequencySlidersShowTheirHertz)
{
    // At 0.5 both sliders stand a tenth of their range above the minimum: 0.10 + 0.1 * 24.90 =
    // 2.59 and 0.60 + 0.1 * 3999.40 = 400.54. A linear mapping would pass at both ends and fail in
    // these middle rows.
    const struct
    {
        juce::Slider* slider;
        double value;
        const char* text;
    } rows[] {
        { &panel->rateSlider, 0.0, "0.10 Hz" },      { &panel->rateSlider, 0.5, "2.59 Hz" },
        { &panel->rateSlider, 1.0, "25.00 Hz" },     { &panel->frequencySlider, 0.0, "0.60 Hz" },
        { &panel->frequencySlider, 0.5, "400.54 Hz" }, { &panel->frequencySlider, 1.0, "4000.00 Hz" },
    };
    for (const auto& row : rows)
        EXPECT_EQ (row.slider->getTextFromValue (row.value), row.text);
    EXPECT_EQ (panel->rateSyncSlider.getTextFromValue (1.0 / 6.0), "1/1");
}

TEST_F (BelltwistPanelTest, TheIconNamesAndSizesTheKind)
{
    auto icon = ModuleIconView::create (1601);
    // Stops here on a null icon, which the lines below would dereference.
    ASSERT_NE (icon, nullptr);
    EXPECT_EQ (icon->getModuleName(), "Belltwist Ring Modulator");
    EXPECT_EQ (icon->getModuleDescription(), model.getDescription().descriptiveName);
    EXPECT_EQ (icon->getModuleId(), 1601);
    EXPECT_EQ (icon->getTooltip(), icon->getModuleName());
    EXPECT_EQ (icon->getWidth(), 85);
    EXPECT_EQ (icon->getHeight(), 52);
}

// A click on another mode writes it and reports once; the lit one sends
// nothing.
TEST_F (BelltwistPanelTest, ModeButtonsChooseAndReportTheMode)
{
    mouse.click (panel->modeButtons[3]);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:LFOMode oldValue:0 curValue:3"));
    // The model stores the mode as index / 4, so 3 becomes 0.75 and 4 becomes 1.0, while the
    // report carries the plain index.
    EXPECT_EQ (model.getParameter (P::lfoMode), 0.75f);
    EXPECT_EQ (lit(), "00010");
    mouse.click (panel->modeButtons[3]);
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (lit(), "00010");
    mouse.click (panel->modeButtons[4]);
    // The old value is 3, so the repeated click on the lit button left the remembered mode alone.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:LFOMode oldValue:3 curValue:4"));
    EXPECT_EQ (model.getParameter (P::lfoMode), 1.0f);
    EXPECT_EQ (lit(), "00001");
}

// "Rate Sync" swaps the two rate sliders; "Stereo Mod" makes the mono input
// stereo; each records one entry.
TEST_F (BelltwistPanelTest, TheOptionMenuSwitchesSyncAndStereo)
{
    clickOptions();
    ASSERT_EQ (menus.count(), 1) << "on the press";
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].text, "Rate Sync");
    EXPECT_EQ (items[1].text, "Stereo Mod");
    // Menu choices count from 1 while items counts from 0: choose (1) takes items[0], "Rate Sync".
    menus.choose (1);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:SyncOn oldValue:false curValue:true"));
    EXPECT_TRUE (panel->rateSyncSlider.isVisible());
    EXPECT_FALSE (panel->rateSlider.isVisible());
    clickOptions();
    menus.choose (1);
    // Drops the report of switching sync off again, so the stereo check below finds exactly one
    // entry.
    sent();
    EXPECT_FALSE (panel->rateSyncSlider.isVisible());
    EXPECT_TRUE (panel->rateSlider.isVisible());

    EXPECT_EQ (model.getOutputsUsed(), 1);
    clickOptions();
    menus.choose (2);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:StereoOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getOutputsUsed(), 2);
}

TEST_F (BelltwistPanelTest, OnlyItsWidgetsReportsBecomeHistory)
{
    // The last string names a real parameter with well-formed values, so only its widget type,
    // TolvexKnob, sets it apart from the recorded ones.
    fx_test::expectRecordsOnly (*panel, [this] { return sent(); }, wrap,
                                { "Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false",
                                  "TolvexVerticalSlider paramName:ModShape oldValue:0.50000 curValue:0.70000",
                                  "PopupMenuBool paramName:StereoOn oldValue:false curValue:true",
                                  "RadioButtons paramName:LFOMode oldValue:0 curValue:1" },
                                { "TolvexKnob paramName:Mix oldValue:0.50000 curValue:0.70000" });
}

// The macro names reach the on switch and the eight sliders, not the mode
// buttons; automation moves a slider with a macro.
TEST_F (BelltwistPanelTest, MacrosReachTheSwitchAndTheSliders)
{
    juce::StringArray names;
    for (int i = 1; i <= 20; ++i)
        names.add ("Macro " + juce::String (i));
    panel->setMacroParameterNames (&names);
    // The widgets hold a pointer to the caller's array, so the checks compare addresses, not
    // texts.
    EXPECT_EQ (panel->onSwitch.macroParameterNames, &names);
    // The sliders are of different classes, so the list names their common base explicitly; a
    // plain braced list could not deduce one pointer type.
    for (auto* slider : std::initializer_list<TolvexVerticalSliderMI*> {
             &panel->rateSlider, &panel->rateSyncSlider, &panel->depthSlider, &panel->frequencySlider,
             &panel->waveformSlider, &panel->shapeSlider, &panel->mixSlider, &panel->levelSlider })
        EXPECT_EQ (slider->macroParameterNames, &names) << slider->getName();

    model.setMacroParameterIndex (P::modFrequency, 11);
    // The slider takes its macro index from the model during this load, which therefore has to
    // come after setMacroParameterIndex and before the automation.
    panel->loadParameterState();
    EXPECT_EQ (panel->frequencySlider.macroParameterIndex, 11);
    // Model and panel are each told of the automated value. The slider must follow it without a
    // report, because automation is not a user edit.
    model.setParameterAutomated (11, 0.8f);
    panel->setParameterAutomated (11, 0.8f);
    EXPECT_FLOAT_EQ ((float) panel->frequencySlider.getValue(), 0.8f);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (BelltwistPanelTest, APanelOpenedOnALoadedStateShowsIt)
{
    // The state is written before open(), so the new panel has to pick it up by itself, with no
    // loadParameterState() call from the test. Mode 0.75 is index 3, the fourth button.
    model.setParameter (P::lfoMode, 0.75f);
    model.setParameter (P::syncOn, 1.0f);
    model.setParameter (P::modShape, 0.9f);
    model.setParameter (P::onBypass, 0.0f);
    ASSERT_NE (open (model, 1601, 0, 4), nullptr);
    EXPECT_EQ (lit(), "00010") << "RANDOM only";
    EXPECT_TRUE (panel->rateSyncSlider.isVisible());
    EXPECT_FALSE (panel->rateSlider.isVisible());
    EXPECT_FLOAT_EQ ((float) panel->shapeSlider.getValue(), 0.9f);
    EXPECT_FALSE (panel->onSwitch.getToggleState());
}
} // namespace belltwist_panel_test
