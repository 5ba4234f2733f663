/*
 * Drives the amp panel of each Volmund kind with simulated gestures and compares the widgets, the
 * module's parameters and the history messages. Gestures go in through mouse and menus, values are
 * read back from model, and sent() hands over the messages gathered since it was last read, so
 * each check of it also empties the list for the next. After a direct write to the model, the
 * tests call loadParameterState or setParameterAutomated, or build a new panel, to bring widgets
 * up to date. Two plain tests at the end compare the three panels with one another and check the
 * icons of a table of amp modules.
 */
#include "VolmundTestSupport.h"

#include "modules/amps/AmpPanelTestSupport.h"
#include "modules/amps/volmund/ModuleAmpVolmundViewControllers.h"
#include "plugin/floor/ModuleFactory.h"
#include "ui/floor/ModuleIcons.h"

#include <gtest/gtest.h>

namespace volmund_panel_test
{
using namespace widgettest;
using namespace amp_test;
using P = VolmundParameters::Index;

namespace
{
// The expected history messages start with this prefix; the text after it names the kind of
// change, the widget and its old and new state.
const juce::String wrap = historyWrap;

using VolmundPanelTest = AmpPanelTest<VolmundPanel, volmund_test::makeVolmund, volmund_test::idOf>;

// The live-switch overlay stays hidden (and sizeless) until a scene is edited.
const std::vector<floorviewtest::ChildLayout> expectedChildren {
    { "liveSwitchEditor_", {}, false },
    { "OnBypass", { 14, 45, 40, 58 } },
    { "ModeOn", { 56, 45, 40, 58 } },
    { "Channel", { 94, 11, 20, 20 } },
    { "Channel", { 144, 11, 20, 20 } },
    { "Channel", { 194, 11, 20, 20 } },
    { "Gain", { 96, 48, 40, 48 } },
    { "Low", { 138, 48, 40, 48 } },
    { "Mid", { 180, 48, 40, 48 } },
    { "High", { 222, 48, 40, 48 } },
    { "Presence", { 264, 48, 40, 48 } },
    { "Master", { 306, 48, 40, 48 } },
    { "Bias", { 360, 45, 20, 25 } },
    { "Sag", { 360, 71, 20, 25 } },
    { "EQOn", { 102, 141, 40, 58 } },
    { "EQFreqLevel80", { 142, 130, 22, 78 } },
    { "EQFreqLEvel240", { 176, 130, 22, 78 } },
    { "EQFreqLEvel750", { 209, 130, 22, 78 } },
    { "EQFreqLEvel2200", { 242, 130, 22, 78 } },
    { "EQFreqLEvel6600", { 275, 130, 22, 78 } },
    { "Oversampling", { 370, 14, 17, 17 } },
};

// Every widget's kind of state: toggles and slider values, in child order.
std::vector<double> widgetStates (juce::Component& panel)
{
    // A child that is neither a button nor a slider adds no entry, so positions in the result are
    // not child indexes. Two results can be compared only when both panels have the same children
    // in the same order.
    std::vector<double> states;
    for (auto* child : panel.getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*> (child))
            states.push_back (button->getToggleState() ? 1.0 : 0.0);
        else if (auto* slider = dynamic_cast<juce::Slider*> (child))
            states.push_back (slider->getValue());
    }
    return states;
}
} // namespace

