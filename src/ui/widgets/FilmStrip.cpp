#include "ui/widgets/FilmStrip.h"

#include <cmath>

namespace FilmStrip
{
int frameFor (int frameCount, double position)
{
    if (frameCount <= 1 || ! std::isfinite (position))
        return 0;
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
} // namespace FilmStrip
