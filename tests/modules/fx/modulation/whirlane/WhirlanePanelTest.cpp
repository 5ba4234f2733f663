// The Whirlane's panel as the view factory makes it: its children and its
// overlay's as tables, the value texts, the overlay's switches and width knob
// (SYNC swapping the rate sliders), its background dragging the module, the
// reports it records, macros, a loaded state and its icon.
#include "../../FxPanelTestSupport.h"
#include "support/ui/FactoryPanelHarness.h"

#include "modules/fx/modulation/whirlane/ModuleFxWhirlaneRotaryViewController.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SliderBinImg.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace whirlane_panel_test
{
using namespace widgettest;
namespace P = WhirlaneParameters;
using Panel = ModuleFxWhirlaneRotaryViewController;

// The start of each history report expected here. Floor 0 and column 4 are the place the panel is
// opened at, so a panel opened elsewhere would not match it.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:4 ";

// The base supplies the model, the panel on it, the mouse and the message log. The input is mono,
// which is why turning StereoOn on can change the number of outputs.
struct WhirlanePanelTest : fx_test::MonoInputPanelTest<ModuleFxWhirlaneRotaryModel, Panel, 1602>
{
    // The eight sliders in the row's order, with their parameters.
    std::vector<std::pair<TolvexVerticalSliderMI*, int>> sliders()
    {
        // Same order as children 2 to 9 of the panel. Rate and RateSync are both listed although
        // only one of them shows at a time, so a test that uses the mouse has to check visibility
        // first.
        return { { &panel->rateSlider, P::rate },           { &panel->depthSlider, P::depth },
                 { &panel->distanceSlider, P::distance },   { &panel->intensitySlider, P::intensity },
                 { &panel->crossoverSlider, P::crossoverFreq }, { &panel->mixSlider, P::mix },
                 { &panel->dryLevelSlider, P::dryLevel },   { &panel->rateSyncSlider, P::rateSync } };
    }

    // The overlay's four switches with their parameters.
    std::vector<std::pair<Tolvex2StateButton*, int>> switches()
    {
        auto& s = panel->settings;
        // SYNC comes first, so a test that clicks through the list has the synced rate on from its
        // first step.
        return { { &s.getSyncSwitch(), P::syncOn },
                 { &s.getShiftSwitch(), P::crossoverShiftOn },
                 { &s.getReverseSwitch(), P::reverseOn },
                 { &s.getStereoSwitch(), P::stereoOn } };
    }
};

TEST_F (WhirlanePanelTest, ChildrenAsOneTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 400, 244));
    EXPECT_EQ (panel->getModuleId(), 1602);
    EXPECT_EQ (panel->getName(), "Whirlane Rotary");
    // The background picture has exactly the panel's size, so a new picture of another size needs
    // the bounds changed with it.
    EXPECT_EQ (FxPanel::embedded (FxBackgroundBinImg::bg_fx_rotary_whirlane_png, FxBackgroundBinImg::bg_fx_rotary_whirlane_pngSize)
                   .getBounds(),
               juce::Rectangle<int> (0, 0, 400, 244));
    const auto handle = FxPanel::embedded (SliderBinImg::slider_rect_silver_2432_1_png, SliderBinImg::slider_rect_silver_2432_1_pngSize);
    const auto onStrip = FxPanel::embedded (ButtonBinImg::button_on_blackred_2828_2_png, ButtonBinImg::button_on_blackred_2828_2_pngSize);
    const auto gear = FxPanel::embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize);

    // Stops the test here on a wrong count, because the checks below address the children by
    // index, 0 to 11.
    ASSERT_EQ (panel->getNumChildComponents(), 12);
    EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
    const auto child = [this] (int i) { return panel->getChildComponent (i); };
    fx_test::expectChildren ({
        { child (1), child (1) == &panel->onSwitch, "OnBypass", { 344, 7, 28, 28 }, onStrip, 2, 1, true },
        { child (10), child (10) == &panel->prefButton, "prefButton_", { 28, 8, 17, 17 }, gear, 3, 0, true },
    });
    // The settings button acts as a push button: it keeps no on state, and it fires on the
    // release, so a press alone opens nothing.
    EXPECT_FALSE (panel->prefButton.getClickingTogglesState());
    EXPECT_FALSE (panel->prefButton.getTriggeredOnMouseDown());
    // The overlay has to be the last child: JUCE paints later children over earlier ones and
    // offers them the mouse first. Added earlier, it would lie beneath the sliders it is meant to
    // cover.
    EXPECT_EQ (child (11), &panel->settings);
    EXPECT_EQ (panel->settings.getName(), "settingComponent_");
    EXPECT_EQ (panel->settings.getBounds(), panel->getLocalBounds());
    EXPECT_FALSE (panel->settings.isVisible());

    // The cast in each row checks the slider's class, which decides its value law and text. The
    // columns stand 43 pixels apart (59, 102, 145 and so on to 317). RateSync shares x 59 with
    // Rate and starts hidden, since SYNC is off by default.
    const std::initializer_list<fx_test::SliderRowRow> rows {
        { dynamic_cast<juce::Slider*> (child (2)), dynamic_cast<TolvexLog25ModDelay20HzMaxVerticalMI*> (child (2)) != nullptr, "Rate", 59, true },
        { dynamic_cast<juce::Slider*> (child (3)), dynamic_cast<TolvexVerticalSlider10MI*> (child (3)) != nullptr, "Depth", 102, true },
        { dynamic_cast<juce::Slider*> (child (4)), dynamic_cast<TolvexVerticalSlider10MI*> (child (4)) != nullptr, "Distance", 145, true },
        { dynamic_cast<juce::Slider*> (child (5)), dynamic_cast<TolvexVerticalSlider10MI*> (child (5)) != nullptr, "Intensity", 188, true },
        { dynamic_cast<juce::Slider*> (child (6)), dynamic_cast<TolvexFreq10to990HzMaxVerticalMI*> (child (6)) != nullptr, "CrossoverFreq", 231, true },
        { dynamic_cast<juce::Slider*> (child (7)), dynamic_cast<TolvexVerticalSliderMixMI*> (child (7)) != nullptr, "Mix", 274, true },
        { dynamic_cast<juce::Slider*> (child (8)), dynamic_cast<TolvexVerticalSlider10MI*> (child (8)) != nullptr, "DryLevel", 317, true },
        { dynamic_cast<juce::Slider*> (child (9)), dynamic_cast<TolvexModDelaySyncVerticalSliderMI*> (child (9)) != nullptr, "RateSync", 59, false },
    };
    fx_test::expectSliderRow (rows, handle);
    for (const auto& row : rows)
    {
        // A child of another class leaves a null pointer from the cast, which must not be
        // dereferenced.
        if (row.widget != nullptr)
        {
            // RateSync moves in eighteenths, one step for each note value. The others move in
            // steps of 0.00001, the same five decimals that the reports print.
            EXPECT_EQ (row.widget->getInterval(), row.widget == &panel->rateSyncSlider ? ValueTextIntervals::eighteenth : 0.00001)
                << row.name;
        }
    }
    // Building the panel and filling it from the model is no edit, so nothing may have been
    // reported.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (WhirlanePanelTest, TheOverlaysChildrenAsOneTable)
{
    auto& s = panel->settings;
    // The overlay starts hidden, so it is shown before its widgets and its picture are checked.
    s.setVisible (true);
    const auto switchStrip = FxPanel::embedded (ButtonBinImg::button_fxsetting_1818_2_png, ButtonBinImg::button_fxsetting_1818_2_pngSize);
    const auto knobStrip = FxPanel::embedded (KnobBinImg::knob_fxsetting_4040_101_png, KnobBinImg::knob_fxsetting_4040_101_pngSize);
    // The getters already name the widget, so the identity column is simply true. The knob's strip
    // has 101 frames, so the default Width of 0.5 falls on frame 50 (0.5 * 100).
    fx_test::expectChildren ({
        { &s.getSyncSwitch(), true, "SyncOn", { 42, 60, 20, 20 }, switchStrip, 2, 0, true },
        { &s.getShiftSwitch(), true, "CrossoverShiftOn", { 116, 60, 20, 20 }, switchStrip, 2, 0, true },
        { &s.getReverseSwitch(), true, "ReverseOn", { 190, 60, 20, 20 }, switchStrip, 2, 0, true },
        { &s.getStereoSwitch(), true, "StereoOn", { 338, 60, 20, 20 }, switchStrip, 2, 0, true },
        { &s.getWidthKnob(), true, "Width", { 264, 60, 20, 20 }, knobStrip, 101, 50, true },
    });
    EXPECT_EQ (s.getCloseSwitch().getName(), "closeSwitch_");
    EXPECT_EQ (s.getCloseSwitch().getBounds(), juce::Rectangle<int> (8, 8, 17, 17));
    EXPECT_FALSE (s.getCloseSwitch().getClickingTogglesState());
    EXPECT_FALSE (s.getWidthKnob().isScrollWheelEnabled());

    const struct
    {
        const char* name;
        const char* text;
        juce::Rectangle<int> box;
    } labels[] {
        { "syncLabel_", "SYNC", { 22, 80, 60, 20 } },
        { "crossoverShiftLabel_", "CROSS\nOVER\nSHIFT", { 96, 85, 60, 40 } },
        { "reverseLabel_", "REVERSE", { 160, 80, 80, 20 } },
        { "widthLabel_", "WIDTH", { 244, 80, 60, 20 } },
        { "stereoLabel_", "STEREO", { 318, 80, 60, 20 } },
    };
    int found = 0;
    // Labels are met in child order and compared with the table row by row, so adding them in
    // another order fails even if each one is right.
    for (auto* c : s.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (c))
        {
            // Keeps a sixth label from reading past the end of the table; the count after the loop
            // catches a missing one.
            ASSERT_LT (found, 5);
            const auto& row = labels[found++];
            EXPECT_EQ (label->getName(), row.name);
            EXPECT_EQ (label->getText(), row.text);
            EXPECT_EQ (label->getBounds(), row.box);
            EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::white);
            EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
        }
    EXPECT_EQ (found, 5);
    // Spans x 242 to 382 and y 50 to 105, and so encloses the width knob and the stereo switch
    // with their labels.
    EXPECT_EQ (WhirlaneModuleSettingComponent::stereoGroup, juce::Rectangle<int> (242, 50, 140, 55));

    // The group's frame: white on its edge, the dark cover inside it.
    const auto shown = snapshot (s);
    // Compares the top edge at y 50 with a point 3 pixels inside it, then the left edge at x 242
    // with a point 3 pixels outside. Brightness runs from 0 to 1, so the margin of 0.3 tells a
    // drawn line from mere shading.
    EXPECT_GT (shown.getPixelAt (300, 50).getBrightness(), shown.getPixelAt (300, 53).getBrightness() + 0.3f);
    EXPECT_GT (shown.getPixelAt (242, 80).getBrightness(), shown.getPixelAt (239, 80).getBrightness() + 0.3f);
}

