/*
 * Tests two stepped knobs whose slider value from 0 to 1 stands for a position divided by the last
 * position. A click opens a menu of the positions and a drag moves the slider; both report the
 * change as positions, not as raw values.
 */
#include "modules/cabinet/RaduVuDAKnobs.h"

#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

using namespace widgettest;

TEST (RaduVuDAKnobs, TextsAndPositions)
{
    TolvexRaduVuDADownSampleKnob engine ("EngineType");
    TolvexRaduVuDAEasingTypeKnob easing ("FadeInType");
    EXPECT_EQ (engine.getTextFromValue (0.0), "1x");
    // Four positions make three steps: 2/3 is position 2, 0.99999 x 3 rounds to 3, and 2.0 gives
    // 6, past the end, so the text is empty.
    EXPECT_EQ (engine.getTextFromValue (2.0 / 3.0), "4x");
    EXPECT_EQ (engine.getTextFromValue (0.99999), "8x");
    EXPECT_EQ (engine.getTextFromValue (2.0), "");
    // Ten positions make nine steps, so 4/9 is position 4.
    EXPECT_EQ (easing.getTextFromValue (4.0 / 9.0), "In Sine");
    EXPECT_EQ (easing.getTextFromValue (1.0), "Out Exponent");
    EXPECT_EQ (easing.getNumPositions(), 10);
}

TEST (RaduVuDAKnobs, AClickOpensTheMenuAndAChoiceReportsPositions)
{
    TestWindow window;
    Mouse mouse (window);
    MenuCapture menus;
    TolvexRaduVuDADownSampleKnob knob ("EngineType");
    window.show (knob, { 10, 10, 18, 18 });
    MessageLog log (knob);
    struct Listener : juce::Slider::Listener
    {
        int changes = 0;
        void sliderValueChanged (juce::Slider*) override { ++changes; }
    } listener;
    knob.addListener (&listener);

    mouse.click (knob);
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items[0].text, "1x");
    EXPECT_TRUE (items[0].ticked);
    EXPECT_FALSE (items[2].ticked);
    // Menu ids start at 1, so 3 picks position 2; 0 stands for closing the menu without a choice.
    menus.choose (3);
    EXPECT_EQ (knob.positionOf (knob.getValue()), 2);
    EXPECT_EQ (listener.changes, 1);
    EXPECT_EQ (log.take(), juce::StringArray ({ "TolvexKnob paramName:EngineType oldValue:0 curValue:2" }));

    // The ticked item reports nothing; a dismissed menu changes nothing.
    mouse.click (knob);
    menus.choose (3);
    mouse.click (knob);
    menus.choose (0);
    EXPECT_TRUE (log.take().isEmpty());
    EXPECT_EQ (knob.positionOf (knob.getValue()), 2);
    // The listener is declared after the knob and destroyed before it, so it is taken off first.
    knob.removeListener (&listener);
}

TEST (RaduVuDAKnobs, ADragReportsOnRelease)
{
    TestWindow window;
    Mouse mouse (window);
    MenuCapture menus;
    TolvexRaduVuDAEasingTypeKnob knob ("FadeInType");
    // In this style an upward drag raises the value.
    knob.setSliderStyle (juce::Slider::LinearVertical);
    window.show (knob, { 10, 10, 40, 200 });
    MessageLog log (knob);
    mouse.press (knob, { 20.0f, 190.0f });
    mouse.drag (knob, { 20.0f, 150.0f });
    mouse.drag (knob, { 20.0f, 110.0f });
    mouse.release (knob, { 20.0f, 110.0f });
    EXPECT_EQ (menus.count(), 0);
    const auto position = knob.positionOf (knob.getValue());
    EXPECT_GT (position, 0);
    // The slider value times 9 is the position on the ten-step scale.
    EXPECT_EQ (log.take(), juce::StringArray ({ "TolvexKnob paramName:FadeInType oldValue:0 curValue:" + juce::String (9.0 * knob.getValue()) }));
    // Released where it was pressed after no change: a click, a menu.
    mouse.click (knob, { 20.0f, 110.0f });
    EXPECT_EQ (menus.count(), 1);
}
