/*
 * Checks the Tarnhook panel against its model, once for each amp kind: layout, drawing, edits,
 * loading, automation and the browser tile. The shared fixture supplies the panel, the model, a
 * simulated mouse, the popup menus and a log of the messages sent. Edits go from a widget to the
 * model and leave a history report, while loading and automation go from the model to the widgets
 * and must leave none. sent() hands over the reports since its last call, so the order of the
 * checks matters.
 */
#include "TarnhookTestSupport.h"
#include "modules/amps/AmpPanelTestSupport.h"
#include "modules/amps/tarnhook/ModuleAmpTarnhookViewControllers.h"
#include "ui/floor/ModuleIcons.h"

#include <gtest/gtest.h>

namespace tarnhook_panel_test
{
using namespace widgettest;
using namespace amp_test;
using P = TarnhookParameters::Index;

namespace
{
// The prefix that history reports carry; the tests compare whole strings, so wording and number
// format are fixed too.
const juce::String wrap = historyWrap;

using tarnhook_test::makeTarnhook;
using tarnhook_test::tarnhookId;

using TarnhookPanelTest = AmpPanelTest<TarnhookPanel, makeTarnhook, tarnhookId>;

// The live-switch overlay stays hidden (and sizeless) until a scene is edited.
const std::vector<TypedChild> expectedChildren {
    { "liveSwitchEditor_", {}, typeid (LiveSwitchEditor) },
    { "OnBypass", { 16, 52, 77, 50 }, typeid (Tolvex2StateButtonMI) },
    { "BrightOn", { 305, 52, 40, 50 }, typeid (Tolvex2StateButtonMI) },
    { "Channel", { 178, 12, 20, 20 }, typeid (Tolvex2StateButton) },
    { "Channel", { 213, 12, 20, 20 }, typeid (Tolvex2StateButton) },
    { "Low", { 106, 44, 40, 48 }, typeid (TolvexKnob10MI) },
    { "Mid", { 155, 44, 40, 48 }, typeid (TolvexKnob10MI) },
    { "High", { 205, 44, 40, 48 }, typeid (TolvexKnob10MI) },
    { "Volume", { 254, 44, 40, 48 }, typeid (TolvexKnob10MI) },
    { "Bias", { 356, 39, 20, 25 }, typeid (TolvexKnob10MI) },
    { "Sag", { 356, 65, 20, 25 }, typeid (TolvexKnob10MI) },
    { "Oversampling", { 334, 13, 17, 17 }, typeid (Tolvex3StateButton) },
};
} // namespace

// A new module: lamp on, Normal lit, bright off, the knobs at their defaults;
// nothing sent while the panel was built.
TEST_P (TarnhookPanelTest, ChildrenFollowTheLayoutTableAndShowANewModule)
{
    expectTypedLayout (expectedChildren);
    EXPECT_TRUE (panel->getPowerLamp().getToggleState());
    EXPECT_TRUE (panel->getNormalButton().getToggleState());
    EXPECT_FALSE (panel->getVibratoButton().getToggleState());
    EXPECT_FALSE (panel->getBrightSwitch().getToggleState());
    // The expected values come from the model, so a changed default needs no edit here.
    for (int p : { P::low, P::mid, P::high, P::volume, P::bias, P::sag })
        EXPECT_EQ ((float) panel->getKnob (p)->getValue(), model->getDefaultParameter (p)) << p;
    // Oversampling is a button with a menu, so the knob lookup gives null for it; callers that go
    // through mixed parameters have to check.
    EXPECT_EQ (panel->getKnob (P::oversampling), nullptr);
    EXPECT_TRUE (sent().isEmpty());
}

// The film strips and frames each widget draws.
TEST_P (TarnhookPanelTest, WidgetsDrawTheirStrips)
{
    // The last two numbers are the frames in the strip and the frame expected: the lit lamp shows
    // 1 of 2, the bright switch at rest shows 0.
    expectDrawsFrame (panel->getPowerLamp(), pictureNamed ("switch_on_retrolamp_7750_2_png"), 2, 1);
    expectDrawsFrame (panel->getBrightSwitch(), pictureNamed ("switch_common_4050_2_png"), 2, 0);
    // Kind b has its own channel buttons; a and c share the other strip.
    const auto channelStrip = pictureNamed (GetParam() == Kind::b ? "button_round_whitered_2020_2_png"
                                                                  : "button_round_blackred_2020_2_png");
    expectDrawsFrame (panel->getNormalButton(), channelStrip, 2, 1);
    expectDrawsFrame (panel->getVibratoButton(), channelStrip, 2, 0);
    // A knob strip has 101 frames for 0 to 1, so Volume at 0.5 shows frame 50 and Sag at 0 shows
    // frame 0.
    expectDrawsFrame (*panel->getKnob (P::volume), pictureNamed ("knob_rough_ivory_4048_101_png"), 101, 50);
    expectDrawsFrame (*panel->getKnob (P::sag), pictureNamed ("knob_regularblack_2025_101_png"), 101, 0);
}

TEST_P (TarnhookPanelTest, MissingCurvesPutTheWarningOnTopOfEverything)
{
    expectWarningCovers ({ 120, 180 });
}

// The exact reports: a knob, the channel, the oversampling menu, the lamp;
// none for the lit channel, the ticked item or a dismissal.
TEST_P (TarnhookPanelTest, EditsReportExactlyOnce)
{
    auto& mid = *panel->getKnob (P::mid);
    // The synchronous notification brings the value into the model before the next line reads it.
    mid.setValue (0.62, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (model->getParameter (P::mid), 0.62f);
    // Makes 0.62 the old value for the next report. The double click then returns the knob to its
    // default, and the single report runs from 0.62 to 0.5.
    mid.setCurrentHistoryValue();
    mouse.doubleClick (mid);
    EXPECT_EQ (model->getParameter (P::mid), 0.5f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Mid oldValue:0.62000 curValue:0.50000"));

    // Normal is already lit, so the click changes nothing and must not report.
    mouse.click (panel->getNormalButton());
    EXPECT_TRUE (sent().isEmpty());
    mouse.click (panel->getVibratoButton());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:Channel oldValue:0 curValue:1"));
    EXPECT_EQ (model->getParameter (P::channel), 1.0f);
    mouse.click (panel->getVibratoButton());
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_FALSE (panel->getNormalButton().getToggleState());

    expectOversamplingMenu (panel->getOversamplingButton(), 0);
    // Menu answers count from 1 while the reports count from 0: answer 3 is step 2, stored as 2/3.
    menus.choose (3);
    EXPECT_FLOAT_EQ (model->getParameter (P::oversampling), 2.0f / 3.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:0 curValue:2"));
    // Answer 0 is a dismissal and 3 is the item already ticked; neither may report.
    for (const int answer : { 0, 3 })
    {
        expectOversamplingMenu (panel->getOversamplingButton(), 2);
        menus.choose (answer);
        EXPECT_TRUE (sent().isEmpty()) << answer;
    }

    mouse.click (panel->getBrightSwitch());
    EXPECT_EQ (model->getParameter (P::brightOn), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:BrightOn oldValue:false curValue:true"));
    // The lamp shows the module being on, so clicking it while lit sets OnBypass from true to
    // false.
    mouse.click (panel->getPowerLamp());
    EXPECT_EQ (model->getParameter (P::onBypass), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false"));
}

TEST_P (TarnhookPanelTest, AMenuAnsweredAfterThePanelIsGoneChangesNothing)
{
    mouse.click (panel->getOversamplingButton());
    log.reset();
    panel.reset();
    // Answer 4 would select the top step and store 1.0 if it still reached the model. The menu
    // outlives the panel here, so its callback must cope with the panel being gone.
    menus.choose (4);
    EXPECT_EQ (model->getParameter (P::oversampling), 0.0f);
}

// Loading shows every value and sends nothing; automation moves only the
// widgets bound to a macro.
TEST_P (TarnhookPanelTest, LoadingAndAutomation)
{
    // Each value differs from its default, so a widget that loading missed would still show the
    // old one.
    const std::vector<std::pair<int, float>> values { { P::onBypass, 0.0f }, { P::channel, 1.0f }, { P::low, 0.8f },
                                                      { P::mid, 0.1f },      { P::high, 0.2f },    { P::volume, 0.3f },
                                                      { P::brightOn, 1.0f }, { P::bias, 0.6f },    { P::sag, 0.7f } };
    // Written straight to the model; the panel is expected to catch up in loadParameterState.
    for (auto [p, v] : values)
        model->setParameter (p, v);
    model->setMacroParameterIndex (P::onBypass, 9);
    model->setMacroParameterIndex (P::volume, 10);
    const auto before = parameters();
    panel->loadParameterState();
    // Setting widgets must not write back, which could round or overwrite what was just loaded.
    EXPECT_EQ (parameters(), before);
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_FALSE (panel->getPowerLamp().getToggleState());
    EXPECT_TRUE (panel->getVibratoButton().getToggleState());
    EXPECT_TRUE (panel->getBrightSwitch().getToggleState());
    for (auto [p, v] : values)
    {
        // The list also holds the lamp, the channel and the bright switch, which have no knob and
        // were checked above.
        if (auto* knob = panel->getKnob (p))
        {
            EXPECT_FLOAT_EQ ((float) knob->getValue(), v) << p;
        }
    }
    EXPECT_EQ (panel->getPowerLamp().macroParameterIndex, 9);
    EXPECT_EQ (panel->getKnob (P::volume)->macroParameterIndex, 10);
    // 0 stands for no macro.
    EXPECT_EQ (panel->getKnob (P::low)->macroParameterIndex, 0);

    // Mid gets its macro after the last load, so automation has to ask the model for the binding
    // and not rely on what the widget was told earlier.
    model->setMacroParameterIndex (P::mid, 11);
    model->setParameter (P::mid, 0.9f);
    model->setParameter (P::high, 0.95f);
    model->setParameter (P::volume, 0.05f);
    // The arguments name neither Mid nor Volume, yet both must follow: the call refreshes
    // macro-bound widgets from the model, not from the value passed. High is 0.95 in the model but
    // keeps showing 0.2.
    panel->setParameterAutomated (0, 0.0f);
    EXPECT_FLOAT_EQ ((float) panel->getKnob (P::mid)->getValue(), 0.9f);
    EXPECT_FLOAT_EQ ((float) panel->getKnob (P::volume)->getValue(), 0.05f);
    EXPECT_FLOAT_EQ ((float) panel->getKnob (P::high)->getValue(), 0.2f) << "no macro: left alone";
    EXPECT_TRUE (sent().isEmpty());

    const juce::String report = "MacroParameterIndexMenu paramName:Volume oldIndex:10 curIndex:9";
    // The menu's text is both parsed, which moves Volume from macro 10 to 9, and passed on
    // unchanged inside a history report.
    panel->actionListenerCallback (report);
    EXPECT_EQ (model->getMacroParameterIndex (P::volume), 9);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:" + report));
}

TEST_P (TarnhookPanelTest, LiveSwitchOverlaySwitchesTheModuleWithoutUndo)
{
    panel->showLiveSwitchEditor (3, true);
    // One click has to reach three places: entry 3 of the live switches, the OnBypass parameter
    // and the lamp.
    mouse.click (*panel->getLiveSwitchEditor().getSwitch());
    EXPECT_FALSE (model->liveSwitches().get (3));
    EXPECT_EQ (model->getParameter (P::onBypass), 0.0f);
    EXPECT_FALSE (panel->getPowerLamp().getToggleState());
    expectNoHistorySent();
}

// The lamp lights; a knob's pointer turns and its neighbour stays.
TEST_P (TarnhookPanelTest, SnapshotShowsTheLampAndTheKnobs)
{
    const auto before = snapshotForReview ("tarnhook");
    model->setParameter (P::onBypass, 0.0f);
    model->setParameter (P::volume, 1.0f);
    panel->loadParameterState();
    const auto after = snapshot (*panel);
    // The point is the middle of the lamp, which starts at 16, 52 and measures 77 by 50. The
    // margin of 0.1 keeps small drawing differences from passing as a lit lamp.
    EXPECT_GT (before.getPixelAt (54, 77).getBrightness(), after.getPixelAt (54, 77).getBrightness() + 0.1f) << "the lamp";
    int changed = 0;
    // The loop covers Volume's bounds from the layout table, 40 by 48 pixels from 254, 44; going
    // from 0.5 to 1 must alter more than 20 of those 1920.
    for (int y = 44; y < 92; ++y)
        for (int x = 254; x < 294; ++x)
            changed += after.getPixelAt (x, y) != before.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (changed, 20) << "the Volume knob turned";
    // The same area for High, the knob to the left, where not one pixel may differ.
    for (int y = 44; y < 92; ++y)
        for (int x = 205; x < 245; ++x)
            ASSERT_EQ (after.getPixelAt (x, y), before.getPixelAt (x, y)) << "High stayed";
}

// The browser tile of the kind: its name, sentence, id, size and tooltip.
TEST_P (TarnhookPanelTest, TheTileNamesAndSizesTheKind)
{
    auto tile = ModuleIconView::create (tarnhookId (GetParam()));
    // Fatal, because the lines below dereference the tile.
    ASSERT_NE (tile, nullptr);
    // Name and sentence are compared with the model's own, so the browser and the module cannot
    // drift apart.
    EXPECT_EQ (tile->getModuleName(), juce::String (model->getName()));
    EXPECT_EQ (tile->getModuleDescription(), model->getDescription().descriptiveName);
    EXPECT_EQ (tile->getModuleId(), tarnhookId (GetParam()));
    EXPECT_EQ (tile->getTooltip(), tile->getModuleName());
    EXPECT_EQ (tile->getWidth(), 85);
    EXPECT_EQ (tile->getHeight(), 52);
}

// Runs every TEST_P above once per kind. The kind's name becomes the suffix of the test name, so
// it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P (Kinds, TarnhookPanelTest, ::testing::ValuesIn (allKinds),
                          [] (const auto& kind) { return nameOf (kind.param); });
} // namespace tarnhook_panel_test
