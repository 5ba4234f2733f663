/*
 * Drives knobs with simulated mouse gestures and checks the value, the reference (history value)
 * and the action messages that result. A press with the left button takes the current value as the
 * reference, and the release sends one message if the value differs from it. MessageLog collects
 * these messages, and take() empties it, so each check sees only what came since the last one.
 * Further tests compare painted pixels with the strip's frame colours, and the last group opens
 * the macro menu of TolvexKnobMI, with MenuCapture standing in for the user's choice.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/TolvexKnob.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
// The message for a move from 0.5 to 0.625, which several gestures below must produce in exactly
// this form.
const juce::String gainHalfToFiveEighths = "TolvexKnob paramName:Gain oldValue:0.50000 curValue:0.62500";

// Members are built in this order because the mouse needs the window and the log needs the knob.
struct KnobFixture : ::testing::Test
{
    TestWindow window { 100, 400 };
    Mouse mouse { window };
    TolvexKnob knob { "Gain" };
    MessageLog log { knob };

    void SetUp() override
    {
        window.show (knob, { 10, 100, 40, 40 });
        // Set without notification, so each test starts at 0.5 with an empty log. The reference is
        // not moved here; the next left press takes it.
        knob.setValue (0.5, juce::dontSendNotification);
        knob.setDoubleClickReturnValue (true, 0.5);
    }

    // The toolkit's rotary drag: 250 pixels up cover the whole range.
    void dragUp (float pixels, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        // The start is fixed before the press, and all later points are offsets from it, so the
        // total travel is exactly the given number of pixels. Negative values drag down.
        const auto start = Mouse::centreOf (knob);
        mouse.press (knob, start, button);
        mouse.drag (knob, start.translated (0.0f, -pixels / 2.0f));
        mouse.drag (knob, start.translated (0.0f, -pixels));
        mouse.release (knob, start.translated (0.0f, -pixels));
    }
};
} // namespace

TEST_F (KnobFixture, DragReportsOldAndNewValueOnRelease)
{
    // 31.25 of 250 pixels is 0.125 of the range, so 0.5 becomes 0.625, a value that float holds
    // exactly.
    dragUp (31.25f);
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.625);
    EXPECT_EQ (log.take(), juce::StringArray (gainHalfToFiveEighths));
    // After a drag the reference moves on to the reported value; after a double-click reset it
    // does not.
    EXPECT_FLOAT_EQ (knob.getHistoryValue(), 0.625f);
}

TEST_F (KnobFixture, ReportsOfTheRangeEndsHaveFiveDecimals)
{
    // 400 pixels are 1.6 times the range, so both drags run into an end and stop there. The second
    // message starts from 1.00000, where the first one ended.
    dragUp (400.0f);
    dragUp (-400.0f);
    EXPECT_EQ (log.take(), juce::StringArray ("TolvexKnob paramName:Gain oldValue:0.50000 curValue:1.00000",
                                              "TolvexKnob paramName:Gain oldValue:1.00000 curValue:0.00000"));
}

TEST_F (KnobFixture, PressAndReleaseWithoutChangeSendNothing)
{
    mouse.click (knob);
    // Moves the knob by 30 / 250 = 0.12 to 0.62. Emptying the log afterwards keeps that drag's
    // report out of the final check.
    dragUp (30.0f);
    log.take();
    // A drag that comes back to where it started.
    const auto start = Mouse::centreOf (knob);
    mouse.press (knob, start);
    mouse.drag (knob, start.translated (0.0f, -20.0f));
    mouse.drag (knob, start);
    mouse.release (knob, start);
    EXPECT_TRUE (log.take().isEmpty());
}

TEST_F (KnobFixture, ValuesEqualInSinglePrecisionCountAsUnchanged)
{
    mouse.press (knob, Mouse::centreOf (knob));
    // 1.0e-9 is far below the float spacing of about 6.0e-8 just above 0.5, and below the knob's
    // interval of 0.00001 too, so the release finds no change.
    knob.setValue (0.5 + 1.0e-9, juce::dontSendNotification);
    mouse.release (knob, Mouse::centreOf (knob));
    EXPECT_TRUE (log.take().isEmpty());
}

TEST_F (KnobFixture, ValueSetFromCodeDuringPressIsComparedWithThePress)
{
    mouse.press (knob, Mouse::centreOf (knob));
    // The report depends on the values at press and release, not on mouse movement: nothing is
    // dragged here, and dontSendNotification does not hold the report back.
    knob.setValue (0.625, juce::dontSendNotification);
    mouse.release (knob, Mouse::centreOf (knob));
    EXPECT_EQ (log.take(), juce::StringArray (gainHalfToFiveEighths));
}

TEST_F (KnobFixture, DoubleClickResetsWithExactlyOneReport)
{
    knob.setValue (0.625, juce::dontSendNotification);
    knob.setDoubleClickReturnValue (true, 0.5);
    mouse.doubleClick (knob);
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5);
    // A double click holds two presses and two releases, yet the whole log must be this one
    // message; a release that reported the reset again would add a second.
    EXPECT_EQ (log.take(), juce::StringArray ("TolvexKnob paramName:Gain oldValue:0.62500 curValue:0.50000"));
    // The reference keeps the value before the reset.
    EXPECT_FLOAT_EQ (knob.getHistoryValue(), 0.625f);
}

TEST_F (KnobFixture, DoubleClickAtTheResetValueSendsNothing)
{
    mouse.doubleClick (knob);
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5);
    EXPECT_TRUE (log.take().isEmpty());
}

TEST_F (KnobFixture, DoubleClickWithoutResetEnabledChangesAndReportsNothing)
{
    knob.setDoubleClickReturnValue (false, 0.0);
    mouse.doubleClick (knob);
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5);
    EXPECT_TRUE (log.take().isEmpty());
}

TEST_F (KnobFixture, AltClickResetsWithOneReport)
{
    knob.setDoubleClickReturnValue (true, 0.625);
    // The alt key works because setDoubleClickReturnValue takes it as the default modifier for a
    // reset by single click. The reset value differs from 0.5 here so that the reset shows.
    mouse.holding (juce::ModifierKeys::altModifier).click (knob);
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.625);
    EXPECT_EQ (log.take(), juce::StringArray (gainHalfToFiveEighths));
}

TEST_F (KnobFixture, ResetNotifiesTheSliderListenerAtOnce)
{
    struct Listener : juce::Slider::Listener
    {
        int changes = 0;
        void sliderValueChanged (juce::Slider*) override { ++changes; }
    } listener;
    knob.addListener (&listener);
    knob.setValue (0.625, juce::dontSendNotification);
    mouse.doubleClick (knob);
    // Read straight after the gesture, with no message loop run in between, so the notification
    // has to be synchronous. The silent setValue before it does not count.
    EXPECT_EQ (listener.changes, 1);
    // The knob belongs to the fixture and outlives this local listener, so it must let go of the
    // pointer first.
    knob.removeListener (&listener);
}

TEST_F (KnobFixture, RightButtonNeverMovesTheKnobNorItsReference)
{
    MenuCapture menus;
    // Differs from the value 0.5 on purpose: a right press that took a new reference would turn
    // 0.25 into 0.5 and be noticed.
    knob.setNewHistoryValue (0.25f);
    dragUp (60.0f, juce::ModifierKeys::rightButtonModifier);
    mouse.press (knob, Mouse::centreOf (knob), juce::ModifierKeys::rightButtonModifier);
    mouse.release (knob, Mouse::centreOf (knob));
    mouse.press (knob, Mouse::centreOf (knob), juce::ModifierKeys::rightButtonModifier);
    mouse.release (knob, Mouse::centreOf (knob));
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5);
    EXPECT_FLOAT_EQ (knob.getHistoryValue(), 0.25f);
    EXPECT_TRUE (log.take().isEmpty());
    EXPECT_EQ (menus.count(), 0); // a plain knob has no menu
}

TEST_F (KnobFixture, RightDragAfterALeftDragDoesNotResumeIt)
{
    dragUp (31.25f);
    log.take();
    // If the earlier drag were resumed, 60 pixels would add 0.24 and carry the value from 0.625 to
    // 0.865.
    dragUp (60.0f, juce::ModifierKeys::rightButtonModifier);
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.625);
    EXPECT_TRUE (log.take().isEmpty());
}

// The desktop's pointer outlives each test's window: a press an earlier test
// never released must not reach a later test's knob as a lone release.
TEST (TolvexKnob, AButtonHeldByAnEarlierWindowNeverReleasesOntoTheNext)
{
    TestWindow earlier { 100, 100 };
    juce::Component pad;
    earlier.show (pad, { 0, 0, 100, 100 });
    // The temporary Mouse is gone after this statement without having released the button.
    Mouse { earlier }.press (pad, { 30.0f, 30.0f });

    TestWindow window { 100, 100 };
    Mouse mouse { window };
    TolvexKnob knob { "Gain" };
    window.show (knob, { 10, 10, 40, 40 });
    knob.setValue (0.5, juce::dontSendNotification);
    MessageLog log { knob };
    const auto centre = Mouse::centreOf (knob);
    mouse.press (knob, centre);
    mouse.drag (knob, centre.translated (0.0f, -31.25f));
    // Still empty in mid-drag: a stray release left over from the earlier window would already
    // have ended the gesture and sent a report.
    EXPECT_TRUE (log.take().isEmpty());
    mouse.release (knob, centre.translated (0.0f, -31.25f));
    EXPECT_EQ (log.take(), juce::StringArray (gainHalfToFiveEighths));
}

TEST (TolvexKnob, ConstructedAsTheToolkitRotaryWithoutTextBox)
{
    TolvexKnob knob ("Mix");
    EXPECT_EQ (knob.getName(), "Mix");
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_DOUBLE_EQ (knob.getMinimum(), 0.0);
    EXPECT_DOUBLE_EQ (knob.getMaximum(), 1.0);
    // The interval matches the five decimals of the report text.
    EXPECT_DOUBLE_EQ (knob.getInterval(), 0.00001);
    EXPECT_FALSE (knob.getWantsKeyboardFocus());
    // The reference starts at 0 whatever value is set later, until a left press or
    // setNewHistoryValue changes it.
    EXPECT_FLOAT_EQ (knob.getHistoryValue(), 0.0f);
}

// Drawing: frame (frames - 1) x value of the strip, scaled into the knob.
TEST (TolvexKnob, ShowsTheFrameOfItsValue)
{
    TolvexKnob knob ("Gain");
    knob.setImage (solidStrip (20, 20, 101), 101, false);
    knob.setBounds (0, 0, 20, 20);
    // With 101 frames the index is value x 100, rounded: 0.255 gives 25.5 and shows frame 26. The
    // corner pixels prove that the frame fills the whole knob.
    for (const auto& [value, frame] : std::vector<std::pair<double, int>> { { 0.0, 0 }, { 0.5, 50 }, { 1.0, 100 }, { 0.255, 26 } })
    {
        SCOPED_TRACE (value);
        knob.setValue (value, juce::dontSendNotification);
        const auto image = snapshot (knob);
        EXPECT_EQ (image.getPixelAt (10, 10), frameColour (frame));
        EXPECT_EQ (image.getPixelAt (0, 0), frameColour (frame));
        EXPECT_EQ (image.getPixelAt (19, 19), frameColour (frame));
    }
}

TEST (TolvexKnob, ScalesTheFrameIntoItsBounds)
{
    TolvexKnob knob ("Gain");
    knob.setImage (solidStrip (10, 10, 3), 3, false);
    // A square frame in a 40 x 30 knob is stretched on each axis separately. Kept square and
    // centred, it would be 30 wide and leave x = 38 empty. Value 0.5 of 3 frames is frame 1.
    knob.setBounds (0, 0, 40, 30);
    knob.setValue (0.5, juce::dontSendNotification);
    const auto image = snapshot (knob);
    EXPECT_EQ (image.getPixelAt (20, 15), frameColour (1));
    EXPECT_EQ (image.getPixelAt (38, 28), frameColour (1));
}

TEST (TolvexKnob, DisabledKnobIsDrawnAtFortyPercent)
{
    TolvexKnob knob ("Gain");
    knob.setImage (solidStrip (20, 20, 101), 101, false);
    knob.setBounds (0, 0, 20, 20);
    knob.setEnabled (false);
    knob.setValue (0.5, juce::dontSendNotification);
    // The snapshot has a transparent background, so the frame's 40 % opacity can be read directly
    // from the pixel's alpha.
    EXPECT_TRUE (coloursNear (snapshot (knob).getPixelAt (10, 10), frameColour (50).withAlpha (0.4f)));
}

TEST (TolvexKnob, WithoutAStripDrawsNothing)
{
    TolvexKnob knob ("Gain");
    knob.setImage (solidStrip (20, 20, 101), 101, false);
    // An empty image takes the strip away even though the frame count stays at 101.
    knob.setImage ({}, 101, false);
    knob.setBounds (0, 0, 20, 20);
    EXPECT_TRUE (snapshot (knob).getPixelAt (10, 10).isTransparent());
}

// ---------------------------------------------------------------------------
// The macro-assignment menu

namespace
{
// The knob is held by pointer so that a test can delete it while its menu is open. It is declared
// after macroNames, so the list it may point to outlives it. SetUp leaves macroParameterNames
// unset; tests that need the names set it themselves.
struct KnobMIFixture : ::testing::Test
{
    TestWindow window;
    Mouse mouse { window };
    MenuCapture menus;
    juce::StringArray macroNames;
    std::unique_ptr<TolvexKnobMI> knob = std::make_unique<TolvexKnobMI> ("Mix");
    MessageLog log;

    void SetUp() override
    {
        for (int i = 1; i <= 20; ++i)
            macroNames.add ("Macro " + juce::String (i));
        window.show (*knob, { 10, 10, 40, 40 });
        knob->addActionListener (&log);
        knob->setValue (0.5, juce::dontSendNotification);
    }
};
} // namespace

TEST_F (KnobMIFixture, MenuOffersNoneAndTheTwoMacroKnobs)
{
    knob->macroParameterNames = &macroNames;
    // The index counts from 1: 10 ticks "Macro 10", which is element 9 of the list. Of the 20
    // names only the ninth and tenth are offered, with ids 2 and 3 after None's 1.
    knob->macroParameterIndex = 10;
    mouse.rightClick (*knob);
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items[0].id, 1);
    EXPECT_EQ (items[0].text, "None");
    EXPECT_FALSE (items[0].ticked);
    EXPECT_TRUE (items[1].separator);
    EXPECT_EQ (items[2].id, 2);
    EXPECT_EQ (items[2].text, "Macro 9");
    EXPECT_FALSE (items[2].ticked);
    EXPECT_EQ (items[3].id, 3);
    EXPECT_EQ (items[3].text, "Macro 10");
    EXPECT_TRUE (items[3].ticked);
    for (const auto& item : items)
        EXPECT_TRUE (item.separator || item.enabled);
}

TEST_F (KnobMIFixture, WithoutTheNameListTheMenuHoldsNoneAlone)
{
    mouse.rightClick (*knob);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].text, "None");
    // With no macro index set, None is the current choice.
    EXPECT_TRUE (items[0].ticked);
    EXPECT_TRUE (items[1].separator); // (the toolkit shows no trailing separator)
}

TEST_F (KnobMIFixture, DisabledKnobOpensNoMenu)
{
    knob->setEnabled (false);
    mouse.rightClick (*knob);
    EXPECT_EQ (menus.count(), 0);
}

TEST_F (KnobMIFixture, RightClickLeavesValueAndReferenceAlone)
{
    knob->setNewHistoryValue (0.25f);
    mouse.rightClick (*knob);
    // Result 0 is how a popup menu reports that it was dismissed without a choice.
    menus.choose (0);
    EXPECT_DOUBLE_EQ (knob->getValue(), 0.5);
    EXPECT_FLOAT_EQ (knob->getHistoryValue(), 0.25f);
    EXPECT_TRUE (log.take().isEmpty());
}

TEST_F (KnobMIFixture, LeftDragStillReports)
{
    const auto start = Mouse::centreOf (*knob);
    mouse.press (*knob, start);
    mouse.drag (*knob, start.translated (0.0f, -31.25f));
    mouse.release (*knob, start.translated (0.0f, -31.25f));
    EXPECT_EQ (log.take(), juce::StringArray ("TolvexKnob paramName:Mix oldValue:0.50000 curValue:0.62500"));
}

TEST_F (KnobMIFixture, KnobDeletedWhileTheMenuIsOpenGetsNoCallback)
{
    knob->macroParameterNames = &macroNames;
    mouse.rightClick (*knob);
    knob.reset();
    // Answers with the id of "Macro 9" after the knob is gone. The menu's callback must notice
    // that and not touch the deleted knob.
    menus.choose (2);
    EXPECT_TRUE (log.take().isEmpty());
}
