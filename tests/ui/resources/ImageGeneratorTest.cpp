/*
 * Renders the strips of the image catalogue and judges them by their pixels. A test picks an
 * entry, renders its whole strip once and cuts frames out of it; small helpers then turn a frame
 * into one number, such as a pointer angle, a pixel count or a sum of light, which the test
 * compares from frame to frame. Because the checks are mostly about order and difference between
 * frames, they allow a picture to be restyled. The exception is the comparison with the embedded
 * pictures, which is exact to the byte.
 */
#include "support/ui/PictureFonts.h"
#include "ui/resources/EmbeddedImages.h"

#include "ImageCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const imagegen::Fonts& fonts()
{
    return pictureFonts();
}

// Looks an entry up by its exact name and returns a reference into the catalogue, not a copy. An
// unknown name throws, so the calling test ends there with the name in its message.
const imagegen::ImageEntry& picture (const std::string& name)
{
    for (const auto& s : imagegen::imageCatalogue())
        if (s.name == name)
            return s;
    throw std::runtime_error ("no such picture: " + name);
}

// Frames lie one below the other, so with a frame height of 40, frame 3 starts at y = 120. The
// result refers to the strip's own pixels rather than copying them.
juce::Image frameOf (const juce::Image& strip, const imagegen::ImageEntry& s, int index)
{
    return strip.getClippedImage ({ 0, index * s.frameHeight, s.frameWidth, s.frameHeight });
}

// The weights add up to 1, so opaque white gives 1 and opaque pure red 0.299. Multiplying by alpha
// makes a fully transparent pixel count as dark whatever its colour.
float luminance (juce::Colour c)
{
    return c.getFloatAlpha() * (0.299f * c.getFloatRed() + 0.587f * c.getFloatGreen() + 0.114f * c.getFloatBlue());
}

// The test gets the position as well as the colour, so a caller can limit the count to a ring or a
// border.
template <typename Test>
int countPixels (const juce::Image& image, Test test)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += test (x, y, image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}

// A sum, not a mean: only totals of images of the same size can be compared.
float totalLuminance (const juce::Image& image)
{
    float sum = 0.0f;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            sum += luminance (image.getPixelAt (x, y));
    return sum;
}

// Walks the size of the first image only, so both must have the same size for the answer to mean
// equality. Frames of one strip do.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// Direction of the knob's pointer in degrees (0 up, clockwise), from the
// bright pixels near the centre; NaN when none is visible.
double pointerAngle (const juce::Image& frame)
{
    // Radii are fractions of the shorter side, so the same limits serve knobs of every size.
    const auto size = (double) juce::jmin (frame.getWidth(), frame.getHeight());
    const auto cx = frame.getWidth() * 0.5, cy = frame.getHeight() * 0.5;
    double sx = 0.0, sy = 0.0;
    int n = 0;
    for (int y = 0; y < frame.getHeight(); ++y)
        for (int x = 0; x < frame.getWidth(); ++x)
        {
            // Half a pixel is added to measure from pixel centres: in a frame 40 wide, columns 19
            // and 20 lie at -0.5 and +0.5, and a symmetrical pointer has no sideways bias.
            const auto dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            // Weighted by how far above the threshold a pixel is: the smoothed
            // edges move the centre on by less than a pixel, which the small
            // knobs need to show every step.
            const auto lit = (double) luminance (frame.getPixelAt (x, y)) - 0.7;
            // The radius stops short of the ring that litArcPixels counts, which begins at 0.38,
            // so the lit arc cannot pull the angle round.
            if (std::hypot (dx, dy) < 0.36 * size && lit > 0.0)
            {
                sx += dx * lit;
                sy += dy * lit;
                ++n;
            }
        }
    // Image y grows downwards, hence the minus, and x comes first so that 0 is up and clockwise is
    // positive. A sum of (1, 0) gives 90 degrees, and (-1, 1), down and to the left, gives -135.
    // The jump from 180 to -180 lies straight down, outside the travel of -135 to 135 that the
    // tests expect.
    return n < 3 ? std::nan ("") : juce::radiansToDegrees (std::atan2 (sx, -sy));
}

