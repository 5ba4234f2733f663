/*
 * Finds the texts a painter draws by giving it a renderer that notes glyphs, then joining the
 * glyphs back into lines. The painter runs twice, on one canvas with its glyphs and on one
 * without, and the pixels that differ show what lies under the ink. It has to draw the same thing
 * both times, or other changes count as ink. The recorders write into lists their caller owns,
 * which are read once the painting is over. The contrast functions judge an ink against its
 * grounds and move it until it stands out.
 */
#include "DrawnTexts.h"

#include <cmath>
#include <map>

namespace imagegen
{
// Named: the generator is one unity translation unit.
namespace drawntexts
{
// The origin stays in the painter's own coordinates, with the transform beside it, so that the
// glyphs of a rotated line still share one y and can be compared along the line.
struct DrawnGlyph
{
    int number = 0;
    juce::Font font;
    juce::Point<float> origin;      // on the baseline, where the painter placed it
    juce::AffineTransform toPicture; // from the painter's coordinates
    juce::Colour ink;
};

// A software renderer that notes every glyph with the font, colour and
// transform it is drawn with, and draws it or leaves it out; and, where asked,
// every image it draws with the ground under it.
class GlyphRecorder final : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    // Glyphs found in `inksFrom`, the same glyph where `toInks` takes it,
    // are drawn in its ink in place of the painter's.
    GlyphRecorder (const juce::Image& image, bool drawsGlyphs, std::vector<DrawnGlyph>& glyphsOut,
                   std::vector<DrawnImage>* imagesOut = nullptr, const std::vector<DrawnGlyph>* inksFrom = nullptr,
                   juce::AffineTransform toInks = {})
        : juce::LowLevelGraphicsSoftwareRenderer (image), canvas (image), draws (drawsGlyphs), glyphs (glyphsOut),
          images (imagesOut), inks (inksFrom), toInkGlyphs (toInks)
    {
    }

    // The ground is noted before the base class draws, since afterwards the image itself would be
    // in it. An image wholly outside the canvas is still noted, with an invalid ground.
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        if (images != nullptr && image.isValid())
        {
            const auto toCanvas = t.followedBy (stack->transform.getTransform());
            const auto box = image.getBounds().toFloat().transformedBy (toCanvas).getSmallestIntegerContainer().getIntersection (
                canvas.getBounds());
            // A clipped image shares its pixels with the canvas, so without the copy later drawing
            // would change the noted ground.
            images->push_back ({ image, toCanvas, box.isEmpty() ? juce::Image() : canvas.getClippedImage (box).createCopy(),
                                 box.getPosition() });
        }
        juce::LowLevelGraphicsSoftwareRenderer::drawImage (image, t);
    }

    void drawGlyph (int number, const juce::AffineTransform& t) override
    {
        // Put back at the end: a borrowed ink holds for this one glyph, not for what the painter
        // draws next.
        const auto painters = stack->fillType;
        if (inks != nullptr)
        {
            // The glyph's origin goes to the canvas and from there to the coordinates `inks` was
            // noted in. The small tolerance absorbs rounding, yet keeps a text apart from a shadow
            // one pixel off.
            const auto at = juce::Point<float>().transformedBy (t.followedBy (stack->transform.getTransform()).followedBy (toInkGlyphs));
            for (const auto& glyph : *inks)
                if (glyph.number == number && glyph.origin.transformedBy (glyph.toPicture).getDistanceFrom (at) < 0.01f)
                {
                    stack->fillType = juce::FillType (glyph.ink);
                    break;
                }
        }
        const auto& fill = stack->fillType;
        // A gradient counts as its middle colour with the fill's opacity, an image fill as no ink
        // at all. A borrowed ink is what gets noted, as the fill has already been changed above.
        const auto ink = fill.isColour()     ? fill.colour
                         : fill.isGradient() ? fill.gradient->getColourAtPosition (0.5).withMultipliedAlpha (fill.getOpacity())
                                             : juce::Colours::transparentBlack;
        glyphs.push_back ({ number, getFont(), juce::Point<float>().transformedBy (t), stack->transform.getTransform(), ink });
        if (draws)
            juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (number, t);
        stack->fillType = painters;
    }

private:
    juce::Image canvas;
    bool draws;
    // Owned by the caller and has to outlive the recorder, as do the lists pointed to below.
    std::vector<DrawnGlyph>& glyphs;
    std::vector<DrawnImage>* images;
    const std::vector<DrawnGlyph>* inks;
    juce::AffineTransform toInkGlyphs;
};

