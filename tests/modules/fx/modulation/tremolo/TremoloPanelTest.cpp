// The tremolo panels: the effect panel base as its plainest rows show it.
#include "support/ui/FactoryPanelHarness.h"
#include "../../FxPanelTestSupport.h"
#include "TremoloTestSupport.h"
#include "modules/fx/modulation/tremolo/ModuleFxTremoloViewControllers.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/floor/ModuleViewFactory.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/widgets/FilmStrip.h"

#include <gtest/gtest.h>

using namespace widgettest;
using fx_test::showsFrame;
using namespace tremolo_test;

namespace
{
// Reports that go into the history start with this. Its floor 0 and column 2 repeat what SetUp
// passes to open, so the two change together, and the trailing space counts because the tests
// append the report directly.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:2 ";

// The image cache goes by the data's address, so a second request while the image is cached gives
// an Image sharing the same pixel data. juce::Image compares that shared data, not the colours in
// it.
juce::Image embedded (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// A tremolo panel made by the view factory, in a window, on floor 0 at
// column 2, its messages to the floor controller recorded.
struct TremoloPanelTest : ::testing::TestWithParam<int>, FactoryPanelHarness<TremoloPanel>
{
    // Owned by the fixture, not the panel, so a test can drop the panel and still read the
    // parameters. As a member it is destroyed before the harness base, which is why the closing is
    // done in TearDown.
    std::unique_ptr<ModuleModel> model = makeTremolo (GetParam());

    void SetUp() override
    {
        // One input makes the effect mono, the starting point the Stereo Mod test needs; it is set
        // before the panel is built.
        model->setInputsUsed (1);
        // A fatal failure here makes gtest skip the test body, so the tests use `panel` without
        // checking it.
        ASSERT_NE (open (*model, GetParam(), 0, 2), nullptr);
    }

    void TearDown() override { close(); }

    // A copy of the whole parameter set by index. Tests take one before an action and compare
    // exactly afterwards, which also catches a write to a parameter they don't name.
    std::vector<float> parameters() const
    {
        std::vector<float> values;
        for (int i = 0; i < model->getParameterNum(); ++i)
            values.push_back (model->getParameter (i));
        return values;
    }

    // Leaves the menu open: it appears on the press, and the release just ends the gesture. The
    // caller then answers with menus.choose.
    void openOptions()
    {
        auto& button = panel->getOptionButton();
        mouse.press (button, Mouse::centreOf (button));
        mouse.release (button, Mouse::centreOf (button));
    }
};
} // namespace

TEST_P (TremoloPanelTest, ChildrenAsOneTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel->getName(), juce::String (model->getName()));
    EXPECT_EQ (panel->getModuleId(), GetParam());

