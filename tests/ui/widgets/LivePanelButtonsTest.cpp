/*
 * Exercises the macro toggle and the live scene button: clicks, right-click menus, the messages
 * that chosen items send, and the look of LED and label. The fixture shows one of each in a shared
 * window; Mouse sends the gestures, MenuCapture holds the opened menu and answers it through
 * choose, and a MessageLog per button collects what it reports. The tests compare whole menus as
 * text through describe, and each chosen result with the one message it should give. The scene
 * button's menu ids depend on how many scene names it has, so a result means something only
 * together with that number.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/LivePanelButtons.h"
#include "ui/widgets/TolvexColours.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace widgettest;

namespace
{
const juce::StringArray eightScenes { "Intro", "Verse", "Chorus", "Bridge", "Solo", "Break", "Outro", "End" };

// The order of the members matters. mouse is built from window and the logs from the buttons, so
// those must come first. Destruction runs the other way: the logs go before their buttons, toggle
// before the helper whose address it was given, and both buttons before the window that shows
// them.
struct LiveButtonsFixture : ::testing::Test
{
    TestWindow window;
    Mouse mouse { window };
    MenuCapture menus;
    RecordingMouseHelper helper;
    Tolvex2StateMacroParamButton toggle { "MacroToggle3" };
    Tolvex2StateLiveButton scene { "MidiLiveSwitch3" };
    MessageLog toggleLog { toggle };
    MessageLog sceneLog { scene };

    void SetUp() override
    {
        window.show (toggle, { 10, 10, 40, 38 });
        window.show (scene, { 60, 10, 40, 38 });
        toggle.setTolvexMouseHelper (&helper);
        // Index 2 is the third scene, Chorus. It is the disabled entry in both submenus and the
        // sourceIndex of the messages below.
        scene.setIndex (2);
        scene.setIndexNames (eightScenes);
    }

    // The texts and enablement of a menu's items, separators left out.
    static juce::StringArray describe (const std::vector<MenuCapture::Item>& items)
    {
        // The id stays in the text, so wrong numbering fails as well as a wrong caption: a
        // disabled item with id 4 reads "4 3. Chorus (disabled)".
        juce::StringArray out;
        for (const auto& item : items)
            if (! item.separator)
                out.add (juce::String (item.id) + " " + item.text + (item.enabled ? "" : " (disabled)")
                         + (item.ticked ? " (ticked)" : ""));
        return out;
    }
};
} // namespace

TEST_F (LiveButtonsFixture, LeftClickOnTheToggleCallsTheHelperAroundTheToolkitClick)
{
    mouse.click (toggle);
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_EQ (helper.calls, juce::StringArray ("down", "up paramNum:0"));
    // One text object from press to release, and the helper sees the new state.
    ASSERT_EQ (helper.texts.size(), 2u);
    EXPECT_EQ (helper.texts[0], helper.texts[1]);
    EXPECT_TRUE (helper.buttonStateAtUp);
    // No report of its own, and the history value is the window's to set.
    EXPECT_TRUE (toggleLog.take().isEmpty());
    EXPECT_FALSE (toggle.getHistoryValue());
    // The text is empty again: a second gesture starts from nothing.
    helper.calls.clear();
    mouse.click (toggle);
    EXPECT_EQ (helper.calls, juce::StringArray ("down", "up paramNum:0"));
    EXPECT_FALSE (toggle.getToggleState());
}

TEST_F (LiveButtonsFixture, AClickOnTheNameActsOnTheButton)
{
    mouse.click (*toggle.getLabel());
    EXPECT_TRUE (toggle.getToggleState());
    // Two calls, one down and one up: a gesture on the name goes through the helper once, like one
    // on the button itself.
    EXPECT_EQ (helper.calls.size(), 2);
    mouse.click (*scene.getLabel());
    EXPECT_TRUE (scene.getToggleState());
}

TEST_F (LiveButtonsFixture, RightClicksNeverToggleAndMakeNoHelperCalls)
{
    // The casts give both elements one type, without which the list could not be deduced from two
    // different classes.
    for (juce::Button* b : { (juce::Button*) &toggle, (juce::Button*) &scene })
    {
        mouse.rightClick (*b);
        // Result 0 is a dismissed menu, so anything seen afterwards would come from the right
        // click alone.
        menus.choose (0);
        EXPECT_FALSE (b->getToggleState());
    }
    EXPECT_EQ (menus.count(), 2);
    EXPECT_TRUE (helper.calls.isEmpty());
    EXPECT_TRUE (toggleLog.take().isEmpty());
    EXPECT_TRUE (sceneLog.take().isEmpty());
}

TEST_F (LiveButtonsFixture, ToggleMenuRenamesAndSendsTheMidiTexts)
{
    mouse.rightClick (toggle);
    EXPECT_EQ (describe (menus.items()), juce::StringArray ("1 Rename...", "2 Learn MIDI", "3 Clear MIDI", "4 Clear All MIDI"));
    struct Case
    {
        int result;
        const char* message;
    };
    // The messages start with Tolvex2StateMacroToggleButton although the class is
    // Tolvex2StateMacroParamButton; the text is compared as sent, so renaming the class must not
    // change it. Result 0 is a dismissed menu and 5 is one past the last item: neither sends
    // anything.
    for (const auto& c : { Case { 2, "Tolvex2StateMacroToggleButton midiLearn paramName:MacroToggle3" },
                           Case { 3, "Tolvex2StateMacroToggleButton midiClear paramName:MacroToggle3" },
                           Case { 4, "Tolvex2StateMacroToggleButton allMidiClear paramName:MacroToggle3" },
                           Case { 0, nullptr },
                           Case { 5, nullptr } })
    {
        mouse.rightClick (toggle);
        menus.choose (c.result);
        EXPECT_EQ (toggleLog.take(), c.message != nullptr ? juce::StringArray (c.message) : juce::StringArray());
    }
    mouse.rightClick (toggle);
    menus.choose (1);
    EXPECT_TRUE (toggle.getLabel()->isBeingEdited());
    // Rename opens the label's own editor. Passing true discards the edit, so the test ends with
    // the name unchanged.
    toggle.getLabel()->hideEditor (true);
}

TEST_F (LiveButtonsFixture, SceneMenuOfTheThirdOfEightScenes)
{
    mouse.rightClick (scene);
    // With n names, copy takes the ids 2 to n + 1, swap n + 2 to 2n + 1, save 2n + 2 and the MIDI
    // items the three after it. For n = 8 that is 2 to 9, 10 to 17, 18 and 19 to 21. The two
    // submenu titles show id 0, as they are no choices themselves.
    EXPECT_EQ (describe (menus.items()),
               juce::StringArray ("1 Rename...", "0 Copy to...", "0 Swap with...", "18 Save Setting", "19 Learn MIDI",
                                  "20 Clear MIDI", "21 Clear All MIDI"));
    EXPECT_EQ (describe (menus.items ("Copy to...")),
               juce::StringArray ("2 1. Intro", "3 2. Verse", "4 3. Chorus (disabled)", "5 4. Bridge", "6 5. Solo",
                                  "7 6. Break", "8 7. Outro", "9 8. End"));
    EXPECT_EQ (describe (menus.items ("Swap with...")),
               juce::StringArray ("10 1. Intro", "11 2. Verse", "12 3. Chorus (disabled)", "13 4. Bridge",
                                  "14 5. Solo", "15 6. Break", "16 7. Outro", "17 8. End"));
}

TEST_F (LiveButtonsFixture, SceneMenuResults)
{
    struct Case
    {
        int result;
        const char* message;
    };
    // Both ends of the copy and swap ranges are tried, where an error of one would run into the
    // neighbouring action. The destination is the result less the first id of its range: 9 - 2 = 7
    // for a copy, 17 - 10 = 7 for a swap. 22 is one past the last item.
    for (const auto& c : { Case { 2, "Tolvex2StateLiveButton copyLiveSetting sourceIndex:2 destinationIndex:0" },
                           Case { 9, "Tolvex2StateLiveButton copyLiveSetting sourceIndex:2 destinationIndex:7" },
                           Case { 10, "Tolvex2StateLiveButton swapLiveSetting sourceIndex:2 destinationIndex:0" },
                           Case { 17, "Tolvex2StateLiveButton swapLiveSetting sourceIndex:2 destinationIndex:7" },
                           Case { 18, "Tolvex2StateLiveButton saveCurrentLiveSetting currentIndex:2" },
                           Case { 19, "Tolvex2StateLiveButton midiLearn paramName:MidiLiveSwitch3" },
                           Case { 20, "Tolvex2StateLiveButton midiClear paramName:MidiLiveSwitch3" },
                           Case { 21, "Tolvex2StateLiveButton allMidiClear paramName:MidiLiveSwitch3" },
                           Case { 0, nullptr },
                           Case { 22, nullptr } })
    {
        SCOPED_TRACE (c.result);
        mouse.rightClick (scene);
        menus.choose (c.result);
        EXPECT_EQ (sceneLog.take(), c.message != nullptr ? juce::StringArray (c.message) : juce::StringArray());
    }
}

TEST_F (LiveButtonsFixture, SceneRangesFollowTheNumberOfScenes)
{
    // Three scenes: copy 2..4, swap 5..7, save 8, MIDI 9..11.
    scene.setIndex (0);
    scene.setIndexNames ({ "A", "B", "C" });
    mouse.rightClick (scene);
    EXPECT_EQ (describe (menus.items ("Swap with...")), juce::StringArray ("5 1. A (disabled)", "6 2. B", "7 3. C"));
    EXPECT_EQ (describe (menus.items()).joinIntoString ("|"),
               "1 Rename...|0 Copy to...|0 Swap with...|8 Save Setting|9 Learn MIDI|10 Clear MIDI|11 Clear All MIDI");
    // Names set while the menu is open do not move its ids.
    scene.setIndexNames (eightScenes);
    // The open menu was built from three names, so 7 is a swap with index 7 - 5 = 2. Read against
    // the eight names just set, it would be a copy to index 7 - 2 = 5.
    menus.choose (7);
    EXPECT_EQ (sceneLog.take(), juce::StringArray ("Tolvex2StateLiveButton swapLiveSetting sourceIndex:0 destinationIndex:2"));
    mouse.rightClick (scene);
    // The new menu counts eight names: 8, which was Save Setting with three, is now a copy to
    // index 8 - 2 = 6.
    menus.choose (8);
    EXPECT_EQ (sceneLog.take(), juce::StringArray ("Tolvex2StateLiveButton copyLiveSetting sourceIndex:0 destinationIndex:6"));

    // Without names the submenus are empty and save follows at 2.
    scene.setIndexNames ({});
    mouse.rightClick (scene);
    EXPECT_TRUE (menus.items ("Copy to...").empty());
    menus.choose (2);
    EXPECT_EQ (sceneLog.take(), juce::StringArray ("Tolvex2StateLiveButton saveCurrentLiveSetting currentIndex:0"));
}

TEST_F (LiveButtonsFixture, SettingItemsFollowSettingEnable)
{
    scene.setSettingEnable (false);
    mouse.rightClick (scene);
    // Save and the three MIDI items are greyed but keep their ids. Rename and the two submenus
    // stay usable.
    EXPECT_EQ (describe (menus.items()),
               juce::StringArray ("1 Rename...", "0 Copy to...", "0 Swap with...", "18 Save Setting (disabled)",
                                  "19 Learn MIDI (disabled)", "20 Clear MIDI (disabled)", "21 Clear All MIDI (disabled)"));
    // Copy and swap keep only the button's own scene disabled.
    for (const char* sub : { "Copy to...", "Swap with..." })
    {
        const auto items = menus.items (sub);
        EXPECT_EQ (items.size(), 8u);
        EXPECT_EQ (std::count_if (items.begin(), items.end(), [] (const auto& i) { return ! i.enabled; }), 1);
    }
}

TEST_F (LiveButtonsFixture, DisabledButtonsOpenNoMenu)
{
    toggle.setEnabled (false);
    scene.setEnabled (false);
    // This differs from Tolvex5StateButtonMI, which is expected to open its macro menu even while
    // disabled.
    mouse.rightClick (toggle);
    mouse.rightClick (scene);
    EXPECT_EQ (menus.count(), 0);
}

TEST_F (LiveButtonsFixture, ButtonDeletedWhileItsMenuIsOpenGetsNoCallback)
{
    // A log of its own, attached by hand and declared before the button, so that it outlives the
    // button and can show that nothing came after the deletion.
    MessageLog log;
    auto doomed = std::make_unique<Tolvex2StateLiveButton> ("MidiLiveSwitch1");
    doomed->setIndexNames (eightScenes);
    doomed->addActionListener (&log);
    window.show (*doomed, { 110, 10, 40, 38 });
    mouse.rightClick (*doomed);
    doomed.reset();
    // With eight names 18 is Save Setting, which sends a message from a living button, so an empty
    // log means that the callback did not run.
    menus.choose (18);
    EXPECT_TRUE (log.take().isEmpty());
}

TEST_F (LiveButtonsFixture, SceneClickTogglesThroughTheToolkitWithoutReport)
{
    struct Clicks : juce::Button::Listener
    {
        int count = 0;
        void buttonClicked (juce::Button*) override { ++count; }
    } clicks;
    scene.addListener (&clicks);
    mouse.click (scene);
    EXPECT_TRUE (scene.getToggleState());
    EXPECT_EQ (clicks.count, 1);
    EXPECT_TRUE (sceneLog.take().isEmpty());
    // clicks ends with this test body while scene lives on in the fixture, so the listener has to
    // be taken off first.
    scene.removeListener (&clicks);
}

TEST (LivePanelButtons, LabelAndLedPlacesAndLook)
{
    struct Case
    {
        bool on, enabled;
        int frame;
        float alpha;
    };
    // The toggle state picks the frame and enablement only the opacity: on but disabled is still
    // frame 1, at 0.4.
    for (const auto& c : { Case { false, true, 0, 1.0f }, Case { true, true, 1, 1.0f }, Case { true, false, 1, 0.4f } })
    {
        SCOPED_TRACE (juce::String (c.on ? "on" : "off") + (c.enabled ? "" : " disabled"));
        Tolvex2StateMacroParamButton button ("MacroToggle1");
        button.setBounds (0, 0, 40, 38);
        // The label occupies y 3 to 25.
        EXPECT_EQ (button.getLabel()->getBounds(), juce::Rectangle<int> (0, 3, 40, 22));
        EXPECT_EQ (button.getLabel()->getFont().getHeight(), 11.0f);
        // The LED strip of the resources: 13 x 5 frames.
        EXPECT_EQ (button.getImageWidth(), 13);
        EXPECT_EQ (button.getImageHeight(), 5);
        // Solid frames of the same size replace the real strip, so the LED keeps its place while
        // its colours become predictable.
        button.setImage (solidStrip (13, 5, 2), false);
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.enabled);
        const auto image = snapshot (button);
        // Drawn at (14, 28): 13.5 rounds to even, 27.79 to 28.
        const auto expected = frameColour (c.frame).withAlpha (c.alpha);
        // From (14, 28) a 13 x 5 frame reaches to (26, 32). These two pixels are its opposite
        // corners, and the four after them lie one pixel beyond its left, right, top and bottom
        // edges.
        EXPECT_TRUE (coloursNear (image.getPixelAt (14, 28), expected));
        EXPECT_TRUE (coloursNear (image.getPixelAt (26, 32), expected));
        EXPECT_EQ (image.getPixelAt (13, 30).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (27, 30).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (20, 27).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (20, 33).getAlpha(), 0);
        const auto text = button.getLabel()->findColour (juce::Label::textColourId);
        // The name's colour follows the toggle state alone: the disabled case is on and keeps the
        // full accent.
        EXPECT_EQ (text, c.on ? TolvexColours::accent : TolvexColours::accent.withAlpha (TolvexColours::secondaryAlpha));
    }
}

TEST (LivePanelButtons, NonTogglingButtonDrawsNothing)
{
    Tolvex2StateLiveButton button ("MidiLiveSwitch1");
    button.setBounds (0, 0, 40, 38);
    button.setImage (solidStrip (13, 5, 2), false);
    button.setClickingTogglesState (false);
    const auto image = snapshot (button);
    // In a macro toggle of this size (20, 30) is in the middle of the LED.
    EXPECT_EQ (image.getPixelAt (20, 30).getAlpha(), 0);
}
