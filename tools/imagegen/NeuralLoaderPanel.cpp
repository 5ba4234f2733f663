/*
 * Paints the fixed background of the neural loader panel and defines the folder and arrow glyphs.
 * The face, border and screws follow the frame's area, while the title, captions, equaliser frame
 * and model row sit at absolute pixel positions, so a change of panel size means moving those by
 * hand. Painting goes from the face upwards, with the pale display laid over its dark well. The
 * glyphs instead scale with the area they are given.
 */
#include "Painters.h"

namespace imagegen
{
namespace
{
// The slot runs 2.2 pixels each way on both axes, about 3.1 from the centre, which keeps it within
// the 3.5 size given to the cap.
void drawScrew (juce::Graphics& g, juce::Point<float> centre)
{
    drawKnobCap (g, centre, 3.5f, juce::Colour (150, 150, 154), juce::Colour (60, 60, 64));
    g.setColour (juce::Colour (30, 30, 32));
    g.drawLine (centre.x - 2.2f, centre.y - 2.2f, centre.x + 2.2f, centre.y + 2.2f, 1.0f);
}

// A caption in the accent ink, centred in its box.
void caption (juce::Graphics& g, const Fonts& fonts, const juce::String& text, juce::Rectangle<int> box, float height)
{
    // glyph::text only builds the drawing function; the second pair of brackets runs it at once.
    glyph::text (text, height) (g, fonts, box.toFloat(), palette::accent);
}
} // namespace

namespace paint
{
// The painter captures nothing, and draws the same face whatever the frame's index.
FramePainter neuralLoaderPanel()
{
    return [] (const Frame& f)
    {
        auto& g = f.g;
        const auto area = f.area;

        // A dark rack face with fixed faint brushed lines (no randomness).
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (48, 48, 50), area.getY(), juce::Colour (26, 26, 28),
                                                           area.getBottom()));
        g.fillRect (area);
        for (float y = area.getY() + 1.0f; y < area.getBottom(); y += 2.0f)
        {
            // y takes the odd values 1, 3, 5, 7 and so on, so the remainder is 1 at 1, 7 and 13:
            // each third line is the stronger one.
            g.setColour (juce::Colours::white.withAlpha (((int) y % 6 == 1) ? 0.035f : 0.015f));
            g.fillRect (area.getX(), y, area.getWidth(), 1.0f);
        }
        g.setColour (palette::outline);
        g.drawRect (area, 1.5f);
        for (auto corner : { juce::Point<float> (9.0f, 9.0f), { area.getRight() - 9.0f, 9.0f },
                             { 9.0f, area.getBottom() - 9.0f }, { area.getRight() - 9.0f, area.getBottom() - 9.0f } })
            drawScrew (g, corner);

        // The title, left of the on switch.
        g.setColour (palette::accent);
        g.setFont (f.fonts.bold (18.0f));
        g.drawText ("NAM LOADER", juce::Rectangle<int> (24, 6, 220, 26), juce::Justification::centredLeft, false);

        // The equaliser's group: a frame round its three knobs and switch.
        const juce::Rectangle<float> eqGroup (134.0f, 44.0f, 132.0f, 92.0f);
        g.setColour (palette::accent.withAlpha (0.35f));
        g.drawRoundedRectangle (eqGroup, 4.0f, 1.0f);
        caption (g, f.fonts, "EQ", { 160, 50, 28, 20 }, 10.0f);

        caption (g, f.fonts, "INPUT", { 76, 122, 50, 12 }, 9.0f);
        // These three boxes overlap by 10 pixels, but the text is centred, so the words stand 40
        // apart at x = 160, 200 and 240. The boxes also stay inside the equaliser frame, which
        // spans 134 to 266.
        caption (g, f.fonts, "BASS", { 135, 122, 50, 12 }, 9.0f);
        caption (g, f.fonts, "MIDDLE", { 175, 122, 50, 12 }, 9.0f);
        caption (g, f.fonts, "TREBLE", { 215, 122, 50, 12 }, 9.0f);
        caption (g, f.fonts, "OUTPUT", { 270, 122, 50, 12 }, 9.0f);

        // The model row: a dark well for the file buttons and a pale display
        // under the list, whose dark text reads on it.
        const juce::Rectangle<float> row (56.0f, 146.0f, 294.0f, 26.0f);
        g.setColour (palette::well);
        g.fillRoundedRectangle (row, 3.0f);
        g.setColour (palette::outline);
        g.drawRoundedRectangle (row, 3.0f, 1.0f);
        const juce::Rectangle<float> display (94.0f, 149.0f, 218.0f, 20.0f);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (206, 214, 192), display.getY(),
                                                           juce::Colour (176, 186, 162), display.getBottom()));
        // Must follow the row's fill, which would hide it. The display leaves 3 pixels of the well
        // above and below, and 38 at either side.
        g.fillRoundedRectangle (display, 2.0f);
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.drawRoundedRectangle (display, 2.0f, 1.0f);
        caption (g, f.fonts, "MODEL", { 56, 176, 60, 12 }, 9.0f);
    };
}
} // namespace paint

namespace glyph
{
// Fits a square on the shorter side with a 12 percent margin all round, so a 20 pixel area gives a
// 15.2 pixel box. The outline uses it from 15 to 90 percent of its height, with the tab's step
// down at 32 percent.
Glyph folder()
{
    return [] (juce::Graphics& g, const Fonts&, juce::Rectangle<float> area, juce::Colour ink)
    {
        const auto size = juce::jmin (area.getWidth(), area.getHeight());
        const auto box = area.withSizeKeepingCentre (size, size).reduced (size * 0.12f);
        juce::Path shape;
        const auto tabTop = box.getY() + box.getHeight() * 0.15f;
        const auto bodyTop = box.getY() + box.getHeight() * 0.32f;
        shape.startNewSubPath (box.getX(), box.getBottom() - box.getHeight() * 0.1f);
        shape.lineTo (box.getX(), tabTop);
        shape.lineTo (box.getX() + box.getWidth() * 0.4f, tabTop);
        shape.lineTo (box.getX() + box.getWidth() * 0.5f, bodyTop);
        shape.lineTo (box.getRight(), bodyTop);
        shape.lineTo (box.getRight(), box.getBottom() - box.getHeight() * 0.1f);
        shape.closeSubPath();
        g.setColour (ink);
        g.fillPath (shape);
    };
}

// The tip points left or right from a centred square half as wide as the area's shorter side: 20
// pixels give a 10 pixel arrow, whatever the longer side is.
Glyph sideArrow (bool left)
{
    return [left] (juce::Graphics& g, const Fonts&, juce::Rectangle<float> area, juce::Colour ink)
    {
        const auto size = juce::jmin (area.getWidth(), area.getHeight());
        const auto box = area.withSizeKeepingCentre (size, size).reduced (size * 0.25f);
        juce::Path tri;
        if (left)
            tri.addTriangle (box.getRight(), box.getY(), box.getX(), box.getCentreY(), box.getRight(), box.getBottom());
        else
            tri.addTriangle (box.getX(), box.getY(), box.getRight(), box.getCentreY(), box.getX(), box.getBottom());
        g.setColour (ink);
        g.fillPath (tri);
    };
}
} // namespace glyph
} // namespace imagegen
