// The Panswirl's panel as the view factory makes it: its children as one
// table (the slider row), the option menu (Rate Sync swapping the rate
// sliders, Stereo Mod making a mono input stereo), the sliders' reports
// (RateSync in steps), the reports it records, macros and a loaded state.
#include "support/ui/FactoryPanelHarness.h"
#include "../../FxPanelTestSupport.h"

#include "modules/fx/modulation/panswirl/ModuleFxPanswirlOpticalVibeViewController.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/SliderBinImg.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
namespace P = VibeParameters;
using Panel = ModuleFxPanswirlOpticalVibeViewController;

// What the panel's reports carry in front when they become history; the trailing space lets a test
// append its message directly.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:4 ";

struct PanswirlPanelTest : fx_test::MonoInputPanelTest<ModuleFxPanswirlOpticalVibeModel, Panel, 1600>
{
    // The eight sliders in the row's order, with their parameters.
    std::vector<std::pair<TolvexVerticalSliderMI*, int>> sliders()
    {
        // The pointers lead into the current panel, so the list is built again on each call and
        // must not be kept across the opening of another one. RateSync comes last although it
        // shares its place with Rate.
        return { { &panel->rateSlider, P::rate },         { &panel->depthSlider, P::depth },
                 { &panel->waveformSlider, P::waveform }, { &panel->voiceSlider, P::voice },
                 { &panel->feedbackSlider, P::feedback }, { &panel->mixSlider, P::mix },
                 { &panel->levelSlider, P::level },       { &panel->rateSyncSlider, P::rateSync } };
    }
};
} // namespace

TEST_F (PanswirlPanelTest, ChildrenAsOneTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 400, 244));
    EXPECT_EQ (panel->getModuleId(), 1600);
    EXPECT_EQ (panel->getName(), "Panswirl Optical Vibe");
    // The background image has the same size as the panel, so neither can change alone.
    EXPECT_EQ (FxPanel::embedded (FxBackgroundBinImg::bg_fx_opticalvibe_panswirl_png,
                                  FxBackgroundBinImg::bg_fx_opticalvibe_panswirl_pngSize)
                   .getBounds(),
               juce::Rectangle<int> (0, 0, 400, 244));
    const auto handle = FxPanel::embedded (SliderBinImg::slider_rect_silver_2432_1_png,
                                           SliderBinImg::slider_rect_silver_2432_1_pngSize);
    EXPECT_EQ (handle.getBounds(), juce::Rectangle<int> (0, 0, 24, 32));
    const auto onStrip = FxPanel::embedded (ButtonBinImg::button_on_blackred_2828_2_png,
                                            ButtonBinImg::button_on_blackred_2828_2_pngSize);
    const auto gear = FxPanel::embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize);

    // The live switch editor, the on switch, eight sliders and the option button make 11. The
    // count is asserted first because the table below reaches children by index.
    ASSERT_EQ (panel->getNumChildComponents(), 11);
    EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
    const auto child = [this] (int i) { return panel->getChildComponent (i); };
    fx_test::expectChildren ({
        { child (1), child (1) == &panel->onSwitch, "OnBypass", { 344, 7, 28, 28 }, onStrip, 2, 1, true },
        { child (10), child (10) == &panel->optionButton, "prefButton_", { 28, 8, 17, 17 }, gear, 3, 0, true },
    });
    // The sliders stand 43 pixels apart, from 59 to 317. RateSync lies on the same spot as Rate
    // and starts hidden. The casts check the type of each slider, since a child of another class
    // gives null and so false.
    fx_test::expectSliderRow ({
        { dynamic_cast<juce::Slider*> (child (2)), dynamic_cast<TolvexLog10ModDelay20HzMaxVerticalMI*> (child (2)) != nullptr, "Rate", 59, true },
        { dynamic_cast<juce::Slider*> (child (3)), dynamic_cast<TolvexVerticalSlider10MI*> (child (3)) != nullptr, "Depth", 102, true },
        { dynamic_cast<juce::Slider*> (child (4)), dynamic_cast<TolvexVerticalSlider10MI*> (child (4)) != nullptr, "Waveform", 145, true },
        { dynamic_cast<juce::Slider*> (child (5)), dynamic_cast<TolvexVerticalSlider10MI*> (child (5)) != nullptr, "Voice", 188, true },
        { dynamic_cast<juce::Slider*> (child (6)), dynamic_cast<TolvexVerticalSlider10MI*> (child (6)) != nullptr, "Feedback", 231, true },
        { dynamic_cast<juce::Slider*> (child (7)), dynamic_cast<TolvexVerticalSliderMixMI*> (child (7)) != nullptr, "Mix", 274, true },
        { dynamic_cast<juce::Slider*> (child (8)), dynamic_cast<TolvexVerticalSlider10MI*> (child (8)) != nullptr, "Level", 317, true },
        { dynamic_cast<juce::Slider*> (child (9)), dynamic_cast<TolvexModDelaySyncVerticalSliderMI*> (child (9)) != nullptr, "RateSync", 59, false },
    }, handle);
    EXPECT_EQ (panel->rateSlider.getTextFromValue (0.5), "2.00 Hz");
    // The synced slider counts in eighteenths, so step 8 of 18 is the quarter note.
    EXPECT_EQ (panel->rateSyncSlider.getTextFromValue (8.0 / 18.0), "1/4");
    // Building the panel and setting its sliders from the model must not leave entries in the
    // history.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (PanswirlPanelTest, TheIconNamesAndSizesTheKind)
{
    auto icon = ModuleIconView::create (1600);
    // Asserted and not merely expected, because the lines below use the icon.
    ASSERT_NE (icon, nullptr);
    EXPECT_EQ (icon->getModuleName(), "Panswirl Optical Vibe");
    // The text is compared with the model's own description, so the two cannot drift apart.
    EXPECT_EQ (icon->getModuleDescription(), model.getDescription().descriptiveName);
    EXPECT_EQ (icon->getModuleId(), 1600);
    EXPECT_EQ (icon->getTooltip(), icon->getModuleName());
    EXPECT_EQ (icon->getWidth(), 85);
    EXPECT_EQ (icon->getHeight(), 52);
}

