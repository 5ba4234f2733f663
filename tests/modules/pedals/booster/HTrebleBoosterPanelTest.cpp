// The H-Treble Booster's panel, made by the view factory: its children, what
// they show, the reports of its knobs, switch and oversampling menu, the
// data warning, macros, the live switch; and the browser's icon.
#include "../../amps/AmpPanelTestSupport.h"

#include "modules/pedals/booster/htreble/ModuleFxHoltmereTrebleBoosterViewController.h"
#include "support/ui/IconRowChecks.h"
#include "ui/floor/LiveSwitchEditor.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace h_treble_booster_panel_test {

using namespace widgettest;
using namespace amp_test;
namespace HP = HTrebleBoosterParameters;
using Panel = ModuleFxHoltmereTrebleBoosterViewController;

namespace
{
// The text before each report expected below: a panel's report reaches the listener as this prefix
// followed by the kind of change, the widget, the parameter and both values.
const juce::String wrap = historyWrap;

// Gives the shared fixture its model, id, name and panel size. The tests then work the panel with
// the fixture's mouse and menus and compare the model with the reports from sent(). Reading sent()
// also empties it, so each check sees only what was reported since the last one.
struct HTrebleBoosterPanelTest : PanelFixture<Panel, int>
{
    std::unique_ptr<ModuleFrame> makeModelOn (const juce::File& folder) const override
    {
        return std::make_unique<ModuleFxHoltmereTrebleBoosterModel> (folder);
    }
    int kindId() const override { return 700; }
    std::string kindName() const override { return "HTrebleBooster"; }
    // Must match the size of the background picture, which the layout test asserts as 100 by 244.
    juce::Rectangle<int> panelBounds() const override { return { 0, 0, 100, 244 }; }

    // Any parameter other than hpFreq yields the Level knob, so callers pass only those two.
    TolvexKnobMI& knobOf (int parameter)
    {
        if (parameter == HP::hpFreq)
            return panel->getHPFreqKnob();
        return panel->getLevelKnob();
    }
};

// Both knobs draw from this strip of 101 frames, so a value v shows frame 100 v: 0.5 is frame 50
// and 0.62 is frame 62.
const juce::Image knobStrip()
{
    return embeddedPicture (KnobBinImg::knob_reddavies_4048_101_png, KnobBinImg::knob_reddavies_4048_101_pngSize);
}
} // namespace

