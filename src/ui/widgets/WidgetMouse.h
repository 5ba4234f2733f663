#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace WidgetMouse
{
// Hands the event, unchanged, to the same handler of the component's parent
// (an overlay or label that lets the component below act on the mouse).
inline void passToParent (juce::Component& component, const juce::MouseEvent& e,
                          void (juce::Component::*handler) (const juce::MouseEvent&))
{
    if (auto* parent = component.getParentComponent())
        (parent->*handler) (e);
}
} // namespace WidgetMouse
