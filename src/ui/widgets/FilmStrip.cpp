/*
 * Maps a position to a frame number and copies that frame's slice of a vertically stacked picture
 * to the screen. Strip holds the picture with its frame sizes, which are worked out when a picture
 * is taken and reused at each draw. Both of its draw methods end in drawFrame, which ignores a
 * null picture.
 */
#include "ui/widgets/FilmStrip.h"

#include <cmath>

namespace FilmStrip
{
int frameFor (int frameCount, double position)
{
    if (frameCount <= 1 || ! std::isfinite (position))
        return 0;
    // With 128 frames, 0.5 gives 63.5 and rounds to 64; with 2 frames it gives 0.5 and rounds to
    // 0. Clamping happens while the value is still a double, so a huge position can't overflow the
    // cast.
    const auto index = std::nearbyint ((double) (frameCount - 1) * position);
    return (int) juce::jlimit (0.0, (double) (frameCount - 1), index);
}

void drawFrame (juce::Graphics& g, const juce::Image& strip, int index, int frameWidth, int frameHeight,
                juce::Rectangle<int> area, float opacity)
{
    if (! strip.isValid())
        return;
    g.setOpacity (opacity);
    g.drawImage (strip, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, index * frameHeight,
                 frameWidth, frameHeight);
}

void Strip::take (juce::Image picture)
{
    image = picture;
    if (picture.isValid())
    {
        frameHeight = picture.getHeight() / frames;
        frameWidth = picture.getWidth();
    }
}

void Strip::takeCounted (juce::Image picture, int count)
{
    image = picture;
    if (picture.isValid() && count >= 1)
    {
        // The count must be stored before take, which divides the picture height by it.
        frames = count;
        take (picture);
    }
    else
    {
        frames = 0;
    }
}

void Strip::draw (juce::Graphics& g, int frame, juce::Rectangle<int> area, float opacity) const
{
    drawFrame (g, image, frame, frameWidth, frameHeight, area, opacity);
}

void Strip::drawAt (juce::Graphics& g, int frame, int x, int y, float opacity) const
{
    drawFrame (g, image, frame, frameWidth, frameHeight, { x, y, frameWidth, frameHeight }, opacity);
}
} // namespace FilmStrip