// The character each printable glyph of the font stands for.
std::map<int, juce::juce_wchar> charactersOf (const juce::Font& font)
{
    juce::String printable;
    for (juce::juce_wchar c = 33; c < 127; ++c)
        printable += juce::String::charToString (c);
    juce::Array<int> numbers;
    juce::Array<float> offsets;
    font.getGlyphPositions (printable, numbers, offsets);
    std::map<int, juce::juce_wchar> characters;
    // Pairs glyphs and characters by index, which relies on one glyph per character. Where two
    // characters share a glyph, emplace keeps the first.
    for (int i = 0; i < numbers.size() && i < printable.length(); ++i)
        characters.emplace (numbers[i], printable[i]);
    return characters;
}

// How far the text's last glyph stands from its first.
float advance (const juce::Font& font, const juce::String& text)
{
    juce::Array<int> numbers;
    juce::Array<float> offsets;
    font.getGlyphPositions (text, numbers, offsets);
    return numbers.size() >= 2 && offsets.size() >= numbers.size() ? offsets[numbers.size() - 1] - offsets[0] : 0.0f;
}

// The determinant is the factor on areas, so its root is the factor on lengths: doubling both axes
// gives 4 and so 2, a plain rotation gives 1. The absolute value covers mirrored transforms.
float scaleOf (const juce::AffineTransform& t)
{
    return std::sqrt (std::abs (t.getDeterminant()));
}

struct Run
{
    std::vector<DrawnGlyph> glyphs;
    juce::String text;
    // In the painter's coordinates like the origins, and 0 until runsOf has grouped all the
    // glyphs.
    float end = 0.0f; // the last glyph's advance edge, along the line
};

// Whether `next` continues the run: same font, colour and line, placed where
// the last glyph's advance, or one to three spaces after it, puts it.
bool continues (const Run& run, const DrawnGlyph& next, const std::map<int, juce::juce_wchar>& characters, juce::juce_wchar& nextChar)
{
    const auto& last = run.glyphs.back();
    if (last.font != next.font || last.ink != next.ink || last.toPicture != next.toPicture
        || std::abs (last.origin.y - next.origin.y) > 0.01f)
        return false;
    // A glyph outside the printable set neither continues a run nor is continued, so it ends up in
    // a run of its own.
    const auto a = characters.find (last.number), b = characters.find (next.number);
    if (a == characters.end() || b == characters.end())
        return false;
    nextChar = b->second;
    juce::String between;
    // Tries the pair without a space first. If the pair's step is 6 and a space is 3 wide, a glyph
    // 6 further on joins directly, one 9 or 12 further on joins across spaces, and one 20 further
    // on starts a new run.
    for (int spaces = 0; spaces <= 3; ++spaces, between += " ")
    {
        const auto step = advance (next.font, juce::String::charToString (a->second) + between + juce::String::charToString (b->second));
        if (std::abs (last.origin.x + step - next.origin.x) < 0.25f)
        {
            if (spaces > 0)
                nextChar = 0; // marks the spaces, added by the caller
            return true;
        }
    }
    return false;
}

