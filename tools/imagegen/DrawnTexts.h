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

// An image a painter drew: the image as it was handed to the renderer (a
// frame of a strip is a part of the strip's image), how it was placed on the
// canvas, and what the canvas held in its box just before (from groundAt).
struct DrawnImage
{
    juce::Image image;
    juce::AffineTransform toCanvas;
    juce::Image ground;
    juce::Point<int> groundAt;
};

// Every text the painter draws on a picture of the given size, recorded
// from the glyphs it draws: a text is a run of glyphs of one font and colour
// on one line, each where the previous one's advance (or a space's) puts it.
// A text drawn again in its place just after, off by at most a pixel and a
// half, was its shadow and is left out.
// The painter is given the image it draws on, to read what lies there.
// The images it draws go to `images` where one is given: their texts are
// pixels, which only the picture's own painter knows as texts.
std::vector<DrawnText> textsDrawnBy (int width, int height,
                                     const std::function<void (juce::Graphics&, const juce::Image&)>& paint,
                                     std::vector<DrawnImage>* images = nullptr);

// The texts the picture's first frame draws.
std::vector<DrawnText> textsOf (const ImageEntry& picture, const Fonts& fonts);

// The frames of the picture that draw any text.
std::vector<int> framesWithTexts (const ImageEntry& picture, const Fonts& fonts);

// The texts frame `frame` of the picture draws, in the inks the generator
// chose for it, where a drawn image put its part `part` of a frame:
// `fromFrame` maps the frame's own coordinates onto the canvas (of the given
// size), and the drawn image's ground lies under it.
std::vector<DrawnText> textsOf (const ImageEntry& picture, int frame, const Fonts& fonts, juce::Point<int> canvasSize,
                                juce::Rectangle<int> part, juce::AffineTransform fromFrame, const DrawnImage& under);

// The contrast ratio of two opaque colours (relative luminance of sRGB,
// 1 for equal colours, 21 for black on white).
double contrastRatio (juce::Colour a, juce::Colour b);

// The contrast the pictures give every text, a little above what the check
// asks, for the texture and the edges of the ground.
inline constexpr double pictureTextContrast = 4.7;

// The ink itself where it stands out enough from every one of the grounds
// (a translucent ink judged as it lands on each); otherwise the ink moved, in
// its own hue, towards opaque white (or black, for an ink darker than the
// ground) until it does; where no ink does, the one that stands out most.
juce::Colour readableOn (juce::Colour ink, const std::vector<juce::Colour>& grounds);
} // namespace imagegen