    using namespace KnobBinImg;
    const auto knob = embedded (knob_whiteheptagon_4048_101_png, knob_whiteheptagon_4048_101_pngSize);
    const auto notes = embedded (knob_whiteheptagon_4048_19_png, knob_whiteheptagon_4048_19_pngSize);
    const auto onStrip = embedded (ButtonBinImg::button_on_blackred_2828_2_png, ButtonBinImg::button_on_blackred_2828_2_pngSize);
    const auto gear = embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize);
    // Child 0 is the hidden live switch editor, checked on its own; the table covers children 1 to
    // 7. The order matters, as each row finds its child by index.
    ASSERT_EQ (panel->getNumChildComponents(), 8);
    EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
    EXPECT_FALSE (panel->getLiveSwitchEditor().isVisible());
    // The two numbers after each strip are its frame count and the frame shown: a knob at 0.5 on
    // 101 frames shows 0.5 * 100 = 50, the synced rate at 9 of 18 steps shows frame 9 of 19. Rate
    // and RateSync have the same bounds, so one of them has to be hidden.
    fx_test::expectChildren ({
        { panel->getChildComponent (1), dynamic_cast<Tolvex2StateButtonMI*> (panel->getChildComponent (1)) != nullptr,
          "OnBypass", { 67, 7, 28, 28 }, onStrip, 2, 1, true },
        { panel->getChildComponent (2), dynamic_cast<TolvexModDelayFreq20HzMaxLog30KnobMI*> (panel->getChildComponent (2)) != nullptr,
          "Rate", { 7, 41, 40, 48 }, knob, 101, 50, true },
        { panel->getChildComponent (3), dynamic_cast<TolvexKnob10MI*> (panel->getChildComponent (3)) != nullptr, "Shape",
          { 7, 102, 40, 48 }, knob, 101, 50, true },
        { panel->getChildComponent (4), dynamic_cast<TolvexKnob10MI*> (panel->getChildComponent (4)) != nullptr, "Depth",
          { 53, 41, 40, 48 }, knob, 101, 50, true },
        { panel->getChildComponent (5), dynamic_cast<TolvexKnob10MI*> (panel->getChildComponent (5)) != nullptr, "Level",
          { 53, 102, 40, 48 }, knob, 101, 50, true },
        { panel->getChildComponent (6), dynamic_cast<TolvexModDelaySyncKnobMI*> (panel->getChildComponent (6)) != nullptr,
          "RateSync", { 7, 41, 40, 48 }, notes, 19, 9, false },
        { panel->getChildComponent (7), dynamic_cast<Tolvex3StateButton*> (panel->getChildComponent (7)) != nullptr,
          "prefButton_", { 8, 8, 17, 17 }, gear, 3, 0, true },
    });
    // Building the panel and giving its widgets their first values must not count as an edit.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (TremoloPanelTest, TheRateShowsHertzAndTheSyncedRateItsNote)
{
    auto& rate = panel->getRateKnob();
    EXPECT_EQ (rate.getTextFromValue (rate.getValue()), "6.00 Hz");
    EXPECT_TRUE (rate.isVisible());
    EXPECT_TRUE (panel->getOnSwitch().getToggleState());

    model->setParameter (P::syncOn, 1.0f);
    // Writing to the model doesn't move the widgets; this call brings them, and the choice of rate
    // knob, in line with it.
    panel->loadParameterState();
    auto& synced = panel->getRateSyncKnob();
    EXPECT_TRUE (synced.isVisible());
    EXPECT_FALSE (rate.isVisible());
    // The untouched synced rate is step 9 of 0 to 18.
    EXPECT_EQ (synced.getTextFromValue (synced.getValue()), "1/4T");
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (TremoloPanelTest, TheOptionMenuTogglesRateSyncAndSwapsTheRateKnobs)
{
    auto& button = panel->getOptionButton();
    mouse.press (button, Mouse::centreOf (button));
    ASSERT_EQ (menus.count(), 1) << "open on the press";
    mouse.release (button, Mouse::centreOf (button));
    EXPECT_FALSE (button.getToggleState()) << "never toggles";
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), &button);
    auto items = menus.items();
    ASSERT_EQ (items.size(), 2u);
    // Ids start at 1 because a popup menu answers 0 when it is dismissed.
    EXPECT_EQ (items[0].id, 1);
    EXPECT_EQ (items[0].text, "Rate Sync");
    EXPECT_EQ (items[1].id, 2);
    EXPECT_EQ (items[1].text, "Stereo Mod");
    EXPECT_FALSE (items[0].ticked);
    EXPECT_FALSE (items[1].ticked);

    menus.choose (1);
    // sent() hands over what has arrived since it was last called, so each comparison holds the
    // reports of one action alone.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:SyncOn oldValue:false curValue:true"));
    EXPECT_EQ (model->getParameter (P::syncOn), 1.0f);
    EXPECT_TRUE (panel->getRateSyncKnob().isVisible());
    EXPECT_FALSE (panel->getRateKnob().isVisible());

    openOptions();
    // The ticks are read from the model each time the menu opens, so the second opening shows the
    // first choice.
    EXPECT_TRUE (menus.items()[0].ticked);
    menus.choose (1);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:SyncOn oldValue:true curValue:false"));
    EXPECT_EQ (model->getParameter (P::syncOn), 0.0f);
    EXPECT_FALSE (panel->getRateSyncKnob().isVisible());
    EXPECT_TRUE (panel->getRateKnob().isVisible());
}