// Takes the glyphs in drawing order and tries only the newest run, so a line interrupted by
// another text comes out as two runs. The ends are worked out in a second pass, when the last
// glyph of each run is known.
std::vector<Run> runsOf (const std::vector<DrawnGlyph>& glyphs)
{
    std::vector<Run> runs;
    std::map<juce::String, std::map<int, juce::juce_wchar>> charactersByFont;
    for (const auto& glyph : glyphs)
    {
        auto& characters = charactersByFont.try_emplace (glyph.font.toString(), std::map<int, juce::juce_wchar> {}).first->second;
        if (characters.empty())
            characters = charactersOf (glyph.font);
        juce::juce_wchar c = '?';
        if (! runs.empty() && continues (runs.back(), glyph, characters, c))
        {
            // Zero stands for one to three spaces, and the text gets a single one for them. The
            // lookup finds its entry, because `continues` has just checked that it is there.
            runs.back().text += c == 0 ? juce::String (" ") + juce::String::charToString (characters[glyph.number])
                                       : juce::String::charToString (c);
            runs.back().glyphs.push_back (glyph);
            continue;
        }
        const auto found = characters.find (glyph.number);
        runs.push_back ({ { glyph }, found != characters.end() ? juce::String::charToString (found->second) : "?" });
    }
    for (auto& run : runs)
    {
        const auto& last = run.glyphs.back();
        const auto found = charactersByFont[last.font.toString()].find (last.number);
        // A glyph with no known character is taken to be half the font's height wide.
        const auto width = found != charactersByFont[last.font.toString()].end()
                               ? last.font.getStringWidthFloat (juce::String::charToString (found->second))
                               : last.font.getHeight() * 0.5f;
        run.end = last.origin.x + width;
    }
    return runs;
}

// A run drawn again just after in its place, off by at most 1.5 pixels.
bool isShadow (const Run& run, const Run& next)
{
    if (run.glyphs.size() != next.glyphs.size() || run.text != next.text)
        return false;
    const auto offset = next.glyphs.front().origin.transformedBy (next.glyphs.front().toPicture)
                        - run.glyphs.front().origin.transformedBy (run.glyphs.front().toPicture);
    // Judged in picture pixels: an offset of (0, 1) makes a shadow, (2, 0) does not. A run
    // repeated exactly on the spot is no shadow either, so both are reported.
    return ! offset.isOrigin() && std::abs (offset.x) <= 1.5f && std::abs (offset.y) <= 1.5f;
}

// The canvases start out transparent, so pixels nobody painted count as black.
juce::Colour opaque (juce::Colour c)
{
    return juce::Colours::black.overlaidWith (c);
}

// What lies under the text's ink: the bare picture where the drawn one
// differs from it, weighted by how much; the bare box where it does not.
juce::Colour paperUnder (juce::Rectangle<int> box, const juce::Image& drawn, const juce::Image& bare)
{
    double r = 0, g = 0, b = 0, weight = 0, plainR = 0, plainG = 0, plainB = 0;
    int plain = 0;
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
        {
            const auto under = opaque (bare.getPixelAt (x, y)), over = opaque (drawn.getPixelAt (x, y));
            // The channel that changed most sets the weight, so fully inked pixels count for more
            // than faint edges. From (200, 200, 200) to (0, 50, 200) the weight is 200.
            const double w = juce::jmax (std::abs (under.getRed() - over.getRed()), std::abs (under.getGreen() - over.getGreen()),
                                         std::abs (under.getBlue() - over.getBlue()));
            r += w * under.getRed();
            g += w * under.getGreen();
            b += w * under.getBlue();
            weight += w;
            plainR += under.getRed();
            plainG += under.getGreen();
            plainB += under.getBlue();
            ++plain;
        }
    // Red 100 with weight 200 and red 200 with weight 50 give (20000 + 10000) / 250 = 120. A mean
    // of channels stays within 0 to 255, so it fits the cast.
    if (weight > 0.0)
        return juce::Colour ((juce::uint8) std::lround (r / weight), (juce::uint8) std::lround (g / weight),
                             (juce::uint8) std::lround (b / weight));
    // The box is empty when the text lies wholly off the canvas.
    if (plain == 0)
        return juce::Colours::black;
    return juce::Colour ((juce::uint8) std::lround (plainR / plain), (juce::uint8) std::lround (plainG / plain),
                         (juce::uint8) std::lround (plainB / plain));
}

