// The Wobblesk's panel as the view factory makes it: its children as one
// table (the slider row in three colours and the invert switches), the rise
// sliders' texts, the invert switches' edits and reports, the option menu
// and a loaded state.
#include "support/ui/FactoryPanelHarness.h"
#include "../../FxPanelTestSupport.h"

#include "modules/fx/modulation/wobblesk/ModuleFxWobbleskVibratoViewController.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/SliderBinImg.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace wobblesk_panel_test
{
using namespace widgettest;
namespace P = AutoVibratoParameters;
using Panel = ModuleFxWobbleskVibratoViewController;

// Every expected report starts with this text and continues with "ParamChanged:", so the trailing
// space is part of the match. Floor 0 and column 4 are the values passed to open() in the last
// test.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:4 ";

using WobbleskPanelTest = fx_test::MonoInputPanelTest<ModuleFxWobbleskVibratoModel, Panel, 1603>;

using fx_test::picture;

TEST_F (WobbleskPanelTest, ChildrenAsOneTable)
{
    using namespace ButtonBinImg;
    using namespace SliderBinImg;
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 400, 244));
    EXPECT_EQ (panel->getModuleId(), 1603);
    EXPECT_EQ (panel->getName(), "Wobblesk Vibrato");
    EXPECT_EQ (picture (FxBackgroundBinImg::bg_fx_vibrato_wobblesk_png, FxBackgroundBinImg::bg_fx_vibrato_wobblesk_pngSize)
                   .getBounds(),
               juce::Rectangle<int> (0, 0, 400, 244));

    // The test stops here on another count, because all checks below address children by index: 0
    // to 3 are switches, 4 to 11 the sliders, 12 the option button.
    ASSERT_EQ (panel->getNumChildComponents(), 13);
    EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
    const auto child = [this] (int i) { return panel->getChildComponent (i); };
    // A cast to the base type also succeeds for a derived button, so the second cast is what rules
    // out a Tolvex2StateButtonMI.
    const auto plainButton = [&child] (int i) {
        auto* b = dynamic_cast<Tolvex2StateButton*> (child (i));
        return b != nullptr && dynamic_cast<Tolvex2StateButtonMI*> (b) == nullptr;
    };
    const auto invert = picture (button_invert_round_2828_2_png, button_invert_round_2828_2_pngSize);
    // After each picture come its frame count and the frame expected, in the order showsFrame
    // takes them. OnBypass defaults to 1 and so shows frame 1, while the invert switches default
    // to 0.
    fx_test::expectChildren ({
        { child (1), child (1) == &panel->onSwitch, "OnBypass", { 344, 7, 28, 28 },
          picture (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize), 2, 1, true },
        { child (2), plainButton (2) && child (2) == &panel->rateInvertSwitch, "RateInvertOn", { 110, 165, 28, 28 }, invert,
          2, 0, true },
        { child (3), plainButton (3) && child (3) == &panel->depthInvertSwitch, "DepthInvertOn", { 224, 165, 28, 28 },
          invert, 2, 0, true },
        { child (12), child (12) == &panel->optionButton, "prefButton_", { 28, 8, 17, 17 },
          picture (button_prefs_1751_3_png, button_prefs_1751_3_pngSize), 3, 0, true },
    });
    EXPECT_EQ (panel->rateInvertSwitch.getTooltip(), "INVERSE RATE");
    EXPECT_EQ (panel->depthInvertSwitch.getTooltip(), "INVERSE DEPTH");

    // Both casts give null for a child of another type, so a wrong order shows up as a failed row.
    const auto slider = [&child] (int i) { return dynamic_cast<juce::Slider*> (child (i)); };
    const auto is10 = [&child] (int i) { return dynamic_cast<TolvexVerticalSlider10MI*> (child (i)) != nullptr; };
    const auto isRise = [&child] (int i) { return dynamic_cast<TolvexVerticalRise4000msSliderMI*> (child (i)) != nullptr; };
    const auto rate = picture (slider_rect_redgold_2432_1_png, slider_rect_redgold_2432_1_pngSize);
    // An image that failed to load has empty bounds, so this fails before the row is compared with
    // a blank picture.
    EXPECT_EQ (rate.getBounds(), juce::Rectangle<int> (0, 0, 24, 32));
    // RateFreqSync and RateFreq share position 145, and the last column tells which one is
    // visible. SyncOn defaults to 0, so the free rate shows and the note value is hidden.
    fx_test::expectSliderRow ({
        { slider (4), is10 (4), "RateSensitivity", 59, true },
        { slider (5), dynamic_cast<TolvexModDelaySyncVerticalSliderMI*> (child (5)) != nullptr, "RateFreqSync", 145, false },
        { slider (6), isRise (6), "RateRise", 102, true },
        { slider (7), dynamic_cast<TolvexLog10ModDelay20HzMaxVerticalMI*> (child (7)) != nullptr, "RateFreq", 145, true },
    }, rate);
    const auto depth = picture (slider_rect_darksilver_2432_1_png, slider_rect_darksilver_2432_1_pngSize);
    EXPECT_EQ (depth.getBounds(), juce::Rectangle<int> (0, 0, 24, 32));
    fx_test::expectSliderRow ({
        { slider (8), is10 (8), "DepthSensitivity", 188, true },
        { slider (9), isRise (9), "DepthRise", 231, true },
        { slider (10), is10 (10), "DepthAmount", 274, true },
    }, depth);
    const auto level = picture (slider_rect_goldred_2432_1_png, slider_rect_goldred_2432_1_pngSize);
    EXPECT_EQ (level.getBounds(), juce::Rectangle<int> (0, 0, 24, 32));
    fx_test::expectSliderRow ({ { slider (11), is10 (11), "Level", 317, true } }, level);
    // Building the panel and reading its children must not put anything into the history.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (WobbleskPanelTest, TheRiseSlidersShowTheirMilliseconds)
{
    for (auto* s : { &panel->rateRiseSlider, &panel->depthRiseSlider })
    {
        // The three points fit 4000 * (81^v - 1) / 80 ms: at 0.5, 81^0.5 is 9, giving 4000 * 8 /
        // 80 = 400. A linear scale would read 2000 there.
        EXPECT_EQ (s->getTextFromValue (0.0), "0.0 ms");
        EXPECT_EQ (s->getTextFromValue (0.5), "400.0 ms");
        EXPECT_EQ (s->getTextFromValue (1.0), "4000.0 ms");
        // The step equals the last of the five decimals that the reports write, as in "0.50000".
        EXPECT_EQ (s->getInterval(), 0.00001);
    }
    // The note values lie 1/18 apart, so 1/6 is 3/18, index 3, which is the parameter's default.
    EXPECT_EQ (panel->rateSyncSlider.getTextFromValue (1.0 / 6.0), "1/1");
}

