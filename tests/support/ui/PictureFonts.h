#pragma once

#include "Fonts.h"

#include <stdexcept>

// The two faces the pictures are drawn with, read once from the font files
// the generator reads.
inline const imagegen::Fonts& pictureFonts()
{
    static const auto loaded = []
    {
        juce::String error;
        auto fonts = imagegen::Fonts::load (juce::File (QORBIT_FONT_REGULAR), juce::File (QORBIT_FONT_BOLD), error);
        if (! fonts)
            throw std::runtime_error (error.toStdString());
        return *fonts;
    }();
    return loaded;
}