// The middle rows tell the curved laws from straight ones: a linear rate would read about 10 Hz at
// 0.5 instead of 5, and a linear crossover 505 Hz instead of 500. For RateSync, 3 / 18 is step 3,
// the whole note.
TEST_F (WhirlanePanelTest, ValueTextsAsOneTable)
{
    const struct
    {
        juce::Slider* widget;
        double value;
        const char* text;
    } rows[] {
        { &panel->rateSlider, 0.0, "0.01 Hz" },          { &panel->rateSlider, 0.5, "5.00 Hz" },
        { &panel->rateSlider, 1.0, "20.00 Hz" },         { &panel->crossoverSlider, 0.0, "10.00 Hz" },
        { &panel->crossoverSlider, 0.5, "500.00 Hz" },   { &panel->crossoverSlider, 1.0, "1000.00 Hz" },
        { &panel->settings.getWidthKnob(), 0.5, "50.00%" }, { &panel->rateSyncSlider, 3.0 / 18.0, "1/1" },
    };
    // Asks for the text of a given value without moving the widget, so the rows do not depend on
    // each other.
    for (const auto& row : rows)
        EXPECT_EQ (row.widget->getTextFromValue (row.value), row.text) << row.widget->getName() << " " << row.value;
}

// The settings button opens the overlay (on the release, never toggling),
// the close switch hides it; each switch writes its parameter and reports
// once; SYNC shows the synced slider once the overlay is closed.
TEST_F (WhirlanePanelTest, TheOverlaysSwitchesAndKnobEdit)
{
    mouse.click (panel->prefButton);
    EXPECT_TRUE (panel->settings.isVisible());
    EXPECT_FALSE (panel->prefButton.getToggleState());
    // Opening the overlay changes no parameter and so must leave no history.
    EXPECT_TRUE (sent().isEmpty());

    for (const auto& [button, parameter] : switches())
    {
        const juce::String name = P::table.name (parameter);
        SCOPED_TRACE (name);
        // Each switch starts off, so one click has to give 1. The comparison is with a list of
        // exactly one report, and a second one from the same click would fail it.
        mouse.click (*button);
        EXPECT_EQ (model.getParameter (parameter), 1.0f);
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:" + name
                                              + " oldValue:false curValue:true"));
    }
    EXPECT_EQ (model.getOutputsUsed(), 2) << "StereoOn made the mono input stereo";

    auto& width = panel->settings.getWidthKnob();
    const auto centre = Mouse::centreOf (width);
    // The value already changes during the drag, but only one report may come, with the value at
    // the press as the old one. The new value is read from the knob, so the test does not depend
    // on how far a pixel turns it.
    mouse.press (width, centre);
    mouse.drag (width, centre.translated (0.0f, -10.0f));
    mouse.release (width, centre.translated (0.0f, -20.0f));
    EXPECT_GT (model.getParameter (P::width), 0.5f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Width oldValue:0.50000 curValue:"
                                          + juce::String (width.getValue(), 5)));
    // A double click with alt held puts the knob back to its default of 0.5.
    mouse.holding (juce::ModifierKeys::altModifier).doubleClick (width);
    // Releases alt again, or the clicks that follow would still carry it.
    mouse.holding ({});
    EXPECT_EQ (model.getParameter (P::width), 0.5f);
    // Drops whatever the reset reported.
    sent();

    // SYNC is still on from the loop above, so closing the overlay has to reveal the synced slider
    // in place of the free one. The second round turns SYNC off and expects the reverse.
    mouse.click (panel->settings.getCloseSwitch());
    EXPECT_FALSE (panel->settings.isVisible());
    EXPECT_TRUE (panel->rateSyncSlider.isVisible());
    EXPECT_FALSE (panel->rateSlider.isVisible());
    mouse.click (panel->prefButton);
    mouse.click (panel->settings.getSyncSwitch());
    EXPECT_EQ (model.getParameter (P::syncOn), 0.0f);
    mouse.click (panel->settings.getCloseSwitch());
    EXPECT_TRUE (panel->rateSlider.isVisible());
    EXPECT_FALSE (panel->rateSyncSlider.isVisible());
}

