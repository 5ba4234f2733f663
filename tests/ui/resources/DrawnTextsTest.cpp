// The texts a painter draws, as the readability check sees them: the
// contrast formula, the recording of glyphs into texts with both their
// colours, and the faults found on small fixtures.

#include "DrawnTexts.h"
#include "Painters.h"
#include "support/ui/PanelLayoutCheck.h"
#include "support/ui/PictureFonts.h"

#include <gtest/gtest.h>

namespace
{
// The shared ground of most fixtures. Of the two inks, the grey one is too close to it to read and
// the cream one stands out clearly.
const juce::Colour plateColour { 40, 70, 90 };
const juce::Colour greyInk { 100, 100, 100 };
const juce::Colour creamInk { 242, 236, 220 };

std::vector<imagegen::DrawnText> drawnOnPlateColour (const std::function<void (juce::Graphics&)>& texts)
{
    // The canvas is filled before the texts are drawn, so what lies under each text is known
    // exactly. The image passed along is not needed here.
    return imagegen::textsDrawnBy (120, 40,
                                   [&] (juce::Graphics& g, const juce::Image&)
                                   {
                                       g.fillAll (plateColour);
                                       texts (g);
                                   });
}

bool hasFaultLike (const std::vector<std::string>& faults, const std::string& part)
{
    // Looks for a part of the message, so the tests do not depend on its full wording or on
    // measured numbers. An empty list gives false.
    return std::any_of (faults.begin(), faults.end(), [&] (const auto& f) { return f.find (part) != std::string::npos; });
}
} // namespace

TEST (DrawnTexts, ContrastRatioFollowsTheRelativeLuminanceFormula)
{
    struct Case
    {
        juce::Colour a, b;
        double ratio;
    };
    // Reference values of the formula: the extremes, and the greys on white
    // either side of 4.5 to 1.
    const Case cases[] { { juce::Colours::black, juce::Colours::white, 21.0 },
                         { greyInk, greyInk, 1.0 },
                         { juce::Colour (0x77, 0x77, 0x77), juce::Colours::white, 4.48 },
                         { juce::Colour (0x76, 0x76, 0x76), juce::Colours::white, 4.54 },
                         { juce::Colour (255, 0, 0), juce::Colours::black, 5.25 } };
    // The formula adds 0.05 to both luminances and divides the larger sum by the smaller. Black
    // and white give 1.05 / 0.05 = 21; pure red has a luminance of 0.2126, so against black it
    // gives 0.2626 / 0.05, about 5.25.
    for (const auto& c : cases)
    {
        EXPECT_NEAR (imagegen::contrastRatio (c.a, c.b), c.ratio, 0.01) << c.a.toDisplayString (false);
        // Swapping the colours must change nothing, as the lighter one goes on top of the fraction
        // whichever argument it is.
        EXPECT_DOUBLE_EQ (imagegen::contrastRatio (c.a, c.b), imagegen::contrastRatio (c.b, c.a));
    }
}

TEST (DrawnTexts, ATextIsRecordedWithItsInkWhatLiesUnderItAndItsHeight)
{
    const auto texts = drawnOnPlateColour (
        [] (juce::Graphics& g)
        {
            g.setColour (greyInk);
            g.setFont (pictureFonts().bold (14.0f));
            g.drawText ("FADE IN", juce::Rectangle<float> (0.0f, 10.0f, 120.0f, 20.0f), juce::Justification::centred, false);
            // Half-transparent ink lands as its blend with the plate.
            g.setColour (juce::Colours::white.withAlpha (0.5f));
            g.setFont (pictureFonts().regular (8.0f));
            g.drawText ("0:00", juce::Rectangle<float> (0.0f, 0.0f, 40.0f, 10.0f), juce::Justification::centredLeft, false);
        });
    ASSERT_EQ (texts.size(), 2u);
    EXPECT_EQ (texts[0].text, "FADE IN");
    EXPECT_EQ (texts[0].ink, greyInk);
    EXPECT_EQ (texts[0].paper, plateColour);
    // The recorded height is that of the font, 14, not that of the box the text was drawn in, 20.
    EXPECT_FLOAT_EQ (texts[0].height, 14.0f);
    // The box spans the 120 pixels of the canvas, so centred text has its middle at 60. The width
    // checked next is that of the letters, not of the box.
    EXPECT_NEAR (texts[0].extent.getCentreX(), 60.0f, 1.0f);
    EXPECT_NEAR (texts[0].extent.getWidth(), pictureFonts().bold (14.0f).getStringWidthFloat ("FADE IN"), 1.0f);
    EXPECT_EQ (texts[1].text, "0:00");
    EXPECT_EQ (texts[1].paper, plateColour);
    // The ink is recorded as it looks on the canvas. Half white over (40, 70, 90) comes to about
    // (148, 163, 173), and contrast has to be judged on that colour, not on the white that was
    // set.
    EXPECT_EQ (texts[1].ink, plateColour.overlaidWith (juce::Colours::white.withAlpha (0.5f)));
    EXPECT_FLOAT_EQ (texts[1].height, 8.0f);
}

