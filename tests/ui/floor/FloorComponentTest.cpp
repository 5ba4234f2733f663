/*
 * Tests the floor panel's viewport and the two strips at its edges that scroll it during a drag.
 * The fixture shows an 870 wide panel and fills the floor with panels of a chosen width, so the
 * overflow is known exactly. A strip is then entered, its timer callback is called by hand and the
 * viewport position is read back after the queued messages have run.
 */
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/FloorComponent.h"

#include <gtest/gtest.h>

using namespace widgettest;
using namespace floorviewtest;

namespace
{
struct FloorPanelFixture : ::testing::Test
{
    TestWindow window { 1000, 700 };
    FloorComponent panel { "floorComponent_" };
    // The tests keep the models here, since the floor is handed only raw pointers to them.
    std::vector<std::unique_ptr<KnobModule>> models;
    juce::Component icon;

    void SetUp() override
    {
        useStandInDisplay();
        window.show (panel, { 0, 0, 870, 600 });
        window.show (icon, { 900, 0, 30, 40 });
    }

    void addPanels (int count, int width)
    {
        auto& floor = *panel.getFloorView();
        for (int i = 0; i < count; ++i)
        {
            models.push_back (std::make_unique<KnobModule>());
            floor.insertModule (models.back().get(), 0, 99, 300, nullptr)->setSize (width, 244);
        }
        // Arranged once at the end, because each width is set only after its panel has been
        // inserted.
        floor.arrangeModule();
    }

    int viewX() { return panel.getViewport().getViewPositionX(); }
};
} // namespace

TEST_F (FloorPanelFixture, ViewportKeepsTheFloorAndScrollBarHeight)
{
    // The viewport is 6 higher than the 542 of the floor, which leaves room for the scroll bar.
    // The strips cover the floor height only, and the right one starts at 870 - 48 = 822.
    EXPECT_EQ (panel.getViewport().getBounds(), juce::Rectangle<int> (0, 0, 870, 548));
    EXPECT_EQ (panel.getFloorView()->getHeight(), 542);
    EXPECT_EQ (panel.getFloorView()->getName(), "floorView_");
    EXPECT_EQ (panel.getViewportMoveViewL()->getBounds(), juce::Rectangle<int> (0, 0, 48, 542));
    EXPECT_EQ (panel.getViewportMoveViewR()->getBounds(), juce::Rectangle<int> (822, 0, 48, 542));
    EXPECT_FALSE (panel.getViewportMoveViewL()->isVisible());
    EXPECT_FALSE (panel.getViewportMoveViewR()->isVisible());
}

TEST_F (FloorPanelFixture, NoStripWhileThePanelsFit)
{
    // Three panels of 200 take 600 of the 870, so there is nothing to scroll.
    addPanels (3, 200);
    EXPECT_FALSE (panel.getViewportMoveViewL()->shouldVisible());
    EXPECT_FALSE (panel.getViewportMoveViewR()->shouldVisible());
}

TEST_F (FloorPanelFixture, RightStripScrollsToTheEndThenGivesWayToTheLeftOne)
{
    addPanels (4, 300); // 1200 wide: 330 to scroll
    auto& left = *panel.getViewportMoveViewL();
    auto& right = *panel.getViewportMoveViewR();
    EXPECT_FALSE (left.shouldVisible());
    ASSERT_TRUE (right.shouldVisible());
    // shouldVisible only reports whether there is something to scroll to; the strip has to be
    // shown separately.
    right.setVisible (true);

    const auto details = drag ("IconFxView moduleId:300", &icon);
    ASSERT_TRUE (right.isInterestedInDragSource (details));
    right.itemDragEnter (details);
    EXPECT_TRUE (right.isTimerRunning());
    // Entering one strip shows the other as well, although nothing lies to the left yet.
    EXPECT_TRUE (left.isVisible());

    std::vector<int> positions;
    // Steps of 25 need 14 ticks for 330, the last one cut to 5; the limit of 20 ends the loop if
    // the strip never hides.
    for (int tick = 0; tick < 20 && right.isVisible(); ++tick)
    {
        right.timerCallback();
        pumpMessages();
        positions.push_back (viewX());
    }
    ASSERT_GE (positions.size(), 3u);
    EXPECT_EQ (positions[0], 25);
    EXPECT_EQ (positions[1], 50);
    EXPECT_EQ (viewX(), 330);
    EXPECT_FALSE (right.isVisible());
    EXPECT_FALSE (right.isTimerRunning());
    EXPECT_TRUE (left.isVisible());
    EXPECT_TRUE (left.shouldVisible());
    EXPECT_FALSE (right.shouldVisible());

    // The left strip scrolls back; leaving it stops it.
    left.itemDragEnter (details);
    left.timerCallback();
    pumpMessages();
    // One step back from the end: 330 - 25.
    EXPECT_EQ (viewX(), 305);
    left.itemDragExit (details);
    EXPECT_FALSE (left.isTimerRunning());
    EXPECT_TRUE (right.isVisible());
}

TEST_F (FloorPanelFixture, DropOnAStripOnlyStopsIt)
{
    addPanels (4, 300);
    auto& right = *panel.getViewportMoveViewR();
    // The source is only an icon, so the strip accepts this drag by its description alone.
    const auto details = drag ("ModuleFxViewController moduleId:-1", &icon);
    EXPECT_TRUE (right.isInterestedInDragSource (details));
    EXPECT_FALSE (right.isInterestedInDragSource (drag ("Something", &icon)));
    right.itemDragEnter (details);
    right.itemDropped (details);
    EXPECT_FALSE (right.isTimerRunning());
    // Entering starts the timer but does not scroll by itself; without a tick the view stays at 0.
    EXPECT_EQ (viewX(), 0);
}
