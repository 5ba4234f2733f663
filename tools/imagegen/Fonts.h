#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace imagegen
{
// The two faces every picture is drawn with, read from the font files given
// (never looked up among the system's fonts, so every machine draws the same).
class Fonts
{
public:
    static std::optional<Fonts> load (const juce::File& regularFile, const juce::File& boldFile, juce::String& error);

    juce::Font regular (float height) const;
    juce::Font bold (float height) const;

private:
    Fonts (juce::Typeface::Ptr regularFace, juce::Typeface::Ptr boldFace);

    juce::Typeface::Ptr regularFace, boldFace;
};
} // namespace imagegen
