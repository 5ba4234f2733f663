#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A film strip is one picture whose frames are stacked from top to bottom at
// equal height (picture height / frame count, integer division).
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

// A strip and its frame sizes.
struct Strip
{
    explicit Strip (int frameCount) : frames (frameCount) {}

    // Takes the picture; a null picture keeps the frame sizes it had (the
    // buttons' rule).
    void take (juce::Image picture);
    // Takes a picture of `count` frames; a null picture (or no frame) sets
    // the count to 0, so nothing is drawn (the knobs' rule).
    void takeCounted (juce::Image picture, int count);
    bool hasFrames() const { return frames > 0 && isValid(); }
    bool isValid() const { return image.isValid(); }
    // One frame's height (0 without a picture), the picture's width.
    int heightOfFrame() const { return isValid() ? image.getHeight() / frames : 0; }
    int width() const { return isValid() ? image.getWidth() : 0; }

    void draw (juce::Graphics& g, int frame, juce::Rectangle<int> area, float opacity) const;
    // At the frame's natural size with its top-left corner at (x, y).
    void drawAt (juce::Graphics& g, int frame, int x, int y, float opacity) const;

    int frames;
    juce::Image image;
    int frameWidth = 0;
    int frameHeight = 0;
};
} // namespace FilmStrip
