// The Pitchula's panel as the view factory makes it: its children and its
// pop-over's, the interval knobs' texts and list, the arrows, the engine
// buttons, resets, the reports it records, a loaded state, and its icon.
#include "../../FxPanelTestSupport.h"
#include "support/ui/FactoryPanelHarness.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/IconRowChecks.h"

#include "modules/fx/pitch/pitchula/ModuleFxPitchulaPitchShifterViewController.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

#include <memory>

// This directory's tests compile as one unit: names of its own.
namespace pitchula_panel_test {

using namespace widgettest;

namespace
{
using Panel = ModuleFxPitchulaPitchShifterViewController;
using P = PitchulaParameters::Index;

// Reports are expected with floor 0 and column 4 because the fixture opens its panel there; change
// one and the other must follow. The trailing space belongs to the format, since the tests append
// "ParamChanged:" directly.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:4 ";

using fx_test::picture;

// The texts of the 50 positions, as a player reads them.
juce::String semitoneText (int index)
{
    // Position 0 breaks the even spacing: the formula below would give -25 for it, but the knob's
    // lowest step is a drop of 36 semitones.
    if (index == 0)
        return "-36";
    // Position 25 is unison, so 1 gives -24 and 49 gives +24.
    const int semitones = index - 25;
    // Only positive values need a sign added: negative ones bring their own, and zero reads as
    // plain "0".
    return (semitones > 0 ? "+" : "") + juce::String (semitones);
}

// A Pitchula's panel on floor 0 at column 4.
struct PitchulaPanelTest : ::testing::Test, FactoryPanelHarness<Panel>
{
    // The panel is opened on a reference to this model. Fixture members are destroyed before the
    // harness base, so TearDown has to close the panel while the model still exists.
    std::unique_ptr<ModuleModel> model = createNewModuleModel (1800);

    // A fatal failure here makes googletest skip the test body, so the tests can use `panel`
    // without checking it for null.
    void SetUp() override { ASSERT_NE (open (*model, 1800, 0, 4), nullptr); }
    void TearDown() override { close(); }

