/*
 * Drives the amplifier's editor panel with simulated mouse clicks and menu answers, and checks
 * widgets, model parameters and reported messages together. A user's action must change the model
 * and send one undo report; loading a state or automation must move the widgets and send nothing.
 * Changes made directly on the model reach the widgets only after the panel is told to reload. The
 * fixture supplies model, panel, mouse, menus and message log, and the whole set runs once for
 * each amplifier kind.
 */
#include "modules/amps/AmpPanelTestSupport.h"
#include "modules/amps/tessary/ModuleAmpTessaryViewControllers.h"
#include "ui/floor/ModuleIcons.h"

#include <gtest/gtest.h>

namespace tessary_panel_test
{
using namespace widgettest;
using namespace amp_test;

namespace
{
// Prefix of the history reports; the comparisons below put it before the message, so a report sent
// without it fails.
const juce::String wrap = historyWrap;

// Passed to the fixture as a template argument, and has to agree with the identifiers in the model
// tests.
int idOf (Kind k)
{
    return k == Kind::a ? 106 : k == Kind::b ? 107 : 108;
}

using TessaryPanelTest = AmpPanelTest<TessaryPanel, make, idOf>;

// The live-switch overlay stays hidden (and sizeless) until a scene is edited.
const std::vector<floorviewtest::ChildLayout> expectedChildren {
    { "liveSwitchEditor_", {}, false }, { "OnBypass", { 41, 178, 24, 36 } },  { "Channel", { 79, 130, 20, 20 } },
    { "Channel", { 111, 130, 20, 20 } },         { "Gain", { 71, 176, 40, 48 } },      { "Low", { 113, 176, 40, 48 } },
    { "Mid", { 155, 176, 40, 48 } },             { "High", { 197, 176, 40, 48 } },     { "Presence", { 239, 176, 40, 48 } },
    { "Master", { 320, 176, 40, 48 } },          { "Bias", { 287, 169, 20, 25 } },     { "Sag", { 287, 195, 20, 25 } },
    { "Oversampling", { 344, 130, 17, 17 } },
};
} // namespace

TEST_P (TessaryPanelTest, ChildrenFollowTheLayoutTableOnTheBackgroundsSize)
{
    expectLayout (expectedChildren);
    // The drag text carries the module id, so it differs between the kinds although the layout is
    // the same.
    EXPECT_EQ (DragDescription::make (panel->getDragTag(), panel->getModuleId()).toString(),
               "ModuleFxViewController moduleId:" + juce::String (idOf (GetParam())));

    // A default model: on, clean, every knob at its default, nothing sent.
    EXPECT_TRUE (panel->getPowerLamp().getToggleState());
    EXPECT_TRUE (panel->getCleanButton().getToggleState());
    EXPECT_FALSE (panel->getDriveButton().getToggleState());
    // Parameters 2 to 9 are the knobs; 0 is the power lamp, 1 the channel and 10 the oversampling
    // menu.
    for (int p = 2; p <= 9; ++p)
        EXPECT_EQ ((float) panel->getKnob (p)->getValue(), model->getDefaultParameter (p)) << p;
    // sent() hands over the reports gathered since its last call and empties the log, so each
    // later check sees only what its own action caused.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (TessaryPanelTest, MissingCurvesPutTheWarningOnTopOfEverything)
{
    // The point is the centre of the Gain knob: 71 + 40 / 2 = 91 and 176 + 48 / 2 = 200. The
    // warning must cover even a spot where a control lies.
    expectWarningCovers ({ 91, 200 });
}

TEST_P (TessaryPanelTest, ChannelButtonsSendOneRadioReportAndTheLitOneNothing)
{
    // Channel 0 is already lit, so the click must neither write nor report; an entry here would
    // add an undo step that changes nothing.
    mouse.click (panel->getCleanButton());
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (model->getParameter (1), 0.0f);

    mouse.click (panel->getDriveButton());
    // Two buttons change their look, yet one report is expected, with the old and new channel in
    // it.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:Channel oldValue:0 curValue:1"));
    EXPECT_EQ (model->getParameter (1), 1.0f);
    EXPECT_TRUE (panel->getDriveButton().getToggleState());
    EXPECT_FALSE (panel->getCleanButton().getToggleState());

    mouse.click (panel->getDriveButton());
    EXPECT_TRUE (sent().isEmpty());

    mouse.click (panel->getCleanButton());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:Channel oldValue:1 curValue:0"));
    EXPECT_EQ (model->getParameter (1), 0.0f);
}

TEST_P (TessaryPanelTest, ChannelValuesRoundHalvesToEven)
{
    // The value 0.5 is the telling case: rounding halves to even gives 0 and lights the clean
    // button, where rounding up would light the other one.
    for (auto [value, clean, drive] : { std::tuple { 0.5f, true, false }, { 0.7f, false, true }, { 0.2f, true, false } })
    {
        model->setParameter (1, value);
        panel->loadParameterState();
        EXPECT_EQ (panel->getCleanButton().getToggleState(), clean) << value;
        EXPECT_EQ (panel->getDriveButton().getToggleState(), drive) << value;
    }
}

TEST_P (TessaryPanelTest, OversamplingMenuWritesANewChoiceAndReportsIt)
{
    auto& button = panel->getOversamplingButton();
    mouse.press (button, Mouse::centreOf (button));
    // Checked between press and release: the menu opens when the button goes down.
    ASSERT_EQ (menus.count(), 1);
    mouse.release (button, Mouse::centreOf (button));
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), &button);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 4u);
    const char* texts[] { "No Oversampling", "2x Oversampling", "4x Oversampling", "8x Oversampling" };
    for (int i = 0; i < 4; ++i)
    {
        // Menu ids start at 1, because 0 is the answer of a menu that was dismissed. An id is
        // therefore one more than the power of two it stands for.
        EXPECT_EQ (items[(size_t) i].id, i + 1);
        EXPECT_EQ (items[(size_t) i].text, texts[i]);
        EXPECT_TRUE (items[(size_t) i].enabled);
        EXPECT_EQ (items[(size_t) i].ticked, i == 0);
    }
    // Opening the menu must not leave the button looking switched on.
    EXPECT_FALSE (button.getToggleState());

    // Id 4 means power 3, stored as 3 / 3 = 1.0. The report names the powers, 0 and 3, and not the
    // ids or the stored fractions.
    menus.choose (4);
    EXPECT_EQ (model->getParameter (10), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:0 curValue:3"));

    // Dismissed, or the current choice: nothing written, nothing sent.
    for (const int answer : { 0, 4 })
    {
        mouse.click (button);
        menus.choose (answer);
        EXPECT_EQ (model->getParameter (10), 1.0f);
        EXPECT_TRUE (sent().isEmpty()) << answer;
    }

    // 0.5 x 3 = 1.5 rounds to 2.
    model->setParameter (10, 0.5f);
    mouse.click (button);
    EXPECT_TRUE (menus.items()[2].ticked);
    EXPECT_FALSE (menus.items()[1].ticked);
    // Id 2 means power 1, stored as 1/3. The report gives the old value as 2, the rounded power,
    // although the model held 0.5.
    menus.choose (2);
    EXPECT_FLOAT_EQ (model->getParameter (10), 1.0f / 3.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:2 curValue:1"));
}

TEST_P (TessaryPanelTest, AMenuAnsweredAfterThePanelIsGoneChangesNothing)
{
    mouse.click (panel->getOversamplingButton());
    log.reset();
    panel.reset();
    // The model outlives the panel, so a callback still acting for the destroyed panel would show
    // up as a written 2/3 instead of 0.
    menus.choose (3);
    EXPECT_EQ (model->getParameter (10), 0.0f);
}

TEST_P (TessaryPanelTest, LoadingAStateWritesNothingAndSendsNothing)
{
    // Each value differs from the parameter's default, so a widget that was not loaded cannot
    // match by chance.
    const std::vector<std::pair<int, float>> values { { 0, 0.0f }, { 1, 1.0f }, { 2, 0.8f }, { 3, 0.1f }, { 4, 0.2f },
                                                      { 5, 0.3f },  { 6, 0.4f }, { 7, 0.6f }, { 8, 0.7f }, { 9, 0.9f } };
    for (auto [p, v] : values)
        model->setParameter (p, v);
    model->setMacroParameterIndex (0, 9);
    model->setMacroParameterIndex (6, 10);
    const auto before = parameters();

    panel->loadParameterState();
    // Moving a widget normally writes to the model. Loading has to set the widgets without that
    // notification, or values could be rewritten and undo reports sent.
    EXPECT_EQ (parameters(), before);
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_FALSE (panel->getPowerLamp().getToggleState());
    EXPECT_TRUE (panel->getDriveButton().getToggleState());
    for (int p = 2; p <= 9; ++p)
        EXPECT_FLOAT_EQ ((float) panel->getKnob (p)->getValue(), before[(size_t) p]) << p;
    EXPECT_EQ (panel->getPowerLamp().macroParameterIndex, 9);
    EXPECT_EQ (panel->getKnob (6)->macroParameterIndex, 10);
    // A parameter without a macro keeps index 0, the value for none.
    EXPECT_EQ (panel->getKnob (2)->macroParameterIndex, 0);
}

TEST_P (TessaryPanelTest, AutomationResyncsOnlyWidgetsWithAMacro)
{
    // Only parameters 1 and 2 get a macro. The model values are then changed behind the panel's
    // back, and automating parameter 7 is what triggers the resync.
    model->setMacroParameterIndex (1, 9);
    model->setMacroParameterIndex (2, 10);
    model->setParameter (1, 1.0f);
    model->setParameter (2, 0.9f);
    model->setParameter (3, 0.1f);
    model->setParameter (10, 1.0f);
    panel->setParameterAutomated (7, 0.25f);
    EXPECT_TRUE (panel->getDriveButton().getToggleState());
    EXPECT_FLOAT_EQ ((float) panel->getKnob (2)->getValue(), 0.9f);
    // The model holds 0.1 here, but parameter 3 has no macro, so its knob stays at the old 0.5.
    EXPECT_FLOAT_EQ ((float) panel->getKnob (3)->getValue(), 0.5f);
    EXPECT_EQ (model->getParameter (10), 1.0f);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (TessaryPanelTest, KnobResetAndPowerLampReportThroughTheHistoryMessage)
{
    auto& gain = *panel->getKnob (2);
    gain.setValue (0.8, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (model->getParameter (2), 0.8f);
    // Records 0.8 as the starting point of the next report; this is where oldValue:0.80000 comes
    // from. Setting the value alone has sent no report.
    gain.setCurrentHistoryValue();
    mouse.doubleClick (gain);
    EXPECT_FLOAT_EQ (model->getParameter (2), 0.5f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Gain oldValue:0.80000 curValue:0.50000"));
    // The knob is already at its default, so a second reset has nothing to report.
    mouse.doubleClick (gain);
    EXPECT_TRUE (sent().isEmpty());

    // Sag's default is 0: alt-click returns it there.
    auto& sag = *panel->getKnob (8);
    sag.setValue (0.3, juce::sendNotificationSync);
    sag.setCurrentHistoryValue();
    mouse.holding (juce::ModifierKeys::altModifier).click (sag);
    // Releases the modifier, so that the click on the power lamp further down is a plain one.
    mouse.holding ({});
    EXPECT_EQ (model->getParameter (8), 0.0f);

    // Throws away what the alt-click reported, leaving the lamp's message alone in the next check.
    sent();
    mouse.click (panel->getPowerLamp());
    EXPECT_EQ (model->getParameter (0), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false"));
}

TEST_P (TessaryPanelTest, MacroReportsSetTheNamedParametersIndex)
{
    // The parameter is found by the name inside the text: Presence is index 6, and curIndex
    // becomes its macro index. The message is also passed on whole behind the history prefix,
    // while text of another form is ignored.
    const juce::String report = "MacroParameterIndexMenu paramName:Presence oldIndex:0 curIndex:10";
    panel->actionListenerCallback (report);
    EXPECT_EQ (model->getMacroParameterIndex (6), 10);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:" + report));
    panel->actionListenerCallback ("something else entirely");
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (TessaryPanelTest, LiveSwitchOverlaySetsTheSceneAndTheModuleWithoutUndo)
{
    expectLiveSwitchTurnsTheModuleOffAndOn (panel->getPowerLamp(), 4);
}

TEST_P (TessaryPanelTest, SnapshotShowsTheLampAndTheKnobsTurning)
{
    const auto on = snapshotForReview ("tessary");

    // The lamp's centre is red and bright when on, dim when off.
    const auto lampOn = on.getPixelAt (53, 196);
    // The pixel is the middle of the lamp, 41 + 12 = 53 and 178 + 18 = 196. A lead of 60 over
    // green means clearly red, without tying the test to an exact colour.
    EXPECT_GT (lampOn.getRed(), lampOn.getGreen() + 60);
    // Both changes go into one second picture: the lamp goes off and Gain turns from its default
    // to full.
    model->setParameter (0, 0.0f);
    model->setParameter (2, 1.0f);
    panel->loadParameterState();
    const auto off = snapshot (*panel);
    EXPECT_LT (off.getPixelAt (53, 196).getBrightness(), lampOn.getBrightness() - 0.2f);

    // The Gain knob's frame changed; the Low knob beside it did not.
    int changedGain = 0, changedLow = 0;
    // Walks the 40 x 48 pixels of both knobs at once, Gain from x = 71 and Low from x = 113. More
    // than 20 of 1920 pixels must differ for Gain and none for Low, so switching the module off
    // may not redraw the other knobs differently.
    for (int y = 176; y < 224; ++y)
        for (int x = 0; x < 40; ++x)
        {
            changedGain += on.getPixelAt (71 + x, y) != off.getPixelAt (71 + x, y) ? 1 : 0;
            changedLow += on.getPixelAt (113 + x, y) != off.getPixelAt (113 + x, y) ? 1 : 0;
        }
    EXPECT_GT (changedGain, 20);
    EXPECT_EQ (changedLow, 0);
}

// The names become part of the test names, so nameOf() must give a distinct one for each kind,
// made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P (Kinds, TessaryPanelTest, ::testing::ValuesIn (allKinds),
                          [] (const auto& kind) { return nameOf (kind.param); });
} // namespace tessary_panel_test
