/*
 * Tests the macro knob, which tells a mouse helper about its gestures instead of sending
 * TolvexKnob's value reports. RecordingMouseHelper keeps those calls as texts in order, while
 * MessageLog receives the action messages, which here come only from the menu. The menu answers
 * either send a MIDI message or open the editor of the label given to the knob.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/TolvexMacroParameterKnob.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
// The helper is declared before the knob, which is given its address, and therefore outlives it.
struct MacroKnobFixture : ::testing::Test
{
    TestWindow window;
    Mouse mouse { window };
    MenuCapture menus;
    RecordingMouseHelper helper;
    TolvexMacroParameterKnob knob { "MacroParameter1" };
    MessageLog log { knob };

    void SetUp() override
    {
        window.show (knob, { 10, 10, 40, 40 });
        knob.setTolvexMouseHelper (&helper);
    }
};
} // namespace

TEST_F (MacroKnobFixture, MovesInStepsOf1Over127)
{
    EXPECT_DOUBLE_EQ (knob.getInterval(), 1.0 / 127.0);
    knob.setValue (0.5, juce::dontSendNotification);
    // 0.5 x 127 = 63.5 lies between two steps and snaps up to 64.
    EXPECT_DOUBLE_EQ (knob.getValue(), 64.0 / 127.0);
    const auto start = Mouse::centreOf (knob);
    mouse.press (knob, start);
    mouse.drag (knob, start.translated (0.0f, -40.0f));
    mouse.release (knob, start.translated (0.0f, -40.0f));
    const double steps = knob.getValue() * 127.0;
    // Multiples of 1/127 are not exact in binary, so the step number is compared with a small
    // tolerance.
    EXPECT_NEAR (steps, std::round (steps), 1.0e-9);
    EXPECT_GT (steps, 64.0);
}

TEST_F (MacroKnobFixture, TellsTheWindowOfPressAndReleaseAndReportsNothing)
{
    mouse.click (knob);
    EXPECT_EQ (helper.calls, juce::StringArray ("down", "up paramNum:0"));
    EXPECT_TRUE (log.take().isEmpty());
}

TEST_F (MacroKnobFixture, DoubleClickIsToldOnceAfterBothClicks)
{
    knob.setDoubleClickReturnValue (true, 0.0);
    knob.setValue (1.0, juce::dontSendNotification);
    mouse.doubleClick (knob);
    // The double click is told last, after the second release, so a helper has already seen two
    // complete press and release pairs. The reset from 1.0 to 0.0 sends no message.
    EXPECT_EQ (helper.calls, juce::StringArray ("down", "up paramNum:0", "down", "up paramNum:0", "double"));
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.0);
    EXPECT_TRUE (log.take().isEmpty());
}

TEST_F (MacroKnobFixture, MenuSendsLearnAndClearTexts)
{
    struct Case
    {
        int result;
        const char* message;
    };
    // Results 2 to 4 each send their own text with the knob's name. 0, a dismissed menu, and 5, an
    // id no item has, send nothing. Result 1 is left to the rename test, as it needs a label.
    for (const auto& c : { Case { 2, "TolvexMacroParameterKnob midiLearn paramName:MacroParameter1" },
                           Case { 3, "TolvexMacroParameterKnob midiClear paramName:MacroParameter1" },
                           Case { 4, "TolvexMacroParameterKnob allMidiClear paramName:MacroParameter1" },
                           Case { 0, "" }, Case { 5, "" } })
    {
        SCOPED_TRACE (c.result);
        mouse.rightClick (knob);
        menus.choose (c.result);
        // A case whose message has no characters expects an array with no elements, since a
        // StringArray made from such a text would still hold one.
        EXPECT_EQ (log.take(), *c.message == 0 ? juce::StringArray() : juce::StringArray (c.message));
    }
    EXPECT_TRUE (helper.calls.isEmpty()); // right clicks are not gestures
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 5u);
    EXPECT_EQ (items[0].text, "Rename...");
    EXPECT_TRUE (items[1].separator);
    EXPECT_EQ (items[2].text, "Learn MIDI");
    EXPECT_EQ (items[3].text, "Clear MIDI");
    EXPECT_EQ (items[4].text, "Clear All MIDI");
    // The id is not the position in the list plus one: the separator takes a place but no id.
    EXPECT_EQ (items[4].id, 4);
}

TEST_F (MacroKnobFixture, RenameOpensTheLabelsEditor)
{
    juce::Label label ("macroName", "Expression A");
    label.setEditable (false, true);
    window.show (label, { 10, 60, 100, 20 });
    knob.setLabel (&label);
    mouse.rightClick (knob);
    menus.choose (1);
    EXPECT_TRUE (label.isBeingEdited());
    // Closes the editor and discards its contents before the local label is destroyed.
    label.hideEditor (true);
}

TEST_F (MacroKnobFixture, DisabledKnobOpensNoMenu)
{
    knob.setEnabled (false);
    mouse.rightClick (knob);
    EXPECT_EQ (menus.count(), 0);
}

TEST (TolvexMacroParameterKnob, WithoutHelperNothingIsToldOrReported)
{
    TestWindow window;
    Mouse mouse (window);
    TolvexMacroParameterKnob knob ("MacroParameter2");
    MessageLog log (knob);
    window.show (knob, { 0, 0, 40, 40 });
    const auto start = Mouse::centreOf (knob);
    mouse.press (knob, start);
    // With no helper set, the gesture must still turn the knob from 0, and the missing helper does
    // not bring the value reports back.
    mouse.drag (knob, start.translated (0.0f, -40.0f));
    mouse.release (knob, start.translated (0.0f, -40.0f));
    EXPECT_GT (knob.getValue(), 0.0);
    EXPECT_TRUE (log.take().isEmpty());
}
