// The noise gate's panel as the view factory makes it: its children, the
// link menu that opens when the click completes, the knobs' and the power
// button's reports, the reports it records, a loaded state.
#include "support/ui/FactoryPanelHarness.h"
#include "../../FxPanelTestSupport.h"

#include "modules/fx/dynamics/gate/ModuleFxSilencerGateViewController.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
namespace GP = NoiseGateParameters;
using Panel = ModuleFxSilencerGateViewController;

// Prefix expected on each recorded report. Floor 0 and column 1 are the values the tests pass to
// open, so they must change together. The trailing space matters because the tests append
// "ParamChanged:..." directly to it.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:1 ";

// The gate's panel on floor 0 at column 1.
struct SilencerGatePanelTest : FactoryEffectPanelTest<Panel, ModuleFxSilencerGateModel, 900>
{
    // Press and release both land on the centre, since the menu opens only when the click
    // completes. The menu is then still unanswered, so callers follow with menus.choose, where 0
    // dismisses it.
    void clickOptions()
    {
        auto& button = panel->optionButton;
        mouse.press (button, Mouse::centreOf (button));
        mouse.release (button, Mouse::centreOf (button));
    }
};
} // namespace

TEST_F (SilencerGatePanelTest, ChildrenAsOneTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel->getModuleId(), 900);
    EXPECT_EQ (panel->getName(), "Silencer Noise Gate");
    const auto background = FxPanel::embedded (FxBackgroundBinImg::bg_fx_gate_silencer_png,
                                                FxBackgroundBinImg::bg_fx_gate_silencer_pngSize);
    EXPECT_EQ (background.getBounds(), juce::Rectangle<int> (0, 0, 100, 244));

    // One image holds the 101 knob frames stacked vertically, each 40 by 48, so the strip is 4848
    // high. The frame shown is the value times 100, rounded to nearest: Attack 0.134 gives 13 and
    // Decay 0.367 gives 37, where truncating would give 36.
    const auto knob = FxPanel::embedded (KnobBinImg::knob_blackharmonic_4048_101_png,
                                         KnobBinImg::knob_blackharmonic_4048_101_pngSize);
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (0, 0, 40, 48 * 101));
    const auto onStrip = FxPanel::embedded (ButtonBinImg::button_on_blackred_2828_2_png,
                                            ButtonBinImg::button_on_blackred_2828_2_pngSize);
    const auto gear = FxPanel::embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize);
    // Asserted rather than expected, because the table below reads children 1 to 5 by index and a
    // missing one would come back null.
    ASSERT_EQ (panel->getNumChildComponents(), 6);
    // The live switch editor takes index 0, which is why the table starts at 1.
    EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
    const auto child = [this] (int i) { return panel->getChildComponent (i); };
    // Knob frames: Threshold 0, Attack 0.134, Decay 0.367 of the way.
    fx_test::expectChildren ({
        { child (1), dynamic_cast<Tolvex2StateButtonMI*> (child (1)) != nullptr, "OnBypass", { 68, 8, 28, 28 }, onStrip, 2, 1, true },
        { child (2), dynamic_cast<SilencerThresholdKnobMI*> (child (2)) != nullptr, "Threshold", { 17, 28, 40, 48 }, knob, 101, 0, true },
        { child (3), dynamic_cast<SilencerAttackKnobMI*> (child (3)) != nullptr, "Attack", { 17, 98, 40, 48 }, knob, 101, 13, true },
        { child (4), dynamic_cast<SilencerDecayKnobMI*> (child (4)) != nullptr, "Decay", { 17, 168, 40, 48 }, knob, 101, 37, true },
        { child (5), dynamic_cast<Tolvex3StateButton*> (child (5)) != nullptr, "prefButton_", { 8, 8, 17, 17 }, gear, 3, 0, true },
    });
    // Building the panel puts the model's values into the widgets, and that must not count as an
    // edit in the history.
    EXPECT_TRUE (sent().isEmpty());
}

// The one option opens when the click completes, ticked as LinkOn stands;
// each choice writes the opposite and reports it once; twice returns LinkOn
// to its first value.
TEST_F (SilencerGatePanelTest, LrEnvelopeLinkOpensOnTheRelease)
{
    auto& button = panel->optionButton;
    // Press and release are written out here instead of using clickOptions so that the menu count
    // can be checked between them.
    mouse.press (button, Mouse::centreOf (button));
    EXPECT_EQ (menus.count(), 0) << "not on the press";
    mouse.release (button, Mouse::centreOf (button));
    ASSERT_EQ (menus.count(), 1);
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), &button);
    EXPECT_FALSE (button.getToggleState()) << "never toggles";
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 1u);
    EXPECT_EQ (items[0].id, 1);
    EXPECT_EQ (items[0].text, "LR Envelope Link");
    EXPECT_TRUE (items[0].enabled);
    EXPECT_FALSE (items[0].ticked);
    menus.choose (1);
    // sent() hands over the reports gathered since its last call and empties the list. Each
    // comparison with a one-entry array therefore also proves that nothing was reported twice.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:LinkOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getParameter (GP::linkOn), 1.0f);

    clickOptions();
    // The tick follows the 1 that the first choice wrote to LinkOn, so the menu has to be built
    // from the model at each opening.
    EXPECT_TRUE (menus.items()[0].ticked);
    menus.choose (1);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:LinkOn oldValue:true curValue:false"));
    EXPECT_EQ (model.getParameter (GP::linkOn), 0.0f);

    // Dismissed: nothing.
    clickOptions();
    menus.choose (0);
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (model.getParameter (GP::linkOn), 0.0f);

    // A press dragged off the button before its release opens nothing.
    mouse.press (button, Mouse::centreOf (button));
    // The button covers 17 by 17 pixels, so this point is well outside it.
    mouse.drag (button, { 40.0f, 100.0f });
    mouse.release (button, { 40.0f, 100.0f });
    // The count runs over the whole test: three completed clicks opened three menus, and the
    // dragged one adds none.
    EXPECT_EQ (menus.count(), 3);
}

