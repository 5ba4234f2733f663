/*
 * Checks what right clicks, menu answers and left drags do on an insert point and on two strips
 * that add modules beside a panel. The tests play mouse events in a window, answer the captured
 * menu with a result number and compare the text messages sent. The floor behind the views records
 * the mouse events handed on to it, and pixel snapshots show how long a highlight lasts.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/floor/FxListMenu.h"
#include "ui/floor/InsertView.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
// Receives what an insert point passes on to its floor.
struct Floor : juce::Component
{
    juce::StringArray events;
    void mouseDown (const juce::MouseEvent& e) override { events.add ("down " + e.getPosition().toString()); }
    void mouseDrag (const juce::MouseEvent&) override { events.add ("drag"); }
    void mouseUp (const juce::MouseEvent&) override { events.add ("up"); }
};

// The views share one floor without overlapping, so each event reaches the intended one. Both
// strips stand for column 3, which the expected columns below are counted from.
struct InsertFixture : ::testing::Test
{
    TestWindow window { 600, 600 };
    Mouse mouse { window };
    MenuCapture menus;
    FxListMenu builder;
    Floor floor;
    InsertView insert { "" };
    InsertViewTB top { "topinsert", true };
    InsertViewTB bottom { "bottominsert", false };

    void SetUp() override
    {
        window.show (floor, { 0, 0, 600, 542 });
        floor.addAndMakeVisible (insert);
        insert.setBounds (100, 0, 20, 542);
        floor.addAndMakeVisible (top);
        top.setBounds (200, 0, 100, 149);
        floor.addAndMakeVisible (bottom);
        bottom.setBounds (200, 393, 100, 149);
        for (auto* strip : { &top, &bottom })
        {
            strip->setFxListMenu (&builder);
            strip->setColumn (3);
        }
        insert.setFxListMenu (&builder);
    }
};
} // namespace

TEST_F (InsertFixture, MenuItemsInsertAtTheInsertPoint)
{
    MessageLog log (insert);
    insert.setFloorId (1);
    insert.setColumn (0);
    // 5115 stands for a pair: 5115 - 5000 = 115 is the moduleId and 200 the second module. 5000
    // itself is still a plain id, and 0, a dismissed menu, sends nothing.
    const struct
    {
        int result;
        const char* message;
    } cases[] = {
        { 0, nullptr },
        { 300, "InsertView insert floorId:1 column:0 moduleId:300" },
        { 5000, "InsertView insert floorId:1 column:0 moduleId:5000" },
        { 5115, "InsertView insertPlus floorId:1 column:0 moduleId:115 secondmoduleId:200" },
    };
    for (const auto& c : cases)
    {
        mouse.rightClick (insert);
        ASSERT_TRUE (menus.items().front().text == "Container");
        EXPECT_FALSE (menus.items().front().enabled);
        menus.choose (c.result);
        EXPECT_EQ (log.take(), c.message ? juce::StringArray (c.message) : juce::StringArray()) << c.result;
    }
}

TEST_F (InsertFixture, OpenMenuKeepsTheInsertPointHighlighted)
{
    EXPECT_TRUE (snapshot (insert).getPixelAt (10, 100).isTransparent());
    mouse.rightClick (insert);
    const auto open = snapshot (insert);
    EXPECT_TRUE (coloursNear (open.getPixelAt (10, 100), juce::Colour (253, 237, 162).withAlpha (0.45f), 6));
    EXPECT_TRUE (insert.isHighlighted());
    // Painting again must not end this highlight, unlike that of the strips; it lasts until the
    // menu is answered.
    snapshot (insert);
    EXPECT_TRUE (insert.isHighlighted());
    menus.choose (0);
    EXPECT_FALSE (insert.isHighlighted());
    EXPECT_TRUE (snapshot (insert).getPixelAt (10, 100).isTransparent());
}

TEST_F (InsertFixture, LeftButtonEventsGoToTheFloor)
{
    mouse.press (insert, { 5.0f, 50.0f });
    mouse.drag (insert, { 8.0f, 50.0f });
    mouse.release (insert, { 8.0f, 50.0f });
    // The insert point starts at x 100, so its own 5, 50 reaches the floor as 105, 50.
    EXPECT_EQ (floor.events.joinIntoString (";"), "down 105, 50;drag;up");
    EXPECT_EQ (menus.count(), 0);
}

TEST_F (InsertFixture, StripsAddLeftOrRightOfTheirPanel)
{
    for (auto* strip : { &top, &bottom })
    {
        MessageLog log (*strip);
        // The ten thousands pick the side: 10300 adds 300 on the right, in column 3 + 1 = 4, and
        // 20300 on the left, taking column 3 itself. 15106 leaves 5106, hence the pair 106 and
        // 200. With 300 or 30300 no side is picked and nothing is sent.
        const struct
        {
            int result;
            const char* message;
        } cases[] = {
            { 0, nullptr },
            { 300, nullptr },
            { 10300, "InsertView insert floorId:0 column:4 moduleId:300" },
            { 15106, "InsertView insertPlus floorId:0 column:4 moduleId:106 secondmoduleId:200" },
            { 20300, "InsertView insert floorId:0 column:3 moduleId:300" },
            { 25106, "InsertView insertPlus floorId:0 column:3 moduleId:106 secondmoduleId:200" },
            { 30300, nullptr },
        };
        for (const auto& c : cases)
        {
            mouse.rightClick (*strip);
            juce::StringArray titles;
            for (const auto& item : menus.items())
                titles.add (item.text);
            EXPECT_EQ (titles, juce::StringArray ("Add New Module to Left", "Add New Module to Right"));
            menus.choose (c.result);
            EXPECT_EQ (log.take(), c.message ? juce::StringArray (c.message) : juce::StringArray()) << c.result;
        }
    }
}

TEST_F (InsertFixture, StripHighlightLastsOnePaint)
{
    mouse.rightClick (top);
    const auto lit = snapshot (top);
    EXPECT_TRUE (coloursNear (lit.getPixelAt (50, 70), juce::Colour (253, 237, 162).withAlpha (0.45f), 6));
    // The first snapshot used up the highlight, so this one is clear although the menu is still
    // unanswered.
    EXPECT_TRUE (snapshot (top).getPixelAt (50, 70).isTransparent());
    menus.choose (0);
    // The count stays at the one menu from the right click, as a left click opens none.
    mouse.click (top);
    EXPECT_EQ (menus.count(), 1);
}
