/*
 * Builds the painters for a set of interface pictures: an about box, a logo, entry fields, tuner
 * parts, scroll edges, container side columns and alert icons. The functions in paint draw nothing
 * themselves; they return a lambda that does the drawing when it is called with a Frame, which
 * supplies the graphics context, the area, the fonts and, for pictures with states, an index.
 * Options such as cap or side are captured by value, so the lambda stays valid after the factory
 * returns. The helpers share the context's current colour and font, so the order of setColour and
 * drawing calls matters. Many positions are plain pixels and do not follow the area's size.
 */
#include "Painters.h"

namespace imagegen
{
namespace
{

// The program's emblem: a planet inside a tilted orbit.
void drawEmblem (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
{
    // The smaller side sets the scale, so the emblem keeps its proportions in a box of any shape.
    // The stroke is 6.72 pixels in a 112-pixel box and 1.56 in a 26-pixel one; the 1.2 floor takes
    // over below size 20.
    const auto size = juce::jmin (box.getWidth(), box.getHeight());
    const auto centre = box.getCentre();
    const auto stroke = juce::jmax (1.2f, size * 0.06f);
    juce::Path orbit;
    // The ellipse is built around the origin because the rotation turns about the origin; only
    // then is it moved to the centre. Translating first would swing it away from the planet.
    orbit.addEllipse (-size * 0.48f, -size * 0.2f, size * 0.96f, size * 0.4f);
    orbit.applyTransform (juce::AffineTransform::rotation (-0.45f).translated (centre));
    g.setColour (ink);
    g.fillEllipse (juce::Rectangle<float> (size * 0.42f, size * 0.42f).withCentre (centre));
    g.strokePath (orbit, juce::PathStrokeType (stroke));
    // The moon sits on the raised right end of the orbit: 0.48 turned by -0.45 radians gives about
    // (0.43, -0.21). Changing the tilt or the orbit's width means working out this offset again.
    g.fillEllipse (juce::Rectangle<float> (size * 0.14f, size * 0.14f)
                       .withCentre (centre + juce::Point<float> (size * 0.43f, -size * 0.2f)));
}

// Fills a triangle in the colour already set on g. The direction (dx, dy) must have length 1,
// because it is multiplied by size: with size 5 the head is 5 pixels long and 6 wide at its base.
void drawArrowHead (juce::Graphics& g, juce::Point<float> tip, float dx, float dy, float size)
{
    juce::Path head;
    const juce::Point<float> back (tip.x - dx * size, tip.y - dy * size);
    // Swapping the components and negating one turns the direction by a right angle, which gives
    // the half width of the base.
    const juce::Point<float> side (-dy * size * 0.6f, dx * size * 0.6f);
    head.addTriangle (tip, back + side, back - side);
    g.fillPath (head);
}

// A signal wire through the given points, ending in an arrow head.
void drawWire (juce::Graphics& g, std::initializer_list<juce::Point<float>> points, bool arrow)
{
    // The wire uses the colour already set on g, so callers set it first. The two pointers refer
    // to elements of the caller's list, which lives until the call ends.
    juce::Path wire;
    const juce::Point<float>* previous = nullptr;
    const juce::Point<float>* last = nullptr;
    for (const auto& p : points)
    {
        if (last == nullptr)
            wire.startNewSubPath (p);
        else
            wire.lineTo (p);
        previous = last;
        last = &p;
    }
    g.strokePath (wire, juce::PathStrokeType (1.5f));
    // previous stays null for a list of fewer than two points, so there is no direction to take
    // and no head is drawn.
    if (arrow && previous != nullptr)
    {
        // The head follows the last segment only. The last two points must differ, because their
        // distance is the divisor that brings the direction to length 1.
        const auto d = *last - *previous;
        const auto length = d.getDistanceFromOrigin();
        drawArrowHead (g, *last, d.x / length, d.y / length, 5.0f);
    }
}

// Leaves its own ink and font set on g, so a caller that draws something else afterwards has to
// set its colour again. The text stays on one line and may be squeezed to 80 percent of its width
// to fit the box.
void drawCaption (juce::Graphics& g, const Fonts& fonts, const juce::String& text, juce::Rectangle<float> box, float height,
                  juce::Colour ink)
{
    g.setColour (ink);
    g.setFont (fonts.bold (height));
    g.drawFittedText (text, box.toNearestInt(), juce::Justification::centred, 1, 0.8f);
}

// A slider's track in the background: a groove with a scale.
void drawTrack (juce::Graphics& g, const Fonts& fonts, float centreX, float top, float bottom, const juce::String& topText,
                const juce::String& bottomText)
{
    g.setColour (palette::groove);
    g.fillRoundedRectangle (centreX - 2.0f, top, 4.0f, bottom - top, 2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.fillRect (centreX - 2.0f, bottom, 4.0f, 1.0f);
    for (int i = 0; i <= 10; ++i)
    {
        // Rounding puts each mark on a whole pixel row, so it stays sharp. From 160 to 328 the
        // step is 16.8, so the second mark lands at 176.8 and is drawn at 177.
        const auto y = std::round (top + (bottom - top) * (float) i / 10.0f);
        // Marks 0, 5 and 10 are longer and brighter. A long one runs from 11 to 4 pixels off the
        // centre on both sides, which leaves 2 pixels free beside the 4-pixel groove.
        const auto half = (i % 5 == 0) ? 11.0f : 8.0f;
        g.setColour (palette::accent.withAlpha (i % 5 == 0 ? 0.5f : 0.25f));
        g.fillRect (centreX - half, y, half - 4.0f, 1.0f);
        g.fillRect (centreX + 4.0f, y, half - 4.0f, 1.0f);
    }
    drawCaption (g, fonts, topText, { centreX - 20.0f, top - 19.0f, 40.0f, 9.0f }, 9.0f, palette::accent.withAlpha (0.6f));
    drawCaption (g, fonts, bottomText, { centreX - 20.0f, bottom + 10.0f, 40.0f, 9.0f }, 9.0f, palette::accent.withAlpha (0.6f));
}
} // namespace

namespace paint
{
// Only the background and the border follow the area. The text, emblem and rules have fixed
// positions that share a left edge at 60 and a right edge at 650 below the title block, so moving
// one usually means moving its neighbours.
FramePainter aboutPicture()
{
    return [] (const Frame& f)
    {
        auto& g = f.g;
        const auto area = f.area;
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (34, 32, 33), 0.0f, juce::Colour (14, 13, 14), area.getBottom()));
        g.fillRect (area);
        // A radial glow laid over the background. The second point lies 200 pixels below the
        // first, which makes 200 the radius at which the glow has faded to nothing.
        g.setGradientFill (juce::ColourGradient (palette::accent.withAlpha (0.10f), 140.0f, 100.0f,
                                                 palette::accent.withAlpha (0.0f), 140.0f, 300.0f, true));
        g.fillRect (area);
        g.setColour (palette::accent.withAlpha (0.35f));
        g.drawRect (area, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawRect (area.reduced (1.0f), 1.0f);

        drawEmblem (g, { 36.0f, 36.0f, 112.0f, 112.0f }, palette::accent);

        // The title sits above the version label the box places at (235, 84, 100, 30).
        g.setColour (palette::accent);
        g.setFont (f.fonts.bold (50.0f));
        g.drawText ("Quorvel Orbit", juce::Rectangle<float> (232.0f, 28.0f, 400.0f, 56.0f), juce::Justification::bottomLeft, false);
        g.setColour (palette::cream.withAlpha (0.55f));
        g.setFont (f.fonts.regular (15.0f));
        // Shares the y and height of the version label and ends at x 228, 7 pixels before the
        // label begins, so both read as one line.
        g.drawText ("Version", juce::Rectangle<float> (150.0f, 84.0f, 78.0f, 30.0f), juce::Justification::bottomRight, false);
        g.drawText ("by Tolvex", juce::Rectangle<float> (236.0f, 118.0f, 300.0f, 22.0f), juce::Justification::centredLeft, false);

        g.setColour (palette::accent.withAlpha (0.3f));
        g.fillRect (60.0f, 200.0f, 590.0f, 1.0f);

        g.setColour (palette::cream.withAlpha (0.85f));
        g.setFont (f.fonts.bold (17.0f));
        g.drawText ("Amplifiers, cabinets and effects for guitar and bass", juce::Rectangle<float> (60.0f, 218.0f, 590.0f, 24.0f),
                    juce::Justification::centredLeft, false);
        // Four rows of 24 pixels start at 254 and the last ends at 346. A fifth would reach 370
        // and run into the rule at 368. The strings should stay plain ASCII, as juce::String
        // expects of a bare char pointer.
        const char* lines[] = {
            "Amplifier and power-amp models with cabinet simulation and impulse-response loaders",
            "Overdrive, distortion, fuzz and preamp pedals, boosters, compressors and a noise gate",
            "Equalizers, wahs, filters, modulation, pitch, delay and reverb effects",
            "Containers for serial, parallel and crossover lines, live scenes, macros and MIDI control",
        };
        g.setColour (palette::cream.withAlpha (0.6f));
        g.setFont (f.fonts.regular (14.0f));
        float y = 254.0f;
        for (const auto* line : lines)
        {
            // The 4-pixel bullet starts 8 pixels down, which centres it on the 20-pixel text row.
            g.fillEllipse (62.0f, y + 8.0f, 4.0f, 4.0f);
            g.drawText (line, juce::Rectangle<float> (74.0f, y, 576.0f, 20.0f), juce::Justification::centredLeft, false);
            y += 24.0f;
        }

        g.setColour (palette::accent.withAlpha (0.3f));
        g.fillRect (60.0f, 368.0f, 590.0f, 1.0f);
        g.setColour (palette::accent.withAlpha (0.8f));
        g.setFont (f.fonts.bold (18.0f));
        g.drawText ("TOLVEX", juce::Rectangle<float> (60.0f, 380.0f, 200.0f, 26.0f), juce::Justification::centredLeft, false);
        g.setColour (palette::cream.withAlpha (0.45f));
        g.setFont (f.fonts.regular (13.0f));
        g.drawText ("Audio software for guitar and bass players", juce::Rectangle<float> (300.0f, 380.0f, 350.0f, 26.0f),
                    juce::Justification::centredRight, false);
    };
}

FramePainter logo()
{
    return [] (const Frame& f)
    {
        auto& g = f.g;
        drawEmblem (g, { 0.0f, 0.0f, 26.0f, 26.0f }, palette::accent);
        g.setColour (palette::accent);
        g.setFont (f.fonts.bold (19.0f));
        // Text starts 6 pixels right of the emblem and its box ends at 180, so the whole logo
        // takes 180 by 26 pixels.
        g.drawFittedText ("QUORVEL ORBIT", juce::Rectangle<int> (32, 0, 148, 26), juce::Justification::centredLeft, 1, 0.8f);
    };
}

FramePainter tempoField()
{
    return [] (const Frame& f)
    {
        auto& g = f.g;
        // Half a pixel of inset puts the centre of the 1-pixel outline in the middle of the edge
        // pixels, so the outline is sharp and stays inside the area.
        const auto field = f.area.reduced (0.5f);
        g.setColour (juce::Colour (12, 11, 12));
        g.fillRoundedRectangle (field, 2.5f);
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (field, 2.5f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.fillRect (field.getX() + 2.0f, field.getBottom() - 0.5f, field.getWidth() - 4.0f, 0.5f);
    };
}

// Each cap draws a field that runs on past the sides where it joins a neighbour, so that no
// rounded corner or outline shows there. For an area 10 wide at x 0, left spans 0.5 to 22.5, right
// -12 to 9.5 and the middle -12 to 22.
FramePainter presetField (Cap cap)
{
    return [cap] (const Frame& f)
    {
        auto& g = f.g;
        // One rounded field, of which each cap shows its own slice.
        auto field = f.area.reduced (0.0f, 0.5f);
        // Has to be larger than the 3-pixel corner radius plus half the outline, or the rounding
        // would show at the joints. The -extra positions below count on an area that starts at x
        // 0.
        const float extra = 12.0f;
        if (cap == Cap::left)
            field = field.withTrimmedLeft (0.5f).withWidth (field.getWidth() + extra);
        else if (cap == Cap::right)
            field = field.withX (-extra).withWidth (f.area.getWidth() + extra - 0.5f);
        else
            field = field.withX (-extra).withWidth (f.area.getWidth() + 2.0f * extra);
        g.setColour (juce::Colour (13, 12, 13));
        g.fillRoundedRectangle (field, 3.0f);
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (field, 3.0f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.09f));
        // Runs the full width of the area, not of the field, so the highlight continues unbroken
        // from cap to cap.
        g.fillRect (f.area.getX(), f.area.getBottom() - 1.0f, f.area.getWidth(), 1.0f);
    };
}

namespace
{
// Where the needle's middle stands over the scale for a deviation in cents:
// the needle spans 94 pixels from 6 pixels right of the scale's edge, its
// 4-pixel image moved by 0.9 pixel a cent.
float tunerScaleX (float cents)
{
    // The added 2 is half the needle's width. -50 cents gives 8, 0 gives 53 and +50 gives 98. The
    // scale and its text both take their zero from here, so the marks and the digits move
    // together.
    return 6.0f + 2.0f + (cents + 50.0f) * 0.9f;
}
} // namespace

FramePainter tunerScaleText()
{
    return [] (const Frame& f)
    {
        auto& g = f.g;
        g.setColour (palette::accent.withAlpha (0.7f));
        g.setFont (f.fonts.regular (9.0f));
        // The scale text stands 4 pixels right of the scale.
        const float zero = tunerScaleX (0.0f) - 4.0f;
        const auto area = f.area.withTrimmedBottom (2.0f);
        g.drawText ("-50", area, juce::Justification::bottomLeft, false);
        g.drawText ("0", area.withSizeKeepingCentre (20.0f, area.getHeight()).withCentre ({ zero, area.getCentreY() }),
                    juce::Justification::centredBottom, false);
        g.drawText ("+50", area, juce::Justification::bottomRight, false);
    };
}

FramePainter tunerScale()
{
    return [] (const Frame& f)
    {
        auto& g = f.g;
        // Index 1 is the in-tune state; any other index draws the scale unlit.
        const bool lit = f.index == 1;
        g.setColour (juce::Colour (13, 12, 13));
        g.fillRoundedRectangle (f.area.reduced (0.5f), 2.0f);
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (f.area.reduced (0.5f), 2.0f, 1.0f);
        const float centre = tunerScaleX (0.0f);
        if (lit)
        {
            // The in-tune light: a green glow under the middle mark.
            const juce::Rectangle<float> glow (centre - 9.0f, f.area.getY() + 2.0f, 18.0f, f.area.getHeight() - 4.0f);
            // The gradient's radius is the 9 pixels from the centre to the glow's right edge, so
            // the green has faded out at both sides. It is painted before the marks, which
            // therefore stay visible on top.
            g.setGradientFill (juce::ColourGradient (palette::ledGreen, centre, glow.getCentreY(),
                                                     palette::ledGreen.withAlpha (0.0f), glow.getRight(), glow.getCentreY(), true));
            g.fillRect (glow);
        }
        for (int cents = -50; cents <= 50; cents += 10)
        {
            // Marks stand 9 pixels apart. Rounding removes float error, and the half pixel centres
            // the 1-pixel bar on its position, so the middle mark covers 52.5 to 53.5.
            const float x = std::round (tunerScaleX ((float) cents)) - 0.5f;
            const bool middle = cents == 0;
            // Zero is tested first because it also divides by 50. The lengths are 8 in the middle,
            // 6 at both ends and 4 between them.
            const float length = middle ? 8.0f : (cents % 50 == 0 ? 6.0f : 4.0f);
            g.setColour (middle && lit ? juce::Colours::white : palette::accent.withAlpha (middle ? 0.9f : 0.5f));
            g.fillRect (x, f.area.getCentreY() - length * 0.5f, 1.0f, length);
        }
    };
}

FramePainter tunerNeedle()
{
    return [] (const Frame& f)
    {
        auto& g = f.g;
        // The three fills go from back to front: a dark base, the accent inset by a pixel on each
        // side so that dark edges remain, then a white centre line.
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillRect (f.area);
        g.setColour (palette::accent);
        g.fillRect (f.area.reduced (1.0f, 0.0f));
        g.setColour (juce::Colours::white);
        g.fillRect (f.area.getCentreX() - 0.5f, f.area.getY(), 1.0f, f.area.getHeight());
    };
}

FramePainter edgeStrip (bool left)
{
    return [left] (const Frame& f)
    {
        auto& g = f.g;
        const auto area = f.area;
        // The shade is darkest at the outer edge and clear at the inner one, so the strip blends
        // into what lies beside it.
        const auto edge = left ? area.getX() : area.getRight();
        const auto inner = left ? area.getRight() : area.getX();
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.8f), edge, 0.0f,
                                                 juce::Colours::black.withAlpha (0.0f), inner, 0.0f, false));
        g.fillRect (area);
        g.setColour (palette::accent.withAlpha (0.55f));
        g.fillRect (left ? area.getX() : area.getRight() - 2.0f, area.getY(), 2.0f, area.getHeight());

