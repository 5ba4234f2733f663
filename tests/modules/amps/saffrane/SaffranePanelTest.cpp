/*
 * Builds the Saffrane panel over each of the three models and checks that what is drawn, clicked
 * and stored agrees. A click or menu choice goes through the panel to the model's parameter and
 * sends one history message; a choice that changes nothing does neither. The tests rely on sent()
 * handing over the messages gathered since its last call, since they expect it to be empty again
 * after a later click. Values written straight to the model reach the picture through
 * loadParameterState.
 */
#include "modules/amps/AmpPanelTestSupport.h"
#include "modules/amps/saffrane/ModuleAmpSaffraneViewControllers.h"

#include <gtest/gtest.h>

namespace saffrane_panel_test
{
using namespace widgettest;
using namespace amp_test;

namespace
{
const juce::String wrap = historyWrap;

// The file argument is not used; it is there to fit the function type that the shared AmpPanelTest
// takes.
std::unique_ptr<ModuleFrame> makeSaffrane (Kind k, const juce::File&)
{
    if (k == Kind::a)
        return std::make_unique<ModuleAmpSaffraneAModel>();
    if (k == Kind::b)
        return std::make_unique<ModuleAmpSaffraneBModel>();
    return std::make_unique<ModuleAmpSaffraneCModel>();
}

int idOf (Kind k)
{
    return k == Kind::a ? 103 : k == Kind::b ? 104 : 105;
}

using SaffranePanelTest = AmpPanelTest<SaffranePanel, makeSaffrane, idOf>;

// Bounds are x, y, width and height in panel coordinates. Two children are named Channel: the
// upper one is Clean and the lower one is Lead. The snapshot test repeats some of these numbers.
const std::vector<floorviewtest::ChildLayout> expectedChildren {
    { "liveSwitchEditor_", {}, false },  { "OnBypass", { 334, 33, 40, 62 } }, { "Channel", { 28, 45, 20, 20 } },
    { "Channel", { 28, 65, 20, 20 } },   { "Gain", { 74, 40, 40, 48 } },      { "Low", { 118, 40, 40, 48 } },
    { "Mid", { 162, 40, 40, 48 } },      { "High", { 206, 40, 40, 48 } },     { "Presence", { 250, 40, 40, 48 } },
    { "Master", { 294, 40, 40, 48 } },   { "Oversampling", { 366, 16, 17, 17 } },
};
} // namespace

TEST_P (SaffranePanelTest, ChildrenFollowTheLayoutTable)
{
    expectLayout (expectedChildren);
    EXPECT_TRUE (panel->getOnBypassButton().getToggleState());
    EXPECT_TRUE (panel->getCleanButton().getToggleState());
    EXPECT_FALSE (panel->getLeadButton().getToggleState());
    // Parameters 2 to 7 are the six knobs, Gain to Master.
    for (int p = 2; p <= 7; ++p)
        EXPECT_EQ ((float) panel->getKnob (p)->getValue(), model->getDefaultParameter (p)) << p;
    // Building the panel and loading its values must not be reported as if the user had made a
    // change.
    EXPECT_TRUE (sent().isEmpty());
}

// The exact wrapped report; nothing for the lit button; the two buttons lie
// apart, one above the other.
TEST_P (SaffranePanelTest, ChannelButtons)
{
    EXPECT_FALSE (panel->getCleanButton().getBounds().intersects (panel->getLeadButton().getBounds()));
    mouse.click (panel->getCleanButton());
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (model->getParameter (1), 0.0f);

    // A click at a point of the panel, not on the button object. It is the middle of Lead: 28 + 10
    // and 65 + 10.
    mouse.click (*panel, { 38.0f, 75.0f });
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:Channel oldValue:0 curValue:1"));
    EXPECT_EQ (model->getParameter (1), 1.0f);
    EXPECT_TRUE (panel->getLeadButton().getToggleState());
    EXPECT_FALSE (panel->getCleanButton().getToggleState());

    mouse.click (panel->getLeadButton());
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (SaffranePanelTest, OversamplingMenu)
{
    auto& button = panel->getOversamplingButton();
    mouse.click (button);
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 4u);
    EXPECT_TRUE (items[0].ticked);
    // Menu answers count from 1, so the fourth item is power 3, stored as 3 / 3 = 1.0 but reported
    // as 3.
    menus.choose (4);
    EXPECT_EQ (model->getParameter (8), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:0 curValue:3"));

    // The ticked item, or a dismissed menu: nothing written, nothing sent.
    for (const int answer : { 4, 0 })
    {
        mouse.click (button);
        menus.choose (answer);
        EXPECT_EQ (model->getParameter (8), 1.0f);
        EXPECT_TRUE (sent().isEmpty()) << answer;
    }
}

// The live switch moves the on switch and the module, with no history entry.
TEST_P (SaffranePanelTest, LiveSwitchWithoutHistory)
{
    expectLiveSwitchTurnsTheModuleOffAndOn (panel->getOnBypassButton(), 2);
}

// The picture: the on switch's lamp is lit when on, and a knob's frame
// follows its value while its neighbour stays.
TEST_P (SaffranePanelTest, SnapshotShowsTheSwitchAndTheKnobs)
{
    const auto on = snapshotForReview ("saffrane");
    // Switches the module off and turns Gain fully up. Low is left alone, to be the neighbour that
    // must not change.
    model->setParameter (0, 0.0f);
    model->setParameter (2, 1.0f);
    panel->loadParameterState();
    const auto off = snapshot (*panel);
    int changedSwitch = 0, changedGain = 0, changedLow = 0;
    // The bounds of the OnBypass switch: 334 to 373 across and 33 to 94 down.
    for (int y = 33; y < 95; ++y)
        for (int x = 334; x < 374; ++x)
            changedSwitch += on.getPixelAt (x, y) != off.getPixelAt (x, y) ? 1 : 0;
    // Gain and Low have the same size and height, so one loop compares both, with left edges at 74
    // and 118.
    for (int y = 40; y < 88; ++y)
        for (int x = 0; x < 40; ++x)
        {
            changedGain += on.getPixelAt (74 + x, y) != off.getPixelAt (74 + x, y) ? 1 : 0;
            changedLow += on.getPixelAt (118 + x, y) != off.getPixelAt (118 + x, y) ? 1 : 0;
        }
    EXPECT_GT (changedSwitch, 20);
    EXPECT_GT (changedGain, 20);
    EXPECT_EQ (changedLow, 0);
}

INSTANTIATE_TEST_SUITE_P (Kinds, SaffranePanelTest, ::testing::ValuesIn (allKinds),
                          [] (const auto& kind) { return nameOf (kind.param); });
} // namespace saffrane_panel_test
