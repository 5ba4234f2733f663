#include "support/ui/WidgetHarness.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexColours.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
// Records the button listener's notifications and the action messages in
// the order they arrive.
struct EventOrder : juce::Button::Listener, juce::ActionListener
{
    juce::StringArray events;
    void buttonClicked (juce::Button* b) override { events.add ("clicked " + juce::String ((int) b->getToggleState())); }
    void actionListenerCallback (const juce::String& message) override { events.add (message); }
};

struct SwitchFixture : ::testing::Test
{
    TestWindow window;
    Mouse mouse { window };
    Tolvex2StateButton button { "On" };
    EventOrder order;

    void SetUp() override
    {
        window.show (button, { 10, 10, 30, 20 });
        button.addListener (&order);
        button.addActionListener (&order);
    }

    juce::StringArray events()
    {
        pumpMessages();
        return std::exchange (order.events, {});
    }
};
} // namespace

TEST_F (SwitchFixture, ClickNotifiesTheListenerThenReports)
{
    mouse.click (button);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (events(), juce::StringArray ("clicked 1", "Tolvex2StateButton paramName:On oldValue:false curValue:true"));
    mouse.click (button);
    EXPECT_EQ (events(), juce::StringArray ("clicked 0", "Tolvex2StateButton paramName:On oldValue:true curValue:false"));
}

TEST_F (SwitchFixture, IntegerReports)
{
    button.setHistoryValueIsInt (true);
    mouse.click (button);
    EXPECT_EQ (events(), juce::StringArray ("clicked 1", "Tolvex2StateIntButton paramName:On oldValue:0 curValue:1"));
}

TEST_F (SwitchFixture, PressReleasedOutsideNeitherTogglesNorReports)
{
    mouse.press (button, { 5.0f, 5.0f });
    mouse.drag (button, { 100.0f, 100.0f });
    mouse.release (button, { 100.0f, 100.0f });
    EXPECT_FALSE (button.getToggleState());
    EXPECT_TRUE (events().isEmpty());
}

TEST_F (SwitchFixture, StateSetFromCodeDuringPressIsComparedWithThePress)
{
    mouse.press (button, { 5.0f, 5.0f });
    button.setToggleState (true, juce::dontSendNotification);
    mouse.release (button, { 5.0f, 5.0f });
    // The click toggles back to off: the state at the press, nothing to report.
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (events(), juce::StringArray ("clicked 0"));
}

TEST_F (SwitchFixture, StateSetFromCodeSendsNothing)
{
    button.setToggleState (true, juce::sendNotification);
    EXPECT_EQ (events(), juce::StringArray ("clicked 1"));
}

TEST_F (SwitchFixture, RightClickNeitherTogglesNorTouchesTheReference)
{
    MenuCapture menus;
    button.setNewHistoryValue (true);
    mouse.rightClick (button);
    mouse.press (button, { 5.0f, 5.0f }, juce::ModifierKeys::rightButtonModifier);
    mouse.drag (button, { 6.0f, 6.0f });
    mouse.release (button, { 6.0f, 6.0f });
    EXPECT_FALSE (button.getToggleState());
    EXPECT_TRUE (button.getHistoryValue());
    EXPECT_TRUE (events().isEmpty());
    EXPECT_EQ (menus.count(), 0);
}

TEST_F (SwitchFixture, MacroSwitchRightClickDoesNotToggle)
{
    MenuCapture menus;
    Tolvex2StateButtonMI macroSwitch ("On");
    MessageLog log (macroSwitch);
    window.show (macroSwitch, { 50, 10, 30, 20 });
    mouse.rightClick (macroSwitch);
    menus.choose (0);
    EXPECT_EQ (menus.count(), 1);
    EXPECT_FALSE (macroSwitch.getToggleState());
    EXPECT_TRUE (log.take().isEmpty());
    // A left click still toggles and reports.
    mouse.click (macroSwitch);
    EXPECT_EQ (log.take(), juce::StringArray ("Tolvex2StateButton paramName:On oldValue:false curValue:true"));
}

TEST_F (SwitchFixture, DisabledMacroSwitchOpensNoMenu)
{
    MenuCapture menus;
    Tolvex2StateButtonMI macroSwitch ("On");
    window.show (macroSwitch, { 50, 10, 30, 20 });
    macroSwitch.setEnabled (false);
    mouse.rightClick (macroSwitch);
    EXPECT_EQ (menus.count(), 0);
}

TEST_F (SwitchFixture, MacroSwitchDeletedWhileItsMenuIsOpenGetsNoCallback)
{
    MenuCapture menus;
    MessageLog log;
    auto macroSwitch = std::make_unique<Tolvex2StateButtonMI> ("On");
    macroSwitch->addActionListener (&log);
    window.show (*macroSwitch, { 50, 10, 30, 20 });
    mouse.rightClick (*macroSwitch);
    macroSwitch.reset();
    menus.choose (3);
    EXPECT_TRUE (log.take().isEmpty());
}