double linear (juce::uint8 channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4);
}

// Runs from 0 for black to 1 for white. Alpha is ignored, so a translucent colour has to be laid
// over its ground before it comes here.
double luminance (juce::Colour c)
{
    return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
}
} // namespace drawntexts

// The order of the two does not matter, as the lighter is divided by the darker. White and black
// give 1.05 / 0.05 = 21.
double contrastRatio (juce::Colour a, juce::Colour b)
{
    const auto la = drawntexts::luminance (a), lb = drawntexts::luminance (b);
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}

juce::Colour readableOn (juce::Colour ink, const std::vector<juce::Colour>& grounds)
{
    const auto least = [&] (juce::Colour c)
    {
        // The highest ratio there is, so a ground can only lower it. With no grounds the ink
        // therefore passes unchanged, and the averages below never divide by zero.
        double ratio = 21.0;
        for (const auto ground : grounds)
            ratio = juce::jmin (ratio, contrastRatio (ground.overlaidWith (c), ground));
        return ratio;
    };
    if (least (ink) >= pictureTextContrast)
        return ink;
    double groundLuminance = 0.0, inkLuminance = 0.0;
    for (const auto ground : grounds)
    {
        groundLuminance += drawntexts::luminance (ground) / (double) grounds.size();
        inkLuminance += drawntexts::luminance (ground.overlaidWith (ink)) / (double) grounds.size();
    }
    const bool lighter = inkLuminance >= groundLuminance;
    // A mid-tone ground allows no more than about 4.6 to 1 (in white or
    // black): then the best of them.
    auto best = ink;
    // Goes first the way the ink already leans, then the other way. It stops at the first step
    // that suffices, so the ink changes as little as twentieths allow: step 4 mixes in 20 percent.
    for (const auto towards : { lighter ? juce::Colours::white : juce::Colours::black,
                                lighter ? juce::Colours::black : juce::Colours::white })
        for (int step = 1; step <= 20; ++step)
        {
            const auto moved = ink.interpolatedWith (towards, (float) step / 20.0f);
            if (least (moved) >= pictureTextContrast)
                return moved;
            if (least (moved) > least (best))
                best = moved;
        }
    return best;
}

