#pragma once

#include "ImageCatalogue.h"

namespace imagegen
{
// One picture of every embedded image for review: each strip's frames side by
// side (knobs of 101 frames: the first, middle and last), small controls
// enlarged, icons at their real size, grouped by namespace.
juce::Image drawContactSheet (const std::vector<ImageEntry>& pictures, const std::vector<juce::Image>& strips, const Fonts& fonts);
} // namespace imagegen