// Each slider writes its parameter and reports once on its release (RateSync
// in steps of its note values).
TEST_F (WhirlanePanelTest, SlidersWriteAndReport)
{
    model.setParameter (P::syncOn, 1.0f);
    // The parameter was set on the model directly, so the panel has to read it back before the
    // rate sliders swap.
    panel->loadParameterState();
    for (const auto& [slider, parameter] : sliders())
    {
        const juce::String name = P::table.name (parameter);
        SCOPED_TRACE (name);
        // With SYNC on this passes over Rate, whose place RateSync has taken; a hidden slider
        // cannot be dragged.
        if (! slider->isVisible())
            continue;
        const double before = slider->getValue();
        const auto centre = Mouse::centreOf (*slider);
        mouse.press (*slider, centre);
        mouse.drag (*slider, centre.translated (0.0f, -20.0f));
        mouse.release (*slider, centre.translated (0.0f, -40.0f));
        const float dragged = model.getParameter (parameter);
        EXPECT_GT (dragged, (float) before);
        // Compared as floats, because the model stores a float while the slider holds a double.
        EXPECT_EQ ((float) slider->getValue(), dragged);
        // RateSync is reported as a step number and not as the raw value: the default 3 / 18 is
        // printed as 3.00000.
        const double scale = parameter == P::rateSync ? 18.0 : 1.0;
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexVerticalSlider paramName:" + name + " oldValue:"
                                              + juce::String (scale * before, 5) + " curValue:"
                                              + juce::String (scale * slider->getValue(), 5)));
    }
}

