/*
 * Drives the panels of seven amplifier kinds with simulated clicks, menu answers and state loads,
 * then compares the model's parameters, the messages sent and the pictures drawn. Each shared test
 * runs once per id in allIds, and that id selects the model, the expected children and the picture
 * names. The kinds differ in their knobs, so positions past the channel are derived from the knob
 * list instead of being fixed. sent() hands over the messages gathered since its last call, so
 * each check covers only the steps after the previous one.
 */
#include "modules/amps/AmpPanelTestSupport.h"
#include "modules/amps/brisane/ModuleAmpBrisaneViewControllers.h"
#include "modules/amps/gravorn/ModuleAmpGravornViewControllers.h"
#include "modules/amps/lite/ModuleAmpLiteViewController.h"
#include "ui/floor/LiveSwitchEditor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brisane_panel_test
{
using namespace widgettest;
using namespace amp_test;

// The three Brisane panels, the Lite's and the Gravorn panels: one design,
// parameter roles 0 power, 1 channel, the knobs, then oversampling.
namespace
{
// The three Gravorn ids must stay consecutive, because the kind is recognised by the range from
// gravornA to gravornC.
constexpr int lite = 131, gravornA = 118, gravornB = 119, gravornC = 120;
const std::vector<int> allIds { 100, 101, 102, lite, gravornA, gravornB, gravornC };

// The result becomes the suffix of the test names, so it must be unique and made of letters,
// digits or underscores. An id not listed falls through to the last name.
std::string idName (int id)
{
    return id == 100 ? "I" : id == 101 ? "II" : id == 102 ? "III" : id == lite ? "Lite" : id == gravornA ? "GravornA" : id == gravornB ? "GravornB" : "GravornC";
}

// Everything specific to a kind follows from the test's id; the tests themselves ask for knob
// names and derived indices and seldom for the id.
struct BrisanePanelTest : PanelFixture<BrisanePanel, int>
{
    // The folder matters only to the Gravorn models, which read their curves from it.
    std::unique_ptr<ModuleFrame> makeModelOn (const juce::File& folder) const override
    {
        switch (GetParam())
        {
            case gravornA: return std::make_unique<ModuleAmpGravornAModel> (folder);
            case gravornB: return std::make_unique<ModuleAmpGravornBModel> (folder);
            case gravornC: return std::make_unique<ModuleAmpGravornCModel> (folder);
            case 100: return std::make_unique<ModuleAmpBrisaneIModel>();
            case 101: return std::make_unique<ModuleAmpBrisaneIIModel>();
            case 102: return std::make_unique<ModuleAmpBrisaneIIIModel>();
            default: break;
        }
        // Ids without a case of their own end here, which in allIds is the Lite alone.
        return std::make_unique<ModuleAmpLiteModel>();
    }
    int kindId() const override { return GetParam(); }
    std::string kindName() const override { return idName (GetParam()); }

    bool isLite() const { return GetParam() == lite; }
    bool isGravorn() const { return GetParam() >= gravornA && GetParam() <= gravornC; }
    // The order is the parameter order: entry k is parameter 2 + k. Master is therefore parameter
    // 6 on the Brisane panels but 7 on the others, where Presence comes before it.
    std::vector<juce::String> knobNames() const
    {
        if (isGravorn())
            return { "Gain", "Low", "Mid", "High", "Presence", "Master", "Bias", "Sag" };
        if (isLite())
            return { "Gain", "Low", "Mid", "High", "Presence", "Master" };
        return { "Gain", "Low", "Mid", "High", "Master" };
    }
    // Oversampling follows the last knob: 2 + 5 = 7 for Brisane, 2 + 6 = 8 for the Lite, 2 + 8 =
    // 10 for Gravorn.
    int oversampling() const { return 2 + (int) knobNames().size(); }
};

// The children in the order they are made.
std::vector<TypedChild> childrenOf (int id)
{
    // The live switch editor is made first and has empty bounds here; the kind's own widgets
    // follow it.
    std::vector<TypedChild> children { { "liveSwitchEditor_", {}, typeid (LiveSwitchEditor) } };
    const auto add = [&] (const char* name, juce::Rectangle<int> bounds, std::type_index type) { children.push_back ({ name, bounds, type }); };
    if (id >= gravornA && id <= gravornC)
    {
        // The three channel buttons share one name because they all belong to one parameter.
        add ("OnBypass", { 26, 153, 40, 58 }, typeid (Tolvex2StateButtonMI));
        for (int x : { 66, 116, 166 })
            add ("Channel", { x, 210, 20, 20 }, typeid (Tolvex2StateButton));
        // Knobs 40 wide at a pitch of 44 leave gaps of 4, with left edges at 81, 125, 169, 213,
        // 257 and 301.
        int x = 81;
        for (const char* name : { "Gain", "Low", "Mid", "High", "Presence", "Master" })
        {
            add (name, { x, 156, 40, 48 }, typeid (TolvexKnob10MI));
            x += 44;
        }
        // Bias and Sag are half as wide and stacked: the first ends at y = 172 and the second
        // begins at 173. They come after Master, as parameters 8 and 9.
        add ("Bias", { 358, 147, 20, 25 }, typeid (TolvexKnob10MI));
        add ("Sag", { 358, 173, 20, 25 }, typeid (TolvexKnob10MI));
        add ("Oversampling", { 368, 209, 17, 17 }, typeid (Tolvex3StateButton));
        return children;
    }
    if (id == lite)
    {
        add ("OnBypass", { 345, 165, 40, 62 }, typeid (Tolvex2StateButtonMI));
        // On the Lite the channel buttons form a column, so y varies and x stays at 57.
        for (int y : { 169, 189, 209 })
            add ("Channel", { 57, y, 20, 20 }, typeid (Tolvex2StateButton));
        int x = 81;
        for (const char* name : { "Gain", "Low", "Mid", "High", "Presence", "Master" })
        {
            add (name, { x, 173, 40, 48 }, typeid (TolvexKnob10MI));
            x += 44;
        }
        add ("Oversampling", { 14, 148, 17, 17 }, typeid (Tolvex3StateButton));
        return children;
    }
    // The remaining ids are the three Brisane panels, which share one layout and differ only in
    // their pictures.
    add ("OnBypass", { 338, 157, 40, 62 }, typeid (Tolvex2StateButtonMI));
    for (int x : { 65, 116, 167 })
        add ("Channel", { x, 121, 20, 20 }, typeid (Tolvex2StateButton));
    // The pitch equals the knob width, so the five knobs touch; the last ends at x = 326, left of
    // the power switch at 338.
    int x = 26;
    for (const char* name : { "Gain", "Low", "Mid", "High", "Master" })
    {
        add (name, { x, 154, 60, 72 }, typeid (TolvexKnob10MI));
        x += 60;
    }
    add ("Oversampling", { 364, 123, 17, 17 }, typeid (Tolvex3StateButton));
    return children;
}

// The strips of each kind: channel buttons, knobs (the small knobs' where
// they differ, from parameter `smallFrom` on), oversampling button.
struct Strips
{
    int id;
    // smallKnob stays null for the kinds whose knobs all use one picture.
    const char *channel, *knob, *oversampling, *smallKnob = nullptr;
    // The default lies beyond every parameter index, so without small knobs the null picture name
    // is never chosen.
    int smallFrom = 99;
};
// The 8 in the Gravorn rows is parameter Bias, after six large knobs that begin at parameter 2.
const Strips strips[] {
    { 100, "button_round_whitered_2020_2_png", "knob_whitechicken_6072_101_png", "button_prefs_1751_3_png" },
    { 101, "button_round_blackred_2020_2_png", "knob_blackchicken_6072_101_png", "button_darkprefs_1751_3_png" },
    { 102, "button_round_whitered_2020_2_png", "knob_blackchicken_6072_101_png", "button_prefs_1751_3_png" },
    { lite, "button_round_blackred_2020_2_png", "knob_blackharmonic_4048_101_png", "button_darkprefs_1751_3_png" },
    { gravornA, "button_round_blackred_2020_2_png", "knob_silversiege_4048_101_png", "button_prefs_1751_3_png",
      "knob_regularblack_2025_101_png", 8 },
    { gravornB, "button_round_blackred_2020_2_png", "knob_silversiege_4048_101_png", "button_prefs_1751_3_png",
      "knob_regularblack_2025_101_png", 8 },
    { gravornC, "button_round_blackred_2020_2_png", "knob_silversiege_4048_101_png", "button_prefs_1751_3_png",
      "knob_regularblack_2025_101_png", 8 },
};

// The id must have a row in the table, as the search result is dereferenced directly.
const Strips& stripsOf (int id)
{
    return *std::find_if (std::begin (strips), std::end (strips), [id] (const Strips& s) { return s.id == id; });
}
} // namespace

TEST_P (BrisanePanelTest, ChildrenFollowTheTableWithTheirClassesAndPictures)
{
    expectTypedLayout (childrenOf (GetParam()));
    EXPECT_EQ (panel->getOversamplingParameter(), oversampling());

    const auto& names = stripsOf (GetParam());
    const int knobs = (int) knobNames().size();
    // 0.62 on a strip of 101 frames, numbered 0 to 100, is frame 62, well away from the middle
    // frame of a knob left at its default.
    for (int p = 2; p < 2 + knobs; ++p)
        model->setParameter (p, 0.62f);
    model->setParameter (1, 1.0f);
    // Writing to the model does not move the widgets; this call makes them take over its values.
    panel->loadParameterState();
    for (int p = 2; p < 2 + knobs; ++p)
        expectDrawsFrame (*panel->getKnob (p), pictureNamed (p >= names.smallFrom ? names.smallKnob : names.knob), 101, 62);
    // The index after the last knob is oversampling, which is a button, so no knob is found there.
    EXPECT_EQ (panel->getKnob (2 + knobs), nullptr);
    for (int k = 0; k < 3; ++k)
    {
        // Channel value 1.0 is index 2, so the third button alone shows its lit frame.
        expectDrawsFrame (panel->getChannelButton (k), pictureNamed (names.channel), 2, k == 2 ? 1 : 0);
        // A common radio group is what makes JUCE turn the other buttons off when one is turned
        // on.
        EXPECT_EQ (panel->getChannelButton (k).getRadioGroupId(), 123);
    }
    expectDrawsFrame (panel->getPowerSwitch(),
                      pictureNamed ("switch_common_led_4062_2_png"), 2, 1);
    // The pointer is taken away first, so that the button is drawn at rest.
    mouse.leave();
    expectDrawsFrame (panel->getOversamplingButton(), pictureNamed (names.oversampling), 3, 0);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (BrisanePanelTest, ChannelButtonsWriteHalvesAndReportOnceFromAnotherPlace)
{
    // The place goes into the message as oldFloorId and oldColumnId, so values set here show that
    // the panel reports its own position.
    panel->setFloorId (0);
    panel->setColumn (1);
    mouse.click (panel->getChannelButton (2));
    // Button k writes k / 2 to the model, while the message reports the index k.
    EXPECT_EQ (model->getParameter (1), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray ("ModuleViewController addHistory oldFloorId:0 oldColumnId:1 "
                                          "ParamChanged:RadioButtons paramName:Channel oldValue:0 curValue:2"));
    // A second click on the lit button changes nothing and must not leave an undo entry.
    mouse.click (panel->getChannelButton (2));
    EXPECT_TRUE (sent().isEmpty()) << "the lit button";

    mouse.click (panel->getChannelButton (1));
    EXPECT_EQ (model->getParameter (1), 0.5f);
    EXPECT_EQ (sent(), juce::StringArray ("ModuleViewController addHistory oldFloorId:0 oldColumnId:1 "
                                          "ParamChanged:RadioButtons paramName:Channel oldValue:2 curValue:1"));
}

TEST_P (BrisanePanelTest, ChannelQuartersRoundHalvesToEven)
{
    // The lamp has to agree with the channel the frame selects: 0.25 x 2 = 0.5 goes to 0, 0.75 x 2
    // = 1.5 goes to 2, and 0.6 x 2 = 1.2 is no tie and goes to 1.
    for (auto [value, lit] : { std::pair { 0.25f, 0 }, { 0.75f, 2 }, { 0.5f, 1 }, { 0.6f, 1 } })
    {
        model->setParameter (1, value);
        panel->loadParameterState();
        // All three buttons are checked, so a second lit one would fail as well.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ (panel->getChannelButton (k).getToggleState(), k == lit) << value << " button " << k;
    }
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (BrisanePanelTest, OversamplingMenuWritesThirdsAndReportsIndexes)
{
    auto& button = panel->getOversamplingButton();
    expectOversamplingMenu (button, 0);
    // Menu answers count from 1, so answer 3 is index 2 and writes 2 / 3.
    menus.choose (3);
    EXPECT_FLOAT_EQ (model->getParameter (oversampling()), 2.0f / 3.0f);
    EXPECT_EQ (sent(), juce::StringArray (historyWrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:0 curValue:2"));

    // Answer 0 is a menu closed without a choice, and 3 picks the entry already in force; neither
    // may write or report.
    for (const int answer : { 0, 3 })
    {
        expectOversamplingMenu (button, 2);
        menus.choose (answer);
        EXPECT_FLOAT_EQ (model->getParameter (oversampling()), 2.0f / 3.0f) << answer;
        EXPECT_TRUE (sent().isEmpty()) << answer;
    }
}

TEST_P (BrisanePanelTest, DeletingThePanelWhileItsMenuIsOpenIsSafe)
{
    mouse.click (panel->getOversamplingButton());
    // Without an open menu the late answer below would prove nothing.
    ASSERT_EQ (menus.count(), 1);
    log.reset();
    panel.reset();
    // The answer arrives after the panel is gone. Index 3 would have written 1.0, so a parameter
    // still at 0.0 shows that it was dropped.
    menus.choose (4);
    EXPECT_EQ (model->getParameter (oversampling()), 0.0f);
}

TEST_P (BrisanePanelTest, MacroReportsSetTheNamedParametersIndex)
{
    panel->setFloorId (0);
    panel->setColumn (1);
    // The message names the parameter instead of numbering it, and the panel has to find the
    // index: Gain is parameter 2.
    const juce::String gain = "MacroParameterIndexMenu paramName:Gain oldIndex:0 curIndex:9";
    panel->actionListenerCallback (gain);
    EXPECT_EQ (model->getMacroParameterIndex (2), 9);
    EXPECT_EQ (sent(), juce::StringArray ("ModuleViewController addHistory oldFloorId:0 oldColumnId:1 MacroParamIndexChanged:" + gain));

    // Presence is parameter 6 of the Lite and the Gravorn amps; the Brisane amps have none, so nothing changes there.
    const juce::String presence = "MacroParameterIndexMenu paramName:Presence oldIndex:0 curIndex:10";
    panel->actionListenerCallback (presence);
    if (isLite() || isGravorn())
    {
        EXPECT_EQ (model->getMacroParameterIndex (6), 10);
        EXPECT_EQ (sent().size(), 1);
    }
    else
    {
        // Every parameter is scanned, so an index written to a wrong place would show; Gain keeps
        // the 9 set above.
        for (int p = 0; p < model->getParameterNum(); ++p)
            EXPECT_EQ (model->getMacroParameterIndex (p), p == 2 ? 9 : 0) << p;
        EXPECT_TRUE (sent().isEmpty());
    }
}

TEST_P (BrisanePanelTest, LoadingAndAutomationShowTheModelAndSendNothing)
{
    const int knobs = (int) knobNames().size();
    model->setParameter (0, 0.0f);
    model->setParameter (1, 0.5f);
    for (int p = 2; p < 2 + knobs; ++p)
        model->setParameter (p, 0.1f * (float) p);
    model->setParameter (oversampling(), 1.0f);
    // Only the power switch and the last knob get a macro, which sets them apart in the automation
    // steps below.
    model->setMacroParameterIndex (0, 3);
    model->setMacroParameterIndex (2 + knobs - 1, 10);
    const auto before = parameters();
    panel->loadParameterState();
    EXPECT_FALSE (panel->getPowerSwitch().getToggleState());
    EXPECT_TRUE (panel->getChannelButton (1).getToggleState());
    for (int p = 2; p < 2 + knobs; ++p)
        EXPECT_FLOAT_EQ ((float) panel->getKnob (p)->getValue(), before[(size_t) p]) << p;
    EXPECT_EQ (panel->getPowerSwitch().macroParameterIndex, 3);
    EXPECT_EQ (panel->getKnob (2 + knobs - 1)->macroParameterIndex, 10);
    EXPECT_EQ (panel->getKnob (2)->macroParameterIndex, 0);

    // Automation: only the widgets of parameters with a macro follow.
    model->setParameter (0, 1.0f);
    model->setParameter (2, 0.95f);
    model->setParameter (2 + knobs - 1, 0.05f);
    model->setParameter (1, 1.0f);
    // The call names the channel, yet the widgets that follow are those with a macro. The channel
    // has none, so its middle button stays lit although the model already holds 1.0.
    panel->setParameterAutomated (1, 1.0f);
    EXPECT_TRUE (panel->getPowerSwitch().getToggleState());
    EXPECT_FLOAT_EQ ((float) panel->getKnob (2 + knobs - 1)->getValue(), 0.05f);
    // Gain still shows the loaded 0.1 x 2 = 0.2, not the 0.95 now in the model.
    EXPECT_FLOAT_EQ ((float) panel->getKnob (2)->getValue(), 0.2f) << "no macro";
    EXPECT_TRUE (panel->getChannelButton (1).getToggleState()) << "no macro";
    EXPECT_FALSE (panel->getOversamplingButton().getToggleState());
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (BrisanePanelTest, KnobsWriteTheirParametersAndReturnToTheDefault)
{
    const auto names = knobNames();
    for (int k = 0; k < (int) names.size(); ++k)
    {
        auto& knob = *panel->getKnob (2 + k);
        EXPECT_EQ (knob.getName(), names[(size_t) k]);
        // Synchronous notification delivers the change before the next line reads the model. The
        // call reports no history, since the first message read below is the one from the double
        // click.
        knob.setValue (0.8, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (model->getParameter (2 + k), 0.8f) << names[(size_t) k];
    }
    // Back to the default: Sag's is 0, every other knob's 0.5.
    for (int k = 0; k < (int) names.size(); ++k)
    {
        const int p = 2 + k;
        auto& knob = *panel->getKnob (p);
        // Records the current 0.8 as the value the next report gives as oldValue.
        knob.setCurrentHistoryValue();
        mouse.doubleClick (knob);
        const float fallback = names[(size_t) k] == "Sag" ? 0.0f : 0.5f;
        EXPECT_EQ (model->getParameter (p), fallback) << names[(size_t) k];
        // The parameter itself is compared as a number, while the message carries five decimals.
        EXPECT_EQ (sent(), juce::StringArray (historyWrap + "ParamChanged:TolvexKnob paramName:" + names[(size_t) k]
                                              + " oldValue:0.80000 curValue:" + juce::String (fallback, 5)));
    }
    auto& gain = *panel->getKnob (2);
    gain.setCurrentHistoryValue();
    mouse.holding (juce::ModifierKeys::altModifier).click (gain);
    // The modifier is released again so that it does not affect later mouse actions.
    mouse.holding ({});
    EXPECT_EQ (model->getParameter (2), 0.5f);
    // The knob's text runs on a scale of ten, so 0.5 reads "5".
    EXPECT_EQ (gain.getTextFromValue (gain.getValue()), "5");
}

TEST_P (BrisanePanelTest, LiveSwitchOverlaySwitchesTheModuleWithoutUndo)
{
    expectLiveSwitchTurnsTheModuleOffAndOn (panel->getPowerSwitch(), 3);
}

// The kinds that read curve files (the others compute theirs).
struct CurveFilePanelTest : BrisanePanelTest
{
};

// The fixture adds nothing of its own; its separate name is what allows this test to run for the
// Gravorn ids alone.
TEST_P (CurveFilePanelTest, MissingCurvesPutTheWarningOnTop)
{
    expectWarningCovers ({ 200, 100 });
}

TEST_P (BrisanePanelTest, SnapshotShowsTheLampLit)
{
    const auto on = snapshotForReview (isLite() ? "lite" : isGravorn() ? "gravorn" : "brisane");
    // 20 is half the width of the 40-pixel switch, and 8 places the sample near its top edge,
    // where the lamp is.
    const auto lampAt = panel->getPowerSwitch().getPosition().translated (20, 8);
    const auto lamp = on.getPixelAt (lampAt.x, lampAt.y);
    // A margin of red over green rather than an exact colour lets the pictures differ between
    // kinds, while a grey, unlit spot still fails.
    EXPECT_GT (lamp.getRed(), lamp.getGreen() + 60);
}

// The lambda replaces the numeric suffix with the kind's name, so a failure tells which panel it
// came from.
INSTANTIATE_TEST_SUITE_P (Kinds, BrisanePanelTest, ::testing::ValuesIn (allIds), [] (const auto& id) { return idName (id.param); });
// Tests belong to the fixture they are declared with, so this instantiation runs only the curve
// file test and does not repeat the inherited fixture's tests.
INSTANTIATE_TEST_SUITE_P (Kinds, CurveFilePanelTest, ::testing::Values (gravornA, gravornB, gravornC),
                          [] (const auto& id) { return idName (id.param); });
} // namespace brisane_panel_test