TEST (DrawnTexts, TwoTextsDrawnSideBySideStayTwoAndAShadowIsNotAText)
{
    const auto texts = drawnOnPlateColour (
        [] (juce::Graphics& g)
        {
            g.setFont (pictureFonts().bold (8.0f));
            g.setColour (creamInk);
            g.drawText ("F", juce::Rectangle<float> (10.0f, 4.0f, 8.0f, 8.0f), juce::Justification::centred, false);
            // The boxes overlap by a pixel, 10 to 18 and 17 to 29, so position alone could join
            // the two into one text. They count as two because they are drawn by two calls.
            g.drawText ("F#", juce::Rectangle<float> (17.0f, 4.0f, 12.0f, 8.0f), juce::Justification::centred, false);
            g.setColour (juce::Colours::black.withAlpha (0.55f));
            // The shadow is the same word one pixel lower, drawn first in translucent black. It
            // makes four drawing calls, of which three must be reported as texts.
            g.drawText ("NAME", juce::Rectangle<float> (40.0f, 21.0f, 60.0f, 12.0f), juce::Justification::centred, false);
            g.setColour (creamInk);
            g.drawText ("NAME", juce::Rectangle<float> (40.0f, 20.0f, 60.0f, 12.0f), juce::Justification::centred, false);
        });
    ASSERT_EQ (texts.size(), 3u);
    EXPECT_EQ (texts[0].text, "F");
    EXPECT_EQ (texts[1].text, "F#");
    EXPECT_EQ (texts[2].text, "NAME");
    EXPECT_EQ (texts[2].ink, creamInk);
    // The shadow is not what lies under the name: the bare plateColour is.
    EXPECT_EQ (texts[2].paper, plateColour);
}

TEST (DrawnTexts, ATurnedTextKeepsItsHeightAndStandsUpright)
{
    const auto texts = imagegen::textsDrawnBy (40, 120,
                                               [] (juce::Graphics& g, const juce::Image&)
                                               {
                                                   g.fillAll (plateColour);
                                                   // A quarter turn to the left about (20, 60), the
                                                   // middle of the canvas. The box drawn below has the
                                                   // same middle, so its 100 by 20 lands as 20 by 100,
                                                   // from (10, 10) to (30, 110), and stays inside the
                                                   // 40 by 120 canvas. The fill comes before the turn
                                                   // and so covers the whole canvas.
                                                   g.addTransform (juce::AffineTransform::rotation (
                                                       -juce::MathConstants<float>::halfPi, 20.0f, 60.0f));
                                                   g.setColour (creamInk);
                                                   g.setFont (pictureFonts().bold (13.0f));
                                                   g.drawText ("UPWARDS", juce::Rectangle<float> (-30.0f, 50.0f, 100.0f, 20.0f),
                                                               juce::Justification::centred, false);
                                               });
    ASSERT_EQ (texts.size(), 1u);
    // The font height survives the turn, so the size check still works on upright text. The extent
    // is the box as it lands, which is why it is now taller than wide.
    EXPECT_FLOAT_EQ (texts[0].height, 13.0f);
    EXPECT_GT (texts[0].extent.getHeight(), 2.0f * texts[0].extent.getWidth());
    EXPECT_EQ (texts[0].paper, plateColour);
}

