/*
 * Drives the Holtmere panel with simulated mouse and menu input and compares its controls, the
 * model's parameters and the history messages it sends. The shared amp panel fixture is given a
 * model factory and an id function, and each test runs once for each kind. Tests that change the
 * model directly call loadParameterState afterwards to bring the controls up to date. sent() is
 * read after each action, so that each check sees only the messages since the previous one.
 */
#include "modules/amps/AmpPanelTestSupport.h"
#include "modules/amps/holtmere/ModuleAmpHoltmereViewControllers.h"

#include <gtest/gtest.h>

namespace holtmere_panel_test
{
using namespace widgettest;
using namespace amp_test;
using P = HoltmereParameters::Index;

namespace
{
const juce::String wrap = historyWrap;

// The same ids as in the model's identity test: 115 for A, 116 for B and 117 for C.
int holtmereId (Kind k)
{
    return k == Kind::a ? 115 : k == Kind::b ? 116 : 117;
}

std::unique_ptr<ModuleFrame> makeHoltmere (Kind k, const juce::File& folder)
{
    switch (k)
    {
        case Kind::a: return std::make_unique<ModuleAmpHoltmereAModel> (folder);
        case Kind::b: return std::make_unique<ModuleAmpHoltmereBModel> (folder);
        case Kind::c: break;
    }
    return std::make_unique<ModuleAmpHoltmereCModel> (folder);
}

using HoltmerePanelTest = AmpPanelTest<HoltmerePanel, makeHoltmere, holtmereId>;

// The live-switch overlay stays hidden (and sizeless) until a scene is edited.
const std::vector<floorviewtest::ChildLayout> expectedChildren {
    { "liveSwitchEditor_", {}, false },
    { "OnBypass", { 33, 35, 40, 62 } },
    { "NormalVolume", { 78, 37, 40, 48 } },
    { "BoostVolume", { 123, 37, 40, 48 } },
    { "BoostLow", { 164, 37, 40, 48 } },
    { "BoostHigh", { 205, 37, 40, 48 } },
    { "ToneCut", { 255, 37, 40, 48 } },
    { "Bias", { 343, 32, 20, 25 } },
    { "Sag", { 343, 58, 20, 25 } },
    { "Master", { 297, 37, 40, 48 } },
    { "Oversampling", { 377, 13, 17, 17 } },
};
} // namespace

TEST_P (HoltmerePanelTest, ChildrenFollowTheLayoutTableAndShowANewModule)
{
    expectLayout (expectedChildren);
    EXPECT_TRUE (panel->getPowerLamp().getToggleState());
    // Relies on the parameter indexes from normalVolume to sag being consecutive. The power lamp
    // and the oversampling button lie outside that range and have no slider.
    for (int p = P::normalVolume; p <= P::sag; ++p)
    {
        auto* slider = panel->getSlider (p);
        ASSERT_NE (slider, nullptr) << p;
        EXPECT_NE (dynamic_cast<TolvexKnob10MI*> (slider), nullptr) << p;
        EXPECT_EQ (slider->getValue(), (double) model->getParameter (p)) << p;
    }
    EXPECT_EQ (panel->getSlider (P::oversampling), nullptr);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (HoltmerePanelTest, MissingCurvesPutTheWarningOverEveryControl)
{
    expectWarningCovers ({ 98, 60 });
}

TEST_P (HoltmerePanelTest, OversamplingMenuTicksTheFactorWritesThirdsAndReportsIndexes)
{
    model->setParameter (P::oversampling, 2.0f / 3.0f);
    panel->loadParameterState();
    auto& button = panel->getOversamplingButton();
    mouse.click (button);
    ASSERT_EQ (menus.count(), 1);
    ASSERT_EQ (menus.items().size(), 4u);
    EXPECT_EQ (menus.items()[2].text, "4x Oversampling");
    // 2/3 stands for power 2, a factor of 4, so the third entry and no other is ticked.
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ (menus.items()[k].ticked, k == 2) << k;
    // Result 0 means the menu was closed without a choice, since entries count from 1. Parameter
    // and history must both stay as they were.
    menus.choose (0);
    EXPECT_FLOAT_EQ (model->getParameter (P::oversampling), 2.0f / 3.0f);
    EXPECT_TRUE (sent().isEmpty()) << "dismissed";

    mouse.click (button);
    // The fourth entry is index 3 and is stored as 3/3 = 1.0, while the history message carries
    // the indexes, 2 to 3.
    menus.choose (4);
    EXPECT_EQ (model->getParameter (P::oversampling), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:2 curValue:3"));
}

TEST_P (HoltmerePanelTest, KnobsReturnToTheirDefaultsAndLoadingSendsNothing)
{
    auto& tone = *panel->getSlider (P::toneCut);
    tone.setValue (0.9, juce::sendNotificationSync);
    // Makes 0.9 the value the next history message starts from. Without it the expected oldValue
    // of 0.90000 would not be set up by the test.
    tone.setCurrentHistoryValue();
    mouse.doubleClick (tone);
    EXPECT_EQ (model->getParameter (P::toneCut), 0.5f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:ToneCut oldValue:0.90000 curValue:0.50000"));

    model->setParameter (P::bias, 0.2f);
    model->setParameter (P::onBypass, 0.0f);
    panel->loadParameterState();
    EXPECT_FLOAT_EQ ((float) panel->getSlider (P::bias)->getValue(), 0.2f);
    EXPECT_FALSE (panel->getPowerLamp().getToggleState());
    // Empty although the double-click sent a message, because the earlier sent() call already took
    // it.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (HoltmerePanelTest, LiveSwitchOverlaySwitchesTheModuleWithoutUndo)
{
    expectLiveSwitchTurnsTheModuleOffAndOn (panel->getPowerLamp(), 2);
}

// The lamp lights; a knob's pointer turns.
TEST_P (HoltmerePanelTest, SnapshotShowsTheLampAndTheKnobs)
{
    const auto before = snapshotForReview ("holtmere");
    // The pixel lies inside the lamp's bounds (33 to 73 across, 35 to 97 down). A lit lamp is told
    // by red exceeding green by more than 60, not by an exact colour.
    const auto lampOn = before.getPixelAt (53, 44);
    EXPECT_GT (lampOn.getRed(), lampOn.getGreen() + 60);
    model->setParameter (P::master, 1.0f);
    panel->loadParameterState();
    const auto after = snapshot (*panel);
    int changed = 0;
    // Exactly the Master knob's bounds, 40 by 48 pixels from (297, 37). Column 270 below runs
    // through Tone Cut, whose knob was not moved and must look the same.
    for (int y = 37; y < 85; ++y)
        for (int x = 297; x < 337; ++x)
            changed += after.getPixelAt (x, y) != before.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (changed, 20) << "the Master knob turned";
    for (int y = 37; y < 85; ++y)
        EXPECT_EQ (after.getPixelAt (270, y), before.getPixelAt (270, y)) << "Tone Cut stayed";
}

INSTANTIATE_TEST_SUITE_P (Kinds, HoltmerePanelTest, ::testing::ValuesIn (allKinds),
                          [] (const auto& kind) { return nameOf (kind.param); });
} // namespace holtmere_panel_test