        // Three chevrons pointing to the edge the floor scrolls towards.
        const auto dir = left ? -1.0f : 1.0f;
        const auto cy = area.getCentreY();
        for (int i = 0; i < 3; ++i)
        {
            // The tips step inward from the outer edge: 8, 18 and 28 on the left, and the same
            // distances from the right edge on the other side. The outermost is opaque and the
            // next two fade to 0.7 and 0.4.
            const auto tipX = (left ? 8.0f : area.getRight() - 8.0f) - dir * 10.0f * (float) i;
            juce::Path chevron;
            chevron.startNewSubPath (tipX - dir * 9.0f, cy - 12.0f);
            chevron.lineTo (tipX, cy);
            chevron.lineTo (tipX - dir * 9.0f, cy + 12.0f);
            g.setColour (palette::accent.withAlpha (1.0f - 0.3f * (float) i));
            g.strokePath (chevron, juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
        }
    };
}

FramePainter containerSide (ContainerSide side)
{
    return [side] (const Frame& f)
    {
        auto& g = f.g;
        const auto& fonts = f.fonts;
        const auto dim = palette::accent.withAlpha (0.6f);
        const auto wire = palette::accent.withAlpha (0.45f);
        // The side columns sit at the panel's y 27: line 0 fills y 0 to 244 here, line 1 y 244 to 488.
        constexpr float line0 = 122.0f;
        constexpr float line1 = 366.0f;
        const bool left = side == ContainerSide::serialIn || side == ContainerSide::parallelIn || side == ContainerSide::frequency;
        const bool right = side == ContainerSide::serialOut || side == ContainerSide::mix;

        if (left || side == ContainerSide::side)
            drawCaption (g, fonts, "INPUT", { 0.0f, 70.0f, 50.0f, 10.0f }, 9.0f, dim);
        if (right || side == ContainerSide::side)
            drawCaption (g, fonts, "OUTPUT", { 0.0f, 404.0f, 50.0f, 10.0f }, 9.0f, dim);

        // Set after the captions above, because drawCaption leaves its own ink on g.
        g.setColour (wire);
        switch (side)
        {
            case ContainerSide::side:
                break;
            case ContainerSide::serialIn:
                drawWire (g, { { 25.0f, 84.0f }, { 25.0f, line0 }, { 49.0f, line0 } }, true);
                drawWire (g, { { 25.0f, 262.0f }, { 25.0f, line1 }, { 49.0f, line1 } }, true);
                drawCaption (g, fonts, "FROM", { 0.0f, 236.0f, 50.0f, 9.0f }, 8.0f, dim);
                drawCaption (g, fonts, "LINE 1", { 0.0f, 246.0f, 50.0f, 9.0f }, 8.0f, dim);
                break;
            case ContainerSide::serialOut:
                drawWire (g, { { 1.0f, line0 }, { 25.0f, line0 }, { 25.0f, 226.0f } }, true);
                drawCaption (g, fonts, "TO", { 0.0f, 236.0f, 50.0f, 9.0f }, 8.0f, dim);
                drawCaption (g, fonts, "LINE 2", { 0.0f, 246.0f, 50.0f, 9.0f }, 8.0f, dim);
                drawWire (g, { { 1.0f, line1 }, { 25.0f, line1 }, { 25.0f, 398.0f } }, true);
                break;
            case ContainerSide::parallelIn:
                drawWire (g, { { 25.0f, 84.0f }, { 25.0f, 96.0f }, { 12.0f, 96.0f }, { 12.0f, line0 }, { 49.0f, line0 } }, true);
                drawWire (g, { { 12.0f, line0 }, { 12.0f, line1 }, { 49.0f, line1 } }, true);
                g.fillEllipse (9.0f, 240.0f, 6.0f, 6.0f);
                break;
            case ContainerSide::frequency:
                // Runs down at x 3 to stay clear of the track, whose caption boxes begin at 4.5.
                drawWire (g, { { 25.0f, 84.0f }, { 25.0f, 96.0f }, { 3.0f, 96.0f }, { 3.0f, line0 }, { 49.0f, line0 } }, true);
                drawWire (g, { { 3.0f, line0 }, { 3.0f, line1 }, { 49.0f, line1 } }, true);
                drawTrack (g, fonts, 24.5f, 160.0f, 328.0f, "8k", "80");
                drawCaption (g, fonts, "FREQ", { 0.0f, 118.0f + 12.0f, 50.0f, 10.0f }, 9.0f, dim);
                break;
            case ContainerSide::mix:
                // No arrow here, because this wire ends where it joins the second one. That one
                // carries the sum of both lines on to OUTPUT, passing at x 47 to the right of the
                // track's captions, which end at 45.5.
                drawWire (g, { { 1.0f, line0 }, { 47.0f, line0 }, { 47.0f, line1 } }, false);
                drawWire (g, { { 1.0f, line1 }, { 47.0f, line1 }, { 47.0f, 392.0f }, { 25.0f, 392.0f }, { 25.0f, 400.0f } }, true);
                drawTrack (g, fonts, 25.5f, 160.0f, 328.0f, "A", "B");
                drawCaption (g, fonts, "MIX", { 0.0f, 130.0f, 50.0f, 10.0f }, 9.0f, dim);
                drawCaption (g, fonts, "FLIP", { 0.0f, 42.0f, 50.0f, 9.0f }, 8.0f, dim);
                break;
        }
    };
}

FramePainter alertIcon (AlertIcon icon)
{
    return [icon] (const Frame& f)
    {
        auto& g = f.g;
        // The margin leaves room for the warning sign's 4-pixel stroke, which reaches 2 pixels
        // outside its path.
        const auto box = f.area.reduced (3.0f);
        if (icon == AlertIcon::exclamation)
        {
            juce::Path sign;
            sign.addTriangle (box.getCentreX(), box.getY() + 1.0f, box.getRight(), box.getBottom() - 2.0f, box.getX(),
                              box.getBottom() - 2.0f);
            g.setColour (palette::ledAmber);
            g.strokePath (sign, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.setColour (palette::ledAmber.withAlpha (0.2f));
            g.fillPath (sign);
            g.setColour (palette::ledAmber);
            g.fillRoundedRectangle (box.getCentreX() - 2.0f, box.getY() + 14.0f, 4.0f, 15.0f, 2.0f);
            g.fillEllipse (box.getCentreX() - 2.5f, box.getY() + 32.0f, 5.0f, 5.0f);
            return;
        }
        // Every icon other than exclamation and smile gets the red frowning face.
        const bool smile = icon == AlertIcon::smile;
        const auto ink = smile ? palette::accent : juce::Colour (226, 96, 80);
        g.setColour (ink.withAlpha (0.15f));
        g.fillEllipse (box);
        g.setColour (ink);
        // Inset by half the stroke width, so the ring's outer edge matches the filled disc.
        g.drawEllipse (box.reduced (1.5f), 3.0f);
        const auto c = box.getCentre();
        g.fillEllipse (c.x - 9.0f, c.y - 9.0f, 5.0f, 6.0f);
        g.fillEllipse (c.x + 4.0f, c.y - 9.0f, 5.0f, 6.0f);
        juce::Path mouth;
        if (smile)
        {
            mouth.startNewSubPath (c.x - 10.0f, c.y + 4.0f);
            // Since y grows downwards, a control point below the ends bends the mouth into a
            // smile: the ends are at +4 and the middle reaches +9. The frown puts its control
            // point above the ends, so its middle rises from +12 to +7.5.
            mouth.quadraticTo (c.x, c.y + 14.0f, c.x + 10.0f, c.y + 4.0f);
        }
        else
        {
            mouth.startNewSubPath (c.x - 10.0f, c.y + 12.0f);
            mouth.quadraticTo (c.x, c.y + 3.0f, c.x + 10.0f, c.y + 12.0f);
        }
        g.strokePath (mouth, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };
}
} // namespace paint
} // namespace imagegen
