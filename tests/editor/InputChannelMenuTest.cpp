/*
 * Drives the input channel menu without an editor: a button, a float parameter and a message log
 * stand around it, and MenuCapture catches the popup so that a test can pick its answer. A choice
 * should run from the item number to the parameter, the button text and the history line. Item
 * numbers start at 1 and the four items spread over 0 to 1, so item n stands for (n - 1) / 3.
 */
#include "editor/InputChannelMenu.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace widgettest;

namespace
{
// The menu over a stand-alone button and a parameter held here.
struct ChannelMenuTest : ::testing::Test
{
    Tolvex2StateTextButton button { "InputChannel" };
    // Index 1 of 0 to 3, which matches the INPUT R text set below and the second item's tick.
    float value = 1.0f / 3.0f;
    std::vector<float> sets;
    MessageLog history;
    MenuCapture menus;
    // Declared last, so it is destroyed before the button and the history it was given.
    std::unique_ptr<InputChannelMenu> menu;

    void SetUp() override
    {
        useStandInDisplay();
        button.getLabel()->setText ("INPUT R", juce::dontSendNotification);
        menu = std::make_unique<InputChannelMenu> (button,
                                                   InputChannelMenu::Parameter { .value = [this] { return value; },
                                                                                 .set = [this] (float v) {
                                                                                     sets.push_back (v);
                                                                                     value = v;
                                                                                 } },
                                                   history);
    }
};
} // namespace

TEST_F (ChannelMenuTest, OnlyAChangeSetsTheParameterShowsItAndReports)
{
    menu->show();
    ASSERT_EQ (menus.count(), 1);
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), &button);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (items[(size_t) i].ticked, i == 1) << i;

    // Dismissed, out of range, or the ticked item: nothing happens.
    for (int result : { 0, -1, 5, 2 })
    {
        // The second argument is the index that was current when the menu opened: result 2 means
        // index 1, which is no change.
        menu->itemChosen (result, 1);
        EXPECT_TRUE (sets.empty()) << result;
        EXPECT_EQ (button.getLabel()->getText(), "INPUT R") << result;
        EXPECT_TRUE (history.take().isEmpty()) << result;
    }

    menus.choose (4);
    EXPECT_EQ (sets, std::vector<float> { 1.0f });
    EXPECT_EQ (button.getLabel()->getText(), "STEREO");
    EXPECT_EQ (history.take().joinIntoString ("|"), "PopupMenuNumber paramName:InputChannel oldValue:1 curValue:3");

    menu->itemChosen (1, 3);
    EXPECT_EQ (sets.back(), 0.0f);
    EXPECT_EQ (button.getLabel()->getText(), "INPUT L");
}

TEST_F (ChannelMenuTest, AnAnswerAfterTheMenuWentIsDropped)
{
    menu->show();
    menu.reset();
    // The captured popup still delivers its answer, although the object that opened it is gone.
    menus.choose (3);
    EXPECT_TRUE (sets.empty());
    EXPECT_TRUE (history.take().isEmpty());
}
