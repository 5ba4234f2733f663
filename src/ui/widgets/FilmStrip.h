#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A film strip is one picture whose frames are stacked from top to bottom at
// equal height (picture height / frame count).
namespace FilmStrip
{
// The frame that shows `position` (0..1): (frameCount - 1) x position to the
// nearest integer, halves to even, kept inside the strip (a non-finite
// position shows frame 0).
int frameFor (int frameCount, double position);

// Draws frame `index` of `strip` scaled into `area` at `opacity`, with the
// strip's own alpha.
void drawFrame (juce::Graphics& g, const juce::Image& strip, int index, int frameWidth, int frameHeight,
                juce::Rectangle<int> area, float opacity);
} // namespace FilmStrip
