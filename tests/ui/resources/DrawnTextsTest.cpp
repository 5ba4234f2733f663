// The texts a painter draws, as the readability check sees them: the
// contrast formula, the recording of glyphs into texts with both their
// colours, and the faults found on small fixtures.

#include "DrawnTexts.h"
#include "support/ui/PanelLayoutCheck.h"
#include "support/ui/PictureFonts.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour plateColour { 40, 70, 90 };
const juce::Colour greyInk { 100, 100, 100 };
const juce::Colour creamInk { 242, 236, 220 };

std::vector<imagegen::DrawnText> drawnOnPlateColour (const std::function<void (juce::Graphics&)>& texts)
{
    return imagegen::textsDrawnBy (120, 40,
                                   [&] (juce::Graphics& g, const juce::Image&)
                                   {
                                       g.fillAll (plateColour);
                                       texts (g);
                                   });
}

bool hasFaultLike (const std::vector<std::string>& faults, const std::string& part)
{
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
    for (const auto& c : cases)
    {
        EXPECT_NEAR (imagegen::contrastRatio (c.a, c.b), c.ratio, 0.01) << c.a.toDisplayString (false);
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
    EXPECT_FLOAT_EQ (texts[0].height, 14.0f);
    EXPECT_NEAR (texts[0].extent.getCentreX(), 60.0f, 1.0f);
    EXPECT_NEAR (texts[0].extent.getWidth(), pictureFonts().bold (14.0f).getStringWidthFloat ("FADE IN"), 1.0f);
    EXPECT_EQ (texts[1].text, "0:00");
    EXPECT_EQ (texts[1].paper, plateColour);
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
            g.drawText ("F#", juce::Rectangle<float> (17.0f, 4.0f, 12.0f, 8.0f), juce::Justification::centred, false);
            g.setColour (juce::Colours::black.withAlpha (0.55f));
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
                                                   g.addTransform (juce::AffineTransform::rotation (
                                                       -juce::MathConstants<float>::halfPi, 20.0f, 60.0f));
                                                   g.setColour (creamInk);
                                                   g.setFont (pictureFonts().bold (13.0f));
                                                   g.drawText ("UPWARDS", juce::Rectangle<float> (-30.0f, 50.0f, 100.0f, 20.0f),
                                                               juce::Justification::centred, false);
                                               });
    ASSERT_EQ (texts.size(), 1u);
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
                const float width = pictureFonts().bold (c.height).getStringWidthFloat ("B");
                g.drawText ("B", juce::Rectangle<float> (10.0f, 10.0f, width, 20.0f), juce::Justification::centredLeft, false);
                g.drawText ("A", juce::Rectangle<float> (10.0f + width + c.gap, 10.0f, 20.0f, 20.0f),
                            juce::Justification::centredLeft, false);
            });
        ASSERT_EQ (texts.size(), 2u);
        const auto faults = panellayout::readabilityFaults (texts, "fixture");
        if (c.faults.empty())
            EXPECT_TRUE (faults.empty()) << faults.front();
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
        double atLeast = imagegen::pictureTextContrast;
    };
    const Case cases[] {
        { "cream on a dark plate reads already", creamInk, juce::Colour (30, 30, 30), true, false },
        { "red on a near-black plate", juce::Colour (214, 44, 36), juce::Colour (40, 42, 46), false, true },
        { "cream on a blue-grey face", creamInk, juce::Colour (90, 110, 125), false, true },
        // Not even black reads there: the ink turns pale.
        { "dark ink on a mid-grey plate", juce::Colour (22, 30, 42), juce::Colour (96, 110, 126), false, true },
        { "grey on a pale glass", greyInk, juce::Colour (226, 232, 222), true, false },
        // A ground where neither white nor black reaches the aim: the better of them.
        { "cream on the mid-tone ground", creamInk, juce::Colour (118, 118, 118), false, false, 4.5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto ink = imagegen::readableOn (c.ink, { c.ground });
        EXPECT_GE (imagegen::contrastRatio (ink, c.ground), c.atLeast);
        if (c.kept)
        {
            EXPECT_EQ (ink, c.ink);
            continue;
        }
        EXPECT_NE (ink, c.ink);
        if (c.lighter)
            EXPECT_GT (ink.getPerceivedBrightness(), c.ink.getPerceivedBrightness());
        // The hue stays where it has one.
        if (c.ink.getSaturation() > 0.5f)
            EXPECT_NEAR (ink.getHue(), c.ink.getHue(), 0.02f);
    }
}