TEST_P (TremoloPanelTest, StereoModMakesAMonoInputStereo)
{
    // With Stereo Mod off a mono input stays mono; without this check the 2 below would prove
    // nothing.
    ASSERT_EQ (model->getOutputsUsed(), 1);
    openOptions();
    menus.choose (2);
    EXPECT_EQ (model->getOutputsUsed(), 2);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:StereoOn oldValue:false curValue:true"));
    EXPECT_TRUE (panel->getRateKnob().isVisible()) << "no swap for this item";
    openOptions();
    EXPECT_TRUE (menus.items()[1].ticked);
}

// The new value is fixed when the menu opens, not worked out from the model when the answer comes.
TEST_P (TremoloPanelTest, AMenuAnswerWritesTheOppositeOfWhatItShowed)
{
    const auto before = parameters();
    openOptions();
    menus.choose (0);
    EXPECT_EQ (parameters(), before) << "dismissed";
    EXPECT_TRUE (sent().isEmpty());

    openOptions();
    model->setParameter (P::syncOn, 1.0f); // changed while the menu is open
    // The menu opened with sync off, so choosing it means on. Flipping the current value would
    // turn the 1 set meanwhile back to 0; the parameter stays 1, and the report gives the old
    // value as the menu showed it, false.
    menus.choose (1);
    EXPECT_EQ (model->getParameter (P::syncOn), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:SyncOn oldValue:false curValue:true"));
}

TEST_P (TremoloPanelTest, AMenuAnsweredAfterThePanelIsGoneDoesNothing)
{
    // The menu is still open when the panel goes, so its answer arrives with no panel to act on.
    // Both items are tried, since each writes a parameter of its own.
    openOptions();
    log.reset();
    panel.reset();
    const auto before = parameters();
    menus.choose (1);
    menus.choose (2);
    EXPECT_EQ (parameters(), before);
}

TEST_P (TremoloPanelTest, AKnobDragReportsOnceOnRelease)
{
    auto& depth = *panel->getKnob (P::depth);
    const auto centre = Mouse::centreOf (depth);
    mouse.press (depth, centre);
    // Y grows downwards, so a negative offset drags up and raises the value.
    mouse.drag (depth, centre.translated (0.0f, -20.0f));
    mouse.drag (depth, centre.translated (0.0f, -40.0f));
    EXPECT_TRUE (sent().isEmpty()) << "nothing while dragging";
    // The model follows the drag live although the report waits, so the sound changes before the
    // history does.
    EXPECT_GT (model->getParameter (P::depth), 0.5f);
    mouse.release (depth, centre.translated (0.0f, -40.0f));
    const auto reports = sent();
    ASSERT_EQ (reports.size(), 1);
    EXPECT_TRUE (reports[0].startsWith (wrap + "ParamChanged:TolvexKnob paramName:Depth oldValue:0.50000 curValue:"))
        << reports[0];
    // The reported value is the one the model ended on, to five decimals; the old value above is
    // from before the press, not from the last drag step.
    EXPECT_EQ (reports[0].fromLastOccurrenceOf ("curValue:", false, false),
               juce::String (model->getParameter (P::depth), 5));

    // Alt and a double click: the default, one report.
    mouse.holding (juce::ModifierKeys::altModifier).doubleClick (depth);
    // Lets go of Alt, so that later gestures are plain ones.
    mouse.holding ({});
    EXPECT_EQ (model->getParameter (P::depth), 0.5f);
    EXPECT_EQ (sent().size(), 1);
}

TEST_P (TremoloPanelTest, TheSyncedRateReportsSteps)
{
    model->setParameter (P::syncOn, 1.0f);
    panel->loadParameterState();
    auto& synced = panel->getRateSyncKnob();
    const auto centre = Mouse::centreOf (synced);
    mouse.press (synced, centre);
    mouse.drag (synced, centre.translated (0.0f, -30.0f));
    mouse.release (synced, centre.translated (0.0f, -30.0f));
    // Whole note values (of the knob's own step, a shade under 1/18).
    const float steps = 18.0f * model->getParameter (P::rateSync);
    // The drag starts at step 9. Above 9.5 and, by the next check, whole, the result is at least
    // step 10, so the knob really moved.
    EXPECT_GT (steps, 9.5f);
    EXPECT_NEAR (steps, std::round (steps), 1e-4f);
    // The report counts in steps, not in the model's 0 to 1: the old value 0.5 appears as 18 * 0.5
    // = 9.00000.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:RateSync oldValue:9.00000 curValue:"
                                          + juce::String (steps, 5)));
}