TEST_F (HTrebleBoosterPanelTest, ChildrenFollowTheTableWithTheirClassesAndPictures)
{
    expectTypedLayout ({
        { "liveSwitchEditor_", {}, typeid (LiveSwitchEditor) },
        { "OnBypass", { 67, 7, 28, 28 }, typeid (Tolvex2StateButtonMI) },
        { "HPFreq", { 17, 28, 40, 48 }, typeid (HTrebleHPFreqKnobMI) },
        { "Level", { 17, 98, 40, 48 }, typeid (TolvexKnob10MI) },
        { "Oversampling", { 8, 8, 17, 17 }, typeid (Tolvex3StateButton) },
    });
    EXPECT_EQ (panel->getName(), "H-Treble Booster");

    const auto background = pictureNamed ("bg_fx_booster_htreble_png");
    ASSERT_EQ (background.getBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    // The point lies below the Level knob, which ends at y = 98 + 48 = 146, so no control covers
    // the background there.
    EXPECT_EQ (snapshot (*panel).getPixelAt (50, 200), background.getPixelAt (50, 200)) << "the background";

    // A new module: on, both knobs at 0.5 (frame 50).
    using namespace ButtonBinImg;
    expectDrawsFrame (panel->getHPFreqKnob(), knobStrip(), 101, 50);
    expectDrawsFrame (panel->getLevelKnob(), knobStrip(), 101, 50);
    // Two frames, the second for on.
    expectDrawsFrame (panel->getOnSwitch(), embeddedPicture (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize), 2, 1);
    expectDrawsFrame (panel->getOversamplingButton(), embeddedPicture (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize),
                      3, 0);
    // Writing to the model alone does not go through the knob; loadParameterState brings the value
    // over, and must do so without a report.
    model->setParameter (HP::level, 0.62f);
    panel->loadParameterState();
    expectDrawsFrame (panel->getLevelKnob(), knobStrip(), 101, 62);
    EXPECT_TRUE (sent().isEmpty());
}

// The menu ticks the power the module stands on; a new choice is written as
// (id - 1) / 3 and reported once; the ticked item or no choice does nothing.
TEST_F (HTrebleBoosterPanelTest, TheOversamplingMenuWritesANewChoiceOnly)
{
    auto& button = panel->getOversamplingButton();
    expectOversamplingMenu (button, 0);
    // Id 3 stores (3 - 1) / 3 = 2/3, which the report gives as power 2.
    menus.choose (3);
    EXPECT_EQ (model->getParameter (HP::oversampling), 2.0f / 3.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:0 curValue:2"));

    // 3 is the item now ticked, and 0 stands for a menu closed without a choice. The reports were
    // emptied just above, so one sent here would be new.
    for (const int answer : { 3, 0 })
    {
        expectOversamplingMenu (button, 2);
        menus.choose (answer);
        EXPECT_EQ (model->getParameter (HP::oversampling), 2.0f / 3.0f) << answer;
        EXPECT_TRUE (sent().isEmpty()) << answer;
    }
    // 1.5 rounds to 2, 0.5 to 0.
    for (auto [stored, ticked] : { std::pair { 0.5f, 2 }, { 1.0f / 6.0f, 0 } })
    {
        // Three times the stored value is a tie in both cases and goes to the even neighbour;
        // rounding halves up would tick 1 for the second.
        model->setParameter (HP::oversampling, stored);
        expectOversamplingMenu (button, ticked);
        menus.choose (0);
    }
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (HTrebleBoosterPanelTest, KnobsAndTheSwitchWriteAndReport)
{
    for (int parameter : { (int) HP::hpFreq, (int) HP::level })
    {
        auto& knob = knobOf (parameter);
        const auto centre = Mouse::centreOf (knob);
        // The press opens the gesture and the release closes it. The model follows each value at
        // once, but the report waits for the release, so a whole drag gives one report from the
        // value at the press to the last one.
        mouse.press (knob, centre);
        knob.setValue (0.62, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (model->getParameter (parameter), 0.62f);
        EXPECT_TRUE (sent().isEmpty()) << "nothing before the release";
        mouse.release (knob, centre);
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:" + knob.getName()
                                              + " oldValue:0.50000 curValue:0.62000"));
        mouse.doubleClick (knob);
        EXPECT_EQ (model->getParameter (parameter), 0.5f) << "double-click: the default";
        // Drops whatever the double-click reported; otherwise the next knob's check for silence
        // before its release would fail.
        sent();
    }
    mouse.click (panel->getOnSwitch());
    EXPECT_EQ (model->getParameter (HP::onBypass), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false"));
}

TEST_F (HTrebleBoosterPanelTest, WithoutItsCurveTheWarningCoversThePanel)
{
    // The same bare spot of background that the layout test samples.
    expectWarningCovers ({ 50, 200 });
}

TEST_F (HTrebleBoosterPanelTest, ABuiltPanelShowsTheStateAndWritesNothing)
{
    // Values differ by index (0.1, 0.4, 0.7), so a knob wired to a neighbouring parameter would
    // show the wrong one.
    for (int p = 0; p < HP::count; ++p)
        model->setParameter (p, p == HP::oversampling ? 1.0f : 0.1f + 0.3f * (float) p);
    // Replaces the loop's fraction with a plain off.
    model->setParameter (HP::onBypass, 0.0f);
    model->setMacroParameterIndex (HP::onBypass, 4);
    model->setMacroParameterIndex (HP::level, 10);
    // Taken before the second panel exists, so a widget that writes its value back while being
    // built shows up as a difference.
    const auto before = parameters();
    const auto fresh = makePanel (*model);
    EXPECT_EQ (parameters(), before);
    EXPECT_FALSE (fresh->getOnSwitch().getToggleState());
    EXPECT_FLOAT_EQ ((float) fresh->getHPFreqKnob().getValue(), before[HP::hpFreq]);
    EXPECT_FLOAT_EQ ((float) fresh->getLevelKnob().getValue(), before[HP::level]);
    EXPECT_EQ (fresh->getOnSwitch().macroParameterIndex, 4);
    EXPECT_EQ (fresh->getLevelKnob().macroParameterIndex, 10);
    // Index 0 means that no macro is assigned.
    EXPECT_EQ (fresh->getHPFreqKnob().macroParameterIndex, 0);
    // The button stays untoggled even with oversampling at its top value, as the choice lives in
    // the menu's tick.
    EXPECT_FALSE (fresh->getOversamplingButton().getToggleState());
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (HTrebleBoosterPanelTest, AutomationRefreshesOnlyWidgetsWithAMacro)
{
    model->setMacroParameterIndex (HP::level, 9);
    model->setParameter (HP::level, 0.9f);
    model->setParameter (HP::hpFreq, 0.1f);
    const auto before = parameters();
    // The 0.25 passed here appears nowhere afterwards: the Level knob takes the model's 0.9, and
    // the model keeps its values. HPFreq, without a macro, still shows 0.5 although the model
    // holds 0.1.
    panel->setParameterAutomated (9, 0.25f);
    EXPECT_FLOAT_EQ ((float) panel->getLevelKnob().getValue(), 0.9f);
    EXPECT_EQ (panel->getHPFreqKnob().getValue(), 0.5) << "no macro: not shown";
    EXPECT_EQ (parameters(), before);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (HTrebleBoosterPanelTest, MacroMenuChoiceStoresTheIndexAndReportsIt)
{
    juce::StringArray names;
    for (int i = 1; i <= 10; ++i)
        names.add ("Macro " + juce::String (i));
    panel->setMacroParameterNames (&names);
    auto& knob = panel->getHPFreqKnob();
    mouse.rightClick (knob);
    ASSERT_EQ (menus.count(), 1);
    // The answer is a menu item's id and not the macro index: choosing 2 stores 9.
    menus.choose (2);
    EXPECT_EQ (knob.macroParameterIndex, 9);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:MacroParameterIndexMenu paramName:HPFreq oldIndex:0 curIndex:9"));
    // The knob, the report and the model must agree on the index, since a panel built later takes
    // it from the model.
    EXPECT_EQ (model->getMacroParameterIndex (HP::hpFreq), 9);
}

TEST_F (HTrebleBoosterPanelTest, LiveSwitchOverlaySwitchesTheModuleWithoutUndo)
{
    expectLiveSwitchTurnsTheModuleOffAndOn (panel->getOnSwitch(), 2);
}

TEST (HTrebleBoosterIcon, SizeNameTooltipDescriptionAndId)
{
    icontest::expectIconRows ({ { 700, "H-Treble Booster", "Overdriven booster that focuses to increase the high frequency.", 21 } });
    // The icon factory must know the same id that the fixture returns from kindId.
    EXPECT_NE (ModuleIconView::create (700), nullptr);
}

} // namespace h_treble_booster_panel_test
