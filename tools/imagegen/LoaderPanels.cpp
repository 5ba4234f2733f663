/*
 * Builds painters for rack-style panel faces, routing diagrams, screens, fade curves and handles,
 * plus small icon glyphs. Each factory returns a lambda that captures its settings by value, so
 * nothing is drawn until the painter is called with a Frame. The frame's index then picks the
 * variant: a routing layout, lit or unlit glass, an easing type, or one painter out of a list.
 * Painting runs from back to front, since later fills cover earlier ones. The results depend only
 * on the frame and the captured settings, because no state is kept between calls.
 */
#include "Painters.h"

#include <cmath>

namespace imagegen
{
namespace
{
// Fixed faint vertical brushing (no randomness: every run draws the same bytes).
void drawBrushedFace (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour face)
{
    // Sets the gradient as the current fill, so the base must be filled before the loop below
    // replaces it with plain colours.
    g.setGradientFill (juce::ColourGradient::vertical (face.brighter (0.12f), area.getY(), face.darker (0.3f), area.getBottom()));
    g.fillRect (area);
    for (int x = (int) area.getX(); x < (int) area.getRight(); x += 2)
    {
        // The alpha follows a fixed cycle of five strengths: x = 0, 2, 4, 6, 8 gives remainders 0,
        // 4, 3, 2, 1, so alphas 0, 0.024, 0.018, 0.012, 0.006, and the pattern repeats every 10
        // pixels.
        g.setColour (juce::Colours::white.withAlpha ((x * 7 % 5) * 0.006f));
        g.fillRect ((float) x, area.getY(), 1.0f, area.getHeight());
    }
}

// Paints one recess in the style its kind asks for. Outlines are stroked on a box shrunk by half a
// pixel, which keeps a one pixel stroke wholly inside the well's own rectangle.
void drawWell (juce::Graphics& g, const paint::PanelWell& well)
{
    const auto box = well.box.toFloat();
    switch (well.kind)
    {
        case paint::PanelWell::Kind::band:
            g.setColour (juce::Colours::black.withAlpha (0.22f));
            g.fillRoundedRectangle (box, 4.0f);
            g.setColour (juce::Colours::white.withAlpha (0.06f));
            g.drawRoundedRectangle (box.reduced (0.5f), 4.0f, 1.0f);
            break;
        case paint::PanelWell::Kind::field:
            g.setColour (palette::well);
            g.fillRoundedRectangle (box, 2.0f);
            g.setColour (palette::outline);
            g.drawRoundedRectangle (box.reduced (0.5f), 2.0f, 1.0f);
            // A light line on the pixel row just under the box makes the field look sunk into the
            // face; it stops 2 pixels short at both ends to follow the rounded corners.
            g.setColour (juce::Colours::white.withAlpha (0.08f));
            g.drawHorizontalLine ((int) box.getBottom(), box.getX() + 2.0f, box.getRight() - 2.0f);
            break;
        case paint::PanelWell::Kind::screen:
            // A pale screen: the response pictures draw dark ink on it.
            g.setColour (palette::outline);
            g.fillRoundedRectangle (box, 2.0f);
            // The pale fill is inset by 1 pixel, so the outline colour filled before it stays
            // visible as a rim.
            g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (236, 226, 184), box.getY(),
                                                               juce::Colour (206, 194, 148), box.getBottom()));
            g.fillRoundedRectangle (box.reduced (1.0f), 1.5f);
            break;
        case paint::PanelWell::Kind::groove:
        {
            // Only the box's width and centre line count here: the slot is 3 pixels high however
            // tall the box is, so a box 20 high leaves 8.5 pixels free above and below.
            const auto slot = box.withSizeKeepingCentre (box.getWidth(), 3.0f);
            g.setColour (palette::groove);
            g.fillRoundedRectangle (slot, 1.5f);
            g.setColour (juce::Colours::white.withAlpha (0.1f));
            g.drawHorizontalLine ((int) slot.getBottom(), slot.getX() + 1.0f, slot.getRight() - 1.0f);
            break;
        }
    }
}

void drawLetterBox (juce::Graphics& g, const Fonts& fonts, juce::Rectangle<float> box, juce::juce_wchar letter, juce::Colour ink)
{
    g.setColour (ink.withAlpha (0.2f));
    g.fillRect (box);
    g.setColour (ink);
    g.drawRect (box, 1.0f);
    // The letter's height follows the box, less one pixel: the 9 pixel boxes of the routing
    // diagram get an 8 pixel font.
    g.setFont (fonts.bold (box.getHeight() - 1.0f));
    g.drawText (juce::String::charToString (letter), box, juce::Justification::centred, false);
}