    // Puts a value into the model and then has the panel read it back, as a state load would. This
    // path must leave no report behind, because tests call it just before comparing sent() with
    // the report of a single click.
    void set (int parameter, float value)
    {
        model->setParameter (parameter, value);
        panel->loadParameterState();
    }
};
} // namespace

TEST_F (PitchulaPanelTest, ChildrenAsOneTableOfBounds)
{
    using namespace ButtonBinImg;
    using namespace KnobBinImg;
    // The background picture sets the panel's size, so the bounds in the table below are positions
    // on this 200 by 244 face.
    const auto face = picture (FxBackgroundBinImg::bg_fx_pitchshift_pitchula_png, FxBackgroundBinImg::bg_fx_pitchshift_pitchula_pngSize);
    EXPECT_EQ (face.getBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel->getLocalBounds(), face.getBounds());
    EXPECT_EQ (panel->getModuleId(), 1800);
    EXPECT_EQ (panel->getName(), "Pitchula Pitch Shifter");

    // Rows stand in child order, counted from 0. The four arrows have empty names, so the table
    // can only check their places, not which arrow is which.
    floorviewtest::expectChildLayout (*panel, { { "liveSwitchEditor_", {}, false },
                                                { "OnBypass", { 167, 5, 28, 28 } },
                                                { "PedalPosition", { 55, 91, 90, 108 } },
                                                { "DryLevel", { 149, 32, 40, 48 } },
                                                { "WetLevel", { 106, 32, 40, 48 } },
                                                { "PitchStart", { 3, 162, 40, 28 } },
                                                { "PitchEnd", { 157, 162, 40, 28 } },
                                                { "", { 43, 163, 12, 12 } },
                                                { "", { 145, 163, 12, 12 } },
                                                { "", { 43, 175, 12, 12 } },
                                                { "", { 145, 175, 12, 12 } },
                                                { "prefButton_", { 8, 8, 17, 17 } },
                                                { "settingComponent_", { 0, 0, 200, 244 }, false } });
    // Ties each nameless arrow to its member: 7 and 8 are the upper pair, 9 and 10 the lower pair,
    // with the start interval's arrow first in both.
    EXPECT_EQ (panel->getChildComponent (7), &panel->startUp);
    EXPECT_EQ (panel->getChildComponent (8), &panel->endUp);
    EXPECT_EQ (panel->getChildComponent (9), &panel->startDown);
    EXPECT_EQ (panel->getChildComponent (10), &panel->endDown);
    EXPECT_EQ (panel->getChildComponent (12), &panel->settings);

    // Their pictures and the frames a default state shows.
    const auto levels = picture (knob_pitchuladrywet_4048_101_png, knob_pitchuladrywet_4048_101_pngSize);
    const auto intervals = picture (knob_pitchulapitch_4028_50_png, knob_pitchulapitch_4028_50_pngSize);
    // The two numbers after each picture are its frame count and the frame shown. A wet level of
    // 0.5 shows frame 50 of 0 to 100, and an interval of 25/49 shows frame 25 of 0 to 49.
    fx_test::expectChildren ({
        { &panel->powerButton, true, "OnBypass", { 167, 5, 28, 28 }, picture (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize), 2, 1, true },
        { &panel->pedalKnob, true, "PedalPosition", { 55, 91, 90, 108 },
          picture (knob_pitchulapedalpos_90108_101ver2_png, knob_pitchulapedalpos_90108_101ver2_pngSize), 101, 0, true },
        { &panel->dryKnob, true, "DryLevel", { 149, 32, 40, 48 }, levels, 101, 0, true },
        { &panel->wetKnob, true, "WetLevel", { 106, 32, 40, 48 }, levels, 101, 50, true },
        { &panel->startKnob, true, "PitchStart", { 3, 162, 40, 28 }, intervals, 50, 25, true },
        { &panel->endKnob, true, "PitchEnd", { 157, 162, 40, 28 }, intervals, 50, 25, true },
        { &panel->prefButton, true, "prefButton_", { 8, 8, 17, 17 }, picture (button_prefs_1751_3_png, button_prefs_1751_3_pngSize), 3, 0, true },
    });
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (auto* knob : { static_cast<juce::Slider*> (&panel->pedalKnob), static_cast<juce::Slider*> (&panel->dryKnob),
                        static_cast<juce::Slider*> (&panel->wetKnob), static_cast<juce::Slider*> (&panel->startKnob),
                        static_cast<juce::Slider*> (&panel->endKnob) })
        EXPECT_FALSE (knob->isScrollWheelEnabled()) << knob->getName();
    // Building the panel and showing the default state are not edits, so neither may record
    // anything.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (PitchulaPanelTest, ThePopOversChildren)
{
    auto& popOver = panel->settings;
    EXPECT_FALSE (popOver.isVisible());
    // The row number is also the child index: the labels are the pop-over's children 0 to 4, and
    // the controls follow from 5.
    const struct
    {
        const char* name;
        const char* text;
        juce::Rectangle<int> bounds;
    } labels[] {
        { "lowPassFreqLabel_", "LPF", { 6, 80, 60, 20 } },
        { "lowPassDryInLabel_", "LPF\nDRY IN", { 70, 80, 60, 35 } },
        // Inside the pop-over, centred under the link switch.
        { "linkLabel_", "LR PITCH\nTRACKER\nLINK", { 128, 80, 72, 50 } },
        { "mode1Label_", "MODE 1", { 30, 140, 80, 50 } },
        { "mode2Label_", "MODE 2", { 90, 140, 80, 50 } },
    };
    // Fatal, because the code below fetches children by index and dereferences some of them.
    ASSERT_EQ (popOver.getNumChildComponents(), 11);
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE (labels[i].name);
        auto* label = dynamic_cast<juce::Label*> (popOver.getChildComponent (i));
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getName(), labels[i].name);
        EXPECT_EQ (label->getText(), labels[i].text);
        EXPECT_EQ (label->getBounds(), labels[i].bounds);
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::white);
    }
    const auto switches = picture (ButtonBinImg::button_fxsetting_1818_2_png, ButtonBinImg::button_fxsetting_1818_2_pngSize);
    // The second column is a condition. It pins the link switch to child 5, the low-pass knob to 9
    // and the close switch to 10; a plain true leaves the position unchecked. The close switch has
    // the same bounds as the panel's preferences button, and the pop-over starts at the panel's
    // origin, so it lies exactly over that button.
    fx_test::expectChildren ({
        { &popOver.getLinkSwitch(), popOver.getChildComponent (5) == &popOver.getLinkSwitch(), "LinkOn", { 154, 60, 20, 20 }, switches, 2, 1, true },
        { &popOver.getLowpassDryInSwitch(), true, "LowpassDryIn", { 90, 60, 20, 20 }, switches, 2, 0, true },
        { &popOver.getModeButton (0), true, "Mode", { 60, 130, 20, 20 }, switches, 2, 0, true },
        { &popOver.getModeButton (1), true, "Mode", { 120, 130, 20, 20 }, switches, 2, 1, true },
        { &popOver.getLowpassKnob(), popOver.getChildComponent (9) == &popOver.getLowpassKnob(), "LowpassFreq", { 26, 60, 20, 20 },
          picture (KnobBinImg::knob_fxsetting_4040_101_png, KnobBinImg::knob_fxsetting_4040_101_pngSize), 101, 100, true },
        { &popOver.getCloseSwitch(), popOver.getChildComponent (10) == &popOver.getCloseSwitch(), "closeSwitch_",
          { 8, 8, 17, 17 }, picture (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize), 3, 2, true },
    });
    auto& lowpass = popOver.getLowpassKnob();
    // The knob's value runs from 0 to 1 and only its text is in hertz, so both ends are checked
    // through the text. A double click goes back to the top, 20000 Hz.
    EXPECT_EQ (lowpass.getTextFromValue (0.0), "100.00 Hz");
    EXPECT_EQ (lowpass.getTextFromValue (1.0), "20000.00 Hz");
    EXPECT_EQ (lowpass.getDoubleClickReturnValue(), 1.0);
    EXPECT_FALSE (lowpass.isScrollWheelEnabled());
}

