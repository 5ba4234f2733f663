/*
 * Runs one set of panel tests over the Draklow kinds, with a model, the panel built on it, a fake
 * mouse and recorded menus coming from the shared amp fixture. State travels two ways: tests write
 * the model and call loadParameterState to move the widgets, or work a widget and read the model
 * back. Reports are read through sent(), which hands over what has arrived since the previous
 * call, so an expectation on it also clears the way for the next one. Checks for an empty sent()
 * prove that loading, building and automation are not reported as user edits.
 */
#include "DraklowTestSupport.h"

#include "modules/amps/AmpPanelTestSupport.h"
#include "modules/amps/draklow/ModuleAmpDraklowViewControllers.h"
#include "ui/floor/LiveSwitchEditor.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SwitchBinImg.h"

#include <gtest/gtest.h>

namespace draklow_panel_test
{
using namespace widgettest;
using namespace amp_test;
using P = DraklowParameters::Index;

namespace
{
const juce::String wrap = historyWrap;

// The Draklow kinds need no curves: the folder is not read.
std::unique_ptr<ModuleFrame> makeOn (Kind k, const juce::File&)
{
    return draklow_test::makeDraklow (k);
}

std::string kindName (Kind k)
{
    return draklow_test::kindName (k);
}

struct DraklowPanelTest : AmpPanelTest<DraklowPanel, makeOn, draklow_test::idOf>
{
    // The member hides the free function of the same name inside the struct, so the call has to be
    // qualified.
    std::string kindName() const override { return draklow_test::kindName (GetParam()); }
};

// The children in the order they are made; the live-switch overlay stays
// hidden (and sizeless) until a scene is edited.
const std::vector<TypedChild> children {
    { "liveSwitchEditor_", {}, typeid (LiveSwitchEditor) },
    { "OnBypass", { 333, 75, 40, 62 }, typeid (Tolvex2StateButtonMI) },
    { "Gain", { 25, 29, 40, 48 }, typeid (TolvexKnob10MI) },
    { "Compressor", { 25, 100, 40, 48 }, typeid (TolvexKnob10MI) },
    { "Contour", { 25, 171, 40, 48 }, typeid (TolvexKnob10MI) },
    { "OutputVolume", { 333, 171, 40, 48 }, typeid (TolvexKnob10MI) },
    { "Low", { 105, 91, 40, 48 }, typeid (TolvexKnob10MI) },
    { "MidLow", { 155, 91, 40, 48 }, typeid (TolvexKnob10MI) },
    { "MidHigh", { 205, 91, 40, 48 }, typeid (TolvexKnob10MI) },
    { "High", { 255, 91, 40, 48 }, typeid (TolvexKnob10MI) },
    { "MidLowFreq", { 149, 33, 40, 48 }, typeid (TolvexMidLowFreqKnobMI) },
    { "MidHighFreq", { 213, 33, 40, 48 }, typeid (TolvexMidHighFreqKnobMI) },
    { "CompressorOn", { 65, 90, 20, 20 }, typeid (Tolvex2StateButtonMI) },
    { "LowBoostOn", { 116, 55, 19, 30 }, typeid (Tolvex2StateButtonMI) },
    { "HighBoostOn", { 266, 55, 19, 30 }, typeid (Tolvex2StateButtonMI) },
    { "Oversampling", { 370, 13, 17, 17 }, typeid (Tolvex3StateButton) },
};

// The entries are parameter indexes, which getKnob and getSwitch take directly. Oversampling is in
// neither list because its button is reached through getOversamplingButton; a new parameter is
// covered by the loops below only once it is added here.
const int knobParameters[] { P::gain, P::compressor, P::contour, P::low, P::midLowFreq, P::midLow,
                             P::midHighFreq, P::midHigh, P::high, P::outputVolume };
const int switchParameters[] { P::onBypass, P::compressorOn, P::lowBoostOn, P::highBoostOn };
} // namespace

TEST_P (DraklowPanelTest, ChildrenFollowTheTableWithTheirClassesAndPictures)
{
    expectTypedLayout (children);

    // Every knob shows frame 100 x value of its 101-frame strip.
    const auto knobs = embeddedPicture (KnobBinImg::knob_silverdraklow_4048_101_png, KnobBinImg::knob_silverdraklow_4048_101_pngSize);
    for (int p : knobParameters)
    {
        // Writing the model does not move the knob by itself; loadParameterState does. 0.62 x 100
        // gives frame 62, counted from 0.
        model->setParameter (p, 0.62f);
        panel->loadParameterState();
        expectDrawsFrame (*panel->getKnob (p), knobs, 101, 62);
    }
    // Switches on show their lower frame; the Fet's compressor button is black-red, the others' black-yellow.
    using namespace ButtonBinImg;
    const bool fet = GetParam() == Kind::b;
    const auto compressorStrip = fet ? embeddedPicture (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize)
                                     : embeddedPicture (button_round_blackyellow_2020_2_png, button_round_blackyellow_2020_2_pngSize);
    const auto boost = embeddedPicture (button_square_blackled_1930_2_png, button_square_blackled_1930_2_pngSize);
    for (int p : switchParameters)
        model->setParameter (p, 1.0f);
    panel->loadParameterState();
    expectDrawsFrame (*panel->getSwitch (P::compressorOn), compressorStrip, 2, 1);
    expectDrawsFrame (*panel->getSwitch (P::lowBoostOn), boost, 2, 1);
    expectDrawsFrame (*panel->getSwitch (P::highBoostOn), boost, 2, 1);
    expectDrawsFrame (*panel->getSwitch (P::onBypass),
                      embeddedPicture (SwitchBinImg::switch_common_led_4062_2_png, SwitchBinImg::switch_common_led_4062_2_pngSize), 2, 1);
    // The pointer is moved off first, because the oversampling button is expected in frame 0 of
    // its three, its picture with no mouse over it.
    mouse.leave();
    expectDrawsFrame (panel->getOversamplingButton(),
                      fet ? embeddedPicture (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize)
                          : embeddedPicture (button_prefs_1751_3_png, button_prefs_1751_3_pngSize),
                      3, 0);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (DraklowPanelTest, ANewModuleShowsItsDefaultsAndNoWarning)
{
    EXPECT_EQ (panel->getDataWarning(), nullptr);
    for (int p : switchParameters)
        EXPECT_EQ (panel->getSwitch (p)->getToggleState(), model->getDefaultParameter (p) > 0.5f) << p;
    // The slider holds a double, so its value is cast back to float before the exact comparison
    // with the float default.
    for (int p : knobParameters)
        EXPECT_EQ ((float) panel->getKnob (p)->getValue(), model->getDefaultParameter (p)) << p;
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (DraklowPanelTest, ValueTextsFollowTheKnobsUnits)
{
    auto& gain = *panel->getKnob (P::gain);
    // The gain text is the value times ten without a trailing zero: 0.5 reads 5 and 0.62 reads
    // 6.2. The frequency knobs show whole hertz instead.
    EXPECT_EQ (gain.getTextFromValue (0.5), "5");
    EXPECT_EQ (gain.getTextFromValue (0.62), "6.2");
    EXPECT_EQ (panel->getKnob (P::midLowFreq)->getTextFromValue (0.5), "550 Hz");
    EXPECT_EQ (panel->getKnob (P::midHighFreq)->getTextFromValue (0.5), "2750 Hz");
}

TEST_P (DraklowPanelTest, AKnobTurnWritesAtOnceAndReportsOnRelease)
{
    auto& gain = *panel->getKnob (P::gain);
    const auto centre = Mouse::centreOf (gain);
    // The press opens the gesture, so the value set next counts as part of a drag: the model
    // follows synchronously while the report waits for the release. That one report spans the
    // gesture, from 0.5 at the press to 0.62.
    mouse.press (gain, centre);
    gain.setValue (0.62, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (model->getParameter (P::gain), 0.62f);
    EXPECT_TRUE (sent().isEmpty()) << "nothing before the release";
    mouse.release (gain, centre);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Gain oldValue:0.50000 curValue:0.62000"));

    // Double-click and alt-click return to the default.
    mouse.doubleClick (gain);
    EXPECT_EQ (model->getParameter (P::gain), 0.5f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Gain oldValue:0.62000 curValue:0.50000"));
    auto& contour = *panel->getKnob (P::contour);
    contour.setValue (0.9, juce::sendNotificationSync);
    contour.setCurrentHistoryValue();
    // Alt is held for this click only and cleared on the next line; otherwise later mouse events
    // would still carry it.
    mouse.holding (juce::ModifierKeys::altModifier).click (contour);
    mouse.holding ({});
    EXPECT_EQ (model->getParameter (P::contour), model->getDefaultParameter (P::contour));
}

TEST_P (DraklowPanelTest, SwitchesWriteOnTheClickAndReport)
{
    for (int p : switchParameters)
    {
        auto& button = *panel->getSwitch (p);
        // Read before the click, since the click flips it. Expectations are relative to this
        // state, so the test holds whichever way a kind's switches start.
        const bool was = button.getToggleState();
        mouse.click (button);
        EXPECT_EQ (model->getParameter (p), was ? 0.0f : 1.0f) << p;
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:" + button.getName() + " oldValue:"
                                              + (was ? "true" : "false") + " curValue:" + (was ? "false" : "true")));
    }
}

TEST_P (DraklowPanelTest, OversamplingMenuWritesANewChoiceOnly)
{
    auto& button = panel->getOversamplingButton();
    // The helper leaves the menu open, so the answer can follow without another click. Answers
    // count from 1 and choices from 0: answer 2 is choice 1, stored as 1/3.
    expectOversamplingMenu (button, 0);
    menus.choose (2);
    EXPECT_FLOAT_EQ (model->getParameter (P::oversampling), 1.0f / 3.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:0 curValue:1"));

    // Answer 0 is a menu closed without a choice, and 2 picks the choice already stored. Neither
    // may write or report.
    for (const int answer : { 0, 2 })
    {
        mouse.click (button);
        menus.choose (answer);
        EXPECT_FLOAT_EQ (model->getParameter (P::oversampling), 1.0f / 3.0f) << answer;
        EXPECT_TRUE (sent().isEmpty()) << answer;
    }

    // 1.5 rounds to 2, 0.5 to 0.
    for (auto [stored, ticked] : { std::pair { 0.5f, 2 }, { 1.0f / 6.0f, 0 } })
    {
        model->setParameter (P::oversampling, stored);
        expectOversamplingMenu (button, ticked);
        // Closes the menu that the helper opened, so the next round starts with none showing.
        menus.choose (0);
    }
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (DraklowPanelTest, AMenuAnsweredAfterThePanelIsGoneChangesNothing)
{
    mouse.click (panel->getOversamplingButton());
    log.reset();
    panel.reset();
    // Answer 4 would store 3/3 = 1.0 if it still reached the module, so the 0.0 below proves that
    // it was dropped. The model outlives the panel and can still be read.
    menus.choose (4);
    EXPECT_EQ (model->getParameter (P::oversampling), 0.0f);
}

TEST_P (DraklowPanelTest, ABuiltPanelShowsTheStateAndWritesNothing)
{
    // Gives each parameter a value of its own, so a widget wired to the wrong index is noticed:
    // index 2 gets 0.82 and index 3 gets 0.13. Even indexes land above the 0.5 switch threshold
    // and odd ones below it.
    for (int p = 0; p < P::count; ++p)
        model->setParameter (p, p == P::oversampling ? 1.0f : (p % 2 == 0 ? 0.8f : 0.1f) + 0.01f * (float) p);
    model->setMacroParameterIndex (P::lowBoostOn, 4);
    model->setMacroParameterIndex (P::midHighFreq, 10);
    // Taken before the second panel is built, so a constructor that writes a widget's rounded or
    // default value back to the model would show up as a difference.
    const auto before = parameters();
    const auto fresh = makePanel (*model);
    EXPECT_EQ (parameters(), before);
    for (int p : knobParameters)
        EXPECT_FLOAT_EQ ((float) fresh->getKnob (p)->getValue(), before[(size_t) p]) << p;
    for (int p : switchParameters)
        EXPECT_EQ (fresh->getSwitch (p)->getToggleState(), before[(size_t) p] > 0.5f) << p;
    EXPECT_EQ (fresh->getSwitch (P::lowBoostOn)->macroParameterIndex, 4);
    EXPECT_EQ (fresh->getKnob (P::midHighFreq)->macroParameterIndex, 10);
    EXPECT_EQ (fresh->getKnob (P::gain)->macroParameterIndex, 0);
    // Oversampling is stored as 1.0 here, yet its button stays untoggled: it opens a menu and does
    // not display the value as an on state.
    EXPECT_FALSE (fresh->getOversamplingButton().getToggleState());
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (DraklowPanelTest, AutomationRefreshesOnlyWidgetsWithAMacro)
{
    // Called while no widget has a macro yet, so this call has nothing to refresh.
    panel->setParameterAutomated (9, 1.0f);
    model->setMacroParameterIndex (P::highBoostOn, 2);
    model->setMacroParameterIndex (P::midLow, 9);
    model->setParameter (P::highBoostOn, 1.0f);
    model->setParameter (P::midLow, 0.9f);
    model->setParameter (P::high, 0.1f);
    const auto before = parameters();
    // The call names macro 9, but the switch on macro 2 is refreshed too: having a macro is what
    // counts, not which one. The knob shows 0.9 from the model, not the 0.25 passed in.
    panel->setParameterAutomated (9, 0.25f);
    EXPECT_TRUE (panel->getSwitch (P::highBoostOn)->getToggleState());
    EXPECT_FLOAT_EQ ((float) panel->getKnob (P::midLow)->getValue(), 0.9f);
    EXPECT_EQ (panel->getKnob (P::high)->getValue(), 0.5) << "no macro: not shown";
    EXPECT_EQ (parameters(), before);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (DraklowPanelTest, MacroMenuChoiceStoresTheIndexAndReportsIt)
{
    juce::StringArray names;
    for (int i = 1; i <= 10; ++i)
        names.add ("Macro " + juce::String (i));
    panel->setMacroParameterNames (&names);
    auto& midLowFreq = *panel->getKnob (P::midLowFreq);
    mouse.rightClick (midLowFreq);
    // An assertion, because answering makes sense only when a menu is open.
    ASSERT_EQ (menus.count(), 1);
    // Answer 2 yields index 9, so a menu answer must not be taken for a macro number.
    menus.choose (2);
    EXPECT_EQ (midLowFreq.macroParameterIndex, 9);
    // The report reaches the panel through the message queue.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:MacroParameterIndexMenu paramName:MidLowFreq oldIndex:0 curIndex:9"));
    // The widget has its index at once, but the model gets it only when the report is delivered.
    // This check therefore has to stay after the sent() above.
    EXPECT_EQ (model->getMacroParameterIndex (P::midLowFreq), 9);

    // A report naming a parameter the module lacks changes nothing.
    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:Presence oldIndex:0 curIndex:3");
    for (int p = 0; p < P::count; ++p)
        EXPECT_EQ (model->getMacroParameterIndex (p), p == P::midLowFreq ? 9 : 0) << p;
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (DraklowPanelTest, LiveSwitchOverlaySwitchesTheModuleWithoutUndo)
{
    expectLiveSwitchTurnsTheModuleOffAndOn (*panel->getSwitch (P::onBypass), 3);
}

TEST_P (DraklowPanelTest, SnapshotShowsTheLampLit)
{
    // No parameter is set first, so this relies on a new module being switched on.
    const auto on = snapshotForReview ("draklow");
    // The lamp sits 9 pixels below the switch's top.
    const auto lamp = on.getPixelAt (353, 83);
    EXPECT_GT (lamp.getRed(), lamp.getGreen() + 60);
    model->setParameter (P::onBypass, 0.0f);
    panel->loadParameterState();
    EXPECT_LT (snapshot (*panel).getPixelAt (353, 83).getBrightness(), lamp.getBrightness() - 0.2f);
}

// The kind's name becomes the suffix of the test name, so names must be unique and made of
// characters that googletest accepts.
INSTANTIATE_TEST_SUITE_P (Kinds, DraklowPanelTest, ::testing::ValuesIn (allKinds),
                          [] (const auto& kind) { return kindName (kind.param); });
} // namespace draklow_panel_test