// Each knob writes its parameter and reports once on release; a double click
// returns it to its default. The power button switches the module.
TEST_F (SilencerGatePanelTest, KnobsAndThePowerButtonWriteAndReport)
{
    const struct
    {
        juce::Slider* knob;
        int parameter;
        const char* name;
        float fallback;
    } knobs[] { { &panel->thresholdKnob, GP::threshold, "Threshold", 0.0f },
                { &panel->attackKnob, GP::attack, "Attack", 0.134f },
                { &panel->decayKnob, GP::decay, "Decay", 0.367f } };
    for (const auto& k : knobs)
    {
        SCOPED_TRACE (k.name);
        auto& knob = *k.knob;
        // Up is negative y, so the drag raises the value. That leaves room even for Threshold,
        // which starts at its minimum of 0.
        mouse.dragFromCentre (knob, { 0.0f, -30.0f });
        // The value reached depends on the knob's drag sensitivity, so it is read back and used to
        // build the expected report instead of being fixed here.
        const float dragged = model.getParameter (k.parameter);
        EXPECT_GT (dragged, k.fallback);
        // Reports carry knob values with five decimals, so Attack's old value reads 0.13400.
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:" + k.name + " oldValue:"
                                              + juce::String (k.fallback, 5) + " curValue:" + juce::String (dragged, 5)));
        mouse.doubleClick (knob);
        // Compared exactly: the double click has to restore the very float of the default, not a
        // value rounded by the slider.
        EXPECT_EQ (model.getParameter (k.parameter), k.fallback);
        EXPECT_FLOAT_EQ ((float) knob.getValue(), k.fallback);
        // Drops whatever the double click reported, otherwise it would turn up in the next knob's
        // comparison.
        sent();
    }

    mouse.click (panel->powerButton);
    // Despite its name, OnBypass is 1 while the module is on, so one click from the default writes
    // 0.
    EXPECT_EQ (model.getParameter (GP::onBypass), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false"));
}

// The panel records the reports of its widgets only.
TEST_F (SilencerGatePanelTest, OnlyItsWidgetsReportsBecomeHistory)
{
    // The refused reports name LinkOn and Decay just as the accepted ones do. Only the leading
    // widget type differs, so that is what must decide, not the parameter name.
    fx_test::expectRecordsOnly (*panel, [this] { return sent(); }, wrap,
                                { "Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false",
                                  "TolvexKnob paramName:Decay oldValue:0.36700 curValue:0.50000",
                                  "PopupMenuBool paramName:LinkOn oldValue:false curValue:true" },
                                { "RadioButtons paramName:LinkOn oldValue:0 curValue:1",
                                  "TolvexVerticalSlider paramName:Decay oldValue:0.36700 curValue:0.50000" });
}

TEST_F (SilencerGatePanelTest, APanelOpenedOnALoadedStateShowsIt)
{
    // Every value differs from its default (0, 0.134, 0.367, on, unlinked), so a panel that
    // ignored the model would fail each check below.
    model.setParameter (GP::threshold, 0.8f);
    model.setParameter (GP::attack, 0.1f);
    model.setParameter (GP::decay, 0.9f);
    model.setParameter (GP::onBypass, 0.0f);
    model.setParameter (GP::linkOn, 1.0f);
    // The state is set before opening, so the new panel has to read it from the model while it is
    // being made.
    ASSERT_NE (open (model, 900, 0, 1), nullptr);
    EXPECT_FLOAT_EQ ((float) panel->thresholdKnob.getValue(), 0.8f);
    EXPECT_FLOAT_EQ ((float) panel->attackKnob.getValue(), 0.1f);
    EXPECT_FLOAT_EQ ((float) panel->decayKnob.getValue(), 0.9f);
    EXPECT_FALSE (panel->powerButton.getToggleState());
    clickOptions();
    EXPECT_TRUE (menus.items()[0].ticked);
    menus.choose (0);
    // Neither showing a loaded state nor dismissing the menu may leave a history entry.
    EXPECT_TRUE (sent().isEmpty());
}
