/*
 * Works a ComboBoxCustom in a test window through clicks, keys and direct calls, then checks its
 * selection, its text and what its listeners heard. Popups are captured instead of being answered
 * by a user: a test reads the items offered and answers with an id, or with 0 to dismiss the menu.
 * Changes may reach listeners later through the message queue, so tests count them with the
 * fixture's changes(), which delivers what is waiting and starts the count again.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/ComboBoxCustom.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
// Counts the calls and notes the id the box reports during the callback itself. Several logs can
// share one order array, which shows who was told first; the array belongs to the test and must
// outlive the calls.
struct ChangeLog : ComboBoxCustom::Listener
{
    explicit ChangeLog (juce::String listenerName) : name (std::move (listenerName)) {}
    void comboBoxCustomChanged (ComboBoxCustom* box) override
    {
        if (order != nullptr)
            order->add (name);
        lastId = box->getSelectedId();
        ++calls;
    }
    juce::String name;
    juce::StringArray* order = nullptr;
    int calls = 0;
    int lastId = -1;
};

// The window comes before the mouse, which is built on it. Each test gets a new, empty box of 100
// by 20 with the log already listening.
struct ComboFixture : ::testing::Test
{
    TestWindow window;
    Mouse mouse { window };
    MenuCapture menus;
    ComboBoxCustom box { "channel" };
    ChangeLog log { "log" };

    void SetUp() override
    {
        window.show (box, { 10, 10, 100, 20 });
        box.addListener (&log);
    }

    // Counts changes since the last call, both those delivered at once and those still queued.
    // Reading log.calls directly, without pumping, shows only what has already arrived.
    int changes()
    {
        pumpMessages();
        return std::exchange (log.calls, 0);
    }
};
} // namespace

// Of everything added here three entries remain: the leading and trailing separators vanish and
// the two in the middle become one.
TEST_F (ComboFixture, SeparatorsOnlyBetweenItems)
{
    auto& items = box.getItems();
    items.addSeparator();
    items.addItem ("One", 1);
    items.addSeparator();
    items.addSeparator();
    items.addItem ("Two", 2);
    items.addItem ("", 3);    // ignored: no text
    items.addItem ("Zero", 0); // ignored: id 0
    items.addSeparator();     // none follows: never shown
    box.showPopup();
    const auto shown = menus.items();
    ASSERT_EQ (shown.size(), 3u);
    EXPECT_EQ (shown[0].text, "One");
    EXPECT_TRUE (shown[1].separator);
    EXPECT_EQ (shown[2].text, "Two");
}

TEST_F (ComboFixture, EmptyBoxOffersNoChoices)
{
    mouse.click (box);
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 1u);
    EXPECT_EQ (items[0].id, 1);
    EXPECT_EQ (items[0].text, "(no choices)");
    EXPECT_FALSE (items[0].enabled);
    menus.choose (0);
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (changes(), 0);
}

TEST_F (ComboFixture, PopupTicksTheSelectionAndSelectsTheChoice)
{
    box.getItems().addItem ("Any", 1);
    box.getItems().addItem ("Ch 1", 2);
    box.setSelectedId (1, juce::dontSendNotification);
    mouse.click (box);
    ASSERT_EQ (menus.count(), 1); // the release does not open a second one
    EXPECT_TRUE (box.isPopupActive());
    const auto items = menus.items();
    EXPECT_TRUE (items[0].ticked);
    EXPECT_FALSE (items[1].ticked);
    const auto& options = menus.lastOptions();
    EXPECT_EQ (options.getTargetComponent(), &box);
    // The menu is asked to keep the selected id in view, and to be at least as wide as the box,
    // here 100.
    EXPECT_EQ (options.getItemThatMustBeVisible(), 1);
    EXPECT_EQ (options.getMinimumWidth(), 100);
    EXPECT_EQ (options.getMaximumNumColumns(), 1);
    menus.choose (2);
    EXPECT_FALSE (box.isPopupActive());
    EXPECT_EQ (box.getSelectedId(), 2);
    EXPECT_EQ (box.getText(), "Ch 1");
    EXPECT_EQ (changes(), 1);
    EXPECT_EQ (log.lastId, 2);
}

TEST_F (ComboFixture, PopupItemHeightFollowsTheBox)
{
    // The pairs fit an item height that follows the box but stays within 12 and 24: 40 is held at
    // 24, 8 is raised to 12, and 20 passes unchanged.
    for (const auto& [boxHeight, itemHeight] : std::vector<std::pair<int, int>> { { 40, 24 }, { 8, 12 }, { 20, 20 } })
    {
        box.setSize (100, boxHeight);
        box.showPopup();
        EXPECT_EQ (menus.lastOptions().getStandardItemHeight(), itemHeight) << boxHeight;
        // Dismisses this menu so that the next pass starts with none open.
        menus.choose (0);
    }
}

// The set font height acts as an upper limit. A box 10 high gets 8.5, which fits 0.85 of its
// height; at 20 that would be 17, so the text stays at 12. With a 16 point font set, a box 30 high
// reaches the new limit of 16.
TEST_F (ComboFixture, TextSizeFollowsSmallBoxes)
{
    box.setSize (100, 10);
    EXPECT_FLOAT_EQ (box.getLabel().getFont().getHeight(), 8.5f);
    box.setSize (100, 20);
    EXPECT_FLOAT_EQ (box.getLabel().getFont().getHeight(), 12.0f);
    EXPECT_EQ (box.getLabel().getFont().getTypefacePtr()->getName(), "Liberation Sans");
    juce::Font bigger ("Arial", 16.0f, juce::Font::bold);
    box.setFont (bigger);
    box.setSize (100, 30);
    EXPECT_FLOAT_EQ (box.getLabel().getFont().getHeight(), 16.0f);
    EXPECT_TRUE (box.getLabel().getFont().isBold());
}

TEST_F (ComboFixture, SelectingTheCurrentIdAgainSendsNothing)
{
    box.getItems().addItem ("A", 1);
    box.getItems().addItem ("B", 2);
    box.setSelectedId (2, juce::sendNotificationAsync);
    EXPECT_EQ (changes(), 1);
    box.setSelectedId (2, juce::sendNotificationAsync);
    EXPECT_EQ (changes(), 0);
    box.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (log.calls, 1); // delivered before the call returned
    EXPECT_EQ (changes(), 1);
    // An unknown id clears the selection instead of keeping item 1, and does so silently as asked.
    box.setSelectedId (7, juce::dontSendNotification); // no such item
    EXPECT_EQ (box.getText(), "");
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (changes(), 0);
}

TEST_F (ComboFixture, TypedTextReadsAsNoSelection)
{
    box.getItems().addItem ("Any", 1);
    box.getItems().addItem ("Ch 1", 2);
    box.setEditableText (true);
    box.setSelectedId (2, juce::dontSendNotification);
    EXPECT_EQ (box.getSelectedItemIndex(), 1);
    // Setting the label with a notification acts like an edit by the user. "17" matches no item's
    // text, so the earlier selection of id 2 is dropped.
    box.getLabel().setText ("17", juce::sendNotificationSync);
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (box.getSelectedItemIndex(), -1);
    EXPECT_EQ (changes(), 1); // the edit itself is a change
}

// The fixture's own log is registered too, but it has no order array and so leaves no entry.
TEST_F (ComboFixture, ListenersAreToldMostRecentFirst)
{
    juce::StringArray order;
    ChangeLog first ("first"), second ("second");
    first.order = &order;
    second.order = &order;
    box.addListener (&first);
    box.addListener (&second);
    // A second registration would show up as an extra "second" in the order.
    box.addListener (&second); // no duplicates
    box.getItems().addItem ("A", 1);
    box.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (order, juce::StringArray ("second", "first"));
    // Both logs are locals and end before the fixture's box does, so the box must let go of them
    // here.
    box.removeListener (&first);
    box.removeListener (&second);
}

TEST_F (ComboFixture, KeysStepThroughEnabledItems)
{
    box.getItems().addItem ("A", 1);
    box.getItems().addSeparator();
    box.getItems().addItem ("B", 2);
    box.getItems().addItem ("C", 3);
    box.setSelectedId (1, juce::dontSendNotification);
    // From A the step goes over the separator straight to B.
    EXPECT_TRUE (box.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (box.getSelectedId(), 2);
    EXPECT_TRUE (box.keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_EQ (box.getSelectedId(), 3);
    // The failed step leaves C selected, which is why the up key then lands on B.
    EXPECT_FALSE (box.nudgeSelectedItem (1)); // nothing after the last
    EXPECT_TRUE (box.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (box.getSelectedId(), 2);
    // A key the box has no use for is reported as not handled, so that others may have it.
    EXPECT_FALSE (box.keyPressed (juce::KeyPress ('x')));
    EXPECT_TRUE (box.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (menus.count(), 1);
}

TEST_F (ComboFixture, WheelAndRightClickChangeNothing)
{
    box.getItems().addItem ("A", 1);
    box.getItems().addItem ("B", 2);
    box.setSelectedId (1, juce::dontSendNotification);
    juce::MouseWheelDetails wheel { 0.0f, -1.0f, false, false, false };
    // The wheel event enters through the window's peer at the box's centre, the route a real one
    // takes. It turns while the first of two items is selected, so a step in the list would be
    // possible.
    window.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                        window.getLocalPoint (&box, Mouse::centreOf (box)), 0, wheel);
    mouse.rightClick (box);
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_EQ (menus.count(), 0);
}

TEST_F (ComboFixture, DisabledBoxOpensNoPopup)
{
    box.setEnabled (false);
    mouse.click (box);
    // An enabled box opens a menu even when it is empty, so the count of 0 comes from its being
    // disabled.
    EXPECT_EQ (menus.count(), 0);
}

TEST_F (ComboFixture, BoxDeletedWhileItsPopupIsOpenIsSkipped)
{
    auto doomed = std::make_unique<ComboBoxCustom> ("doomed");
    ChangeLog doomedLog ("doomed");
    doomed->addListener (&doomedLog);
    doomed->getItems().addItem ("A", 1);
    doomed->showPopup();
    // The box goes while its menu is still waiting for an answer. The answer is a valid id, so
    // nothing but the box's absence keeps the listener from being called.
    doomed.reset();
    menus.choose (1);
    pumpMessages();
    EXPECT_EQ (doomedLog.calls, 0);
}

TEST_F (ComboFixture, ClearSelectsNothing)
{
    box.getItems().addItem ("A", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    box.clear (juce::sendNotificationAsync);
    EXPECT_EQ (box.getItems().getNumItems(), 0);
    EXPECT_EQ (box.getText(), "");
    // One item was selected, so clearing is a change and is reported once.
    EXPECT_EQ (changes(), 1);
}

TEST_F (ComboFixture, PlaceholderTextAndFrame)
{
    juce::LookAndFeel_V4 lookAndFeel;
    lookAndFeel.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
    lookAndFeel.setColour (juce::ComboBox::outlineColourId, juce::Colours::red);
    lookAndFeel.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    box.setLookAndFeel (&lookAndFeel);
    box.setTextWhenNothingSelected ("--");
    box.setJustificationType (juce::Justification::centred);
    const auto image = snapshot (box);
    EXPECT_EQ (image.getPixelAt (0, 10), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (5, 10), juce::Colours::black);
    bool placeholderDrawn = false;
    // The middle 20 columns are searched, where the centred text falls, and rows 3 to 16, which
    // keep clear of the frame. Any pixel that is not background counts as text.
    for (int x = 40; x < 60; ++x)
        for (int y = 3; y < 17; ++y)
            placeholderDrawn = placeholderDrawn || image.getPixelAt (x, y) != juce::Colours::black;
    EXPECT_TRUE (placeholderDrawn);
    // The look-and-feel is a local and would be destroyed before the box, so it has to be detached
    // first.
    box.setLookAndFeel (nullptr);
}

// A box that takes the focus a panel passes on (a pop-over closing over it)
// looks as it did: its frame stays in the outline colour.
TEST_F (ComboFixture, AFocusedBoxKeepsItsFrame)
{
    juce::LookAndFeel_V4 lookAndFeel;
    lookAndFeel.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
    // With a transparent normal outline and a red focused one, any use of the focus colour would
    // change the picture.
    lookAndFeel.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    lookAndFeel.setColour (juce::ComboBox::focusedOutlineColourId, juce::Colours::red);
    box.setLookAndFeel (&lookAndFeel);
    const auto unfocused = snapshot (box);
    ASSERT_TRUE (box.getWantsKeyboardFocus()) << "a box that is not editable takes the focus";
    box.grabKeyboardFocus();
    // Without real focus the two pictures would match for no good reason, so the test stops here
    // if the box did not get it.
    ASSERT_TRUE (box.hasKeyboardFocus (false));
    EXPECT_TRUE (samePixels (unfocused, snapshot (box)));
    box.setLookAndFeel (nullptr);
}