// Standard easing shapes: the pictures only show the curve's character.
float easing (int type, float x)
{
    // Expects x from 0 to 1 and returns a rising value in that same range. Type 0, like a number
    // without a case, is a straight line.
    const float p = juce::MathConstants<float>::pi;
    switch (type)
    {
        case 1: return 0.5f - 0.5f * std::cos (p * x);
        // The two halves meet at 0.5 when x is 0.5, so the curve has no jump; x = 0.25 gives
        // 0.0625 and x = 0.75 gives 0.9375.
        case 2: return x < 0.5f ? 4.0f * x * x * x : 1.0f - std::pow (-2.0f * x + 2.0f, 3.0f) / 2.0f;
        case 3: return x < 0.5f ? std::pow (2.0f, 20.0f * x - 10.0f) / 2.0f : (2.0f - std::pow (2.0f, -20.0f * x + 10.0f)) / 2.0f;
        case 4: return 1.0f - std::cos (p * x / 2.0f);
        case 5: return x * x * x;
        // Starts at 2^-10, about 0.001, rather than exactly 0. Type 9 likewise ends at about
        // 0.999, a gap too small to see in the picture.
        case 6: return std::pow (2.0f, 10.0f * x - 10.0f);
        case 7: return std::sin (p * x / 2.0f);
        case 8: return 1.0f - std::pow (1.0f - x, 3.0f);
        case 9: return 1.0f - std::pow (2.0f, -10.0f * x);
        default: return x;
    }
}
} // namespace

namespace paint
{
// Paints a whole panel background: face, border, wells, captions, then title and subtitle. Wells
// have to come before captions, because a caption may lie on a well and would otherwise be
// covered.
FramePainter rackPanel (RackPanelLook look)
{
    return [look] (const Frame& f)
    {
        auto& g = f.g;
        drawBrushedFace (g, f.area, look.face);
        g.setColour (palette::outline);
        g.drawRect (f.area, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.drawHorizontalLine (1, 1.0f, f.area.getRight() - 1.0f);
        for (const auto& well : look.wells)
            drawWell (g, well);
        for (const auto& caption : look.captions)
        {
            // The ink is settled per caption from the line's centred place and font, so the font
            // and box here must match those used for drawing below.
            g.setColour (inkFor (f, look.ink, centredLine (f.fonts.bold (caption.height), caption.text, caption.box.toFloat())));
            g.setFont (f.fonts.bold (caption.height));
            // One line only: text too wide for its box is squeezed to as little as 70 percent of
            // its width.
            g.drawFittedText (caption.text, caption.box, juce::Justification::centred, 1, 0.7f);
        }
        auto title = look.titleBox.toFloat();
        // removeFromTop also shrinks title itself, so the subtitle below gets what is left. A
        // title box 40 high gives the name 24.8 and the subtitle 15.2.
        drawFittedName (g, f.fonts.bold (17.0f), look.title, title.removeFromTop (title.getHeight() * 0.62f), palette::accent, 1);
        g.setColour (look.ink);
        g.setFont (f.fonts.regular (8.0f));
        g.drawFittedText (look.subtitle, title.toNearestInt(), juce::Justification::centred, 1, 0.7f);
    };
}

// The wells are recesses the widgets sit in and across (a slider over its
// groove, a knob on its row band), not plates with a border to keep within.
PanelFace faceOf (const RackPanelLook& look, juce::Rectangle<float>)
{
    // Reports the same captions that rackPanel draws; the title and subtitle are not among them.
    return { look.captions, {} };
}

// Draws one routing per frame as lettered boxes joined by lines. Frame 0 is labelled ROUTING 1,
// and the frame order must match the order of the layouts table.
FramePainter irQuadRouting()
{
    return [] (const Frame& f)
    {
        auto& g = f.g;
        const auto ink = palette::accent;
        g.setColour (palette::outline);
        g.fillRoundedRectangle (f.area, 3.0f);
        g.setColour (palette::well);
        g.fillRoundedRectangle (f.area.reduced (1.0f), 2.5f);
        g.setColour (ink.withAlpha (0.7f));
        g.setFont (f.fonts.bold (8.0f));
        g.drawText ("ROUTING " + juce::String (f.index + 1), f.area.withHeight (11.0f).translated (0.0f, 1.0f),
                    juce::Justification::centred, false);

        // Boxes on a grid: a bracket sums a column's boxes, boxes side by
        // side on one row are convolved in series.
        struct Place { float column, row; };
        struct Sum { float column, firstRow, lastRow; };
        struct Layout { std::vector<Place> places; std::vector<Sum> sums; };
        // Boxes are lettered by their position in the list, so reordering places changes the
        // letters. The third layout sums A and B, then runs through C and D; row 0.5 puts those
        // two midway between the summed rows.
        const std::vector<Layout> layouts {
            { { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 3 } }, { { 0, 0, 3 } } },
            { { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 1 } }, { { 0, 0, 2 } } },
            { { { 0, 0 }, { 0, 1 }, { 1, 0.5f }, { 2, 0.5f } }, { { 0, 0, 1 } } },
            { { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } }, { { 1, 0, 1 } } },
            { { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } }, {} },
        };
        // An index past the table shows the last layout instead of reading out of range.
        const auto& layout = layouts[(size_t) juce::jlimit (0, 4, f.index)];
        const float w = 10.0f, h = 9.0f, gapX = 5.0f, gapY = 2.0f;
        float columns = 0.0f, rowsUsed = 0.0f;
        for (const auto& p : layout.places)
        {
            columns = juce::jmax (columns, p.column + 1.0f);
            rowsUsed = juce::jmax (rowsUsed, p.row + 1.0f);
        }
        const auto diagram = f.area.withTrimmedTop (12.0f).reduced (3.0f, 2.0f);
        // The last column has no gap after it, hence the subtraction: four columns take 4 * 15 - 5
        // = 55 pixels. Rows work alike, four of them taking 4 * 11 - 2 = 42.
        const float left = diagram.getCentreX() - (columns * (w + gapX) - gapX) / 2.0f;
        const float top = diagram.getCentreY() - (rowsUsed * (h + gapY) - gapY) / 2.0f;
        const auto boxAt = [&] (Place p) {
            return juce::Rectangle<float> (left + p.column * (w + gapX), top + p.row * (h + gapY), w, h);
        };

        g.setColour (ink.withAlpha (0.6f));
        // Joins boxes that share a row and sit in neighbouring columns. Comparing the floats
        // exactly works because the rows and columns are small literals such as 0, 0.5 and 1.
        for (const auto& a : layout.places)
            for (const auto& b : layout.places)
                if (b.row == a.row && b.column == a.column + 1.0f)
                    g.drawLine (boxAt (a).getRight(), boxAt (a).getCentreY(), boxAt (b).getX(), boxAt (b).getCentreY(), 1.0f);
        for (const auto& sum : layout.sums)
        {
            const auto first = boxAt ({ sum.column, sum.firstRow }), last = boxAt ({ sum.column, sum.lastRow });
            const float x = first.getRight() + 2.0f, y0 = first.getCentreY(), y1 = last.getCentreY();
            const float middle = (y0 + y1) / 2.0f;
            g.drawLine (first.getRight(), y0, x, y0, 1.0f);
            g.drawLine (first.getRight(), y1, x, y1, 1.0f);
            g.drawLine (x, y0, x, y1, 1.0f);
            // Leaves the bracket at its mid height and runs to where the next column starts. With
            // rows 0 to 2 that is the centre of row 1, where D stands; after a last column it is a
            // short output stub.
            g.drawLine (x, middle, boxAt ({ sum.column + 1.0f, 0.0f }).getX(), middle, 1.0f);
        }
        for (size_t i = 0; i < layout.places.size(); ++i)
            drawLetterBox (g, f.fonts, boxAt (layout.places[i]), (juce::juce_wchar) ('A' + i), ink);
    };
}