// All 50 positions: -36, then -24 .. +24; the list from "+24" down.
TEST_F (PitchulaPanelTest, TheIntervalTextsAndList)
{
    auto& knob = panel->startKnob;
    // There are 49 steps between 50 positions, so a position is stored as index / 49.
    EXPECT_EQ (knob.getRow().steps, 49);
    // The quotient is taken in float and then widened. 1.0 / 49.0 in double is a slightly
    // different number and would fail this exact comparison.
    EXPECT_EQ (knob.getInterval(), (double) (1.0f / 49.0f));
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ (knob.getTextFromValue ((double) i / 49.0), semitoneText (i)) << i;
    // This lies more than half a step beyond position 49, so it belongs to no position and the
    // text is empty.
    EXPECT_EQ (knob.getTextFromValue (49.6 / 49.0), "");

    // Position 30 is neither the default nor the choice made below, so the tick must follow the
    // current value and the choice must be a real change.
    set (P::pitchStart, 30.0f / 49.0f);
    mouse.click (knob);
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 50u);
    for (int k = 0; k < 50; ++k)
    {
        // An item's id is its position plus one, which keeps clear of 0, the result JUCE menus
        // give when nothing is chosen. The list runs downwards: the first row is id 50 for
        // position 49, and position 30 is ticked as id 31.
        EXPECT_EQ (items[(size_t) k].id, 50 - k);
        EXPECT_EQ (items[(size_t) k].text, semitoneText (49 - k));
        EXPECT_EQ (items[(size_t) k].ticked, items[(size_t) k].id == 31) << k;
    }
    // "0" is id 26.
    menus.choose (26);
    // Id 26 maps back to position 25. The report gives positions, 30 to 25, while the parameter
    // holds 25/49.
    EXPECT_EQ (model->getParameter (P::pitchStart), 25.0f / 49.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:PitchStart oldValue:30.00000 curValue:25.00000"));
}