// "Rate Sync" swaps the two rate sliders and records one entry each time;
// "Stereo Mod" makes the mono input stereo: two outputs, one entry.
TEST_F (PanswirlPanelTest, TheOptionMenuSwitchesSyncAndStereo)
{
    clickOptions();
    ASSERT_EQ (menus.count(), 1) << "on the press";
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), &panel->optionButton);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].text, "Rate Sync");
    EXPECT_EQ (items[1].text, "Stereo Mod");
    EXPECT_FALSE (items[0].ticked);
    EXPECT_FALSE (items[1].ticked);
    // Item numbers given to the menu start at 1 while the list of items starts at 0, so this
    // chooses items[0], Rate Sync.
    menus.choose (1);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:SyncOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getParameter (P::syncOn), 1.0f);
    EXPECT_TRUE (panel->rateSyncSlider.isVisible());
    EXPECT_FALSE (panel->rateSlider.isVisible());

    // The menu is opened afresh to read its tick, which must follow the switch that was just
    // changed.
    clickOptions();
    EXPECT_TRUE (menus.items()[0].ticked);
    menus.choose (1);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:SyncOn oldValue:true curValue:false"));
    EXPECT_FALSE (panel->rateSyncSlider.isVisible());
    EXPECT_TRUE (panel->rateSlider.isVisible());

    // The fixture gives the module one input, so a second output can only come from Stereo Mod.
    EXPECT_EQ (model.getOutputsUsed(), 1);
    clickOptions();
    menus.choose (2);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:StereoOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getOutputsUsed(), 2);
    EXPECT_TRUE (panel->rateSlider.isVisible()) << "the rates stay";

    clickOptions();
    // Choosing 0 closes the menu without a choice, which must neither switch nor record.
    menus.choose (0);
    EXPECT_TRUE (sent().isEmpty());
}

// Each slider writes its parameter and reports once on its release (RateSync
// in steps of its note values); an alt double click returns the default.
TEST_F (PanswirlPanelTest, SlidersWriteAndReport)
{
    // Sync is switched on first so that RateSync can be dragged. The panel does not learn of a
    // value set directly on the model, so it is told to load it.
    model.setParameter (P::syncOn, 1.0f);
    panel->loadParameterState();
    for (const auto& [slider, parameter] : sliders())
    {
        const juce::String name = P::table.name (parameter);
        SCOPED_TRACE (name);
        // A hidden slider cannot be dragged; with sync on this passes over Rate.
        if (! slider->isVisible())
            continue;
        const auto centre = Mouse::centreOf (*slider);
        // The pointer moves up in two stages, 20 pixels and then 40, so a slider that reported
        // during the drag would send more than the one entry expected after the release.
        mouse.press (*slider, centre);
        mouse.drag (*slider, centre.translated (0.0f, -20.0f));
        mouse.release (*slider, centre.translated (0.0f, -40.0f));
        const float dragged = model.getParameter (parameter);
        EXPECT_GT (dragged, 0.5f);
        EXPECT_EQ ((float) slider->getValue(), dragged);
        // RateSync reports in note steps and the others in their plain value, so its default of
        // 0.5 reads 9.00000 where Depth reads 0.50000.
        const double scale = parameter == P::rateSync ? 18.0 : 1.0;
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexVerticalSlider paramName:" + name + " oldValue:"
                                              + juce::String (scale * 0.5, 5) + " curValue:"
                                              + juce::String (scale * slider->getValue(), 5)));
        mouse.holding (juce::ModifierKeys::altModifier).doubleClick (*slider);
        // The alt key is let go, or the next slider's press would be taken with it held.
        mouse.holding ({});
        EXPECT_NEAR (model.getParameter (parameter), 0.5f, 1e-6f);
        // The reports of the double click are emptied here, so that the next slider's comparison
        // sees its own entry alone.
        sent();
    }
    EXPECT_FALSE (panel->rateSlider.isVisible()) << "synced: the free rate hides";

    // The switch is on when OnBypass is 1, so a click from the initial state writes 0 and is
    // reported as true to false.
    mouse.click (panel->onSwitch);
    EXPECT_EQ (model.getParameter (P::onBypass), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false"));
}