namespace drawntexts
{
std::vector<DrawnText> textsDrawnWith (int width, int height,
                                       const std::function<void (juce::Graphics&, const juce::Image&)>& paint,
                                       std::vector<DrawnImage>* images, const std::vector<DrawnGlyph>* inks,
                                       juce::AffineTransform toInks)
{
    std::vector<drawntexts::DrawnGlyph> glyphs, unused;
    // Both canvases are cleared on creation. The const holds for the handle only: the recorder
    // draws into the same pixels through its own copy of it.
    const juce::Image drawn (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    const juce::Image bare (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        drawntexts::GlyphRecorder recorder (drawn, true, glyphs, images, inks, toInks);
        juce::Graphics g (recorder);
        paint (g, drawn);
    }
    {
        drawntexts::GlyphRecorder recorder (bare, false, unused);
        juce::Graphics g (recorder);
        paint (g, bare);
    }
    const auto runs = drawntexts::runsOf (glyphs);
    std::vector<DrawnText> texts;
    for (size_t i = 0; i < runs.size(); ++i)
    {
        const auto& run = runs[i];
        // The shadow comes first and its text right after, so the earlier of the two is dropped.
        if (i + 1 < runs.size() && drawntexts::isShadow (run, runs[i + 1]))
            continue;
        const auto& first = run.glyphs.front();
        const auto& font = first.font;
        // The origin lies on the baseline, so the box starts one ascent above it: with y 50,
        // ascent 9 and height 12 it spans 41 to 53.
        const juce::Rectangle<float> line { first.origin.x, first.origin.y - font.getAscent(), run.end - first.origin.x,
                                            font.getHeight() };
        // For a rotated line this is the upright box around it. Only `box` is cut to the canvas;
        // the reported extent may reach beyond.
        const auto extent = line.transformedBy (first.toPicture);
        const auto box = extent.getSmallestIntegerContainer().getIntersection (drawn.getBounds());
        const auto paper = drawntexts::paperUnder (box, drawn, bare);
        texts.push_back ({ run.text, extent, font.getHeight() * drawntexts::scaleOf (first.toPicture), paper.overlaidWith (first.ink), paper });
    }
    return texts;
}
} // namespace drawntexts

std::vector<DrawnText> textsDrawnBy (int width, int height,
                                     const std::function<void (juce::Graphics&, const juce::Image&)>& paint,
                                     std::vector<DrawnImage>* images)
{
    return drawntexts::textsDrawnWith (width, height, paint, images, nullptr, {});
}

std::vector<DrawnText> textsOf (const ImageEntry& picture, const Fonts& fonts)
{
    return textsDrawnBy (picture.frameWidth, picture.frameHeight,
                         [&] (juce::Graphics& g, const juce::Image& canvas)
                         {
                             const Frame frame { g, fonts,
                                                 { 0.0f, 0.0f, (float) picture.frameWidth, (float) picture.frameHeight },
                                                 0, picture.frameCount, &canvas, 0 };
                             picture.paint (frame);
                         });
}

std::vector<int> framesWithTexts (const ImageEntry& picture, const Fonts& fonts)
{
    std::vector<int> frames;
    // One canvas serves all the frames without being cleared, as only the glyph list is looked at,
    // and the painter is given no canvas to read.
    const juce::Image own (juce::Image::ARGB, picture.frameWidth, picture.frameHeight, true, juce::SoftwareImageType());
    for (int frame = 0; frame < picture.frameCount; ++frame)
    {
        // Fresh for each frame, or one frame's glyphs would count for the frames after it.
        std::vector<drawntexts::DrawnGlyph> glyphs;
        {
            drawntexts::GlyphRecorder recorder (own, false, glyphs);
            juce::Graphics g (recorder);
            picture.paint ({ g, fonts, { 0.0f, 0.0f, (float) picture.frameWidth, (float) picture.frameHeight }, frame,
                             picture.frameCount, nullptr, 0 });
        }
        if (! glyphs.empty())
            frames.push_back (frame);
    }
    return frames;
}

// Paints the frame alone to learn its inks, then in its place on the canvas with those inks.
// `fromFrame` has to be invertible, since its inverse leads each glyph back to its twin from the
// first painting.
std::vector<DrawnText> textsOf (const ImageEntry& picture, int frame, const Fonts& fonts, juce::Point<int> canvasSize,
                                juce::Rectangle<int> part, juce::AffineTransform fromFrame, const DrawnImage& under)
{
    const juce::Rectangle<float> area { 0.0f, 0.0f, (float) picture.frameWidth, (float) picture.frameHeight };
    // The inks as the generator chose them, on the frame alone.
    std::vector<drawntexts::DrawnGlyph> alone;
    {
        const juce::Image own (juce::Image::ARGB, picture.frameWidth, picture.frameHeight, true, juce::SoftwareImageType());
        drawntexts::GlyphRecorder recorder (own, true, alone);
        juce::Graphics g (recorder);
        picture.paint ({ g, fonts, area, frame, picture.frameCount, &own, 0 });
    }
    return drawntexts::textsDrawnWith (canvasSize.x, canvasSize.y,
                                       [&] (juce::Graphics& g, const juce::Image&)
                                       {
                                           // Drawn before the transform is added, because groundAt
                                           // is in canvas pixels. The ground is invalid for an
                                           // image that lay outside the canvas.
                                           if (under.ground.isValid())
                                               g.drawImageAt (under.ground, under.groundAt.x, under.groundAt.y);
                                           // `part` is in the frame's coordinates, so the
                                           // transform has to come before the clip.
                                           g.addTransform (fromFrame);
                                           g.reduceClipRegion (part);
                                           picture.paint ({ g, fonts, area, frame, picture.frameCount, nullptr, 0 });
                                       },
                                       nullptr, &alone, fromFrame.inverted());
}
} // namespace imagegen