TEST_P (VolmundPanelTest, ChildrenFollowTheLayoutTableAndShowANewModule)
{
    expectLayout (expectedChildren);

    // A new module: on, voicing 1, mode and equalizer off, everything at mid
    // travel but Sag at its minimum, no macro anywhere.
    EXPECT_TRUE (panel->getPowerLamp().getToggleState());
    EXPECT_FALSE (panel->getModeSwitch().getToggleState());
    EXPECT_FALSE (panel->getEqSwitch().getToggleState());
    // Voicing 1 is button 0: a channel parameter of 0 lights the first of the three.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (panel->getChannelButton (k).getToggleState(), k == 0) << k;
    // Walks the parameter indexes from gain to sag and passes over those for which getSlider gives
    // null. The values 0.0 and 0.5 are exact in binary, so plain equality holds.
    for (int p = P::gain; p <= P::sag; ++p)
        if (auto* slider = panel->getSlider (p))
        {
            EXPECT_EQ (slider->getValue(), p == P::sag ? 0.0 : 0.5) << p;
        }
    // Index 0 stands for no macro; assigned macros count from 1.
    for (auto* widget : { &panel->getPowerLamp(), &panel->getModeSwitch(), &panel->getEqSwitch() })
        EXPECT_EQ (widget->macroParameterIndex, 0);
    // A right click opens the macro menu, with "None" ticked as long as nothing is assigned.
    // Answering it with 0 leaves the assignment as it was, so no message may follow.
    mouse.rightClick (panel->getModeSwitch());
    ASSERT_EQ (menus.count(), 1);
    EXPECT_EQ (menus.items()[0].text, "None");
    EXPECT_TRUE (menus.items()[0].ticked);
    menus.choose (0);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (VolmundPanelTest, MissingCurvesPutTheWarningOverEveryControl)
{
    expectWarningCovers ({ 116, 72 });
}

TEST_P (VolmundPanelTest, ChannelLawRoundsHalvesToEven)
{
    // The lit button is twice the value, rounded, with halves going to the even neighbour: 0.25
    // gives 0.5 and lights 0, while 0.75 gives 1.5 and lights 2. Both are needed, since rounding
    // halves up would light 1 for the first and rounding them down would light 1 for the second.
    // 0.3 gives 0.6, an ordinary case that lights 1.
    for (auto [value, lit] : { std::pair { 0.25f, 0 }, { 0.5f, 1 }, { 0.75f, 2 }, { 0.3f, 1 }, { 1.0f, 2 }, { 0.0f, 0 } })
    {
        model->setParameter (P::channel, value);
        panel->loadParameterState();
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ (panel->getChannelButton (k).getToggleState(), k == lit) << value << " button " << k;
    }
    // Loading state is not an edit: the buttons changed six times over and nothing may reach the
    // history.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (VolmundPanelTest, VoicingButtonsWriteHalfStepsAndReportPositions)
{
    // Button k writes k / 2, so the third writes 1.0 and the second 0.5. The message carries the
    // positions 0 to 2 instead of the parameter values.
    mouse.click (panel->getChannelButton (2));
    EXPECT_EQ (model->getParameter (P::channel), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:Channel oldValue:0 curValue:2"));
    EXPECT_TRUE (panel->getChannelButton (2).getToggleState());
    EXPECT_FALSE (panel->getChannelButton (0).getToggleState());

    // A click on the button that is already lit must not add a history entry, or undo would gain a
    // step that changes nothing.
    mouse.click (panel->getChannelButton (2));
    EXPECT_TRUE (sent().isEmpty()) << "the lit button";

    mouse.click (panel->getChannelButton (1));
    EXPECT_EQ (model->getParameter (P::channel), 0.5f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:Channel oldValue:2 curValue:1"));

    mouse.click (panel->getChannelButton (0));
    EXPECT_EQ (model->getParameter (P::channel), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:Channel oldValue:1 curValue:0"));
    // The same rule at position 0, whose parameter value of 0 must not be mistaken for an unlit
    // state.
    mouse.click (panel->getChannelButton (0));
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (VolmundPanelTest, OversamplingMenuWritesThirdsAndReportsIndexes)
{
    auto& button = panel->getOversamplingButton();
    // Four entries share the range 0 to 1, so position k is stored as k / 3. The answer 2 picks
    // position 1 and stores 1 / 3: menu answers count from 1, reported positions from 0.
    mouse.click (button);
    ASSERT_EQ (menus.count(), 1);
    ASSERT_EQ (menus.items().size(), 4u);
    EXPECT_TRUE (menus.items()[0].ticked);
    menus.choose (2);
    EXPECT_FLOAT_EQ (model->getParameter (P::oversampling), 1.0f / 3.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:0 curValue:1"));
}

TEST_P (VolmundPanelTest, EqualizerSliderDragWritesEveryStepAndReportsOnce)
{
    // The parameter follows each movement of the drag, but the history gets one message for the
    // whole gesture, from the value at the press to the value at the release.
    auto& slider = *panel->getSlider (P::eq750);
    const auto centre = Mouse::centreOf (slider);
    mouse.press (slider, centre);
    // Screen y grows downwards, so a negative offset drags up.
    mouse.drag (slider, centre.translated (0.0f, -10.0f));
    const float midway = model->getParameter (P::eq750);
    EXPECT_GT (midway, 0.5f) << "up raises the level";
    mouse.drag (slider, centre.translated (0.0f, -25.0f));
    EXPECT_GT (model->getParameter (P::eq750), midway);
    EXPECT_TRUE (sent().isEmpty()) << "nothing before the release";
    mouse.release (slider, centre.translated (0.0f, -25.0f));
    // Kept in a variable because a second call of sent() would come back without the message.
    const auto messages = sent();
    ASSERT_EQ (messages.size(), 1);
    // Only the beginning is compared: the final value depends on how many pixels of travel the
    // slider has. The widget name must match the layout table letter for letter, capitals
    // included.
    EXPECT_TRUE (messages[0].startsWith (wrap + "ParamChanged:TolvexVerticalSlider paramName:EQFreqLEvel750 oldValue:0.50000 curValue:"))
        << messages[0];
    EXPECT_FLOAT_EQ ((float) slider.getValue(), model->getParameter (P::eq750));
    // Dragging one band must leave the other four at their starting value.
    for (int p = P::eq80; p <= P::eq6600; ++p)
        if (p != P::eq750)
        {
            EXPECT_EQ (model->getParameter (p), 0.5f) << p;
        }
}

TEST_P (VolmundPanelTest, DoubleAndAltClickReturnToTheDefaults)
{
    auto& low = *panel->getSlider (P::eq80);
    // The synchronous notification brings the new value to the model before the next line runs.
    // setCurrentHistoryValue then makes 0.9 the starting point of the next report; the expected
    // oldValue depends on it.
    low.setValue (0.9, juce::sendNotificationSync);
    low.setCurrentHistoryValue();
    mouse.doubleClick (low);
    EXPECT_EQ (model->getParameter (P::eq80), 0.5f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexVerticalSlider paramName:EQFreqLevel80 oldValue:0.90000 curValue:0.50000"));

    // Sag shows that the gesture returns to a widget's own default and not to mid travel: it goes
    // to 0, where the equalizer band above went to 0.5.
    auto& sag = *panel->getSlider (P::sag);
    sag.setValue (0.4, juce::sendNotificationSync);
    sag.setCurrentHistoryValue();
    mouse.holding (juce::ModifierKeys::altModifier).click (sag);
    // Lets go of alt again, so that the modifier does not outlast this click.
    mouse.holding ({});
    EXPECT_EQ (model->getParameter (P::sag), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Sag oldValue:0.40000 curValue:0.00000"));
}

TEST_P (VolmundPanelTest, SwitchesWriteOnTheClickAndReport)
{
    struct Case
    {
        Tolvex2StateButtonMI* button;
        int parameter;
        const char* name;
    };
    // Both switches start off, so the first click must write 1 and the second 0. The history
    // reports the states as false and true, not as numbers.
    for (const auto& c : { Case { &panel->getModeSwitch(), P::modeOn, "ModeOn" }, Case { &panel->getEqSwitch(), P::eqOn, "EQOn" } })
    {
        mouse.click (*c.button);
        EXPECT_EQ (model->getParameter (c.parameter), 1.0f) << c.name;
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:" + c.name
                                              + " oldValue:false curValue:true"));
        mouse.click (*c.button);
        EXPECT_EQ (model->getParameter (c.parameter), 0.0f) << c.name;
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:" + c.name
                                              + " oldValue:true curValue:false"));
    }
    // The lamp starts on, the reverse of the two switches above, so its first click turns the
    // module off.
    mouse.click (panel->getPowerLamp());
    EXPECT_EQ (model->getParameter (P::onBypass), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false"));
}

TEST_P (VolmundPanelTest, MacroAssignmentsShowAndReportOnEveryMacroWidget)
{
    // The indexes are set before makePanel because the new panel takes them from the model while
    // it is built; the fixture's own panel already existed by then.
    model->setMacroParameterIndex (P::modeOn, 3);
    model->setMacroParameterIndex (P::eq2200, 10);
    const auto fresh = makePanel (*model);
    juce::StringArray names;
    for (int i = 1; i <= 20; ++i)
        names.add ("Macro " + juce::String (i));
    // The widgets are given the address of this array, not a copy, which is why the checks below
    // compare pointers.
    fresh->setMacroParameterNames (&names);
    const auto* eq2200 = dynamic_cast<TolvexVerticalSlider10MI*> (fresh->getSlider (P::eq2200));
    const auto* eq80 = dynamic_cast<TolvexVerticalSlider10MI*> (fresh->getSlider (P::eq80));
    const auto* bias = dynamic_cast<TolvexKnob10MI*> (fresh->getSlider (P::bias));
    // A failed cast gives null, so this has to stop the test before the pointers are used.
    ASSERT_TRUE (eq2200 != nullptr && eq80 != nullptr && bias != nullptr);
    EXPECT_EQ (fresh->getModeSwitch().macroParameterIndex, 3);
    EXPECT_EQ (eq2200->macroParameterIndex, 10);
    EXPECT_EQ (fresh->getEqSwitch().macroParameterIndex, 0);
    EXPECT_EQ (eq80->macroParameterNames, &names);
    EXPECT_EQ (bias->macroParameterNames, &names);

    // This goes to the fixture's panel, not to the new one. The panel finds the parameter by the
    // widget name in the report, stores curIndex in the model and passes the whole report on
    // behind a prefix of its own.
    const juce::String report = "MacroParameterIndexMenu paramName:EQFreqLEvel6600 oldIndex:0 curIndex:9";
    panel->actionListenerCallback (report);
    EXPECT_EQ (model->getMacroParameterIndex (P::eq6600), 9);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:" + report));
}

TEST_P (VolmundPanelTest, AutomationResyncsMacroWidgetsButNeverOversampling)
{
    // Four parameters of different widget kinds get a macro. The model then changes for these and
    // for two others without one, so the refresh has something to show and something to leave
    // alone.
    for (int p : { P::modeOn, P::eqOn, P::eq240, P::channel })
        model->setMacroParameterIndex (p, 9);
    model->setParameter (P::modeOn, 1.0f);
    model->setParameter (P::eqOn, 1.0f);
    model->setParameter (P::eq240, 0.8f);
    model->setParameter (P::channel, 1.0f);
    model->setParameter (P::eq750, 0.1f); // no macro: not shown
    model->setParameter (P::oversampling, 1.0f);
    const auto before = parameters();
    // The call is a signal to read the model again: the widgets with a macro take their values
    // from there, and the parameters must be the same afterwards as before.
    panel->setParameterAutomated (0, 0.0f);
    EXPECT_TRUE (panel->getModeSwitch().getToggleState());
    EXPECT_TRUE (panel->getEqSwitch().getToggleState());
    EXPECT_FLOAT_EQ ((float) panel->getSlider (P::eq240)->getValue(), 0.8f);
    EXPECT_TRUE (panel->getChannelButton (2).getToggleState());
    // The model holds 0.1 here, but without a macro the slider keeps showing the 0.5 it was loaded
    // with.
    EXPECT_EQ (panel->getSlider (P::eq750)->getValue(), 0.5);
    EXPECT_FALSE (panel->getOversamplingButton().getToggleState());
    EXPECT_EQ (parameters(), before);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (VolmundPanelTest, LiveSwitchOverlaySwitchesTheModuleWithoutUndo)
{
    expectLiveSwitchTurnsTheModuleOffAndOn (panel->getPowerLamp(), 2);
}

// The lamp and the equalizer switch light; a slider's handle moves.
TEST_P (VolmundPanelTest, SnapshotShowsSwitchesAndSliders)
{
    // Taken before any change, as the reference for the pixel comparisons further down.
    const auto before = snapshotForReview ("volmund");

    // The lights sit 9 pixels below the switches' tops (frames drawn a little compressed).
    const auto lampOn = before.getPixelAt (34, 53);
    EXPECT_GT (lampOn.getRed(), lampOn.getGreen() + 60);
    const auto eqOff = before.getPixelAt (122, 149);
    EXPECT_LT (eqOff.getBrightness(), lampOn.getBrightness() - 0.2f);

    model->setParameter (P::eqOn, 1.0f);
    model->setParameter (P::eq80, 1.0f);
    panel->loadParameterState();
    const auto after = snapshot (*panel);
    EXPECT_GT (after.getPixelAt (122, 149).getRed(), after.getPixelAt (122, 149).getGreen() + 60);
    // Counts the changed pixels in two rows across the 22 columns of the first band's slider,
    // which spans 142 to 163 and starts at y 130. Row 135 is near its top and row 169 at its
    // middle, 130 + 39. Going from 0.5 to 1 moves the handle from the second row to the first, so
    // both must change in more than 10 columns.
    int handleTop = 0, handleMiddle = 0;
    for (int x = 142; x < 164; ++x)
    {
        handleTop += after.getPixelAt (x, 135) != before.getPixelAt (x, 135) ? 1 : 0;
        handleMiddle += after.getPixelAt (x, 169) != before.getPixelAt (x, 169) ? 1 : 0;
    }
    EXPECT_GT (handleTop, 10) << "the handle is at the top";
    EXPECT_GT (handleMiddle, 10) << "and gone from the middle";
    // The neighbouring slider covers columns 176 to 197 and was not touched, so its middle row
    // must match pixel for pixel.
    for (int x = 176; x < 198; ++x)
        EXPECT_EQ (after.getPixelAt (x, 169), before.getPixelAt (x, 169)) << "the 240 slider stayed";
}

// The TEST_P cases above run only through this instantiation, once for each kind, with the kind's
// name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P (Kinds, VolmundPanelTest, ::testing::ValuesIn (allKinds),
                          [] (const auto& kind) { return nameOf (kind.param); });

// The three panels differ only in background and id.
TEST (VolmundPanels, OneDesignThreeFaces)
{
    // The order of these three declarations matters: locals are destroyed in reverse, so the
    // panels go first, then the models they were built on, and the window last.
    TestWindow window { 500, 300 };
    std::vector<std::unique_ptr<ModuleFrame>> models;
    std::vector<std::unique_ptr<VolmundPanel>> panels;
    for (Kind k : allKinds)
    {
        models.push_back (volmund_test::makeVolmund (k, library));
        // Values away from the defaults, set before the panel is built. Equal states below then
        // also show that each panel read its own model.
        models.back()->setParameter (P::channel, 0.5f);
        models.back()->setParameter (P::eq6600, 0.2f);
        panels.push_back (panelFor<VolmundPanel> (*models.back(), volmund_test::idOf (k), &window));
        ASSERT_NE (panels.back(), nullptr);
    }
    for (size_t i = 1; i < panels.size(); ++i)
    {
        // The counts must agree before the loop uses one index for both panels.
        ASSERT_EQ (panels[i]->getNumChildComponents(), panels[0]->getNumChildComponents());
        for (int c = 0; c < panels[0]->getNumChildComponents(); ++c)
        {
            EXPECT_EQ (panels[i]->getChildComponent (c)->getName(), panels[0]->getChildComponent (c)->getName());
            EXPECT_EQ (panels[i]->getChildComponent (c)->getBounds(), panels[0]->getChildComponent (c)->getBounds());
        }
        EXPECT_EQ (widgetStates (*panels[i]), widgetStates (*panels[0]));
        // No visible child covers the point 20, 20, so this pixel belongs to the background.
        EXPECT_NE (snapshot (*panels[i]).getPixelAt (20, 20), snapshot (*panels[0]).getPixelAt (20, 20)) << "their backgrounds";
    }
}

TEST (AmpIcons, SizeNameTooltipDescriptionIdAndDrag)
{
    // Each row holds a module id, its name and its description. The icon and the module made from
    // the same id must both carry these texts, so a change of wording has to be made in both
    // places and here.
    const std::tuple<int, const char*, const char*> table[] {
        { 106, "Tessary Amp A", "Big, crunchy, and chimey." },
        { 107, "Tessary Amp B", "Bold, fat, but still clear." },
        { 108, "Tessary Amp C", "Heavy and dirty with long sustain." },
        { 124, "Volmund Amp A", "Focuses on clean tones with voicings like Clean, Fat, and Tweed." },
        { 125, "Volmund Amp B", "Delivers aggressive sound with Edge, Crunch, and classic Overdrive tone." },
        { 126, "Volmund Amp C", "Offers heavy high-gain sounds and powerful extreme mode." },
        { 127, "Draklow Bass Amp Valve", "Tube flavored. Warm, mellow, slightly compressed." },
        { 128, "Draklow Bass Amp Fet", "Solid-state powered. Thick, punchy, dynamic." },
        { 129, "Draklow Bass Amp Drive", "Overdriven, from mild drive to gritty fuzz." },
        { 112, "Pellion Amp A", "Thick and clean. A powerful choice for playing with effect pedals." },
        { 113, "Pellion Amp B", "Meaty and crunchy. Delivers punchy, mid-forward distortion on channel 2." },
        { 114, "Pellion Amp C", "Modern high gain type sound. Pushing massive distortion with long sustain." },
        { 100, "Brisane Amp I", "Sharp and bitting, FMV type tonestack model." },
        { 101, "Brisane Amp II", "Full mid tone, baxandall type tonestack model." },
        { 102, "Brisane Amp III", "Big tonal and heavy character." },
        { 131, "Lite Amp", "Tolvex's first generation amp." },
    };
    for (auto [id, name, description] : table)
    {
        const auto icon = ModuleIconView::create (id);
        ASSERT_NE (icon, nullptr);
        EXPECT_EQ (icon->getName(), "");
        EXPECT_EQ (icon->getWidth(), 85);
        EXPECT_EQ (icon->getHeight(), 52);
        EXPECT_EQ (icon->getIconWidth(), 85);
        EXPECT_EQ (icon->getIconHeight(), 52);
        EXPECT_EQ (icon->getModuleName(), name);
        EXPECT_EQ (icon->getTooltip(), name);
        EXPECT_EQ (icon->getModuleDescription(), description);
        EXPECT_EQ (icon->getModuleId(), id);
        // The text a drag carries: for id 124 it is "IconFxView moduleId:124".
        EXPECT_EQ (DragDescription::make (icon->getDragTag(), icon->getModuleId()).toString(),
                   "IconFxView moduleId:" + juce::String (id));
        // The texts the model carries.
        const auto model = createNewModuleModel (id);
        ASSERT_NE (model, nullptr) << id;
        // Wrapping the name in a juce::String makes this a comparison of text.
        EXPECT_EQ (juce::String (model->getName()), name);
        EXPECT_EQ (model->getDescription().descriptiveName, description);
    }
    // These ids were all created in the loop, and their icons are gone by now: making an icon must
    // work again for the same id.
    EXPECT_NE (ModuleIconView::create (128), nullptr);
    EXPECT_NE (ModuleIconView::create (113), nullptr);
    EXPECT_NE (ModuleIconView::create (107), nullptr);
    EXPECT_NE (ModuleIconView::create (126), nullptr);
}
} // namespace volmund_panel_test
