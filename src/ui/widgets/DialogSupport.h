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
} // namespace DialogSupport