// One step up from -36 is -24; at the ends the arrows rewrite the parameter
// and send nothing.
TEST_F (PitchulaPanelTest, TheArrowsStepAndStopAtTheEnds)
{
    // The starts 0.99999 and 0.00001 sit just off the end steps. A click there must still write
    // exactly 49/49 or 0/49, which shows that the parameter is rewritten although no step is
    // taken.
    const struct
    {
        const char* what;
        juce::Button& arrow;
        int parameter;
        float from;
        int to;
        const char* report;
    } cases[] {
        { "up from -36", panel->startUp, P::pitchStart, 0.0f, 1, "TolvexKnob paramName:PitchStart oldValue:0.00000 curValue:1.00000" },
        { "down from 0", panel->endDown, P::pitchEnd, 25.0f / 49.0f, 24,
          "TolvexKnob paramName:PitchEnd oldValue:25.00000 curValue:24.00000" },
        { "up at +24", panel->startUp, P::pitchStart, 0.99999f, 49, nullptr },
        { "down at -36", panel->startDown, P::pitchStart, 0.00001f, 0, nullptr },
        { "up at +24 (end)", panel->endUp, P::pitchEnd, 1.0f, 49, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        set (c.parameter, c.from);
        mouse.click (c.arrow);
        EXPECT_EQ (model->getParameter (c.parameter), (float) c.to / 49.0f);
        // Each case expects its own report alone, so this also relies on sent() handing over only
        // what came since the previous call.
        EXPECT_EQ (sent(), c.report != nullptr ? juce::StringArray (wrap + "ParamChanged:" + c.report) : juce::StringArray());
    }
    // The last case moves the end interval only, so the start knob must still show what "down at
    // -36" left.
    EXPECT_EQ (panel->startKnob.getTextFromValue (panel->startKnob.getValue()), "-36");
}

// Only the stored engine's button is lit; a change reports once in the
// selector's values; the lit button writes nothing.
TEST_F (PitchulaPanelTest, TheEngineButtons)
{
    // The default Mode is 1, so the second button is the lit one at first.
    auto& mode1 = panel->settings.getModeButton (0);
    auto& mode2 = panel->settings.getModeButton (1);
    EXPECT_FALSE (mode1.getToggleState());
    EXPECT_TRUE (mode2.getToggleState());
    set (P::mode, 0.0f);
    EXPECT_TRUE (mode1.getToggleState());
    EXPECT_FALSE (mode2.getToggleState());
    // Back to the second engine, so that the first click below lands on a lit button and the
    // second one makes a change.
    set (P::mode, 1.0f);

    // The buttons live in the pop-over, which starts hidden, so it is opened before they are
    // clicked.
    mouse.click (panel->prefButton);
    mouse.click (mode2);
    EXPECT_EQ (model->getParameter (P::mode), 1.0f);
    EXPECT_TRUE (sent().isEmpty());
    mouse.click (mode1);
    EXPECT_EQ (model->getParameter (P::mode), 0.0f);
    EXPECT_TRUE (mode1.getToggleState());
    EXPECT_FALSE (mode2.getToggleState());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Mode oldValue:1 curValue:0"));
}

TEST_F (PitchulaPanelTest, ResetsAndThePopOversSwitches)
{
    // The dry knob's reset is 0.5 although a new module has a dry level of 0, so a double click
    // does not always restore the default state.
    const struct
    {
        juce::Slider& knob;
        int parameter;
        float reset;
    } cases[] { { panel->dryKnob, P::dryLevel, 0.5f }, { panel->wetKnob, P::wetLevel, 0.5f },
                { panel->pedalKnob, P::pedalPosition, 0.0f }, { panel->endKnob, P::pitchEnd, 25.0f / 49.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.knob.getName());
        // 0.2 is no knob's reset value, so the double click is a real change. The count of one
        // below also means that this direct setValue must not report by itself.
        c.knob.setValue (0.2, juce::sendNotificationSync);
        static_cast<ReportingSlider&> (c.knob).setCurrentHistoryValue();
        mouse.doubleClick (c.knob);
        EXPECT_FLOAT_EQ (model->getParameter (c.parameter), c.reset);
        EXPECT_EQ (sent().size(), 1);
    }
    mouse.click (panel->prefButton);
    EXPECT_TRUE (panel->settings.isVisible());
    // The link is on by default, so one click turns it off. Its report writes true and false,
    // while the parameter holds 1 and 0.
    mouse.click (panel->settings.getLinkSwitch());
    EXPECT_EQ (model->getParameter (P::linkOn), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:LinkOn oldValue:true curValue:false"));
    mouse.click (panel->settings.getCloseSwitch());
    EXPECT_FALSE (panel->settings.isVisible());
}

TEST_F (PitchulaPanelTest, APanelOpenedOnALoadedStateShowsIt)
{
    // One value per parameter in index order, each different from its default, so a control that
    // ignored the state would show. The loop reads P::count entries, so a new parameter needs a
    // value here too.
    const float values[] { 0.0f, 0.7f, 3.0f / 49.0f, 40.0f / 49.0f, 0.3f, 0.8f, 0.0f, 1.0f, 0.35f, 0.0f };
    for (int i = 0; i < P::count; ++i)
        model->setParameter (i, values[i]);
    model->setMacroParameterIndex (P::dryLevel, 9);
    // SetUp already opened a panel on the default state. Opening again makes the values arrive
    // through the panel's own opening, without the fixture's set().
    ASSERT_NE (open (*model, 1800, 0, 4), nullptr);
    EXPECT_FALSE (panel->powerButton.getToggleState());
    // Knobs snap to their steps, so a shown value may differ from the stored one by up to half an
    // interval.
    for (auto [knob, parameter] : { std::pair { static_cast<juce::Slider*> (&panel->pedalKnob), (int) P::pedalPosition },
                                    std::pair { static_cast<juce::Slider*> (&panel->startKnob), (int) P::pitchStart },
                                    std::pair { static_cast<juce::Slider*> (&panel->endKnob), (int) P::pitchEnd },
                                    std::pair { static_cast<juce::Slider*> (&panel->dryKnob), (int) P::dryLevel },
                                    std::pair { static_cast<juce::Slider*> (&panel->wetKnob), (int) P::wetLevel },
                                    std::pair { static_cast<juce::Slider*> (&panel->settings.getLowpassKnob()), (int) P::lowpassFreq } })
        EXPECT_NEAR (knob->getValue(), values[parameter], 0.5 * knob->getInterval()) << knob->getName();
    // Position 3 is 3 - 25 = -22 semitones.
    EXPECT_EQ (panel->startKnob.getTextFromValue (panel->startKnob.getValue()), "-22");
    EXPECT_FALSE (panel->settings.getLinkSwitch().getToggleState());
    EXPECT_TRUE (panel->settings.getLowpassDryInSwitch().getToggleState());
    EXPECT_TRUE (panel->settings.getModeButton (0).getToggleState());
    EXPECT_FALSE (panel->settings.getModeButton (1).getToggleState());
    // The macro assignment was made on the model before opening, so the knob can only have it from
    // the loaded state.
    EXPECT_EQ (panel->dryKnob.macroParameterIndex, 9);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (PitchulaPanelTest, RecordsItsOwnReportKindsOnly)
{
    // The first list must be recorded behind the wrap prefix, the second must be ignored. The kind
    // at the front decides: LinkOn is taken from a Tolvex2StateButton but not from a
    // PopupMenuBool.
    fx_test::expectRecordsOnly (*panel, [this] { return sent(); }, wrap,
                                { "Tolvex2StateButton paramName:LinkOn oldValue:true curValue:false",
                                  "TolvexKnob paramName:PitchStart oldValue:0 curValue:3",
                                  "PopupMenuNumber paramName:Mode oldValue:1 curValue:0" },
                                { "PopupMenuBool paramName:LinkOn oldValue:false curValue:true",
                                  "TolvexVerticalSlider paramName:Level oldValue:0.50000 curValue:0.70000" });
}

TEST (PitchulaIcon, ItsRow)
{
    // The id, name and description repeat what the model reports about itself, so a change to one
    // has to be made in both places.
    icontest::expectIconRows ({ { 1800, "Pitchula Pitch Shifter", "High precision, pitch shifter/bender effect.", 43 } });
    auto icon = ModuleIconView::create (1800);
    EXPECT_NE (icon.get(), nullptr);
}
} // namespace pitchula_panel_test