// Pixels of the lit arc: gold in the ring around the cap.
int litArcPixels (const juce::Image& frame)
{
    const auto size = (double) juce::jmin (frame.getWidth(), frame.getHeight());
    return countPixels (frame, [&] (int x, int y, juce::Colour c)
    {
        const auto r = std::hypot (x + 0.5 - frame.getWidth() * 0.5, y + 0.5 - frame.getHeight() * 0.5);
        // Gold means strong red and green with blue clearly lower: (230, 190, 90) counts, while a
        // white or grey of (230, 230, 230) fails on the blue.
        return r > 0.38 * size && c.getRed() > 180 && c.getGreen() > 160 && c.getBlue() < c.getRed() - 40;
    });
}

bool isButtonStrip (const imagegen::ImageEntry& s)
{
    return s.nameSpace == "ButtonBinImg";
}
} // namespace

TEST (ImageGenerator, TwoRunsGiveTheSameBytesAsTheEmbeddedPictures)
{
    const auto embedded = qorbit::images::embeddedImages();
    const auto& catalogue = imagegen::imageCatalogue();
    // The two lists are paired by index below, so they must have the same order as well as the
    // same length. The assertion stops the test before a shorter list is read past its end.
    ASSERT_EQ (embedded.size(), catalogue.size());
    for (size_t i = 0; i < catalogue.size(); ++i)
    {
        SCOPED_TRACE (catalogue[i].name);
        // Rendering twice shows up anything that one run leaves behind for the next. Whole PNG
        // files are compared, so the encoding has to be repeatable too, and a changed drawing
        // fails until the embedded pictures are made from it.
        const auto first = imagegen::encodePng (imagegen::renderStrip (catalogue[i], fonts()));
        const auto second = imagegen::encodePng (imagegen::renderStrip (catalogue[i], fonts()));
        EXPECT_EQ (first, second);
        EXPECT_TRUE (first.matches (embedded[i].data, (size_t) embedded[i].size));
    }
}

TEST (ImageGenerator, KnobPointersTurnClockwiseAndStayVisibleAtEveryStepCount)
{
    for (const auto& knob : imagegen::imageCatalogue())
    {
        // Selector strips that picture their choices (fade curves) have no pointer.
        if (knob.nameSpace != "KnobBinImg" || knob.frameOrder != "minimum to maximum")
            continue;
        for (const int count : { 3, 4, 5, 10, 12, 17, 18, 19, 49, 50, 101 })
        {
            SCOPED_TRACE (knob.name + " with " + std::to_string (count) + " frames");
            auto stepped = knob;
            // Only the copy gets the new count; the drawing has to spread the same travel over
            // however many frames are asked for.
            stepped.frameCount = count;
            const auto strip = imagegen::renderStrip (stepped, fonts());
            // A knob under 30 pixels cannot show a step of a few degrees
            // everywhere: there the pointer must never turn back and must turn
            // within every 8 degrees of travel.
            const bool small = juce::jmin (knob.frameWidth, knob.frameHeight) < 30;
            // The travel of 270 degrees has count - 1 steps. For a small knob, 101 frames give 8 *
            // 100 / 270 = 2.96, so a stride of 3; 49 and 50 give 2, and counts up to 19 give 1,
            // which is the strict check.
            const int stride = small ? juce::jmax (1, (int) std::ceil (8.0 * (count - 1) / 270.0)) : 1;
            std::vector<double> angles;
            // Both starting values lie below anything a frame can give, so frame 0 passes, even
            // with an arc of no pixels.
            double previousAngle = -1000.0;
            int previousArc = -1;
            for (int i = 0; i < count; ++i)
            {
                const auto frame = frameOf (strip, stepped, i);
                const auto angle = pointerAngle (frame);
                ASSERT_FALSE (std::isnan (angle)) << "no pointer in frame " << i;
                if (stride == 1)
                {
                    EXPECT_GT (angle, previousAngle) << "frame " << i;
                }
                else
                {
                    EXPECT_GE (angle, previousAngle) << "frame " << i;
                    if (i >= stride)
                    {
                        EXPECT_GT (angle, angles[(size_t) (i - stride)]) << "frame " << i;
                    }
                }
                angles.push_back (angle);
                const auto arc = litArcPixels (frame);
                // Equality is allowed because a small step may not light another whole pixel.
                EXPECT_GE (arc, previousArc) << "frame " << i;
                previousAngle = angle;
                previousArc = arc;
            }
            EXPECT_NEAR (pointerAngle (frameOf (strip, stepped, 0)), -135.0, 8.0);
            EXPECT_NEAR (pointerAngle (frameOf (strip, stepped, count - 1)), 135.0, 8.0);
            EXPECT_EQ (litArcPixels (frameOf (strip, stepped, 0)), 0);
            // After the loop this is the arc of the last frame.
            EXPECT_GT (previousArc, 20);
        }
    }
}