// While shown, the overlay takes the whole panel: a press on its background
// drags the module, and the sliders below cannot be reached.
TEST_F (WhirlanePanelTest, TheOverlaysBackgroundDragsTheModule)
{
    mouse.click (panel->prefButton);
    auto& overlay = panel->settings;
    for (auto* below : std::initializer_list<juce::Component*> { &panel->depthSlider, &panel->mixSlider })
    {
        // The slider's bounds are in the panel's coordinates, as the lookup expects. Hitting one
        // of the overlay's own children counts too; hitting nothing fails.
        auto* hit = panel->getComponentAt (below->getBounds().getCentre());
        EXPECT_TRUE (hit == &overlay || overlay.isParentOf (hit)) << below->getName();
    }
    const juce::Point<float> background (200.0f, 180.0f);
    // The point lies below the switches and labels. Should a widget ever be put there, the test
    // stops here instead of pressing it.
    ASSERT_EQ (overlay.getComponentAt (background.toInt()), &overlay);
    // Empties the log of what opening the overlay left, so that the drag's messages stand alone.
    log->take();
    mouse.press (overlay, background);
    // Two moves, 3 and then 20 pixels from the press, must give a single mouseDrag message.
    mouse.drag (overlay, background.translated (3.0f, 0.0f));
    mouse.drag (overlay, background.translated (20.0f, 0.0f));
    mouse.release (overlay, background.translated (20.0f, 0.0f));
    EXPECT_EQ (log->take(), juce::StringArray ("ModuleViewController mouseDrag", "ModuleViewController mouseUp"));
}

