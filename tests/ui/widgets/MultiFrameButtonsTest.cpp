/*
 * Checks which frame the three-, five- and six-frame buttons paint, at what opacity, and what
 * their clicks and menus report. The first three tests run the looks of allLooks through paintedIn
 * and compare the centre colour with a reference function here, which works out the frame without
 * asking the widget's own frameFor. The later tests call frameFor directly, then cover image
 * sizes, messages and right clicks.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/MultiFrameButtons.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
struct Look
{
    bool toggling, on, over, down;
};

juce::String describe (const Look& l)
{
    return juce::String (l.toggling ? "toggling" : "non-toggling") + (l.on ? " on" : " off") + (l.over ? " over" : "")
           + (l.down ? " down" : "");
}

// Paints the button in the look and returns the colour at its centre.
juce::Colour paintedIn (juce::Button& button, const Look& look, bool enabled)
{
    button.setBounds (0, 0, 20, 20);
    button.setClickingTogglesState (look.toggling);
    button.setToggleState (look.on, juce::dontSendNotification);
    button.setEnabled (enabled);
    // The state is forced last: a change of enablement makes a JUCE button work out its state
    // again from the real mouse, which would undo the look. Forced this way, even a disabled
    // button can be painted as pressed.
    button.setState (look.down ? juce::Button::buttonDown
                               : (look.over ? juce::Button::buttonOver : juce::Button::buttonNormal));
    return snapshot (button).getPixelAt (10, 10);
}

std::vector<Look> allLooks()
{
    std::vector<Look> looks;
    // Two toggling modes, two toggle states and three mouse states (away, over, pressed) make 12
    // looks.
    for (bool toggling : { true, false })
        for (bool on : { false, true })
            for (bool over : { false, true })
                for (bool down : { false, true })
                    if (! down || over) // (pressed implies under the mouse)
                        looks.push_back ({ toggling, on, over, down });
    return looks;
}

int threeStateFrame (const Look& l, bool orientation)
{
    // A press wins over everything, orientation included.
    if (l.down)
        return 1;
    // A toggling button is lit by its state, any other by the mouse over it. Orientation exchanges
    // frames 0 and 2: on gives 2 without it and 0 with it.
    const bool lit = l.toggling ? l.on : l.over;
    return lit != orientation ? 2 : 0;
}

int fiveStateFrame (const Look& l)
{
    if (l.down)
        return 2;
    // Frames 0 and 1 are off and off under the mouse, 3 and 4 the same for on; 2 is the press for
    // both. A button that does not toggle ignores its state and stays within 0 to 2.
    return (l.toggling ? 3 * (int) l.on : 0) + (int) l.over;
}

int sixStateFrame (const Look& l, bool swapped)
{
    // Without toggling only the first frame of each group of three is used: 0 up and 3 down, or
    // the reverse when swapped. The mouse being over it changes nothing.
    if (! l.toggling)
        return 3 * (int) (l.down != swapped);
    // The toggle state picks the group of three, exchanged by swapped, and the mouse the frame
    // within it. Off, pressed and swapped gives 3 * 1 + 2 = 5.
    return 3 * (int) (l.on != swapped) + (l.down ? 2 : (l.over ? 1 : 0));
}
} // namespace

TEST (MultiFrameButtons, ThreeFrameChoiceAndOpacity)
{
    for (bool orientation : { false, true })
        for (bool enabled : { true, false })
            for (const auto& look : allLooks())
            {
                SCOPED_TRACE (describe (look) + (orientation ? " orientation" : "") + (enabled ? "" : " disabled"));
                Tolvex3StateButton button ("Menu");
                button.setImage (solidStrip (10, 10, 3));
                button.setImageOrientation (orientation);
                // Disabled, the three-frame button fades to 0.4. The five- and six-frame buttons
                // keep full opacity, so their tests can compare colours exactly.
                EXPECT_TRUE (coloursNear (paintedIn (button, look, enabled),
                                          frameColour (threeStateFrame (look, orientation)).withAlpha (enabled ? 1.0f : 0.4f)));
            }
}

TEST (MultiFrameButtons, FiveFrameChoiceAtFullOpacity)
{
    for (bool enabled : { true, false })
        for (const auto& look : allLooks())
        {
            SCOPED_TRACE (describe (look) + (enabled ? "" : " disabled"));
            Tolvex5StateButton button ("Limiter");
            button.setImage (solidStrip (10, 10, 5));
            EXPECT_EQ (paintedIn (button, look, enabled), frameColour (fiveStateFrame (look)));
        }
}

TEST (MultiFrameButtons, SixFrameChoiceAtFullOpacity)
{
    for (bool swapped : { false, true })
        for (bool enabled : { true, false })
            for (const auto& look : allLooks())
            {
                SCOPED_TRACE (describe (look) + (swapped ? " swapped" : "") + (enabled ? "" : " disabled"));
                Tolvex6StateButton button ("Tuner");
                button.setImage (solidStrip (10, 10, 6), swapped);
                EXPECT_EQ (paintedIn (button, look, enabled), frameColour (sixStateFrame (look, swapped)));
            }
}

TEST (MultiFrameButtons, PartsEdgeCases)
{
    // The arguments come in the order of Look, with orientation or swapped as the last one where
    // the class has it.
    EXPECT_EQ (Tolvex3StateButton::frameFor (true, true, false, false, false), 2);
    EXPECT_EQ (Tolvex3StateButton::frameFor (true, true, false, false, true), 0);
    EXPECT_EQ (Tolvex3StateButton::frameFor (true, true, true, true, true), 1);
    EXPECT_EQ (Tolvex3StateButton::frameFor (false, false, true, false, false), 2);
    EXPECT_EQ (Tolvex5StateButton::frameFor (true, true, true, false), 4);
    EXPECT_EQ (Tolvex5StateButton::frameFor (true, false, true, true), 2);
    EXPECT_EQ (Tolvex6StateButton::frameFor (true, false, true, true, false), 2);
    EXPECT_EQ (Tolvex6StateButton::frameFor (true, false, true, true, true), 5);
}

TEST (MultiFrameButtons, ImageSizesAreOneFrame)
{
    Tolvex3StateButton three ("a");
    Tolvex5StateButton five ("b");
    Tolvex6StateButton six ("c");
    // Without an image the height is 0. Later each strip holds 3, 5 or 6 frames, yet the height
    // reported is that of one, 7.
    EXPECT_EQ (three.getImageHeight(), 0);
    three.setImage (solidStrip (12, 7, 3));
    five.setImage (solidStrip (12, 7, 5));
    six.setImage (solidStrip (12, 7, 6), false);
    EXPECT_EQ (three.getImageHeight(), 7);
    EXPECT_EQ (five.getImageHeight(), 7);
    EXPECT_EQ (six.getImageHeight(), 7);
    EXPECT_EQ (six.getImageWidth(), 12);
    for (juce::Button* b : std::initializer_list<juce::Button*> { &three, &five, &six })
    {
        EXPECT_TRUE (b->getClickingTogglesState());
        EXPECT_FALSE (b->getWantsKeyboardFocus());
    }
}

TEST (MultiFrameButtons, SixFrameClickReportsLikeTheTwoStateSwitch)
{
    TestWindow window;
    Mouse mouse (window);
    Tolvex6StateButton button ("TunerOn");
    MessageLog log (button);
    window.show (button, { 0, 0, 20, 20 });
    mouse.click (button);
    EXPECT_EQ (log.take(), juce::StringArray ("Tolvex2StateButton paramName:TunerOn oldValue:false curValue:true"));
    // The flag changes both the start of the message and the form of its values. The first click
    // left the button on, so this one goes from 1 to 0.
    button.setHistoryValueIsInt (true);
    mouse.click (button);
    EXPECT_EQ (log.take(), juce::StringArray ("Tolvex2StateIntButton paramName:TunerOn oldValue:1 curValue:0"));
}

TEST (MultiFrameButtons, ThreeFrameButtonReportsNothingAndIgnoresRightClicks)
{
    TestWindow window;
    Mouse mouse (window);
    Tolvex3StateButton button ("Settings");
    window.show (button, { 0, 0, 20, 20 });
    mouse.rightClick (button);
    EXPECT_FALSE (button.getToggleState());
    // The left click proves that the button does toggle, so the unchanged state above is due to
    // the right click being ignored.
    mouse.click (button);
    EXPECT_TRUE (button.getToggleState());
}

TEST (MultiFrameButtons, DisabledFiveFrameMacroButtonStillOpensItsMenu)
{
    TestWindow window;
    Mouse mouse (window);
    MenuCapture menus;
    juce::StringArray names;
    for (int i = 1; i <= 20; ++i)
        names.add ("M" + juce::String (i));
    Tolvex5StateButtonMI button ("On");
    button.macroParameterNames = &names;
    MessageLog log (button);
    window.show (button, { 0, 0, 20, 20 });
    button.setEnabled (false);
    mouse.rightClick (button);
    // Stops here if no menu opened, as the steps below read and answer it.
    ASSERT_EQ (menus.count(), 1);
    EXPECT_EQ (menus.items().size(), 10u);
    menus.choose (3);
    // Id 1 is None, so result 3 is the second toggle: the index is the result less 1.
    EXPECT_EQ (button.macroParameterIndex, 2);
    EXPECT_EQ (log.take(), juce::StringArray ("MacroParameterIndexMenu paramName:On oldIndex:0 curIndex:2"));
    EXPECT_FALSE (button.getToggleState());

    // Enabled, a right click still never toggles it.
    button.setEnabled (true);
    mouse.rightClick (button);
    menus.choose (0);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_TRUE (log.take().isEmpty());
}