TEST_P (TremoloPanelTest, MacroReportsSetTheNamedParametersIndex)
{
    const juce::String report = "MacroParameterIndexMenu paramName:Depth oldIndex:0 curIndex:9";
    panel->actionListenerCallback (report);
    EXPECT_EQ (model->getMacroParameterIndex (P::depth), 9);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:" + report));

    // No parameter has this name, so the report is dropped: Depth keeps 9, the others stay at 0,
    // and nothing is passed on.
    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:Wobble oldIndex:0 curIndex:10");
    for (int i = 0; i < model->getParameterNum(); ++i)
        EXPECT_EQ (model->getMacroParameterIndex (i), i == P::depth ? 9 : 0);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (TremoloPanelTest, AutomationMovesOnlyMacroBoundWidgetsAndNeverSwapsTheRates)
{
    // Depth is bound to macro 9 and Level to none. The model is then changed behind the widgets'
    // backs, so a widget that refreshes without being addressed gives itself away.
    model->setMacroParameterIndex (P::depth, 9);
    model->setMacroParameterIndex (P::syncOn, 1);
    model->setParameter (P::depth, 0.9f);
    model->setParameter (P::level, 0.1f);
    model->setParameter (P::syncOn, 1.0f);
    const auto before = parameters();
    panel->setParameterAutomated (9, 0.9f);
    EXPECT_FLOAT_EQ ((float) panel->getKnob (P::depth)->getValue(), 0.9f);
    // The model already holds 0.1; the knob still shows 0.5 because automation of macro 9 doesn't
    // concern it.
    EXPECT_FLOAT_EQ ((float) panel->getKnob (P::level)->getValue(), 0.5f);
    EXPECT_TRUE (panel->getRateKnob().isVisible());
    EXPECT_FALSE (panel->getRateSyncKnob().isVisible());
    // Moving a widget by automation must not write its value back to the model.
    EXPECT_EQ (parameters(), before);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (TremoloPanelTest, LoadingAStateWritesNothingAndSendsNothing)
{
    // Pairs of parameter index and value, away from the defaults so that a widget left unloaded
    // shows. As read back below, 0 is the on switch, 2 the rate, 3 the synced rate and 6 the
    // level; 5/18 lies on a note step.
    const std::vector<std::pair<int, float>> values { { 0, 0.0f }, { 2, 0.8f }, { 3, 5.0f / 18.0f }, { 4, 0.1f },
                                                      { 5, 0.2f }, { 6, 0.3f }, { 7, 1.0f } };
    for (auto [p, v] : values)
        model->setParameter (p, v);
    model->setMacroParameterIndex (0, 3);
    model->setMacroParameterIndex (3, 10);
    const auto before = parameters();
    panel->loadParameterState();
    EXPECT_EQ (parameters(), before);
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_FALSE (panel->getOnSwitch().getToggleState());
    EXPECT_FLOAT_EQ ((float) panel->getRateKnob().getValue(), 0.8f);
    EXPECT_NEAR ((float) panel->getRateSyncKnob().getValue(), 5.0f / 18.0f, 1e-6f);
    EXPECT_FLOAT_EQ ((float) panel->getKnob (P::level)->getValue(), 0.3f);
    EXPECT_TRUE (panel->getRateSyncKnob().isVisible());
    EXPECT_EQ (panel->getOnSwitch().macroParameterIndex, 3);
    EXPECT_EQ (panel->getRateSyncKnob().macroParameterIndex, 10);
    EXPECT_EQ (panel->getKnob (P::depth)->macroParameterIndex, 0);

    juce::StringArray names;
    panel->setMacroParameterNames (&names);
    // Compares addresses: the widgets point to the caller's list and don't copy it.
    EXPECT_EQ (panel->getOnSwitch().macroParameterNames, &names);
    EXPECT_EQ (panel->getRateSyncKnob().macroParameterNames, &names);
    EXPECT_EQ (panel->getKnob (P::level)->macroParameterNames, &names);
}

TEST_P (TremoloPanelTest, TheOnSwitchAndTheLiveSwitchOverlay)
{
    mouse.click (panel->getOnSwitch());
    EXPECT_EQ (model->getParameter (P::onBypass), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false"));

    // The click above left the effect off, matching the false passed here. Each click on the
    // overlay then sets live switch 5 and the on parameter together.
    panel->showLiveSwitchEditor (5, false);
    auto& overlaySwitch = *panel->getLiveSwitchEditor().getSwitch();
    mouse.click (overlaySwitch);
    EXPECT_TRUE (model->liveSwitches().get (5));
    EXPECT_EQ (model->getParameter (P::onBypass), 1.0f);
    EXPECT_TRUE (panel->getOnSwitch().getToggleState());
    mouse.click (overlaySwitch);
    EXPECT_FALSE (model->liveSwitches().get (5));
    EXPECT_FALSE (panel->getOnSwitch().getToggleState());
    // Live switch edits stay out of the history, unlike the plain click on the switch above.
    for (const auto& message : sent())
        EXPECT_FALSE (message.contains ("addHistory")) << message;
}

// Written beside the test binary for review.
TEST_P (TremoloPanelTest, SnapshotShowsTheFaceTheLampAndTheKnobs)
{
    const auto on = snapshot (*panel);
    juce::FileOutputStream out (juce::File (QORBIT_MODULE_TEST_OUTPUT)
                                    .getChildFile ("tremolo-panel-" + juce::String (GetParam()) + ".png"));
    // A FileOutputStream opens an existing file at its end, so without these two calls a second
    // run would append to the old picture.
    out.setPosition (0);
    out.truncate();
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (on, out));

    // The lamp's centre is red when on, dark when off; the Depth knob turns.
    const auto lampOn = on.getPixelAt (81, 21);
    // The pixel is the middle of the 28 by 28 switch at (67, 7): 67 + 14 = 81, 7 + 14 = 21. Red
    // has to lead green clearly, so a white or grey lamp fails.
    EXPECT_GT (lampOn.getRed(), lampOn.getGreen() + 60);
    model->setParameter (P::onBypass, 0.0f);
    model->setParameter (P::depth, 1.0f);
    panel->loadParameterState();
    const auto off = snapshot (*panel);
    EXPECT_LT (off.getPixelAt (81, 21).getBrightness(), lampOn.getBrightness() - 0.2f);
    // Counts differing pixels in the 40 by 48 boxes of Depth and Shape. Shape is the control: its
    // parameter wasn't touched, so a single changed pixel there means the redraw reached too far.
    int changedDepth = 0, changedShape = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 40; ++x)
        {
            changedDepth += on.getPixelAt (53 + x, 41 + y) != off.getPixelAt (53 + x, 41 + y) ? 1 : 0;
            changedShape += on.getPixelAt (7 + x, 102 + y) != off.getPixelAt (7 + x, 102 + y) ? 1 : 0;
        }
    EXPECT_GT (changedDepth, 20);
    EXPECT_EQ (changedShape, 0);
}

TEST_P (TremoloPanelTest, TheIconNamesAndSizesTheKind)
{
    // The icon is made from the module id alone, so its texts are checked against the model's.
    auto icon = ModuleIconView::create (GetParam());
    ASSERT_NE (icon, nullptr);
    EXPECT_EQ (icon->getModuleName(), juce::String (model->getName()));
    EXPECT_EQ (icon->getModuleDescription(), model->getDescription().descriptiveName);
    EXPECT_EQ (icon->getModuleId(), GetParam());
    EXPECT_EQ (icon->getTooltip(), icon->getModuleName());
    EXPECT_EQ (icon->getWidth(), 21);
    EXPECT_EQ (icon->getHeight(), 52);
}

// Runs each test once per entry of allTremolos. The id serves as the name suffix, which gtest
// wants unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P (Kinds, TremoloPanelTest, ::testing::ValuesIn (allTremolos),
                          [] (const auto& kind) { return std::to_string (kind.param); });
