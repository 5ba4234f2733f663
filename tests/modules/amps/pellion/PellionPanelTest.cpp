#include "PellionTestSupport.h"

#include "modules/amps/AmpPanelTestSupport.h"
#include "modules/amps/pellion/ModuleAmpPellionViewControllers.h"
#include "ui/floor/LiveSwitchEditor.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

namespace pellion_panel_test
{
using namespace widgettest;
using namespace amp_test;
using P = PellionParameters::Index;

namespace
{
// Comes before each history message the tests expect, so the strings below hold only the part that
// differs.
const juce::String wrap = historyWrap;

// Handed to the fixture as a template argument, so it has to stay a plain function of the kind.
// Kinds other than a and b fall through to 114.
int idOf (Kind k)
{
    return k == Kind::a ? 112 : k == Kind::b ? 113 : 114;
}

using PellionPanelTest = AmpPanelTest<PellionPanel, pellion_test::makePellion, idOf>;

// The children in the order they are made, for a kind; the live-switch
// overlay stays hidden (and sizeless) until a scene is edited.
std::vector<TypedChild> childrenOf (Kind k)
{
    // Two entries are called Channel because both buttons work the one channel parameter, so they
    // are told apart by position: x 135 and x 168 on the same row. The kind changes a single
    // number here, the x of the oversampling button, 359 for c and 346 for a and b.
    return {
        { "liveSwitchEditor_", {}, typeid (LiveSwitchEditor) },
        { "OnBypass", { 60, 156, 40, 62 }, typeid (Tolvex2StateButtonMI) },
        { "Channel", { 135, 125, 20, 20 }, typeid (Tolvex2StateButton) },
        { "Channel", { 168, 125, 20, 20 }, typeid (Tolvex2StateButton) },
        { "Gain", { 100, 164, 40, 48 }, typeid (TolvexKnob10MI) },
        { "Low", { 143, 164, 40, 48 }, typeid (TolvexKnob10MI) },
        { "Mid", { 186, 164, 40, 48 }, typeid (TolvexKnob10MI) },
        { "High", { 229, 164, 40, 48 }, typeid (TolvexKnob10MI) },
        { "Master", { 271, 164, 40, 48 }, typeid (TolvexKnob10MI) },
        { "Bias", { 317, 157, 20, 25 }, typeid (TolvexKnob10MI) },
        { "Sag", { 317, 182, 20, 25 }, typeid (TolvexKnob10MI) },
        { "Oversampling", { k == Kind::c ? 359 : 346, 206, 17, 17 }, typeid (Tolvex3StateButton) },
    };
}
} // namespace

// Checks the child table first, then which strip and which frame each control draws.
TEST_P (PellionPanelTest, ChildrenFollowTheTableWithTheirClassesAndPictures)
{
    expectTypedLayout (childrenOf (GetParam()));

    using namespace ButtonBinImg;
    using namespace KnobBinImg;
    // Gain to Master share the large strip in each kind; Bias and Sag use a small one that is
    // white for c and black otherwise.
    const auto large = embeddedPicture (knob_blackpellion_4048_101_png, knob_blackpellion_4048_101_pngSize);
    const auto small = GetParam() == Kind::c ? embeddedPicture (knob_regularwhite_2025_101_png, knob_regularwhite_2025_101_pngSize)
                                             : embeddedPicture (knob_regularblack_2025_101_png, knob_regularblack_2025_101_pngSize);
    // The loops step from gain to sag by index, so these parameters must stay next to each other
    // in the enum, with bias and sag last. A strip of 101 frames runs from 0 to 100, so 0.62 lands
    // on frame 62.
    for (int p = P::gain; p <= P::sag; ++p)
        model->setParameter (p, 0.62f);
    // The model was written behind the panel's back, so the knobs need this call before their
    // frames can be checked.
    panel->loadParameterState();
    for (int p = P::gain; p <= P::sag; ++p)
        expectDrawsFrame (*panel->getKnob (p), p >= P::bias ? small : large, 101, 62);

    // Frame 1 is the lit picture and frame 0 the dark one; the fixture starts on the first
    // channel, so button 0 is expected lit.
    const auto channelStrip = GetParam() == Kind::b ? embeddedPicture (button_round_whitered_2020_2_png, button_round_whitered_2020_2_pngSize)
                                                    : embeddedPicture (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize);
    expectDrawsFrame (panel->getChannelButton (0), channelStrip, 2, 1);
    expectDrawsFrame (panel->getChannelButton (1), channelStrip, 2, 0);
    // The pointer is taken off the panel so that frame 0 is checked with nothing hovered.
    mouse.leave();
    expectDrawsFrame (panel->getOversamplingButton(), embeddedPicture (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize), 3, 0);
    // Loading state into the controls must not be reported as a user edit.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (PellionPanelTest, MissingCurvesPutTheWarningOverTheWholePanel)
{
    // The point is the centre of the Gain knob: 100 + 40 / 2 and 164 + 48 / 2.
    expectWarningCovers ({ 120, 188 });
}

TEST_P (PellionPanelTest, ClicksOnACoveredPanelNeverReachItsControls)
{
    // The panel is built on this model, so the model is declared first and destroyed last.
    const auto missing = makeModelWithoutCurves();
    const auto covered = makePanel (*missing);
    // Without the warning the clicks below would prove nothing, so the test stops here.
    ASSERT_NE (covered->getDataWarning(), nullptr);
    // This panel is not the fixture's, so it needs a log of its own.
    MessageLog coveredLog (*covered);
    window.show (*covered, { 0, 0, 400, 244 });
    // Taken after the panel is built and shown, so only changes made by the clicks can differ from
    // it.
    const auto before = [&] {
        std::vector<float> values;
        for (int i = 0; i < missing->getParameterNum(); ++i)
            values.push_back (missing->getParameter (i));
        return values;
    }();

    mouse.click (covered->getChannelButton (1));
    mouse.click (covered->getPowerSwitch());
    mouse.doubleClick (*covered->getKnob (P::gain));
    mouse.click (covered->getOversamplingButton());
    EXPECT_EQ (menus.count(), 0);
    EXPECT_FALSE (covered->getChannelButton (1).getToggleState());
    for (int i = 0; i < missing->getParameterNum(); ++i)
        EXPECT_EQ (missing->getParameter (i), before[(size_t) i]) << i;
    // Other messages are tolerated; only one that would add an undo step fails the test.
    for (const auto& message : coveredLog.take())
        EXPECT_FALSE (message.contains ("addHistory")) << message;
}

TEST_P (PellionPanelTest, ChannelButtonsSendOneRadioReportAndTheLitOneNothing)
{
    // Channel 0 is already lit, so this click changes nothing and must leave no history.
    mouse.click (panel->getChannelButton (0));
    EXPECT_TRUE (sent().isEmpty());

    mouse.click (panel->getChannelButton (1));
    EXPECT_EQ (model->getParameter (P::channel), 1.0f);
    // One click moves two buttons, yet a single report is expected, carrying the old and new
    // channel index.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:Channel oldValue:0 curValue:1"));
    EXPECT_TRUE (panel->getChannelButton (1).getToggleState());
    EXPECT_FALSE (panel->getChannelButton (0).getToggleState());

    mouse.click (panel->getChannelButton (1));
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (model->getParameter (P::channel), 1.0f);
}

TEST_P (PellionPanelTest, AStoredHalfChannelShowsChannelOne)
{
    // Exactly 0.5 counts as the first channel; the second needs more than that.
    model->setParameter (P::channel, 0.5f);
    panel->loadParameterState();
    EXPECT_TRUE (panel->getChannelButton (0).getToggleState());
    EXPECT_FALSE (panel->getChannelButton (1).getToggleState());
}

TEST_P (PellionPanelTest, OversamplingMenuWritesANewChoiceOnly)
{
    // Four choices are stored as index / 3, so 1/3 is index 1. Menu answers count from 1: answer 4
    // is index 3, stored as 3 / 3 = 1.0, and the report carries the indices 1 and 3.
    model->setParameter (P::oversampling, 1.0f / 3.0f);
    auto& button = panel->getOversamplingButton();
    expectOversamplingMenu (button, 1);
    menus.choose (4);
    EXPECT_EQ (model->getParameter (P::oversampling), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:1 curValue:3"));
    // Answer 0 is a menu closed without a choice, and 4 is the choice already set; neither may
    // write or report.
    for (const int answer : { 0, 4 })
    {
        mouse.click (button);
        menus.choose (answer);
        EXPECT_TRUE (sent().isEmpty()) << answer;
    }
    EXPECT_EQ (model->getParameter (P::oversampling), 1.0f);
}

TEST_P (PellionPanelTest, ABuiltPanelShowsTheStateAndWritesNothing)
{
    // The knob values all differ, so two knobs wired to each other's parameter would show up.
    const std::vector<std::pair<int, float>> values { { P::onBypass, 0.0f }, { P::channel, 1.0f }, { P::gain, 0.8f },
                                                      { P::low, 0.1f },      { P::mid, 0.2f },     { P::high, 0.3f },
                                                      { P::master, 0.4f },   { P::bias, 0.6f },    { P::sag, 0.7f },
                                                      { P::oversampling, 1.0f } };
    for (auto [p, v] : values)
        model->setParameter (p, v);
    model->setMacroParameterIndex (P::sag, 9);
    // Copied before the second panel exists, so a write during its construction is caught.
    const auto before = parameters();
    const auto fresh = makePanel (*model);
    EXPECT_EQ (parameters(), before);
    EXPECT_FALSE (fresh->getPowerSwitch().getToggleState());
    EXPECT_TRUE (fresh->getChannelButton (1).getToggleState());
    for (int p = P::gain; p <= P::sag; ++p)
        EXPECT_FLOAT_EQ ((float) fresh->getKnob (p)->getValue(), before[(size_t) p]) << p;
    EXPECT_EQ (fresh->getKnob (P::sag)->macroParameterIndex, 9);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (PellionPanelTest, AMacroOnChannelMovesBothButtonsUnderAutomation)
{
    // Channel gets macro 10 and Gain gets none. Both change in the model, but the automation call
    // names macro 10 only, so Gain must go on showing its old 0.5 rather than 0.9.
    model->setMacroParameterIndex (P::channel, 10);
    model->setParameter (P::channel, 1.0f);
    model->setParameter (P::gain, 0.9f);
    panel->setParameterAutomated (10, 1.0f);
    EXPECT_TRUE (panel->getChannelButton (1).getToggleState());
    EXPECT_FALSE (panel->getChannelButton (0).getToggleState());
    EXPECT_EQ (panel->getKnob (P::gain)->getValue(), 0.5) << "no macro: not shown";
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (PellionPanelTest, MacroReportsFollowTheNamedParameterOnly)
{
    // The name in the message picks the parameter and curIndex is the value stored for it; the
    // history entry repeats the whole message after its own prefix.
    const juce::String report = "MacroParameterIndexMenu paramName:Master oldIndex:0 curIndex:10";
    panel->actionListenerCallback (report);
    EXPECT_EQ (model->getMacroParameterIndex (P::master), 10);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:" + report));

    // No control of this panel is called Contour, so the message must be dropped without landing
    // on another parameter or reaching the history.
    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:Contour oldIndex:0 curIndex:9");
    EXPECT_EQ (model->getMacroParameterIndex (P::onBypass), 0);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (PellionPanelTest, LiveSwitchOverlaySwitchesTheModuleWithoutUndo)
{
    expectLiveSwitchTurnsTheModuleOffAndOn (panel->getPowerSwitch(), 3);
}

TEST_P (PellionPanelTest, KnobReportsAndReturnsToTheDefault)
{
    auto& master = *panel->getKnob (P::master);
    // The synchronous notification puts 0.8 into the model before the next line runs.
    master.setValue (0.8, juce::sendNotificationSync);
    // Makes 0.8 the value the next report gives as oldValue.
    master.setCurrentHistoryValue();
    // A click with Alt held resets the knob to its default. The modifier is released straight
    // after, so it cannot affect later input.
    mouse.holding (juce::ModifierKeys::altModifier).click (master);
    mouse.holding ({});
    EXPECT_EQ (model->getParameter (P::master), model->getDefaultParameter (P::master));
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Master oldValue:0.80000 curValue:"
                                          + juce::String (model->getDefaultParameter (P::master), 5)));
}

TEST_P (PellionPanelTest, SnapshotShowsTheLampLit)
{
    const auto on = snapshotForReview ("pellion");
    // The pixel lies inside the bypass switch, on its middle column (60 + 40 / 2) and 8 pixels
    // below its top edge.
    const auto lamp = on.getPixelAt (80, 164);
    // Compares red with green instead of an exact colour, so small drawing differences do not
    // matter.
    EXPECT_GT (lamp.getRed(), lamp.getGreen() + 60);
}

// Each test above runs once for each kind, with the kind's name in the test name.
INSTANTIATE_TEST_SUITE_P (Kinds, PellionPanelTest, ::testing::ValuesIn (allKinds),
                          [] (const auto& kind) { return nameOf (kind.param); });
} // namespace pellion_panel_test