// Frame 0 is the unlit glass and later frames are lit. The unlit colour is derived from the lit
// one, at a quarter of its brightness and half its saturation.
FramePainter screen (juce::Colour lit)
{
    return [lit] (const Frame& f)
    {
        auto& g = f.g;
        const bool on = f.index > 0;
        g.setColour (palette::outline);
        g.fillRoundedRectangle (f.area, 3.0f);
        const auto glass = f.area.reduced (1.5f);
        const auto base = on ? lit : lit.withMultipliedBrightness (0.25f).withMultipliedSaturation (0.5f);
        g.setGradientFill (juce::ColourGradient::vertical (base.brighter (0.15f), glass.getY(), base.darker (0.45f), glass.getBottom()));
        g.fillRoundedRectangle (glass, 2.5f);
        // A faint grid on the lit glass.
        if (on && glass.getWidth() > 60.0f)
        {
            g.setColour (juce::Colours::white.withAlpha (0.07f));
            // Starts one eighth in and stops short of the right edge, which leaves seven lines;
            // the loop below gives three across in the same way.
            for (float x = glass.getX() + glass.getWidth() / 8.0f; x < glass.getRight() - 1.0f; x += glass.getWidth() / 8.0f)
                g.drawVerticalLine ((int) x, glass.getY() + 1.0f, glass.getBottom() - 1.0f);
            for (float y = glass.getY() + glass.getHeight() / 4.0f; y < glass.getBottom() - 1.0f; y += glass.getHeight() / 4.0f)
                g.drawHorizontalLine ((int) y, glass.getX() + 1.0f, glass.getRight() - 1.0f);
        }
    };
}

