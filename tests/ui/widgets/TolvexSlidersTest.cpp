/*
 * Checks where the image sliders place their handle and what they report after mouse gestures. The
 * first tests draw a slider without a window and search the picture for the handle. The fixture
 * then puts two sliders in a window, sends them mouse events and reads the messages gathered by
 * the logs. A drag is reported once, on release, with the values before and after, and not at all
 * if the two are equal.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/TolvexSliders.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
// The first row (vertical) or column (horizontal) the handle covers.
int handleStart (juce::Slider& slider, bool vertical)
{
    const auto image = snapshot (slider);
    const int length = vertical ? image.getHeight() : image.getWidth();
    for (int i = 0; i < length; ++i)
        if (! (vertical ? image.getPixelAt (1, i) : image.getPixelAt (i, 1)).isTransparent())
            return i;
    return -1;
}
} // namespace

// Handle positions: (length - handle) x value, or x (1 - value) upright,
// to the nearest pixel, halves to even.
TEST (TolvexSliders, HandleFollowsTheValue)
{
    struct Case
    {
        bool vertical;
        double value;
        // Upright, the handle has 200 - 32 = 168 pixels of travel, so 0.5 starts at 84. Lying, it
        // has 100 - 26 = 74: 0.25 gives 18.5 and goes to 18, but 0.75 gives 55.5 and goes to 56.
        int start;
    };
    for (const auto& c : { Case { true, 0.0, 168 }, Case { true, 0.5, 84 }, Case { true, 1.0, 0 },
                           Case { false, 0.25, 18 }, Case { false, 0.75, 56 }, Case { false, 0.0, 0 },
                           Case { false, 1.0, 74 } })
    {
        SCOPED_TRACE (juce::String (c.vertical ? "vertical " : "horizontal ") + juce::String (c.value));
        // A vertical slider 200 high with a 32-pixel handle; a horizontal one
        // 100 wide with a 26-pixel handle.
        std::unique_ptr<HandleImageSlider> slider;
        if (c.vertical)
            slider = std::make_unique<TolvexVerticalSlider> ("Level");
        else
            slider = std::make_unique<TolvexHorizontalSlider> ("Balance");
        slider->setHandleImage (c.vertical ? solidStrip (10, 32, 1) : solidStrip (26, 10, 1));
        slider->setBounds (c.vertical ? juce::Rectangle<int> (0, 0, 10, 200) : juce::Rectangle<int> (0, 0, 100, 10));
        slider->setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (handleStart (*slider, c.vertical), c.start);
    }
}

TEST (TolvexSliders, HandleKeepsItsSizeAndOpacity)
{
    TolvexVerticalSlider slider ("Level");
    slider.setHandleImage (solidStrip (12, 26, 1));
    slider.setBounds (0, 0, 30, 100);
    // A disabled slider must not fade its handle; the exact colour comparison below would catch
    // that.
    slider.setEnabled (false);
    slider.setValue (1.0, juce::dontSendNotification);
    const auto image = snapshot (slider);
    // At 1.0 the handle sits in the top left corner, so this is its last pixel. It is neither
    // stretched to the slider's width of 30 nor centred in it.
    EXPECT_EQ (image.getPixelAt (11, 25), frameColour (0));
    EXPECT_TRUE (image.getPixelAt (12, 10).isTransparent());
    EXPECT_TRUE (image.getPixelAt (5, 26).isTransparent());
}

TEST (TolvexSliders, WithoutAHandleDrawNothing)
{
    TolvexHorizontalSlider slider ("Balance");
    slider.setBounds (0, 0, 100, 10);
    EXPECT_EQ (handleStart (slider, false), -1);
}

namespace
{
struct SliderFixture : ::testing::Test
{
    // The order of the members matters: the mouse is built on the window and the logs on the
    // sliders, and destruction runs in reverse, so the logs go before their sliders.
    TestWindow window;
    Mouse mouse { window };
    TolvexVerticalSliderMI vertical { "Mix" };
    TolvexHorizontalSlider horizontal { "Balance" };
    MessageLog verticalLog { vertical };
    MessageLog horizontalLog { horizontal };

    void SetUp() override
    {
        window.show (vertical, { 10, 10, 20, 200 });
        window.show (horizontal, { 50, 10, 200, 20 });
        vertical.setValue (0.5, juce::dontSendNotification);
        horizontal.setValue (0.5, juce::dontSendNotification);
    }
};
} // namespace

TEST_F (SliderFixture, DragsReportWithTheirPrefixes)
{
    mouse.press (vertical, { 10.0f, 100.0f });
    // Positions are relative to the slider; 40 pixels upwards raise the value.
    mouse.drag (vertical, { 10.0f, 60.0f });
    // The pointer is hidden during the drag and has to come back on release.
    EXPECT_EQ (vertical.getMouseCursor(), juce::MouseCursor::NoCursor);
    mouse.release (vertical, { 10.0f, 60.0f });
    EXPECT_EQ (vertical.getMouseCursor(), juce::MouseCursor::NormalCursor);
    const auto reports = verticalLog.take();
    ASSERT_EQ (reports.size(), 1);
    // The new value is matched as far as "0." because its digits depend on the drag's geometry.
    EXPECT_TRUE (reports[0].startsWith ("TolvexVerticalSlider paramName:Mix oldValue:0.50000 curValue:0.")) << reports[0];
    EXPECT_GT (vertical.getValue(), 0.5);

    mouse.press (horizontal, { 100.0f, 10.0f });
    mouse.drag (horizontal, { 150.0f, 10.0f });
    mouse.release (horizontal, { 150.0f, 10.0f });
    const auto horizontalReports = horizontalLog.take();
    ASSERT_EQ (horizontalReports.size(), 1);
    EXPECT_TRUE (horizontalReports[0].startsWith ("TolvexHorizontalSlider paramName:Balance oldValue:0.50000 curValue:0."));
}

TEST_F (SliderFixture, PressAndReleaseWithoutChangeSendNothing)
{
    vertical.setValue (0.3, juce::dontSendNotification);
    mouse.press (vertical, { 10.0f, 100.0f });
    // Takes back whatever the press did to the value, so the release finds the same 0.3 that was
    // there before the press.
    vertical.setValue (0.3, juce::dontSendNotification);
    mouse.release (vertical, { 10.0f, 100.0f });
    EXPECT_TRUE (verticalLog.take().isEmpty());
}

TEST_F (SliderFixture, DoubleClickAtItsValueSendsNothingElseOneReport)
{
    horizontal.setDoubleClickReturnValue (true, 0.5);
    mouse.press (horizontal, { 100.0f, 10.0f });
    horizontal.setValue (0.5, juce::dontSendNotification);
    mouse.release (horizontal, { 100.0f, 10.0f });
    // Drops what the preparing click may have sent, so the next take() shows the double click
    // alone.
    horizontalLog.take();
    mouse.doubleClick (horizontal, { 100.0f, 10.0f });
    EXPECT_TRUE (horizontalLog.take().isEmpty());

    horizontal.setValue (0.25, juce::dontSendNotification);
    // The report's oldValue comes from the history value, so it is set to match the value.
    horizontal.setNewHistoryValue (0.25f);
    // With snapping on, the first press of the double click could move the value to the pointer
    // before the return value is applied.
    horizontal.setSliderSnapsToMousePosition (false);
    mouse.doubleClick (horizontal, { 100.0f, 10.0f });
    EXPECT_DOUBLE_EQ (horizontal.getValue(), 0.5);
    EXPECT_EQ (horizontalLog.take(),
               juce::StringArray ("TolvexHorizontalSlider paramName:Balance oldValue:0.25000 curValue:0.50000"));
}

TEST_F (SliderFixture, RightClickOnTheTrackLeavesTheValue)
{
    MenuCapture menus;
    // A left-button drag over this distance would move the value far from 0.5.
    mouse.press (vertical, { 10.0f, 190.0f }, juce::ModifierKeys::rightButtonModifier);
    mouse.drag (vertical, { 10.0f, 20.0f });
    mouse.release (vertical, { 10.0f, 20.0f });
    EXPECT_DOUBLE_EQ (vertical.getValue(), 0.5);
    EXPECT_TRUE (verticalLog.take().isEmpty());
    EXPECT_EQ (menus.count(), 1);
    EXPECT_EQ (vertical.getMouseCursor(), juce::MouseCursor::NormalCursor);
    // The menu is the knobs' (macro knobs 1 and 2).
    menus.choose (3);
    // The report gives a parameter index and not the menu id: id 3 stands for index 10 here.
    EXPECT_EQ (verticalLog.take(), juce::StringArray ("MacroParameterIndexMenu paramName:Mix oldIndex:0 curIndex:10"));
}

TEST_F (SliderFixture, HorizontalSliderHasNoMenu)
{
    MenuCapture menus;
    mouse.rightClick (horizontal);
    EXPECT_EQ (menus.count(), 0);
    EXPECT_DOUBLE_EQ (horizontal.getValue(), 0.5);
}