TEST (Tolvex2StateButton, ConstructedToggling)
{
    Tolvex2StateButton button ("On");
    EXPECT_EQ (button.getName(), "On");
    EXPECT_TRUE (button.getClickingTogglesState());
    EXPECT_FALSE (button.getWantsKeyboardFocus());
    EXPECT_EQ (button.getImageHeight(), 0);
    EXPECT_EQ (button.getImageWidth(), 0);
    button.setImage (solidStrip (17, 9, 2), false);
    EXPECT_EQ (button.getImageHeight(), 9);
    EXPECT_EQ (button.getImageWidth(), 17);
}

TEST (Tolvex2StateButton, FrameOfTheStateWithInversionAndOpacity)
{
    struct Case
    {
        bool on, inverted, enabled;
        int frame;
    };
    for (const auto& c : { Case { false, false, true, 0 }, Case { true, false, true, 1 }, Case { false, true, true, 1 },
                           Case { true, true, true, 0 }, Case { true, false, false, 1 } })
    {
        SCOPED_TRACE (juce::String (c.on ? "on" : "off") + (c.inverted ? " inverted" : "") + (c.enabled ? "" : " disabled"));
        Tolvex2StateButton button ("On");
        button.setImage (solidStrip (10, 10, 2), c.inverted);
        button.setBounds (0, 0, 20, 20);
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.enabled);
        EXPECT_TRUE (coloursNear (snapshot (button).getPixelAt (15, 15),
                                  frameColour (c.frame).withAlpha (c.enabled ? 1.0f : 0.4f)));
    }
}

TEST (Tolvex2StateButton, NonTogglingButtonShowsItsPressedLook)
{
    TestWindow window;
    Mouse mouse (window);
    Tolvex2StateButton button ("Tap");
    button.setClickingTogglesState (false);
    button.setImage (solidStrip (10, 10, 2), false);
    window.show (button, { 0, 0, 10, 10 });
    EXPECT_EQ (snapshot (button).getPixelAt (5, 5), frameColour (0));
    mouse.press (button, { 5.0f, 5.0f });
    EXPECT_EQ (snapshot (button).getPixelAt (5, 5), frameColour (1));
    mouse.release (button, { 5.0f, 5.0f });
}

TEST (Tolvex2StateTextButton, LabelSitsBesideTheStrip)
{
    Tolvex2StateTextButton button ("Category");
    button.setImage (solidStrip (20, 16, 2), false);
    button.setBounds (0, 0, 100, 16);
    EXPECT_EQ (button.getLabel()->getBounds(), juce::Rectangle<int> (20, 0, 80, 16));

    Tolvex2StateTextButton plain ("Plain");
    plain.setBounds (0, 0, 100, 16);
    EXPECT_EQ (plain.getLabel()->getBounds(), juce::Rectangle<int> (0, 0, 100, 16));
    EXPECT_EQ (plain.getLabel()->getFont().getHeight(), 9.0f);
    EXPECT_EQ (plain.getLabel()->getJustificationType(), juce::Justification::centred);
}

TEST (Tolvex2StateTextButton, ClickOnTheTextTogglesWithoutReport)
{
    TestWindow window;
    Mouse mouse (window);
    Tolvex2StateTextButton button ("Category");
    button.getLabel()->setText ("AMPS", juce::dontSendNotification);
    MessageLog log (button);
    window.show (button, { 0, 0, 100, 16 });
    mouse.click (*button.getLabel());
    EXPECT_TRUE (button.getToggleState());
    EXPECT_TRUE (log.take().isEmpty());
    mouse.rightClick (*button.getLabel());
    EXPECT_TRUE (button.getToggleState());
}

TEST (Tolvex2StateTextButton, TextColourFollowsTheState)
{
    Tolvex2StateTextButton button ("Category");
    button.setImage (solidStrip (20, 10, 2), false);
    button.setBounds (0, 0, 100, 16);
    snapshot (button);
    EXPECT_EQ (button.getLabel()->findColour (juce::Label::textColourId),
               TolvexColours::accent.withAlpha (TolvexColours::secondaryAlpha));
    button.setToggleState (true, juce::dontSendNotification);
    const auto image = snapshot (button);
    EXPECT_EQ (button.getLabel()->findColour (juce::Label::textColourId), TolvexColours::accent);
    // The strip's frame at its natural size, centred vertically: rows 3..12.
    EXPECT_EQ (image.getPixelAt (10, 3), frameColour (1));
    EXPECT_EQ (image.getPixelAt (10, 12), frameColour (1));
    EXPECT_TRUE (image.getPixelAt (10, 1).isTransparent());
}
