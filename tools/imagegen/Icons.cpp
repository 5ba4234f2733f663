/*
 * Paints the small module icons: moduleIcon returns a painter that picks one drawing function by
 * the icon's shape. Each of them fills a body, adds its fittings and fits the display name into
 * the room left, sharing the helpers for knobs, lamps, cloth and motifs. Nothing is kept between
 * calls except the copied icon entry. Several shapes take only the width from the frame and use
 * fixed heights down to about y 51, so they rely on an area that starts at the origin and is some
 * 52 pixels high.
 */
#include "Painters.h"

#include <cmath>

namespace imagegen
{
namespace
{

// Dark ink on a body brighter than half, cream on the others, so the name contrasts with the
// covering.
juce::Colour inkOn (juce::Colour body)
{
    return body.getPerceivedBrightness() > 0.5f ? juce::Colour (24, 22, 22) : palette::cream;
}

// Painted in layers: a shadow half a pixel lower, the shaded face, a light line under the top edge
// and the outline last, so that it covers the rims of the others.
void fillBody (juce::Graphics& g, juce::Rectangle<float> body, juce::Colour colour, float corner)
{
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (body.translated (0.0f, 0.5f), corner);
    g.setGradientFill (juce::ColourGradient::vertical (colour.brighter (0.2f), body.getY(), colour.darker (0.45f), body.getBottom()));
    g.fillRoundedRectangle (body, corner);
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    // The line takes a whole-pixel row, so a body at y 3.5 gets it at 3 + 1 = 4. It stops short of
    // both ends by the corner radius, or it would stick out of the rounding.
    g.drawHorizontalLine ((int) body.getY() + 1, body.getX() + corner, body.getRight() - corner);
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    g.drawRoundedRectangle (body, corner, 1.0f);
}

// The angle is in radians, clockwise from straight up: 0 points up and half of pi to the right.
// The cosine is subtracted because y grows downwards.
void drawSmallKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float angle, bool chrome)
{
    drawKnobCap (g, centre, radius, chrome ? juce::Colour (226, 226, 222) : juce::Colour (78, 77, 78),
                 chrome ? juce::Colour (92, 92, 92) : juce::Colour (14, 14, 14));
    g.setColour (chrome ? juce::Colour (20, 20, 20) : palette::cream);
    // The pointer's width follows the knob but never drops below 0.8, to stay visible: radius 4
    // gives 1.2, while radius 2 would give 0.6 and gets 0.8.
    g.drawLine (centre.x, centre.y, centre.x + radius * 0.85f * std::sin (angle), centre.y - radius * 0.85f * std::cos (angle),
                juce::jmax (0.8f, radius * 0.3f));
}

void drawFootswitch (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    drawKnobCap (g, centre, radius, juce::Colour (232, 232, 230), juce::Colour (84, 84, 86));
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The rectangle's sides are diameters, so this ring has half the radius of the cap.
    g.drawEllipse (juce::Rectangle<float> (radius, radius).withCentre (centre), 0.6f);
}

// The glow reaches 1.6 times the lamp's radius and is drawn first, so the lamp lies on top of it
// at full strength.
void drawLed (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour)
{
    g.setColour (colour.withAlpha (0.35f));
    g.fillEllipse (juce::Rectangle<float> (radius * 3.2f, radius * 3.2f).withCentre (centre));
    g.setColour (colour);
    g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
}

// Diagonal weave of a speaker cloth, clipped to its panel.
void drawCloth (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour cloth)
{
    // Puts the clip back on return; without it whatever is drawn after the cloth would be cut to
    // the panel.
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (area.toNearestInt());
    g.setColour (cloth);
    g.fillRect (area);
    g.setColour (juce::Colours::black.withAlpha (0.22f));
    // Each line climbs at 45 degrees, as far right as the area is high. The first one starts that
    // far to the left, so the upper left corner is covered as well; the clip cuts off what lies
    // outside.
    for (float x = area.getX() - area.getHeight(); x < area.getRight(); x += 2.0f)
        g.drawLine (x, area.getBottom(), x + area.getHeight(), area.getY(), 0.6f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRect (area, 1.0f);
}

// Samples `shape` at steps + 1 points over 0 to `cycles` and joins them with straight lines. A
// value of 1 lies on the top edge of the box, 0 in the middle and -1 on the bottom edge, so larger
// values leave the box. `steps` must be above zero, and fast shapes need more of them.
juce::Path wave (juce::Rectangle<float> box, int cycles, const std::function<float (float)>& shape, int steps = 96)
{
    juce::Path path;
    for (int i = 0; i <= steps; ++i)
    {
        const auto t = (float) i / (float) steps;
        const auto p = juce::Point<float> (box.getX() + t * box.getWidth(),
                                           box.getCentreY() - 0.5f * box.getHeight() * shape (t * (float) cycles));
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    return path;
}

// The ink is set once before the switch, so a case that changes the colour has to set it again for
// its later parts. Motif::none draws nothing.
void drawMotif (juce::Graphics& g, Motif motif, juce::Rectangle<float> box, juce::Colour ink)
{
    const juce::PathStrokeType stroke (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour (ink);
    switch (motif)
    {
        case Motif::none:
            break;
        case Motif::eqBars:
        {
            // Bar heights as fractions of the box. In a box 50 wide each bar gets 5 pixels, of
            // which 3 are filled and one on either side stays free.
            const float heights[] = { 0.45f, 0.7f, 0.55f, 0.3f, 0.5f, 0.8f, 0.65f, 0.4f, 0.6f, 0.35f };
            const auto step = box.getWidth() / 10.0f;
            for (int i = 0; i < 10; ++i)
            {
                const auto h = box.getHeight() * heights[i];
                g.fillRect (box.getX() + step * (float) i + 1.0f, box.getBottom() - h, step - 2.0f, h);
            }
            break;
        }
        case Motif::vibe:
        {
            const auto c = box.getCentre();
            for (int i = 1; i <= 4; ++i)
            {
                juce::Path arc;
                const auto r = box.getHeight() * 0.13f * (float) i;
                // Each ellipse is larger than the one before and its gap is turned by a further
                // 0.15 pi, while the arc's length stays at 1.3 pi; together they look like a
                // swirl.
                arc.addCentredArc (c.x, c.y, r * 1.7f, r, 0.0f, 0.15f * pi * (float) i, 0.15f * pi * (float) i + 1.3f * pi, true);
                g.strokePath (arc, stroke);
            }
            break;
        }
        case Motif::ringMod:
            // Six fast cycles multiplied by one slow one. The slow sine is zero at both ends and
            // in the middle, which gives two bulges; 160 steps leave about 26 points for each fast
            // cycle.
            g.strokePath (wave (box, 1, [] (float t) { return std::sin (2.0f * pi * t * 6.0f) * std::sin (pi * t * 2.0f); }, 160), stroke);
            break;
        case Motif::rotary:
        {
            const auto c = box.getCentre();
            const auto r = box.getHeight() * 0.42f;
            g.drawEllipse (juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (c), 1.3f);
            juce::Path horn;
            // Two triangles meet at the centre and reach 2.2 radii to either side. In a box 20
            // high the radius is 8.4, so they reach about 18.5 pixels out whatever the box's
            // width.
            horn.addTriangle (c.x, c.y, c.x + r * 2.2f, c.y - r * 0.7f, c.x + r * 2.2f, c.y + r * 0.7f);
            horn.addTriangle (c.x, c.y, c.x - r * 2.2f, c.y - r * 0.7f, c.x - r * 2.2f, c.y + r * 0.7f);
            g.fillPath (horn);
            juce::Path arrow;
            arrow.addCentredArc (c.x, c.y, r * 2.6f, r * 1.3f, 0.0f, -0.35f * pi, 0.35f * pi, true);
            g.strokePath (arrow, stroke);
            break;
        }
        case Motif::vibrato:
            // Four cycles whose phase is swung by up to 1.2 cycles, so the waves crowd together
            // and spread out. The factor 0.8 keeps the curve clear of the box's edges.
            g.strokePath (wave (box, 1, [] (float t) { return 0.8f * std::sin (2.0f * pi * (4.0f * t + 1.2f * std::sin (2.0f * pi * t))); }, 160),
                          stroke);
            break;
        case Motif::sweep:
        {
            juce::Path curve;
            const auto b = box.reduced (2.0f, 0.0f);
            curve.startNewSubPath (b.getX(), b.getCentreY());
            curve.lineTo (b.getX() + b.getWidth() * 0.45f, b.getCentreY());
            // The control point lies 3 pixels above the box, but the curve only gets halfway to
            // it. In a box 16 high it starts at 8, aims at -3 and peaks at 2.5, still inside.
            curve.quadraticTo (b.getX() + b.getWidth() * 0.58f, b.getY() - 3.0f, b.getX() + b.getWidth() * 0.62f, b.getCentreY());
            curve.quadraticTo (b.getX() + b.getWidth() * 0.7f, b.getBottom(), b.getRight(), b.getBottom());
            g.strokePath (curve, stroke);
            g.drawArrow ({ b.getX() + 4.0f, b.getBottom() - 1.0f, b.getX() + b.getWidth() * 0.35f, b.getBottom() - 1.0f }, 1.0f, 4.0f, 4.0f);
            break;
        }
        case Motif::harmony:
        {
            // Dividing by 4 puts the first of the five lines on the top edge and the last on the
            // bottom one.
            for (int i = 0; i < 5; ++i)
                g.fillRect (box.getX(), box.getY() + box.getHeight() * (float) i / 4.0f, box.getWidth(), 0.6f);
            // Places as fractions of the box. Heights that are multiples of 0.25 sit on a line;
            // 0.125, 0.375 and 0.625 sit between two.
            const float notes[][2] = { { 0.2f, 0.75f }, { 0.2f, 0.5f }, { 0.2f, 0.25f }, { 0.55f, 0.625f }, { 0.55f, 0.375f },
                                       { 0.8f, 0.5f }, { 0.8f, 0.125f } };
            for (const auto& n : notes)
                g.fillEllipse (box.getX() + box.getWidth() * n[0] - 2.5f, box.getY() + box.getHeight() * n[1] - 2.0f, 5.0f, 4.0f);
            break;
        }
        case Motif::impulse:
        case Motif::longImpulse:
        {
            // Both impulses share the drawing: the long one has more bars and a slower decay. Its
            // last bar is still at exp(-2.61), about 7 percent before the alternation, the short
            // one's at exp(-3.64), under 3 percent.
            const bool isLong = motif == Motif::longImpulse;
            const auto count = isLong ? 30 : 14;
            const auto step = box.getWidth() / (float) count;
            for (int i = 0; i < count; ++i)
            {
                const auto decay = std::exp (-(float) i * (isLong ? 0.09f : 0.28f));
                const auto h = box.getHeight() * decay * (i % 2 == 0 ? 1.0f : 0.6f);
                // At least one pixel wide, as 30 bars in a narrow box would otherwise shrink to
                // nothing.
                g.fillRect (box.getX() + step * (float) i, box.getBottom() - h, juce::jmax (1.0f, step - 1.0f), h);
            }
            break;
        }
        case Motif::neural:
        {
            const int layers[] = { 2, 4, 4, 1 };
            std::vector<std::vector<juce::Point<float>>> nodes;
            for (int l = 0; l < 4; ++l)
            {
                nodes.emplace_back();
                const auto x = box.getX() + box.getWidth() * (0.1f + 0.8f * (float) l / 3.0f);
                // The nodes of a layer sit in the middle of equal shares of the height: a layer of
                // one at half height, a layer of two at a quarter and three quarters.
                for (int n = 0; n < layers[l]; ++n)
                    nodes.back().emplace_back (x, box.getY() + box.getHeight() * ((float) n + 0.5f) / (float) layers[l]);
            }
            g.setColour (ink.withAlpha (0.5f));
            // The lines between neighbouring layers go down first and fainter, so the nodes drawn
            // afterwards cover their ends.
            for (size_t l = 0; l + 1 < nodes.size(); ++l)
                for (auto a : nodes[l])
                    for (auto b : nodes[l + 1])
                        g.drawLine ({ a, b }, 0.6f);
            g.setColour (ink);
            for (const auto& layer : nodes)
                for (auto p : layer)
                    g.fillEllipse (juce::Rectangle<float> (3.4f, 3.4f).withCentre (p));
            break;
        }
        case Motif::container:
        {
            const auto rowHeight = box.getHeight() * 0.36f;
            for (int row = 0; row < 2; ++row)
            {
                const auto y = box.getY() + (row == 0 ? 0.0f : box.getHeight() - rowHeight);
                // Nine pixels at either side are left for the wires. A box 60 wide leaves 42, so
                // each of the three blocks gets 14, of which 11 are filled.
                for (int i = 0; i < 3; ++i)
                    g.fillRoundedRectangle (box.getX() + 9.0f + (float) i * (box.getWidth() - 18.0f) / 3.0f, y,
                                            (box.getWidth() - 18.0f) / 3.0f - 3.0f, rowHeight, 1.0f);
            }
            // The wires run from the left edge to an upright, split to the middle of both rows,
            // and join again at the right. The 4 and 9 pixel offsets have to agree with the
            // blocks' margin above, or the ends would not meet them.
            juce::Path wires;
            wires.startNewSubPath (box.getX(), box.getCentreY());
            wires.lineTo (box.getX() + 4.0f, box.getCentreY());
            wires.startNewSubPath (box.getRight() - 4.0f, box.getCentreY());
            wires.lineTo (box.getRight(), box.getCentreY());
            wires.startNewSubPath (box.getX() + 4.0f, box.getY() + rowHeight * 0.5f);
            wires.lineTo (box.getX() + 4.0f, box.getBottom() - rowHeight * 0.5f);
            wires.startNewSubPath (box.getRight() - 4.0f, box.getY() + rowHeight * 0.5f);
            wires.lineTo (box.getRight() - 4.0f, box.getBottom() - rowHeight * 0.5f);
            for (float y : { box.getY() + rowHeight * 0.5f, box.getBottom() - rowHeight * 0.5f })
            {
                wires.startNewSubPath (box.getX() + 4.0f, y);
                wires.lineTo (box.getX() + 9.0f, y);
                wires.startNewSubPath (box.getRight() - 9.0f, y);
                wires.lineTo (box.getRight() - 4.0f, y);
            }
            g.strokePath (wires, juce::PathStrokeType (1.0f));
            break;
        }
    }
}

// The small variant gives the cloth more height, sets the name in smaller type on up to three
// lines and has two knobs in place of six.
void paintAmpHead (const Frame& f, const IconEntry& icon, bool small)
{
    auto& g = f.g;
    const auto w = f.area.getWidth();
    const auto tolex = icon.colour;
    g.setColour (juce::Colour (16, 16, 16));
    // The handle is drawn before the body, which then covers its lower end: it reaches down to 4.5
    // and the body starts at 3.5.
    g.fillRoundedRectangle (w * 0.36f, 0.5f, w * 0.28f, 4.0f, 1.5f);
    const juce::Rectangle<float> body (0.5f, 3.5f, w - 1.0f, 48.0f);
    fillBody (g, body, tolex, 4.0f);
    g.setColour (palette::cream.withAlpha (0.25f));
    g.drawRoundedRectangle (body.reduced (2.0f), 3.0f, 0.6f);

    const auto cloth = tolex.interpolatedWith (juce::Colour (30, 28, 26), 0.6f);
    const juce::Rectangle<float> grille (small ? 3.5f : 4.5f, 7.5f, w - (small ? 7.0f : 9.0f), small ? 25.0f : 23.0f);
    drawCloth (g, grille, cloth);
    drawFittedName (g, f.fonts.bold (small ? 8.5f : 10.5f), icon.displayName, grille, palette::cream, small ? 3 : 2);

    // Control panel: brushed metal matched to the covering.
    const juce::Rectangle<float> panel (4.5f, grille.getBottom() + 2.5f, w - 9.0f, body.getBottom() - grille.getBottom() - 6.0f);
    // The control panel hangs from the cloth's lower edge and ends at y 48 in both sizes. A very
    // dark covering gets a golden panel, others a grey one.
    const auto metal = tolex.getPerceivedBrightness() < 0.2f ? juce::Colour (196, 170, 104) : juce::Colour (176, 176, 172);
    g.setGradientFill (juce::ColourGradient::vertical (metal.brighter (0.25f), panel.getY(), metal.darker (0.3f), panel.getBottom()));
    g.fillRect (panel);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawRect (panel, 1.0f);
    const auto knobs = small ? 2 : 6;
    // Twelve pixels of the panel's width are kept from the knobs: 4 before the first, the rest at
    // the right for the lamp.
    const auto spacing = (panel.getWidth() - 12.0f) / (float) knobs;
    for (int i = 0; i < knobs; ++i)
        drawSmallKnob (g, { panel.getX() + 4.0f + spacing * ((float) i + 0.5f), panel.getCentreY() },
                       juce::jmin (3.0f, panel.getHeight() * 0.32f), -0.6f + 0.35f * (float) i, false);
    drawLed (g, { panel.getRight() - 5.0f, panel.getCentreY() }, 1.6f, palette::ledRed);
}

void paintCabinet (const Frame& f, const IconEntry& icon)
{
    auto& g = f.g;
    const auto body = f.area.reduced (0.5f);
    fillBody (g, body, icon.colour, 4.0f);
    // The lowest ten pixels are cut from the cloth for the name: an area 52 high leaves a body of
    // 51 and a grille of 34.
    const auto grille = body.reduced (3.5f).withTrimmedBottom (10.0f);
    drawCloth (g, grille, juce::Colour (36, 34, 32));
    for (int i = 0; i < 2; ++i)
    {
        // The speakers' centres lie at 27 and 73 percent of the width, the same distance from
        // either side.
        const juce::Point<float> c (grille.getX() + grille.getWidth() * (0.27f + 0.46f * (float) i), grille.getCentreY());
        const auto r = grille.getHeight() * 0.44f;
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillEllipse (juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (c));
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.drawEllipse (juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (c), 0.8f);
        // The box's side is r, so this inner ring is half as large as the outer one.
        g.drawEllipse (juce::Rectangle<float> (r, r).withCentre (c), 0.8f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillEllipse (juce::Rectangle<float> (r * 0.45f, r * 0.45f).withCentre (c));
    }
    drawFittedName (g, f.fonts.bold (9.5f), icon.displayName, { body.getX() + 3.0f, grille.getBottom() + 0.5f, body.getWidth() - 6.0f, 10.0f },
                    palette::cream, 1);
}

// The face is split by fixed heights: knobs and lamp around 7.5, the name from 13 to 40, the
// switch from 40.5 to 49.5. Moving one of them means moving its neighbours.
void paintPedal (const Frame& f, const IconEntry& icon)
{
    auto& g = f.g;
    const auto w = f.area.getWidth();
    const juce::Rectangle<float> body (1.5f, 0.5f, w - 3.0f, 51.0f);
    fillBody (g, body, icon.colour, 4.0f);
    drawSmallKnob (g, { body.getX() + 9.0f, 7.5f }, 4.0f, -1.2f, true);
    drawSmallKnob (g, { body.getRight() - 9.0f, 7.5f }, 4.0f, 0.9f, true);
    drawLed (g, { body.getCentreX(), 7.5f }, 1.4f, palette::ledRed);
    drawFittedName (g, f.fonts.bold (8.5f), icon.displayName, { body.getX() + 1.0f, 13.0f, body.getWidth() - 2.0f, 27.0f },
                    inkOn (icon.colour), 3);
    drawFootswitch (g, { body.getCentreX(), 45.0f }, 4.5f);
}

void paintTreadle (const Frame& f, const IconEntry& icon)
{
    auto& g = f.g;
    const auto w = f.area.getWidth();
    const juce::Rectangle<float> body (1.5f, 0.5f, w - 3.0f, 51.0f);
    fillBody (g, body, icon.colour, 4.0f);
    // The pad ends at y 27 and the name's box begins at 28, so the two never touch.
    const juce::Rectangle<float> pad (body.getX() + 3.0f, 3.0f, body.getWidth() - 6.0f, 24.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (52, 52, 54), pad.getY(), juce::Colour (16, 16, 17), pad.getBottom()));
    g.fillRoundedRectangle (pad, 2.5f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // The ribs start 3 pixels inside the pad and end before its last pixel: at 6, 9 and so on up
    // to 24.
    for (float y = pad.getY() + 3.0f; y < pad.getBottom() - 1.0f; y += 3.0f)
        g.fillRect (pad.getX() + 2.5f, y, pad.getWidth() - 5.0f, 1.0f);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (pad, 2.5f, 1.0f);
    drawFittedName (g, f.fonts.bold (8.5f), icon.displayName, { body.getX() + 1.0f, 28.0f, body.getWidth() - 2.0f, 23.0f },
                    inkOn (icon.colour), 3);
}

void paintMiniPedal (const Frame& f, const IconEntry& icon)
{
    auto& g = f.g;
    const auto body = f.area.reduced (0.5f);
    fillBody (g, body, icon.colour, 3.0f);
    drawLed (g, { body.getCentreX(), 4.0f }, 1.3f, palette::ledRed);
    // The name runs up the narrow face, read from the bottom, as large as two lines allow.
    juce::Graphics::ScopedSaveState save (g);
    // The rotation turns the text's x upwards and its y to the right, and the shift puts its
    // origin at the body's lower left corner. The rotation has to come first, or the shift would
    // be turned with it. The saved state takes the transform off again on return.
    g.addTransform (juce::AffineTransform::rotation (-0.5f * pi).translated (body.getX(), body.getBottom() - 1.0f));
    // Width and height are swapped for the turned text. The 8 pixels taken off its length keep the
    // name below the lamp.
    drawFittedName (g, f.fonts.bold (9.5f), icon.displayName, { 0.0f, 0.0f, body.getHeight() - 8.0f, body.getWidth() },
                    inkOn (icon.colour), 2);
}

// The body is always dark; the icon's own colour appears only in the strip along the top and in
// the motif.
void paintRackUnit (const Frame& f, const IconEntry& icon)
{
    auto& g = f.g;
    const auto w = f.area.getWidth();
    const juce::Rectangle<float> body (0.5f, 1.5f, w - 1.0f, 49.0f);
    fillBody (g, body, juce::Colour (46, 45, 47), 2.5f);
    for (float x : { 3.5f, w - 3.5f })
    {
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillRect (x - 3.0f, body.getY() + 1.0f, 6.0f, body.getHeight() - 2.0f);
        for (float y : { 8.0f, 44.0f })
        {
            g.setColour (juce::Colour (14, 14, 14));
            g.fillEllipse (x - 1.6f, y - 1.6f, 3.2f, 3.2f);
        }
    }
    const juce::Rectangle<float> face (8.0f, body.getY() + 2.0f, w - 16.0f, body.getHeight() - 4.0f);
    g.setColour (icon.colour);
    g.fillRect (face.withHeight (2.5f));
    drawFittedName (g, f.fonts.bold (9.5f), icon.displayName, { face.getX(), face.getY() + 3.0f, face.getWidth(), 21.0f },
                    palette::cream, 2);
    // Starts 2 pixels below the name's box and ends 2 above the face's lower edge, which gives a
    // height of 45 - 28 = 17.
    const juce::Rectangle<float> display (face.getX() + 2.0f, face.getY() + 26.0f, face.getWidth() - 4.0f, face.getBottom() - face.getY() - 28.0f);
    g.setColour (juce::Colour (8, 8, 9));
    g.fillRoundedRectangle (display, 1.5f);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.drawRoundedRectangle (display, 1.5f, 0.8f);
    // Brightened because the display is almost black, where a dark icon colour would vanish. The
    // margins leave the motif 11 pixels of height.
    drawMotif (g, icon.motif, display.reduced (5.0f, 3.0f), icon.colour.brighter (0.9f).withMultipliedSaturation (1.2f));
}
} // namespace

namespace paint
{
// The entry is captured by value, as the painter outlives this call and the caller's entry may be
// gone by then.
FramePainter moduleIcon (const IconEntry& icon)
{
    return [icon] (const Frame& f)
    {
        switch (icon.shape)
        {
            case IconShape::ampHead: paintAmpHead (f, icon, false); break;
            // A power amplifier is the amp head in its small form, so changes to paintAmpHead
            // affect both shapes.
            case IconShape::powerAmp: paintAmpHead (f, icon, true); break;
            case IconShape::cabinet: paintCabinet (f, icon); break;
            case IconShape::pedal: paintPedal (f, icon); break;
            case IconShape::treadle: paintTreadle (f, icon); break;
            case IconShape::miniPedal: paintMiniPedal (f, icon); break;
            case IconShape::rackUnit: paintRackUnit (f, icon); break;
        }
    };
}
} // namespace paint
} // namespace imagegen
