#pragma once

#include <juce_graphics/juce_graphics.h>

// The interface's colour scheme.
namespace TolvexColours
{
// Texts, frames and highlights.
inline const juce::Colour accent { 0xFFFDEDA2 };
// Alpha of secondary texts and outlines.
inline constexpr float secondaryAlpha = 0.45f;
// Panels and dialogs.
inline const juce::Colour panel { 0xFF232323 };
// Fields and the floor background.
inline const juce::Colour field { 0xFF121011 };
// Scroll bars.
inline const juce::Colour scrollGrey { 0xFF353535 };

// Opacity of a disabled knob or switch.
inline constexpr float disabledOpacity = 0.4f;
} // namespace TolvexColours