TEST (ImageGenerator, SettingKnobPointerStaysReadableAtTheHalfSizeThePopOversDrawIt)
{
    const auto& knob = picture ("knob_fxsetting_4040_101_png");
    const auto strip = imagegen::renderStrip (knob, fonts());
    double previous = -1000.0;
    // Only every fifth frame is compared, since a single step may be lost at this size. In a strip
    // of 101 frames over 270 degrees, that is 13.5 degrees between samples.
    for (int i = 0; i < knob.frameCount; i += 5)
    {
        const auto small = frameOf (strip, knob, i).rescaled (20, 20, juce::Graphics::highResamplingQuality);
        const auto angle = pointerAngle (small);
        ASSERT_FALSE (std::isnan (angle)) << "no pointer in frame " << i;
        EXPECT_GT (angle, previous) << "frame " << i;
        previous = angle;
    }
}

// The Tunavox's key knob, small among the note names printed around it:
// its pointer turns clockwise, key by key, from C at 7 o'clock to B at 5.
TEST (ImageGenerator, TheKeyKnobPointsFromCToBClockwise)
{
    const auto& knob = picture ("knob_blackscallop_4048_12_png");
    ASSERT_EQ (knob.frameCount, 12);
    const auto strip = imagegen::renderStrip (knob, fonts());
    double previous = -1000.0;
    for (int i = 0; i < 12; ++i)
    {
        const auto frame = frameOf (strip, knob, i);
        const auto angle = pointerAngle (frame);
        ASSERT_FALSE (std::isnan (angle)) << "no pointer in frame " << i;
        // Twelve keys over 270 degrees are about 24.5 degrees apart, so a margin of 15 still
        // leaves room for the pointer being measured from whole pixels.
        EXPECT_GT (angle, previous + 15.0) << "frame " << i;
        previous = angle;
        // Nothing drawn near the frame's edges, where the names lie.
        EXPECT_EQ (countPixels (frame, [] (int x, int y, juce::Colour c) { return (x < 6 || x > 33 || y < 10 || y > 37) && c.getAlpha() > 0; }), 0);
    }
    EXPECT_NEAR (pointerAngle (frameOf (strip, knob, 0)), -135.0, 8.0);
    EXPECT_NEAR (previous, 135.0, 8.0);
}

// The Tunavox's scale and interval windows: every frame's text differs from
// the others', light on the window's dark field.
TEST (ImageGenerator, EachFrameOfASelectorWindowShowsItsOwnText)
{
    for (const auto* name : { "knob_tunavox_6412_18_png", "knob_tunavox_2611_17_png" })
    {
        SCOPED_TRACE (name);
        const auto& window = picture (name);
        const auto strip = imagegen::renderStrip (window, fonts());
        for (int a = 0; a < window.frameCount; ++a)
        {
            const auto frame = frameOf (strip, window, a);
            // A handful of bright pixels shows that there is text at all; without this, an empty
            // frame could pass as merely different from the rest.
            EXPECT_GT (countPixels (frame, [] (int, int, juce::Colour c) { return luminance (c) > 0.5f; }), 8) << a;
            EXPECT_EQ (countPixels (frame, [] (int, int, juce::Colour c) { return c.getAlpha() < 255; }), 0) << a;
            // Starting at a + 1 compares each pair once and never a frame with itself.
            for (int b = a + 1; b < window.frameCount; ++b)
                EXPECT_FALSE (samePixels (frame, frameOf (strip, window, b))) << "frames " << a << " and " << b;
        }
    }
}