// The frame index is the easing type. A fade out uses 1 - y, the same curve turned upside down, so
// it falls from top left to bottom right.
FramePainter easingCurve (bool fadeIn)
{
    return [fadeIn] (const Frame& f)
    {
        auto& g = f.g;
        const auto box = f.area.reduced (9.0f, 11.0f);
        juce::Path curve;
        for (int i = 0; i <= 48; ++i)
        {
            const float x = (float) i / 48.0f;
            const float y = fadeIn ? easing (f.index, x) : 1.0f - easing (f.index, x);
            // Screen y grows downwards, so the value is measured up from the bottom of the box.
            const juce::Point<float> p (box.getX() + x * box.getWidth(), box.getBottom() - y * box.getHeight());
            if (i == 0)
                curve.startNewSubPath (p);
            else
                curve.lineTo (p);
        }
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        // The wider dark stroke goes first, shifted down 0.8 pixels, so it shows as a shadow
        // around the accent line.
        g.strokePath (curve, juce::PathStrokeType (2.6f), juce::AffineTransform::translation (0.0f, 0.8f));
        g.setColour (palette::accent);
        g.strokePath (curve, juce::PathStrokeType (1.4f));
    };
}

FramePainter roundHandle (juce::Colour light, juce::Colour dark)
{
    return [light, dark] (const Frame& f)
    {
        auto& g = f.g;
        // Half the shorter side less a one pixel margin: a 20 by 30 frame gives 9.
        const auto size = juce::jmin (f.area.getWidth(), f.area.getHeight()) * 0.5f - 1.0f;
        drawKnobCap (g, f.area.getCentre(), size, light, dark);
        g.setColour (palette::outline.withAlpha (0.7f));
        g.fillEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre (f.area.getCentre()));
    };
}

// Hands each frame to the painter at its index, and frames beyond the end to the last painter. The
// list must hold at least one painter, as the upper bound is its size minus one.
FramePainter perFrame (std::vector<FramePainter> painters)
{
    return [painters] (const Frame& f) { painters[(size_t) juce::jlimit (0, (int) painters.size() - 1, f.index)](f); };
}
} // namespace paint

namespace glyph
{
Glyph folder()
{
    return [] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    {
        auto& g = f.g;
        const auto size = juce::jmin (area.getWidth(), area.getHeight());
        // Sized from the shorter side, and slightly wider than it: in a 20 by 20 area the folder
        // is 22 by 16, reaching 1 pixel past the left and right edges.
        const auto box = area.withSizeKeepingCentre (size * 1.1f, size * 0.8f);
        juce::Path shape;
        shape.startNewSubPath (box.getX(), box.getY());
        shape.lineTo (box.getX() + box.getWidth() * 0.4f, box.getY());
        shape.lineTo (box.getX() + box.getWidth() * 0.5f, box.getY() + box.getHeight() * 0.18f);
        shape.lineTo (box.getRight(), box.getY() + box.getHeight() * 0.18f);
        shape.lineTo (box.getRight(), box.getBottom());
        shape.lineTo (box.getX(), box.getBottom());
        shape.closeSubPath();
        g.setColour (ink);
        g.fillPath (shape);
    };
}

Glyph phase()
{
    return [] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    {
        auto& g = f.g;
        const auto size = juce::jmin (area.getWidth(), area.getHeight());
        const auto ring = area.withSizeKeepingCentre (size * 0.8f, size * 0.8f);
        // Keeps the line at least 1 pixel thick in small areas; ring and slash share it.
        const auto stroke = juce::jmax (1.0f, size * 0.12f);
        g.setColour (ink);
        g.drawEllipse (ring, stroke);
        g.drawLine (ring.getX() - size * 0.05f, ring.getBottom() + size * 0.05f, ring.getRight() + size * 0.05f,
                    ring.getY() - size * 0.05f, stroke);
    };
}

// The triangle fills the whole area, without a margin or a fixed aspect, so the caller's rectangle
// sets its proportions.
Glyph sideArrow (bool left)
{
    return [left] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    {
        auto& g = f.g;
        juce::Path tri;
        if (left)
            tri.addTriangle (area.getRight(), area.getY(), area.getX(), area.getCentreY(), area.getRight(), area.getBottom());
        else
            tri.addTriangle (area.getX(), area.getY(), area.getRight(), area.getCentreY(), area.getX(), area.getBottom());
        g.setColour (ink);
        g.fillPath (tri);
    };
}

// Wraps a glyph to replace the caller's colour but keep the caller's alpha, so an ink passed at
// half strength still draws the glyph at half strength.
Glyph inColour (Glyph glyph, juce::Colour colour)
{
    return [glyph, colour] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    { glyph (f, area, colour.withAlpha (ink.getFloatAlpha())); };
}
} // namespace glyph
} // namespace imagegen
