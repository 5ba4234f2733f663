/*
 * Has the look and feel draw into small images and reads single pixels back, or asks it for
 * colours, typefaces and buttons. No window is opened, and the images start out transparent, so an
 * untouched pixel can be told from a painted one. Pixels where a translucent colour was blended
 * are compared through coloursNear, as blending rounds.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexOrbit_LookAndFeel.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
// The level meter of a 74 x 10 area: segments of width 10 from x = 2.
juce::Image meterAt (TolvexOrbit_LookAndFeel& lookAndFeel, float level)
{
    // The width of 74 is seven segments of 10 pixels plus 2 pixels at either end.
    juce::Image image (juce::Image::ARGB, 74, 10, true);
    juce::Graphics g (image);
    lookAndFeel.drawLevelMeter (g, 74, 10, level);
    return image;
}

juce::Colour segmentColour (const juce::Image& image, int k)
{
    // Samples the middle of segment k, clear of the gaps: x = 7 for the first and 67 for the last.
    return image.getPixelAt (2 + 10 * k + 5, 5);
}
} // namespace

TEST (TolvexOrbit_LookAndFeel, LevelMeterLightsItsSegments)
{
    TolvexOrbit_LookAndFeel lookAndFeel;
    const auto accent = TolvexColours::accent;
    // An unlit segment is the accent at half opacity. The image holds the blended result, so the
    // expected colour is blended over the field too.
    const auto dimOnField = TolvexColours::field.overlaidWith (accent.withAlpha (0.5f));
    struct Case
    {
        float level;
        // Seven times the level, rounded and kept within 0 to 7: 0.5 gives 3.5 and lights 4, 0.92
        // gives 6.44 and lights 6, while 3.0 and -1.0 stop at the ends.
        int lit;
        bool red;
    };
    for (const auto& c : { Case { 0.0f, 0, false }, Case { 0.5f, 4, false }, Case { 1.0f, 7, true },
                           Case { 3.0f, 7, true }, Case { 0.92f, 6, false }, Case { -1.0f, 0, false } })
    {
        SCOPED_TRACE (c.level);
        const auto image = meterAt (lookAndFeel, c.level);
        for (int k = 0; k < 7; ++k)
        {
            const bool on = k < c.lit;
            // The last segment alone lights red; unlit, it is as dim as the others.
            const auto expected = on ? (k == 6 ? juce::Colours::red : accent) : dimOnField;
            EXPECT_TRUE (coloursNear (segmentColour (image, k), expected)) << "segment " << k;
        }
        // Field between segments and at the frame's inside.
        EXPECT_TRUE (coloursNear (image.getPixelAt (1, 5), TolvexColours::field));
        // Column 0 is the frame line at 45% opacity; column 1 already lies inside it.
        EXPECT_TRUE (coloursNear (image.getPixelAt (0, 5), TolvexColours::field.overlaidWith (accent.withAlpha (0.45f))));
    }
    // NaN compares false with any number, so it can slip through range checks, and converting it
    // to int is undefined. It has to count as no level.
    EXPECT_EQ (TolvexOrbit_LookAndFeel::litSegments (std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST (TolvexOrbit_LookAndFeel, ColourSchemeOfTheToolkitParts)
{
    TolvexOrbit_LookAndFeel lookAndFeel;
    const auto dim = TolvexColours::accent.withAlpha (0.45f);
    // 0.45 x 255 = 114.75, which rounds to 115.
    EXPECT_EQ (dim.getAlpha(), 115);
    EXPECT_EQ (lookAndFeel.findColour (juce::ComboBox::backgroundColourId), juce::Colour (0xFF121011));
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xFFFDEDA2));
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedTextColourId), juce::Colour (0xFF232323));
    EXPECT_EQ (lookAndFeel.findColour (juce::ScrollBar::thumbColourId), juce::Colour (0xFF353535));
    EXPECT_EQ (lookAndFeel.findColour (juce::TextButton::textColourOffId), dim);
    EXPECT_EQ (lookAndFeel.findColour (juce::ToggleButton::tickDisabledColourId), dim);
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::textBoxOutlineColourId), dim);
}

TEST (TolvexOrbit_LookAndFeel, PopupMenuBackgroundHasAGoldFrame)
{
    TolvexOrbit_LookAndFeel lookAndFeel;
    juce::Image image (juce::Image::ARGB, 40, 30, true);
    juce::Graphics g (image);
    lookAndFeel.drawPopupMenuBackground (g, 40, 30);
    EXPECT_EQ (image.getPixelAt (20, 15), TolvexColours::panel);
    EXPECT_TRUE (coloursNear (image.getPixelAt (0, 15), TolvexColours::panel.overlaidWith (TolvexColours::accent.withAlpha (0.45f))));
    // The last column and row of the 40 x 30 image, so the frame has to lie wholly inside it.
    EXPECT_TRUE (coloursNear (image.getPixelAt (39, 29), TolvexColours::panel.overlaidWith (TolvexColours::accent.withAlpha (0.45f))));
}

TEST (TolvexOrbit_LookAndFeel, ScrollBarDrawsOnlyItsThumb)
{
    TolvexOrbit_LookAndFeel lookAndFeel;
    juce::ScrollBar bar (true);
    bar.setLookAndFeel (&lookAndFeel);
    juce::Image image (juce::Image::ARGB, 10, 100, true);
    {
        juce::Graphics g (image);
        // A thumb of size 0 leaves the image untouched: there is no track behind it.
        lookAndFeel.drawScrollbar (g, bar, 0, 0, 10, 100, true, 20, 0, false, false);
    }
    EXPECT_TRUE (image.getPixelAt (5, 25).isTransparent());
    {
        juce::Graphics g (image);
        // The thumb covers rows 20 to 49, so row 25 lies on it and row 55 below it.
        lookAndFeel.drawScrollbar (g, bar, 0, 0, 10, 100, true, 20, 30, false, false);
    }
    EXPECT_EQ (image.getPixelAt (5, 25), TolvexColours::scrollGrey);
    EXPECT_TRUE (image.getPixelAt (5, 55).isTransparent());
    {
        juce::Graphics g (image);
        // The same thumb with the mouse over it, painted on top of the previous one.
        lookAndFeel.drawScrollbar (g, bar, 0, 0, 10, 100, true, 20, 30, true, false);
    }
    EXPECT_EQ (image.getPixelAt (5, 25), TolvexColours::scrollGrey.contrasting (0.05f));
    // JUCE asserts when a look and feel is destroyed while a component still refers to it, so the
    // link is cut first.
    bar.setLookAndFeel (nullptr);
}

TEST (TolvexOrbit_LookAndFeel, ToggleButtonTickBoxAndText)
{
    TolvexOrbit_LookAndFeel lookAndFeel;
    juce::ToggleButton box ("Apply to all");
    box.setLookAndFeel (&lookAndFeel);
    box.setBounds (0, 0, 120, 12);
    // A 12-pixel button: a 9.9-pixel tick box at (4, 1.05), text from x = 20.
    auto image = snapshot (box);
    EXPECT_FALSE (image.getPixelAt (4, 6).isTransparent()); // the box's left edge
    EXPECT_TRUE (image.getPixelAt (2, 6).isTransparent());
    // The box ends at 4 + 9.9 = 13.9 and the text begins at 20, so these columns stay blank over
    // the full height.
    for (int x = 15; x < 20; ++x)
        for (int y = 0; y < 12; ++y)
            EXPECT_TRUE (image.getPixelAt (x, y).isTransparent()) << x << "," << y;
    // Any painted pixel will do, as the exact glyph shapes are not the point here.
    bool textDrawn = false;
    for (int x = 20; x < 60; ++x)
        for (int y = 0; y < 12; ++y)
            textDrawn = textDrawn || ! image.getPixelAt (x, y).isTransparent();
    EXPECT_TRUE (textDrawn);
    // Ticked, 20 pixels high: the tick fills the middle of its box.
    box.setBounds (0, 0, 120, 20);
    // The same pixel is read unticked first, which proves that the paint found after ticking
    // belongs to the tick and not to the box.
    EXPECT_TRUE (snapshot (box).getPixelAt (12, 10).isTransparent());
    box.setToggleState (true, juce::dontSendNotification);
    EXPECT_GT (snapshot (box).getPixelAt (12, 10).getAlpha(), 0);
    box.setLookAndFeel (nullptr);
}

TEST (TolvexOrbit_LookAndFeel, LayoutFaceIsTheEmbeddedOne)
{
    TolvexOrbit_LookAndFeel lookAndFeel;
    // A named font and the default one both resolve to this face, so text widths do not depend on
    // the fonts installed on the machine.
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font ("Arial", 12.0f, 0))->getName(), "Liberation Sans");
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (12.0f))->getName(), "Liberation Sans");
}

TEST (TolvexOrbit_LookAndFeel, GoUpButtonIsAnArrow)
{
    TolvexOrbit_LookAndFeel lookAndFeel;
    // The factory method returns a raw pointer that the caller owns.
    std::unique_ptr<juce::Button> up (lookAndFeel.createFileBrowserGoUpButton());
    EXPECT_EQ (up->getName(), "up");
    ASSERT_NE (dynamic_cast<juce::DrawableButton*> (up.get()), nullptr);
}
