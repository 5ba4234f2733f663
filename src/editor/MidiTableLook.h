#pragma once

#include "ui/widgets/ComboBoxCustom.h"

// What the rows of the MIDI editor's table share: their height, how their
// labels and boxes show text, and what is painted under them.
namespace MidiTableLook
{
constexpr int rowHeight = 24;

void styleLabel (juce::Label& label, const juce::String& text, float alpha = 1.0f);
void styleBox (ComboBoxCustom& box);
// Items "first".."last" with ids from firstId on.
void addNumbers (ComboBoxCustom& box, int first, int last, int firstId);

// The strip across the table under the row at y, and the box under a
// control; a control's box goes over its row's strip.
void paintStrip (juce::Graphics& g, int y, int tableWidth);
void paintBox (juce::Graphics& g, juce::Rectangle<int> bounds);
} // namespace MidiTableLook