TEST_F (WhirlanePanelTest, OnlyItsWidgetsReportsBecomeHistory)
{
    // The first list has to be recorded behind the prefix and the second ignored. What counts is
    // the widget type that opens the message: Depth is recorded from a vertical slider but not
    // from RadioButtons.
    fx_test::expectRecordsOnly (*panel, [this] { return sent(); }, wrap,
                                { "Tolvex2StateButton paramName:StereoOn oldValue:false curValue:true",
                                  "TolvexVerticalSlider paramName:Depth oldValue:0.50000 curValue:0.70000",
                                  "TolvexKnob paramName:Width oldValue:0.50000 curValue:0.70000",
                                  "PopupMenuNumber paramName:RateSync oldValue:3 curValue:4" },
                                { "PopupMenuBool paramName:SyncOn oldValue:false curValue:true",
                                  "RadioButtons paramName:Depth oldValue:0 curValue:1" });
}

// The macro names reach the on switch and the eight sliders; automation
// moves a slider on a macro, never the overlay's widgets.
TEST_F (WhirlanePanelTest, MacrosReachTheSwitchAndTheSliders)
{
    juce::StringArray names;
    for (int i = 1; i <= 20; ++i)
        names.add ("Macro " + juce::String (i));
    panel->setMacroParameterNames (&names);
    // Compares addresses: the widgets point at this one list and hold no copies of the names.
    EXPECT_EQ (panel->onSwitch.macroParameterNames, &names);
    for (const auto& [slider, parameter] : sliders())
        EXPECT_EQ (slider->macroParameterNames, &names) << parameter;

    // Intensity and Width are put on the same macro, so a single automation move shows that the
    // slider follows and the overlay's knob does not.
    model.setMacroParameterIndex (P::intensity, 11);
    model.setMacroParameterIndex (P::width, 11);
    panel->loadParameterState();
    EXPECT_EQ (panel->intensitySlider.macroParameterIndex, 11);
    // The model and the panel are told separately, so both calls are needed for the two to agree.
    model.setParameterAutomated (11, 0.8f);
    panel->setParameterAutomated (11, 0.8f);
    EXPECT_FLOAT_EQ ((float) panel->intensitySlider.getValue(), 0.8f);
    EXPECT_EQ (panel->settings.getWidthKnob().getValue(), 0.5) << "the overlay shows a state loaded, not automation";
    // Automation must not be reported as an edit, or each of its moves would fill the undo
    // history.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (WhirlanePanelTest, APanelOpenedOnALoadedStateShowsIt)
{
    model.setParameter (P::syncOn, 1.0f);
    model.setParameter (P::rateSync, 8.0f / 18.0f);
    model.setParameter (P::reverseOn, 1.0f);
    model.setParameter (P::width, 0.25f);
    model.setParameter (P::crossoverFreq, 0.9f);
    // The values are set before the panel is opened, so its construction alone has to show them,
    // with no reload call.
    ASSERT_NE (open (model, 1602, 0, 4), nullptr);
    EXPECT_TRUE (panel->rateSyncSlider.isVisible());
    EXPECT_FALSE (panel->rateSlider.isVisible());
    // Step 8 of 18 is the quarter note.
    EXPECT_EQ (panel->rateSyncSlider.getTextFromValue (panel->rateSyncSlider.getValue()), "1/4");
    EXPECT_FLOAT_EQ ((float) panel->crossoverSlider.getValue(), 0.9f);
    EXPECT_TRUE (panel->settings.getSyncSwitch().getToggleState());
    EXPECT_TRUE (panel->settings.getReverseSwitch().getToggleState());
    // StereoOn was not set, so its switch stays off beside the two that are on.
    EXPECT_FALSE (panel->settings.getStereoSwitch().getToggleState());
    EXPECT_FLOAT_EQ ((float) panel->settings.getWidthKnob().getValue(), 0.25f);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (WhirlanePanelTest, TheIconNamesAndSizesTheKind)
{
    // The icon is made from the id alone, so its texts are checked against the name and the
    // model's own description to keep them in agreement.
    auto icon = ModuleIconView::create (1602);
    ASSERT_NE (icon, nullptr);
    EXPECT_EQ (icon->getModuleName(), "Whirlane Rotary");
    EXPECT_EQ (icon->getModuleDescription(), model.getDescription().descriptiveName);
    EXPECT_EQ (icon->getModuleId(), 1602);
    EXPECT_EQ (icon->getTooltip(), icon->getModuleName());
    EXPECT_EQ (icon->getWidth(), 85);
    EXPECT_EQ (icon->getHeight(), 52);
}
} // namespace whirlane_panel_test
