#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Shared by the dialogs and the about box.
namespace DialogSupport
{
// Drags a window by any point of it, never moving any part of it off its
// parent (or off the screen for a desktop window).
class WindowDragger
{
public:
    WindowDragger() { constrainer.setMinimumOnscreenAmounts (65536, 65536, 65536, 65536); }

    void start (juce::Component& window, const juce::MouseEvent& e) { dragger.startDraggingComponent (&window, e); }
    void drag (juce::Component& window, const juce::MouseEvent& e) { dragger.dragComponent (&window, e, &constrainer); }

private:
    juce::ComponentDragger dragger;
    juce::ComponentBoundsConstrainer constrainer;
};

// A dialog that is the child of another modal dialog takes the modal state
// over from it while shown and hands it back when hidden.
inline void takeModalStateFromParent (juce::Component& dialog, bool handOver)
{
    if (auto* parent = dialog.getParentComponent(); handOver && parent != nullptr && parent->isCurrentlyModal (false))
        parent->exitModalState (1);
}

inline void giveModalStateBackToParent (juce::Component& dialog, bool handOver)
{
    if (auto* parent = dialog.getParentComponent(); handOver && parent != nullptr && ! parent->isCurrentlyModal (false))
        parent->enterModalState (true);
}
// Dialogs are built off the desktop, so that a window opening makes no
// native window (on an X server without a window manager every new native
// window is a chance of a fatal protocol error inside the host). Before it is
// shown, a dialog goes on the desktop once, when its owner is on screen, and
// is centred over the owner.
inline void placeOver (juce::TopLevelWindow& dialog, juce::Component* owner, int width, int height)
{
    if (owner == nullptr)
        return;
    if (owner->getPeer() != nullptr && ! dialog.isOnDesktop() && dialog.getParentComponent() == nullptr)
        dialog.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    dialog.centreAroundComponent (owner, width, height);
}
} // namespace DialogSupport
