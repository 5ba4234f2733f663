#pragma once

#include "support/ui/WidgetHarness.h"
#include "ui/widgets/FilmStrip.h"

#include <gtest/gtest.h>

namespace fx_test
{
// The picture a widget shows: frame `frame` of the strip of `frames` scaled
// into its bounds, pixel for pixel.
inline ::testing::AssertionResult showsFrame (juce::Component& widget, const juce::Image& strip, int frames, int frame)
{
    const auto shown = widgettest::snapshot (widget);
    juce::Image expected (juce::Image::ARGB, widget.getWidth(), widget.getHeight(), true);
    {
        juce::Graphics g (expected);
        FilmStrip::Strip s (frames);
        s.takeCounted (strip, frames);
        s.draw (g, frame, widget.getLocalBounds(), 1.0f);
    }
    for (int y = 0; y < shown.getHeight(); ++y)
        for (int x = 0; x < shown.getWidth(); ++x)
            if (shown.getPixelAt (x, y) != expected.getPixelAt (x, y))
                return ::testing::AssertionFailure() << widget.getName() << " differs at " << x << ", " << y;
    return ::testing::AssertionSuccess();
}
} // namespace fx_test