TEST_F (WobbleskPanelTest, TheIconNamesAndSizesTheKind)
{
    auto icon = ModuleIconView::create (1603);
    ASSERT_NE (icon, nullptr);
    EXPECT_EQ (icon->getModuleName(), "Wobblesk Vibrato");
    // The expected text comes from the model's own description, so icon and model cannot drift
    // apart unnoticed.
    EXPECT_EQ (icon->getModuleDescription(), model.getDescription().descriptiveName);
    EXPECT_EQ (icon->getModuleId(), 1603);
    EXPECT_EQ (icon->getWidth(), 85);
    EXPECT_EQ (icon->getHeight(), 52);
}

// The invert switches draw their own picture, off and on, never the random
// waveform's "RND" switch of the ring modulator.
TEST_F (WobbleskPanelTest, TheInvertSwitchesShowTheirOwnFrames)
{
    using namespace ButtonBinImg;
    const auto invert = picture (button_invert_round_2828_2_png, button_invert_round_2828_2_pngSize);
    const auto random = picture (button_random_round_2828_2_png, button_random_round_2828_2_pngSize);
    for (auto* button : { &panel->rateInvertSwitch, &panel->depthInvertSwitch })
    {
        SCOPED_TRACE (button->getName());
        for (const int frame : { 0, 1 })
        {
            // Without a notification only the drawn state changes. No edit is written to the model
            // or reported.
            button->setToggleState (frame == 1, juce::dontSendNotification);
            EXPECT_TRUE (fx_test::showsFrame (*button, invert, 2, frame));
            // The second picture proves that the comparison can tell two pictures apart, and that
            // neither button was given the wrong one.
            EXPECT_FALSE (fx_test::showsFrame (*button, random, 2, frame));
        }
        // The loop ends with the button on, so frame 0 must no longer match. Were both frames
        // alike, the checks in the loop would pass without showing that the picture follows the
        // state.
        EXPECT_FALSE (fx_test::showsFrame (*button, invert, 2, 0)) << "the on frame differs from the off frame";
    }
}

// A click writes the switch and records one entry, as the on switch does.
TEST_F (WobbleskPanelTest, TheInvertSwitchesWriteAndRecordTheirEdits)
{
    const struct
    {
        Tolvex2StateButton* button;
        int parameter;
        const char* name;
    } rows[] { { &panel->rateInvertSwitch, P::rateInvertOn, "RateInvertOn" },
               { &panel->depthInvertSwitch, P::depthInvertOn, "DepthInvertOn" } };
    for (const auto& row : rows)
    {
        mouse.click (*row.button);
        EXPECT_EQ (model.getParameter (row.parameter), 1.0f) << row.name;
        // The array has exactly one entry, so a click that reported twice would fail. The same
        // holds after the second click, which means sent() returns only what arrived since it was
        // last called.
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:" + row.name
                                              + " oldValue:false curValue:true"));
        mouse.click (*row.button);
        EXPECT_EQ (model.getParameter (row.parameter), 0.0f) << row.name;
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:" + row.name
                                              + " oldValue:true curValue:false"));
    }
}

