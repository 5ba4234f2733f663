/*
 * Drives widgets without a native window: a TestWindow put on the desktop gets a StandInPeer, and
 * Mouse feeds that peer events with invented times, so JUCE's own dispatch decides which component
 * hears them. Repaint requests come back as a counter in the window. What widgets post stays
 * queued until pumpMessages() runs, while popup menus wait in the installed MenuCapture until
 * choose() answers them. The pointer, the modifier state, the last event time and the installed
 * presenter outlive a single object, so constructors and destructors here reset, hand on or
 * restore them.
 */
#include "support/ui/WidgetHarness.h"

#include <algorithm>

namespace juce
{
// JUCE's own queue step (defined by its Linux message loop).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace widgettest
{
namespace
{
// A native window that exists only as bounds: events come from Mouse,
// painting happens through snapshot().
class StandInPeer : public juce::ComponentPeer
{
public:
    StandInPeer (juce::Component& owner, int flags, int& repaintCounter)
        : juce::ComponentPeer (owner, flags), repaints (repaintCounter)
    {
        // The owner already has its size at this point, so hit tests and coordinate conversion
        // work without waiting for a setBounds() call.
        bounds = owner.getBounds();
    }

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override
    {
        bounds = newBounds;
        // JUCE reads getBounds() in here to update the component, so the new bounds must be stored
        // first.
        handleMovedOrResized();
    }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    // The point is relative to the window, hence the zero origin: in a 400 x 300 window (399, 299)
    // is inside and (400, 300) is not.
    bool contains (juce::Point<int> localPos, bool) const override { return bounds.withZeroOrigin().contains (localPos); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return true; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
    void repaint (const juce::Rectangle<int>&) override { ++repaints; }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }

private:
    juce::Rectangle<int> bounds;
    // Refers to the counter inside the TestWindow, so the peer must be gone before that window's
    // members are.
    int& repaints;
};

// Far enough apart that no two clicks count as one double click.
constexpr juce::int64 betweenClicksMs = 5000;
constexpr juce::int64 eventStepMs = 10;
// Event times keep rising from one test's mouse to the next.
juce::int64 lastClock = 0;
} // namespace

void pumpMessages()
{
    // Passing true makes the call return false on an empty queue instead of waiting. Messages
    // posted by a handler during the loop are delivered too.
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

void useStandInDisplay()
{
    // The toolkit keeps its display list public for this kind of set-up.
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());
    if (! displays.displays.isEmpty())
        return;
    juce::Displays::Display display;
    display.isMain = true;
    display.totalArea = display.userArea = { 0, 0, 1920, 1080 };
    display.topLeftPhysical = {};
    display.scale = 1.0;
    display.dpi = 96.0;
    displays.displays.add (display);
}

juce::Image snapshot (juce::Component& component)
{
    // Scale 1 keeps one image pixel per component unit. An opaque component's snapshot comes as
    // RGB, so the conversion gives every caller the same format.
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f)
        .convertedToFormat (juce::Image::ARGB);
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

TestWindow::TestWindow (int width, int height)
{
    // Bounds come before addToDesktop(), which creates the peer that copies them.
    setBounds (0, 0, width, height);
    setVisible (true);
    addToDesktop (0);
}

TestWindow::~TestWindow()
{
    // Deletes the peer while repaintRequests still exists; the base class destructor would run too
    // late for that.
    removeFromDesktop();
}

void TestWindow::show (juce::Component& component, juce::Rectangle<int> bounds)
{
    addAndMakeVisible (component);
    component.setBounds (bounds);
}

juce::ComponentPeer* TestWindow::createNewPeer (int styleFlags, void*)
{
    // JUCE owns the returned peer and deletes it when the window leaves the desktop.
    return new StandInPeer (*this, styleFlags, repaintRequests);
}

// Clicks add seconds of invented time, so a finished Mouse may be ahead of the real clock. If it
// ended at T and only 300 ms have really passed, this one starts at T + 5000.
Mouse::Mouse (TestWindow& w) : window (w), clock (std::max (juce::Time::currentTimeMillis(), lastClock + betweenClicksMs))
{
    // The pointer is the desktop's, shared by every test: a button an earlier
    // test left held would otherwise be released onto this window's first
    // component (a release it never saw pressed).
    send (window, {}, {});
}

Mouse::~Mouse()
{
    lastClock = clock;
}

Mouse& Mouse::holding (juce::ModifierKeys newKeys)
{
    // Button flags are stripped because press() and release() alone decide which button is down.
    keys = newKeys.withoutMouseButtons();
    return *this;
}

void Mouse::send (juce::Component& target, juce::Point<float> local, juce::ModifierKeys buttons)
{
    clock += eventStepMs;
    const auto mods = keys.withFlags (buttons.getRawFlags());
    // Widgets may ask for the global modifier state instead of the event's, so both are set before
    // dispatch.
    juce::ModifierKeys::currentModifiers = mods;
    // The peer expects window coordinates: (5, 5) in a target at (50, 20) becomes (55, 25). JUCE
    // then does its own hit test, so a component covering the target there gets the event instead.
    const auto inWindow = window.getLocalPoint (&target, local);
    window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow, mods,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, clock);
}

void Mouse::move (juce::Component& target, juce::Point<float> local)
{
    send (target, local, held);
}

void Mouse::press (juce::Component& target, juce::Point<float> local, juce::ModifierKeys button)
{
    // The pointer arrives first, as it does with a real mouse.
    send (target, local, {});
    // Set after the arrival, so the next event is the first with the button down; JUCE derives
    // presses and releases from such changes. Later moves carry it until release() or leave().
    held = button;
    send (target, local, held);
}

void Mouse::drag (juce::Component& target, juce::Point<float> local)
{
    send (target, local, held);
}

void Mouse::release (juce::Component& target, juce::Point<float> local)
{
    held = {};
    send (target, local, {});
}

void Mouse::click (juce::Component& target, juce::Point<float> local, juce::ModifierKeys button)
{
    clock += betweenClicksMs;
    press (target, local, button);
    release (target, local);
}

void Mouse::doubleClick (juce::Component& target, juce::Point<float> local)
{
    // The gap separates this from earlier clicks. Within the pair, each event adds 10 ms, so the
    // two button-down events are only 30 ms apart and count as a double click.
    clock += betweenClicksMs;
    press (target, local);
    release (target, local);
    press (target, local);
    release (target, local);
}

void Mouse::wheel (juce::Component& target, juce::Point<float> local, float deltaY)
{
    clock += eventStepMs;
    juce::MouseWheelDetails details {};
    details.deltaY = deltaY;
    window.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                        window.getLocalPoint (&target, local), clock, details);
}

