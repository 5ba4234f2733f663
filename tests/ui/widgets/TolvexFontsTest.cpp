#include "ui/widgets/TolvexFonts.h"

#include <gtest/gtest.h>

TEST (TolvexFonts, ArialIsTheEmbeddedFace)
{
    const auto plain = TolvexFonts::arial (12.0f);
    EXPECT_EQ (plain.getTypefacePtr()->getName(), "Liberation Sans");
    EXPECT_FALSE (plain.isBold());
    EXPECT_FLOAT_EQ (plain.getHeight(), 12.0f);

    const auto bold = TolvexFonts::arial (13.0f, juce::Font::bold);
    EXPECT_EQ (bold.getTypefacePtr()->getName(), "Liberation Sans");
    EXPECT_EQ (bold.getTypefacePtr()->getStyle(), "Bold");
    // The bold face is a face of its own, wider than the regular one.
    EXPECT_GT (bold.getStringWidthFloat ("QUORVEL"), TolvexFonts::arial (13.0f).getStringWidthFloat ("QUORVEL"));
}

TEST (TolvexFonts, TheLayoutsFaceNameMapsToTheEmbeddedFace)
{
    EXPECT_EQ (TolvexFonts::fromDescription ("Arial", 9.0f, 0).getTypefacePtr()->getName(), "Liberation Sans");
    EXPECT_EQ (TolvexFonts::typefaceFor (juce::Font ("Arial", 12.0f, juce::Font::bold))->getStyle(), "Bold");
    EXPECT_NE (TolvexFonts::typefaceFor (juce::Font (juce::Font::getDefaultSansSerifFontName(), 12.0f, 0)), nullptr);
    EXPECT_EQ (TolvexFonts::typefaceFor (juce::Font ("Some Other Face", 12.0f, 0)), nullptr);
}

TEST (TolvexFonts, TextWidthIsTheSameOnEveryMachine)
{
    // Liberation Sans keeps Arial's advance widths: at an em of 2048 units
    // "H" is 1479 and "i" 455 units wide.
    const auto font = TolvexFonts::arial (100.0f);
    const float ratio = font.getStringWidthFloat ("H") / font.getStringWidthFloat ("i");
    EXPECT_NEAR (ratio, 1479.0f / 455.0f, 0.01f);
}