// Three items ticked by their switches; "Rate Sync" swaps the rate sliders;
// "Link" with StereoOn off still stores the switch and records it.
TEST_F (WobbleskPanelTest, TheOptionMenuSwitchesSyncLinkAndStereo)
{
    // Set before the menu opens and against its default of 0, so that one tick differs from the
    // others and must come from the model's current value.
    model.setParameter (P::stereoOn, 1.0f);
    clickOptions();
    ASSERT_EQ (menus.count(), 1) << "on the press";
    const auto items = menus.items();
    // The size must hold before items[0] to items[2] are read.
    ASSERT_EQ (items.size(), 3u);
    EXPECT_EQ (items[0].text, "Rate Sync");
    EXPECT_EQ (items[1].text, "Link");
    EXPECT_EQ (items[2].text, "Stereo Mod");
    EXPECT_FALSE (items[0].ticked);
    EXPECT_FALSE (items[1].ticked);
    EXPECT_TRUE (items[2].ticked);
    // Choices count from 1 while the items vector counts from 0, so 3 picks items[2], "Stereo
    // Mod". It was ticked, hence true to false.
    menus.choose (3);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:StereoOn oldValue:true curValue:false"));

    // Each choice needs the menu opened again. StereoOn is off by now, from the step before.
    clickOptions();
    menus.choose (2);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:LinkOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getParameter (P::linkOn), 1.0f);

    clickOptions();
    menus.choose (1);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:SyncOn oldValue:false curValue:true"));
    EXPECT_TRUE (panel->rateSyncSlider.isVisible());
    EXPECT_FALSE (panel->rateSlider.isVisible());
}

TEST_F (WobbleskPanelTest, OnlyItsWidgetsReportsBecomeHistory)
{
    // The last two reports name real parameters of this module but come from widget types the
    // panel does not have. Whether a report is recorded therefore depends on its leading widget
    // name, not on the parameter.
    fx_test::expectRecordsOnly (*panel, [this] { return sent(); }, wrap,
                                { "Tolvex2StateButton paramName:DepthInvertOn oldValue:false curValue:true",
                                  "TolvexVerticalSlider paramName:RateRise oldValue:0.50000 curValue:0.70000",
                                  "PopupMenuBool paramName:LinkOn oldValue:false curValue:true" },
                                { "TolvexKnob paramName:Level oldValue:0.50000 curValue:0.70000",
                                  "RadioButtons paramName:RateFreqSync oldValue:3 curValue:4" });
}

// The macro names reach the on switch and the eight sliders, not the invert
// switches; automation moves a slider with a macro.
TEST_F (WobbleskPanelTest, MacrosReachTheSwitchAndTheSliders)
{
    juce::StringArray names;
    for (int i = 1; i <= 20; ++i)
        names.add ("Macro " + juce::String (i));
    panel->setMacroParameterNames (&names);
    // Addresses are compared, not contents: the widget must point at the caller's list rather than
    // hold a copy.
    EXPECT_EQ (panel->onSwitch.macroParameterNames, &names);
    // The element type has to be spelled out, since the sliders are of different classes and a
    // plain braced list could not deduce a common pointer type.
    for (auto* s : std::initializer_list<TolvexVerticalSliderMI*> {
             &panel->rateSensitivitySlider, &panel->rateRiseSlider, &panel->rateSlider, &panel->rateSyncSlider,
             &panel->depthSensitivitySlider, &panel->depthRiseSlider, &panel->depthAmountSlider, &panel->levelSlider })
        EXPECT_EQ (s->macroParameterNames, &names) << s->getName();

    model.setMacroParameterIndex (P::depthRise, 11);
    // The index is set on the model only. This call carries it over to the slider, which the next
    // line checks.
    panel->loadParameterState();
    EXPECT_EQ (panel->depthRiseSlider.macroParameterIndex, 11);
    // Model and panel are each told of the automated value. The slider moves from its default 0.5
    // to 0.8 because its macro index is 11, and the move must leave no history entry.
    model.setParameterAutomated (11, 0.8f);
    panel->setParameterAutomated (11, 0.8f);
    EXPECT_FLOAT_EQ ((float) panel->depthRiseSlider.getValue(), 0.8f);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (WobbleskPanelTest, APanelOpenedOnALoadedStateShowsIt)
{
    model.setParameter (P::rateInvertOn, 1.0f);
    model.setParameter (P::syncOn, 1.0f);
    model.setParameter (P::depthRise, 0.9f);
    model.setParameter (P::onBypass, 0.0f);
    // The values are already in the model, so the new panel has to pick them up while it is made.
    // The test makes no loadParameterState() call of its own.
    ASSERT_NE (open (model, 1603, 0, 4), nullptr);
    EXPECT_TRUE (panel->rateInvertSwitch.getToggleState());
    // Left at its default on purpose: with only the rate switch set, swapped bindings of the two
    // would show.
    EXPECT_FALSE (panel->depthInvertSwitch.getToggleState());
    EXPECT_TRUE (panel->rateSyncSlider.isVisible());
    EXPECT_FALSE (panel->rateSlider.isVisible());
    EXPECT_FLOAT_EQ ((float) panel->depthRiseSlider.getValue(), 0.9f);
    EXPECT_FALSE (panel->onSwitch.getToggleState());
}
} // namespace wobblesk_panel_test