void Mouse::leave()
{
    // Clearing the button first means a press still in progress ends here; the point lies outside
    // the peer's contains().
    held = {};
    send (window, { -100.0f, -100.0f }, {});
}

MessageLog::MessageLog (juce::ActionBroadcaster& s) : source (&s)
{
    source->addActionListener (this);
}

MessageLog::~MessageLog()
{
    // A default-constructed log has no source. Otherwise the broadcaster must still be alive here.
    if (source != nullptr)
        source->removeActionListener (this);
}

juce::StringArray MessageLog::take()
{
    // Action messages arrive through the queue, so without pumping, those just sent would be
    // missing.
    pumpMessages();
    return std::exchange (messages, {});
}

juce::StringArray MessageLog::takeReports()
{
    auto reports = take();
    reports.removeString ("ModuleViewController mouseUp");
    return reports;
}

// Keeps the presenter that was installed before, for the destructor to put back; nested captures
// must therefore end in reverse order.
MenuCapture::MenuCapture() : previous (PopupMenuPresenter::install (this))
{
}

MenuCapture::~MenuCapture()
{
    PopupMenuPresenter::install (previous);
}

void MenuCapture::present (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                           juce::ModalComponentManager::Callback* callback)
{
    // Takes ownership of the callback, which may be null, and returns at once; the widget hears
    // nothing until choose().
    menus.push_back ({ menu, options, std::unique_ptr<juce::ModalComponentManager::Callback> (callback) });
}

std::vector<MenuCapture::Item> MenuCapture::items (const juce::String& subMenu) const
{
    std::vector<Item> result;
    if (menus.empty())
        return result;
    const juce::PopupMenu* menu = &menus.back().menu;
    if (subMenu.isNotEmpty())
    {
        const juce::PopupMenu* found = nullptr;
        // Looks only at the top level. If titles repeat, the last match wins; an unknown title
        // gives an empty list, as does having no menu.
        for (juce::PopupMenu::MenuItemIterator it (*menu); it.next();)
            if (it.getItem().subMenu != nullptr && it.getItem().text == subMenu)
                found = it.getItem().subMenu.get();
        if (found == nullptr)
            return result;
        menu = found;
    }
    for (juce::PopupMenu::MenuItemIterator it (*menu); it.next();)
    {
        const auto& item = it.getItem();
        result.push_back ({ item.itemID, item.text, item.isTicked, item.isEnabled, item.isSeparator,
                            item.subMenu != nullptr });
    }
    return result;
}

void MenuCapture::choose (int result)
{
    if (menus.empty() || menus.back().callback == nullptr)
        return;
    // Moved out before the call, so a second choose() finds null and does nothing, and a callback
    // that opens another menu can grow the list without harm.
    auto callback = std::move (menus.back().callback);
    callback->modalStateFinished (result);
}

::testing::AssertionResult coloursNear (juce::Colour actual, juce::Colour expected, int tolerance)
{
    // Differences are signed ints: 200 against 203 gives -3, which passes a tolerance of 4, while
    // -5 fails.
    const int diffs[] = { actual.getRed() - expected.getRed(), actual.getGreen() - expected.getGreen(),
                          actual.getBlue() - expected.getBlue(), actual.getAlpha() - expected.getAlpha() };
    for (int d : diffs)
        if (std::abs (d) > tolerance)
            return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true) << " is not within "
                                                 << tolerance << " of " << expected.toDisplayString (true);
    return ::testing::AssertionSuccess();
}

juce::Colour frameColour (int frame)
{
    // Frame 10 gives (20, 235, 90). Neighbouring frames differ by only 2 in red and green, within
    // coloursNear()'s default tolerance, so the blue steps of 30 tell them apart. From frame 128
    // on, the casts wrap red and green.
    return juce::Colour ((juce::uint8) (frame * 2), (juce::uint8) (255 - frame * 2), (juce::uint8) (frame % 7 * 30));
}

juce::Image solidStrip (int frameWidth, int frameHeight, int frames)
{
    // Frames are stacked downwards: three of 20 x 10 make a 20 x 30 strip, with frame 2 starting
    // at y = 20.
    juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * frames, true);
    juce::Graphics g (strip);
    for (int k = 0; k < frames; ++k)
    {
        g.setColour (frameColour (k));
        g.fillRect (0, k * frameHeight, frameWidth, frameHeight);
    }
    return strip;
}
} // namespace widgettest