TEST (ImageGenerator, MetersLightOneMoreSegmentPerFrame)
{
    for (const auto* name : { "display_meter_main_4911_11_png", "display_input_meter_7610_11_png" })
    {
        SCOPED_TRACE (name);
        const auto& meter = picture (name);
        const auto strip = imagegen::renderStrip (meter, fonts());
        int previous = -1;
        for (int i = 0; i < meter.frameCount; ++i)
        {
            // Lit segments are told from unlit ones by being both saturated and bright, so greys
            // and dark colours are not counted.
            const auto lit = countPixels (frameOf (strip, meter, i),
                                          [] (int, int, juce::Colour c) { return c.getSaturation() > 0.4f && c.getBrightness() > 0.6f; });
            EXPECT_GT (lit, previous) << "frame " << i;
            previous = lit;
        }
        // The last frame must light more than half of the whole picture, so growth by a few pixels
        // a frame is not enough.
        EXPECT_GT (previous, meter.frameWidth * meter.frameHeight / 2);
    }
}

TEST (ImageGenerator, EveryFrameOfAButtonOrLightLooksDifferentAndOnIsBrighterThanOff)
{
    for (const auto& s : imagegen::imageCatalogue())
    {
        if (! isButtonStrip (s) && s.name != "display_peakled_red_1305_2_png")
            continue;
        SCOPED_TRACE (s.name);
        const auto strip = imagegen::renderStrip (s, fonts());
        for (int a = 0; a < s.frameCount; ++a)
            for (int b = a + 1; b < s.frameCount; ++b)
                EXPECT_FALSE (samePixels (frameOf (strip, s, a), frameOf (strip, s, b))) << "frames " << a << " and " << b;

        // Off and on (or at rest and lit) are frames 0 and 1, 0 and 2, or 0 and 3 by the strip's frame count.
        const int on = s.frameCount == 5 ? 3 : (s.frameCount == 3 ? 2 : 1);
        // A strip of two frames in some other order has no off and on to compare, so it only has
        // to pass the difference check above.
        if (s.frameOrder == "off, on" || s.frameCount > 2)
        {
            EXPECT_GT (totalLuminance (frameOf (strip, s, on)), totalLuminance (frameOf (strip, s, 0)));
        }
    }
}

TEST (ImageGenerator, IconsFillTheirTileAndHaveTheirHeight)
{
    for (const auto& s : imagegen::imageCatalogue())
    {
        if (s.nameSpace != "FxIconBinImg")
            continue;
        SCOPED_TRACE (s.name);
        const auto icon = imagegen::renderStrip (s, fonts());
        EXPECT_EQ (icon.getHeight(), imagegen::iconHeight);
        // Nearly opaque pixels count as covered; the quarter left over allows for see-through
        // corners and smoothed edges.
        const auto covered = countPixels (icon, [] (int, int, juce::Colour c) { return c.getAlpha() > 200; });
        EXPECT_GT (covered, icon.getWidth() * icon.getHeight() * 3 / 4);
    }
}

TEST (ImageGenerator, AMissingFontFileIsReportedByName)
{
    juce::String error;
    const auto missing = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("no-such-font.ttf");
    // Each call pairs one bad file with one good one, in turn as the first and the second
    // argument, so the message has to name the right file of the two.
    EXPECT_FALSE (imagegen::Fonts::load (missing, juce::File (QORBIT_FONT_BOLD), error).has_value());
    EXPECT_TRUE (error.contains (missing.getFullPathName()));

    const auto notAFont = juce::File::createTempFile (".ttf");
    ASSERT_TRUE (notAFont.replaceWithText ("not a font"));
    EXPECT_FALSE (imagegen::Fonts::load (juce::File (QORBIT_FONT_REGULAR), notAFont, error).has_value());
    // The same string is used for both calls. The paths differ, so text left from the first
    // failure cannot satisfy this check.
    EXPECT_TRUE (error.contains (notAFont.getFullPathName()));
    notAFont.deleteFile();
}
