#pragma once

// Headless widget testing; no X server is touched.
//
// - pumpMessages(): delivers everything already posted to the message queue
//   (action messages, async updates, posted callbacks).
// - TestWindow: a desktop window on a stand-in native peer. The toolkit's own
//   mouse path runs as with a real window (hit testing, enter/exit and hover,
//   click counting, modal blocking); put the component under test in it. It
//   counts the repaints its components request.
// - Mouse: presses, drags, releases, clicks, double and right clicks with
//   modifier keys, and the wheel, at a component's local coordinates, on a
//   virtual clock.
// - MessageLog: an ActionListener that records the messages it receives.
// - MenuCapture: while alive, the widgets' popup menus are captured instead
//   of shown; a test reads the last menu and answers it.
// - RecordingMouseHelper: stands in for the window behind the live panel's
//   macro controls.
// - snapshot(): paints a component (with its children) into an ARGB image;
//   coloursNear() compares its pixels; solidStrip() draws film strips.
//
// The test main makes the windowing layer inert (no display), so creating
// a real window in these tests does nothing visible.

#include "ui/widgets/PopupMenuPresenter.h"
#include "ui/widgets/TolvexMouseHelper.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace widgettest
{
void pumpMessages();

juce::Image snapshot (juce::Component& component);
// Two images of one size with the same pixels.
bool samePixels (const juce::Image& a, const juce::Image& b);

// Gives the desktop one display (1920 x 1080, scale 1) when it has none, as
// the toolkit's drag and drop and component animations expect. Call it in
// tests that start drags through the mouse.
void useStandInDisplay();

class TestWindow : public juce::Component
{
public:
    explicit TestWindow (int width = 400, int height = 300);
    ~TestWindow() override;

    // Adds the component at the bounds (window coordinates), visible.
    void show (juce::Component& component, juce::Rectangle<int> bounds);

    // Repaints requested from the window since the last call.
    int takeRepaintRequests() { return std::exchange (repaintRequests, 0); }

protected:
    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindow) override;

private:
    int repaintRequests = 0;
};

class Mouse
{
public:
    explicit Mouse (TestWindow& window);
    ~Mouse();

    // Keyboard modifiers held for the following events (shift, alt, ctrl).
    Mouse& holding (juce::ModifierKeys keys);

    void move (juce::Component& target, juce::Point<float> local);
    void press (juce::Component& target, juce::Point<float> local,
                juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier);
    // Moves with the pressed button held.
    void drag (juce::Component& target, juce::Point<float> local);
    void release (juce::Component& target, juce::Point<float> local);
    // Press at the centre, drag by an offset and release there.
    void dragFromCentre (juce::Component& target, juce::Point<float> offset)
    {
        const auto centre = centreOf (target);
        press (target, centre);
        drag (target, centre + offset);
        release (target, centre + offset);
    }

    // Press and release at one point; separate clicks never count as a
    // double click.
    void click (juce::Component& target, juce::Point<float> local,
                juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier);
    void click (juce::Component& target) { click (target, centreOf (target)); }
    void rightClick (juce::Component& target) { click (target, centreOf (target), juce::ModifierKeys::rightButtonModifier); }
    void doubleClick (juce::Component& target, juce::Point<float> local);
    void doubleClick (juce::Component& target) { doubleClick (target, centreOf (target)); }

    // Turns the wheel with the pointer at a point (deltaY < 0: towards the
    // user, scrolling down).
    void wheel (juce::Component& target, juce::Point<float> local, float deltaY);

    // Moves the pointer off every component.
    void leave();

    static juce::Point<float> centreOf (juce::Component& target) { return target.getLocalBounds().toFloat().getCentre(); }

private:
    void send (juce::Component& target, juce::Point<float> local, juce::ModifierKeys buttons);

    TestWindow& window;
    juce::ModifierKeys keys;
    juce::ModifierKeys held;
    juce::int64 clock;
};

class MessageLog : public juce::ActionListener
{
public:
    MessageLog() = default;
    // Listens to the broadcaster for its own lifetime.
    explicit MessageLog (juce::ActionBroadcaster& source);
    ~MessageLog() override;

    void actionListenerCallback (const juce::String& message) override { messages.add (message); }

    // Pumps the message queue, then returns and forgets what arrived.
    juce::StringArray take();
    // The same without a panel's notices of its own releases
    // ("ModuleViewController mouseUp"): what a panel reported.
    juce::StringArray takeReports();

    juce::StringArray messages;

private:
    juce::ActionBroadcaster* source = nullptr;
};

class MenuCapture : public PopupMenuPresenter
{
public:
    struct Item
    {
        int id;
        juce::String text;
        bool ticked;
        bool enabled;
        bool separator;
        bool hasSubMenu;
    };

    MenuCapture();
    ~MenuCapture() override;

    void present (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                  juce::ModalComponentManager::Callback* callback) override;

    int count() const { return (int) menus.size(); }
    // The items of the last menu, or of a submenu of it by its title.
    std::vector<Item> items (const juce::String& subMenu = {}) const;
    const juce::PopupMenu& lastMenu() const { return menus.back().menu; }
    const juce::PopupMenu::Options& lastOptions() const { return menus.back().options; }

    // Answers the last menu (0 dismisses it); each menu is answered once.
    void choose (int result);

private:
    struct Shown
    {
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
        std::unique_ptr<juce::ModalComponentManager::Callback> callback;
    };
    std::vector<Shown> menus;
    PopupMenuPresenter* previous = nullptr;
};

// Records the remote mouse calls ("down", "up" + text, "double" + text) and
// the text object each got and, like the window, writes the text at the press.
struct RecordingMouseHelper : TolvexMouseHelper
{
    juce::StringArray calls;
    std::vector<const juce::String*> texts;
    // A button's toggle state at the last release.
    bool buttonStateAtUp = false;

    void remoteMouseDown (juce::Component*, juce::String& text) override
    {
        calls.add ("down");
        texts.push_back (&text);
        text = " paramNum:0";
    }
    void remoteMouseUp (juce::Component* control, juce::String& text) override
    {
        calls.add ("up" + text);
        texts.push_back (&text);
        if (auto* button = dynamic_cast<juce::Button*> (control))
            buttonStateAtUp = button->getToggleState();
    }
    void remoteMouseDoubleClick (juce::Component*, juce::String& text) override { calls.add ("double" + text); }
};

// Channel-wise comparison within a tolerance (semi-transparent pixels lose
// precision to premultiplication); alpha is compared too.
::testing::AssertionResult coloursNear (juce::Colour actual, juce::Colour expected, int tolerance = 4);

// Image strips drawn in the test: frame k is one solid colour, frameColour (k).
juce::Colour frameColour (int frame);
juce::Image solidStrip (int frameWidth, int frameHeight, int frames);
} // namespace widgettest