TEST (DrawnTexts, TheCheckFindsFaintSmallAndCrowdedTexts)
{
    struct Case
    {
        const char* what;
        juce::Colour ink;
        float height;
        float gap; // between two texts on one line
        std::vector<std::string> faults;
    };
    // Each faulty row breaks one rule and keeps well clear of the others. Height 7 passes and 6.5
    // does not; a gap of 6 passes and a gap of 2 does not.
    const Case cases[] {
        { "readable", creamInk, 7.0f, 6.0f, {} },
        { "greyInk on blue-greyInk", greyInk, 9.0f, 6.0f, { "has a contrast of" } },
        { "too small", creamInk, 6.5f, 6.0f, { "is only 6.5" } },
        { "crowded", creamInk, 8.0f, 2.0f, { "runs into" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto texts = drawnOnPlateColour (
            [&] (juce::Graphics& g)
            {
                g.setColour (c.ink);
                g.setFont (pictureFonts().bold (c.height));
                // The second text is placed from the measured width of the first, so the space
                // between them is the case's gap whatever the font height.
                const float width = pictureFonts().bold (c.height).getStringWidthFloat ("B");
                g.drawText ("B", juce::Rectangle<float> (10.0f, 10.0f, width, 20.0f), juce::Justification::centredLeft, false);
                g.drawText ("A", juce::Rectangle<float> (10.0f + width + c.gap, 10.0f, 20.0f, 20.0f),
                            juce::Justification::centredLeft, false);
            });
        // Even the crowded pair must be recorded as two texts, or there would be no neighbour to
        // run into.
        ASSERT_EQ (texts.size(), 2u);
        const auto faults = panellayout::readabilityFaults (texts, "fixture");
        // The message after the check is built only when the check fails, so front() is not called
        // on an empty list.
        if (c.faults.empty())
            EXPECT_TRUE (faults.empty()) << faults.front();
        // Asks just that the named fault is among those found; further faults on the same texts
        // would not fail the test.
        for (const auto& part : c.faults)
            EXPECT_TRUE (hasFaultLike (faults, part)) << part;
    }
}

TEST (DrawnTexts, AnInkThatDoesNotReadIsMovedInItsOwnDirectionUntilItDoes)
{
    struct Case
    {
        const char* what;
        juce::Colour ink, ground;
        bool kept, lighter;
        // The aim, unless a row gives its own number as the sixth value. The mid-tone row does:
        // 118 is 0x76, which gives about 4.54 against white and 21 / 4.54, about 4.62, against
        // black. So 4.5 can be reached there although the usual aim cannot.
        double atLeast = imagegen::pictureTextContrast;
    };
    // The two flags give the expected outcome: kept means that the ink comes back unchanged,
    // lighter that it lands brighter than before. For a changed ink with lighter false the
    // direction is left unchecked.
    const Case cases[] {
        { "cream on a dark plate reads already", creamInk, juce::Colour (30, 30, 30), true, false },
        { "red on a near-black plate", juce::Colour (214, 44, 36), juce::Colour (40, 42, 46), false, true },
        { "cream on a blue-grey face", creamInk, juce::Colour (90, 110, 125), false, true },
        // Not even black reads there: the ink turns pale.
        { "dark ink on a mid-grey plate", juce::Colour (22, 30, 42), juce::Colour (96, 110, 126), false, true },
        { "grey on a pale glass", greyInk, juce::Colour (226, 232, 222), true, false },
        // A ground where neither white nor black reaches the aim: the better of them.
        { "cream on the mid-tone ground", creamInk, juce::Colour (118, 118, 118), false, false, 4.5 },
        // A dimmed legend is judged as it lands: its colour alone would read.
        { "dimmed gold on a dark key", juce::Colour (253, 237, 162).withAlpha (0.45f), juce::Colour (42, 41, 42), false, true },
        { "dimmed gold on black", juce::Colour (253, 237, 162).withAlpha (0.8f), juce::Colours::black, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto ink = imagegen::readableOn (c.ink, { c.ground });
        // Both inks are laid over the ground before they are compared, since a translucent ink has
        // no contrast of its own until it lands.
        const auto landed = c.ground.overlaidWith (ink), given = c.ground.overlaidWith (c.ink);
        EXPECT_GE (imagegen::contrastRatio (landed, c.ground), c.atLeast);
        if (c.kept)
        {
            EXPECT_EQ (ink, c.ink);
            continue;
        }
        // The hue check at the end applies to the red ink alone, with a saturation of about 0.83.
        // The other changed inks stay below 0.5, where small steps in a channel can swing the hue
        // widely.
        EXPECT_NE (ink, c.ink);
        if (c.lighter)
            EXPECT_GT (landed.getPerceivedBrightness(), given.getPerceivedBrightness());
        // The hue stays where it has one.
        if (c.ink.getSaturation() > 0.5f)
            EXPECT_NEAR (ink.getHue(), c.ink.getHue(), 0.02f);
    }
}

// A picture drawn by a painter is recorded with what lay under it, and its
// frames' texts are found where it landed: over that ground, in the inks the
// generator chose on the frame alone (which is what the picture embeds).
TEST (DrawnTexts, APicturesTextsAreFoundWhereItWasDrawnInEachFrame)
{
    // Two frames, the legend on a clear left half: chosen on the frame
    // alone (clear, so black), the dark grey ink turns light.
    const juce::Colour darkInk { 60, 60, 60 };
    const imagegen::ImageEntry picture { "Fixture", "legend", 40, 20, 2, "off, on",
                                         [darkInk] (const imagegen::Frame& f)
                                         {
                                             f.g.setColour (juce::Colours::black);
                                             // Blackens the right half and leaves the left 20
                                             // pixels clear, so the legend has no ground of its
                                             // own within the picture.
                                             f.g.fillRect (f.area.withTrimmedLeft (20.0f));
                                             const auto font = pictureFonts().bold (9.0f);
                                             const juce::String legend = f.index == 0 ? "OFF" : "ON";
                                             const auto box = f.area.withWidth (20.0f);
                                             f.g.setColour (imagegen::inkFor (f, darkInk, imagegen::centredLine (font, legend, box)));
                                             f.g.setFont (font);
                                             f.g.drawText (legend, box, juce::Justification::centred, false);
                                         } };
    // The strip holds both frames one above the other, 40 wide and 40 high, with frame 1 starting
    // at y 20.
    const auto strip = imagegen::renderStrip (picture, pictureFonts());
    std::vector<imagegen::DrawnImage> drawn;
    const auto glyphs = imagegen::textsDrawnBy (120, 40,
                                                [&] (juce::Graphics& g, const juce::Image&)
                                                {
                                                    g.fillAll (plateColour);
                                                    // Takes the part of the strip from y 20 on, which is
                                                    // frame 1, and puts it at (30, 10) in its own size.
                                                    g.drawImage (strip, 30, 10, 40, 20, 0, 20, 40, 20);
                                                },
                                                &drawn);
    EXPECT_TRUE (glyphs.empty()) << "a picture's texts are pixels";
    ASSERT_EQ (drawn.size(), 1u);
    // What is recorded is the piece that was drawn, 20 high, not the strip of 40.
    EXPECT_EQ (drawn[0].image.getHeight(), 20);
    EXPECT_EQ (drawn[0].groundAt, juce::Point<int> (30, 10));
    EXPECT_EQ (drawn[0].ground.getPixelAt (5, 5), plateColour);
    // The expected ink is worked out against black, which is what the clear half counts as when
    // the frame is looked at alone.
    const auto moved = imagegen::readableOn (darkInk, { juce::Colours::black });
    ASSERT_NE (moved, darkInk);
    for (const int frame : { 0, 1 })
    {
        SCOPED_TRACE (frame);
        // Frame 1 is the one that was drawn, but the record of where it landed serves frame 0 as
        // well, so the texts of both states can be checked from one drawing.
        const auto texts = imagegen::textsOf (picture, frame, pictureFonts(), { 120, 40 }, { 0, 0, 40, 20 },
                                              drawn[0].toCanvas, drawn[0]);
        ASSERT_EQ (texts.size(), 1u);
        EXPECT_EQ (texts[0].text, frame == 0 ? "OFF" : "ON");
        // The legend's box is the left 20 by 20 of the frame, with its middle at (10, 10). Moved
        // by (30, 10), this gives (40, 20) on the canvas.
        EXPECT_NEAR (texts[0].extent.getCentreX(), 40.0f, 1.0f);
        EXPECT_NEAR (texts[0].extent.getCentreY(), 20.0f, 1.5f);
        // Over the plate it landed on, not the clear frame's black.
        EXPECT_EQ (texts[0].paper, plateColour);
        EXPECT_EQ (texts[0].ink, moved);
    }
    // The brackets around the vector are needed: the macro would otherwise take the comma between
    // 0 and 1 as the start of another argument.
    EXPECT_EQ (imagegen::framesWithTexts (picture, pictureFonts()), (std::vector<int> { 0, 1 }));
}
