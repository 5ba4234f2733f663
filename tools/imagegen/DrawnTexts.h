#pragma once

#include "ImageCatalogue.h"

#include <functional>
#include <vector>

namespace imagegen
{
// A text as a painter drew it: its glyphs, where their line lies, the font's
// height (ascent and descent) as drawn, the ink as it lands (its alpha over
// what lies under) and what lies under the ink, without any text drawn.
struct DrawnText
{
    juce::String text;
    juce::Rectangle<float> extent;
    float height = 0.0f;
    juce::Colour ink, paper;
};

// Every text the painter draws on a picture of the given size, recorded
// from the glyphs it draws: a text is a run of glyphs of one font and colour
// on one line, each where the previous one's advance (or a space's) puts it.
// A text drawn again in its place just after, off by at most a pixel and a
// half, was its shadow and is left out.
// The painter is given the image it draws on, to read what lies there.
std::vector<DrawnText> textsDrawnBy (int width, int height,
                                     const std::function<void (juce::Graphics&, const juce::Image&)>& paint);

// The texts the picture's first frame draws.
std::vector<DrawnText> textsOf (const ImageEntry& picture, const Fonts& fonts);

// The contrast ratio of two opaque colours (relative luminance of sRGB,
// 1 for equal colours, 21 for black on white).
double contrastRatio (juce::Colour a, juce::Colour b);

// The contrast the pictures give every text, a little above what the check
// asks, for the texture and the edges of the ground.
inline constexpr double pictureTextContrast = 4.7;

// The ink itself where it stands out enough from every one of the grounds;
// otherwise the ink moved, in its own hue, towards white (or black, for an
// ink darker than the ground) until it does; where no ink does, the one
// that stands out most.
juce::Colour readableOn (juce::Colour ink, const std::vector<juce::Colour>& grounds);
} // namespace imagegen
