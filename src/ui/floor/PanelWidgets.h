#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Set-ups the module panels share for their widgets.
namespace PanelWidgets
{
// A knob or slider of a panel: no mouse wheel, the value bubble while
// dragging and on hover (2 s) inside the plug-in window (when there is
// one), and a double click
// or an alt-click returning it to resetValue.
void setUpValueControl (juce::Slider& control, juce::Component* pluginEditor, double resetValue);

// The dark cover a panel lays over itself (live switch editor, settings
// pop-overs): black at 0.75 with rounded corners and a thin white frame.
void paintCover (juce::Graphics& g, juce::Rectangle<int> area);
} // namespace PanelWidgets