TEST_F (PanswirlPanelTest, OnlyItsWidgetsReportsBecomeHistory)
{
    // The second list names a real parameter but widget kinds this panel does not record from, so
    // the kind decides and not the parameter. The log is passed as a function so that the helper
    // can read it again as it goes.
    fx_test::expectRecordsOnly (*panel, [this] { return sent(); }, wrap,
                                { "Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false",
                                  "TolvexVerticalSlider paramName:Depth oldValue:0.50000 curValue:0.70000",
                                  "PopupMenuBool paramName:StereoOn oldValue:false curValue:true" },
                                { "TolvexKnob paramName:Depth oldValue:0.50000 curValue:0.70000",
                                  "RadioButtons paramName:Depth oldValue:0 curValue:1" });
}

// The macro names reach the on switch and the eight sliders; a macro chosen
// on a slider is stored and recorded, and automation moves the slider.
TEST_F (PanswirlPanelTest, MacrosReachTheSwitchAndTheSliders)
{
    juce::StringArray names;
    for (int i = 1; i <= 20; ++i)
        names.add ("Macro " + juce::String (i));
    panel->setMacroParameterNames (&names);
    // The address is compared, not the text: the widgets refer to the one list handed to the
    // panel.
    EXPECT_EQ (panel->onSwitch.macroParameterNames, &names);
    for (const auto& [slider, parameter] : sliders())
        EXPECT_EQ (slider->macroParameterNames, &names) << parameter;

    // This is the message a slider's macro menu sends. The model stores the new index and the
    // history gets the entry with the old one.
    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:Feedback oldIndex:0 curIndex:11");
    EXPECT_EQ (model.getMacroParameterIndex (P::feedback), 11);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:MacroParameterIndexMenu paramName:Feedback oldIndex:0 curIndex:11"));
    // The slider takes its macro index from the model when the state is loaded, so the load must
    // come before the check.
    panel->loadParameterState();
    EXPECT_EQ (panel->feedbackSlider.macroParameterIndex, 11);
    // Automation goes to the model and to the panel in two separate calls, both addressed by macro
    // index 11. Only the slider tied to that macro is checked, and the movement records nothing.
    model.setParameterAutomated (11, 0.8f);
    panel->setParameterAutomated (11, 0.8f);
    EXPECT_FLOAT_EQ ((float) panel->feedbackSlider.getValue(), 0.8f);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (PanswirlPanelTest, APanelOpenedOnALoadedStateShowsIt)
{
    // The state is set before the panel is opened, so what is shown can only come from the panel's
    // own reading of the model. The values differ from the defaults, or an unread one would go
    // unnoticed.
    model.setParameter (P::syncOn, 1.0f);
    model.setParameter (P::rateSync, 8.0f / 18.0f);
    model.setParameter (P::mix, 0.9f);
    model.setParameter (P::onBypass, 0.0f);
    model.setParameter (P::stereoOn, 1.0f);
    // The panel used below is the newly opened one, for module 1600 with the floor and column that
    // the history prefix names.
    ASSERT_NE (open (model, 1600, 0, 4), nullptr);
    EXPECT_TRUE (panel->rateSyncSlider.isVisible());
    EXPECT_FALSE (panel->rateSlider.isVisible());
    EXPECT_EQ (panel->rateSyncSlider.getTextFromValue (panel->rateSyncSlider.getValue()), "1/4");
    EXPECT_FLOAT_EQ ((float) panel->mixSlider.getValue(), 0.9f);
    // The on switch shows OnBypass directly: 0 is the untoggled state.
    EXPECT_FALSE (panel->onSwitch.getToggleState());
    clickOptions();
    EXPECT_TRUE (menus.items()[0].ticked);
    EXPECT_TRUE (menus.items()[1].ticked);
    // The open menu is closed without a choice, and showing a loaded state has recorded nothing.
    menus.choose (0);
    EXPECT_TRUE (sent().isEmpty());
}
