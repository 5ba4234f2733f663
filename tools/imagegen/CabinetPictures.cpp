/*
 * Builds the pictures of a cabinet panel in code: each paint function returns a FramePainter, a
 * lambda that captures its option by value and draws one frame when run. The helpers in
 * cabinet_art paint shared pieces at places the caller gives, and the painters stack them from
 * back to front. A caption has to come after the ground it reads on, because its ink is picked
 * from pixels already on the canvas. The glyph functions return a Glyph instead, which takes its
 * area and ink from its caller and keeps to a centred square of that area.
 */
#include "CabinetPictures.h"

#include <cmath>
#include <optional>

namespace imagegen
{
// Named, not anonymous: the generator is built as one translation unit.
namespace cabinet_art
{
// The panel face and the mix strip both shade from this one tone, so a change here moves the two
// together.
const juce::Colour face { 38, 37, 38 };
const juce::Colour field { 14, 13, 14 };
const juce::Colour cone { 44, 42, 40 };

// The panel's brushed face with its outline; darker: how far the bottom falls off.
void panelFace (juce::Graphics& g, juce::Rectangle<float> area, float lighter, float darker)
{
    // The gradient starts at y 0, not at the area's own top, so the lightest tone lands on the
    // upper edge only for an area that begins at 0.
    g.setGradientFill (juce::ColourGradient::vertical (face.brighter (lighter), 0.0f, face.darker (darker), area.getBottom()));
    g.fillRect (area);
    g.setColour (palette::outline);
    g.drawRect (area, 1.0f);
}

// The dark well a microphone's view is drawn on.
void viewWell (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour (juce::Colour (28, 27, 27));
    g.fillRoundedRectangle (area, 4.0f);
}

// A caption in the accent, as strong as alpha says where that reads on what
// lies under it (ground: where it lands in the frame, for a turned caption).
void caption (const Frame& f, const juce::String& text, juce::Rectangle<float> box, float height, float alpha = 0.85f,
              std::optional<juce::Rectangle<float>> ground = std::nullopt)
{
    // With no ground given, the ink is judged under the centred line of text and not under the
    // whole box, so the surroundings of a roomy box don't sway it.
    const auto font = f.fonts.bold (height);
    f.g.setColour (inkFor (f, palette::accent.withAlpha (alpha), ground.value_or (centredLine (font, text, box))));
    f.g.setFont (font);
    // The box is rounded to whole pixels, and a text too wide for it may be squeezed to 80 percent
    // of its width on its single line.
    f.g.drawFittedText (text, box.toNearestInt(), juce::Justification::centred, 1, 0.8f);
}

// A recessed field the transparent lists and the arrows sit on.
void listField (juce::Graphics& g, juce::Rectangle<float> box)
{
    g.setColour (field);
    g.fillRoundedRectangle (box, 3.0f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    // The pale line takes the pixel row just under the field, row 34 for a box from 13 to 34, and
    // stops 3 short of each side, where the corners round off.
    g.drawHorizontalLine ((int) box.getBottom(), box.getX() + 3.0f, box.getRight() - 3.0f);
    g.setColour (palette::outline);
    g.drawRoundedRectangle (box, 3.0f, 1.0f);
}

// A slider's groove along its middle, with end marks.
void groove (juce::Graphics& g, float left, float right, float centreY)
{
    g.setColour (palette::groove);
    // centreY is the middle of a bar 3 high with fully rounded ends; the marks begin 4 below it,
    // which leaves 2.5 between bar and mark.
    g.fillRoundedRectangle (left, centreY - 1.5f, right - left, 3.0f, 1.5f);
    g.setColour (palette::accent.withAlpha (0.35f));
    // Rounding x keeps a mark on one whole pixel column: from 50 to 161 the middle falls at 105.5
    // and moves to 106.
    for (float x : { left, (left + right) * 0.5f, right })
        g.fillRect (std::round (x), centreY + 4.0f, 1.0f, 3.0f);
}

// A small knob cap with a slanted slot; the slot's ends lie about 2.2 from the centre, so they
// stay inside the cap's radius of 3.
void screw (juce::Graphics& g, juce::Point<float> centre)
{
    drawKnobCap (g, centre, 3.0f, juce::Colour (150, 150, 152), juce::Colour (60, 60, 62));
    g.setColour (juce::Colour (30, 30, 30));
    g.drawLine (centre.x - 2.0f, centre.y - 1.0f, centre.x + 2.0f, centre.y + 1.0f, 0.8f);
}

// A speaker seen from the front; centre and radius of the cone.
void speakerCone (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    // The rings below differ only in the radius passed here, which keeps the whole cone
    // concentric.
    const auto circle = [centre] (float r) { return juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre); };
    g.setColour (juce::Colour (22, 21, 21));
    g.fillEllipse (circle (radius + 4.0f));
    // A radial gradient: its second point only sets the reach, one radius from the centre, so the
    // darkest tone falls on the rim.
    g.setGradientFill (juce::ColourGradient (cone.brighter (0.3f), centre.x, centre.y, cone.darker (0.5f), centre.x + radius,
                                             centre.y, true));
    g.fillEllipse (circle (radius));
    // Ridges of the surround and the cone.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // Any positive radius gets six ridges, at 0.92, 0.80 and so on down to 0.32 of it. The next
    // would be at 0.20, below the limit, so the centre cap of 0.22 stays clear of them.
    for (float r = radius * 0.92f; r > radius * 0.3f; r -= radius * 0.12f)
        g.drawEllipse (circle (r), 1.0f);
    drawKnobCap (g, centre, radius * 0.22f, juce::Colour (96, 94, 92), juce::Colour (24, 23, 23));
}

// The microphone from above: capsule grille at the top, body below.
void microphone (juce::Graphics& g, juce::Rectangle<float> box)
{
    const auto w = box.getWidth();
    // The body starts 0.8 of the width down, behind the capsule's lower edge, and ends 0.05 of it
    // above the bottom. In a box 15 by 38 it is 8.4 wide and runs from 12 to 37.25. The box must
    // be clearly taller than wide: at a height of 0.85 of the width no body is left.
    const juce::Rectangle<float> body (box.getCentreX() - w * 0.28f, box.getY() + w * 0.8f, w * 0.56f, box.getHeight() - w * 0.85f);
    g.setGradientFill (juce::ColourGradient::horizontal (juce::Colour (120, 120, 124), body.getX(), juce::Colour (40, 40, 42),
                                                         body.getRight()));
    g.fillRoundedRectangle (body, w * 0.2f);
    g.setColour (palette::outline);
    g.drawRoundedRectangle (body, w * 0.2f, 1.0f);
    // Drawn after the body so that the capsule covers its upper end. It is 2 narrower than the
    // box, which leaves a pixel on either side for the cap's shadow.
    const auto capsule = juce::Rectangle<float> (w - 2.0f, w - 2.0f).withCentre ({ box.getCentreX(), box.getY() + w * 0.5f });
    drawKnobCap (g, capsule.getCentre(), capsule.getWidth() * 0.5f, juce::Colour (210, 210, 214), juce::Colour (70, 70, 74));
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    // The limit is 0.31 and not 0.3, so rounding in the added steps can't drop the fifth line.
    for (float dx = -0.3f; dx <= 0.31f; dx += 0.15f)
        g.drawVerticalLine ((int) (capsule.getCentreX() + dx * capsule.getWidth()), capsule.getY() + 3.0f, capsule.getBottom() - 3.0f);
}
} // namespace cabinet_art

namespace paint
{
// Left and right mirror each other about x 200, so a piece moved on one side needs its partner
// moved to match: the field ending at 186 answers the one starting at 400 - 186 = 214.
FramePainter cabinetPanel()
{
    return [] (const Frame& f)
    {
        using namespace cabinet_art;
        auto& g = f.g;
        panelFace (g, f.area, 0.15f, 0.3f);

        // The two list fields (list and arrows) of each microphone.
        for (float y : { 13.0f, 42.0f })
        {
            listField (g, { 35.0f, y, 151.0f, 21.0f });
            listField (g, { 214.0f, y, 151.0f, 21.0f });
        }
        // The wells the microphones' views are drawn in.
        for (float x : { 58.0f, 214.0f })
        {
            g.setColour (field);
            g.fillRoundedRectangle (x, 66.0f, 128.0f, 126.0f, 4.0f);
        }
        caption (f, "PHASE", { 11.0f, 101.0f, 40.0f, 9.0f }, 7.5f);
        caption (f, "PHASE", { 349.0f, 101.0f, 40.0f, 9.0f }, 7.5f);
        caption (f, "DELAY", { 6.0f, 173.0f, 50.0f, 10.0f }, 8.0f);
        caption (f, "DELAY", { 344.0f, 173.0f, 50.0f, 10.0f }, 8.0f);
        caption (f, "A", { 7.0f, 0.0f, 28.0f, 10.0f }, 8.0f);
        caption (f, "B", { 365.0f, 0.0f, 28.0f, 10.0f }, 8.0f);
        caption (f, "MONO / ST", { 184.0f, 61.0f, 32.0f, 8.0f }, 7.0f, 0.6f);

        // The name, up the narrow column between the two views.
        const auto up = juce::AffineTransform::rotation (-0.5f * pi, 200.0f, 130.0f);
        // The box is centred on the pivot (200, 130), so the quarter turn leaves it in place and
        // swaps its sides: it ends up 16 wide and 110 high, from x 192 to 208, within the 28
        // pixels between the wells.
        const juce::Rectangle<float> name { 145.0f, 122.0f, 110.0f, 16.0f };
        g.saveState();
        g.addTransform (up);
        // inkFor reads canvas pixels and knows nothing of the context's transform. The words are
        // therefore laid out in the level box but their ground is given as the turned one;
        // otherwise the ink would be judged on a level strip across the column.
        caption (f, "CABINET MODELER", name, 11.0f, 0.85f, name.transformedBy (up));
        g.restoreState();
    };
}

FramePainter blankPanel()
{
    return [] (const Frame& f)
    {
        using namespace cabinet_art;
        auto& g = f.g;
        // Dark enough for the placeholder's grey message, which it carries.
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (18, 17, 18), 0.0f, juce::Colour (10, 9, 10), f.area.getBottom()));
        g.fillRect (f.area);
        g.setColour (palette::outline);
        g.drawRect (f.area, 1.0f);
        // The right and lower screws follow the frame's size, while the left and upper ones take
        // the area to start at 0.
        for (auto p : { juce::Point<float> (7.0f, 6.0f), juce::Point<float> (f.area.getRight() - 7.0f, 6.0f),
                        juce::Point<float> (7.0f, f.area.getBottom() - 6.0f),
                        juce::Point<float> (f.area.getRight() - 7.0f, f.area.getBottom() - 6.0f) })
            screw (g, p);
    };
}

FramePainter cabinetSpeaker (bool left)
{
    return [left] (const Frame& f)
    {
        using namespace cabinet_art;
        auto& g = f.g;
        viewWell (g, f.area);
        g.saveState();
        // The cone and the dark ring round it reach 96 from a centre only 14 inside one edge, so
        // the clip has to cut them off at the frame. The saved state lifts it again afterwards.
        g.reduceClipRegion (f.area.toNearestInt());
        // The dust cap lies where the pad's axis 0 is: towards the panel's middle.
        speakerCone (g, { left ? f.area.getRight() - 14.0f : f.area.getX() + 14.0f, f.area.getCentreY() }, 92.0f);
        g.restoreState();
    };
}

FramePainter cabinetDirectBox (bool left)
{
    return [left] (const Frame& f)
    {
        using namespace cabinet_art;
        auto& g = f.g;
        viewWell (g, f.area);
        // The gradient, both captions and the jacks are all measured from this box, so its margins
        // move everything at once.
        const auto box = f.area.reduced (22.0f, 30.0f);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (74, 96, 120), box.getY(), juce::Colour (36, 48, 62),
                                                           box.getBottom()));
        g.fillRoundedRectangle (box, 5.0f);
        g.setColour (palette::outline);
        g.drawRoundedRectangle (box, 5.0f, 1.2f);
        // The large caption is centred in the upper 55 percent of the box, which leaves the lower
        // part to the jacks.
        caption (f, "DI", box.withTrimmedBottom (box.getHeight() * 0.45f), 20.0f, 0.95f);
        // Input and output jacks.
        const float jackY = box.getBottom() - 14.0f;
        for (float x : { box.getX() + 16.0f, box.getRight() - 16.0f })
            drawKnobCap (g, { x, jackY }, 6.0f, juce::Colour (200, 200, 204), juce::Colour (60, 60, 64));
        caption (f, left ? "A" : "B", { box.getCentreX() - 8.0f, jackY - 6.0f, 16.0f, 12.0f }, 9.0f, 0.6f);
    };
}

FramePainter cabinetPadOverlay (bool left)
{
    return [left] (const Frame& f)
    {
        auto& g = f.g;
        // The part the pad shows: the pad lies 15 (A) or 1 (B) pixels in and 13 down.
        const auto window = juce::Rectangle<float> (left ? 15.0f : 1.0f, 13.0f, 108.0f, 108.0f).reduced (2.0f);
        // After the inset of 2 the window runs from x 17 to 121 for A and 3 to 107 for B, and from
        // y 15 to 119 for both.
        g.setColour (palette::accent.withAlpha (0.3f));
        g.drawRoundedRectangle (window, 6.0f, 1.0f);
        // Distance runs from near at the top to far at the bottom.
        g.setColour (palette::accent.withAlpha (0.6f));
        // The ink isn't fitted to a ground as in caption, since this painter lays none down.
        g.setFont (f.fonts.bold (7.0f));
        const auto side = left ? juce::Justification::centredLeft : juce::Justification::centredRight;
        // This rectangle is 100 high: NEAR takes its first 8 rows, and FAR the last 8 once 92 are
        // trimmed off the top.
        const auto text = window.reduced (5.0f, 2.0f);
        g.drawText ("NEAR", text.withHeight (8.0f), side, false);
        g.drawText ("FAR", text.withTrimmedTop (text.getHeight() - 8.0f), side, false);
    };
}

FramePainter cabinetMixStrip (bool stereo)
{
    return [stereo] (const Frame& f)
    {
        using namespace cabinet_art;
        auto& g = f.g;
        g.setGradientFill (juce::ColourGradient::vertical (face.darker (0.2f), 0.0f, face.darker (0.45f), f.area.getBottom()));
        g.fillRect (f.area);
        g.setColour (palette::outline);
        g.drawHorizontalLine (0, 0.0f, f.area.getRight());
        // Slider rows at 4 and 24 (the sliders are 14 high).
        if (stereo)
        {
            // A groove lies half a slider below its row's top: 4 + 7 = 11 and 24 + 7 = 31.
            for (float y : { 11.0f, 31.0f })
            {
                groove (g, 50.0f, 161.0f, y);
                groove (g, 239.0f, 350.0f, y);
            }
            caption (f, "PAN", { 170.0f, 4.0f, 60.0f, 14.0f }, 8.0f);
            caption (f, "LEVEL", { 170.0f, 24.0f, 60.0f, 14.0f }, 8.0f);
        }
        else
        {
            // These grooves are centred on x 200, where the middle mark falls; the letters below
            // keep 8 clear of either end, at 136 and 264.
            for (float y : { 11.0f, 31.0f })
                groove (g, 144.0f, 256.0f, y);
            caption (f, "MIX", { 90.0f, 4.0f, 44.0f, 14.0f }, 8.0f);
            caption (f, "LEVEL", { 90.0f, 24.0f, 44.0f, 14.0f }, 8.0f);
            caption (f, "A", { 120.0f, 38.0f, 16.0f, 10.0f }, 7.0f, 0.6f);
            caption (f, "B", { 264.0f, 38.0f, 16.0f, 10.0f }, 7.0f, 0.6f);
        }
    };
}

FramePainter padHandle (PadHandle kind)
{
    return [kind] (const Frame& f)
    {
        using namespace cabinet_art;
        auto& g = f.g;
        // There is no default case, so a kind added to PadHandle draws nothing until it gets a
        // case here.
        switch (kind)
        {
            case PadHandle::dot:
            {
                const auto dot = f.area.reduced (1.0f);
                g.setColour (juce::Colours::black.withAlpha (0.5f));
                // The dot's inset of 1 makes room for this shadow, which just reaches the frame's
                // lower edge.
                g.fillEllipse (dot.translated (0.0f, 1.0f));
                g.setColour (palette::cream);
                g.fillEllipse (dot);
                g.setColour (palette::outline);
                g.drawEllipse (dot, 1.0f);
                const auto c = dot.getCentre();
                g.fillRect (c.x - 4.0f, c.y - 0.75f, 8.0f, 1.5f);
                g.fillRect (c.x - 0.75f, c.y - 4.0f, 1.5f, 8.0f);
                break;
            }
            case PadHandle::microphone:
                microphone (g, f.area);
                break;
            case PadHandle::angledLeft:
            case PadHandle::angledRight:
            {
                // The capsule points into the corner the microphone is angled from.
                const auto angle = kind == PadHandle::angledLeft ? -0.25f * pi : 0.25f * pi;
                g.saveState();
                g.addTransform (juce::AffineTransform::rotation (angle, f.area.getCentreX(), f.area.getCentreY()));
                // A negative angle turns anticlockwise and swings the capsule to the upper left.
                // Turned by 45 degrees, a box 15 by 38 spans (15 + 38) * 0.707, about 37.5 each
                // way, so the frame needs some 38 pixels square.
                microphone (g, juce::Rectangle<float> (15.0f, 38.0f).withCentre (f.area.getCentre()));
                g.restoreState();
                break;
            }
        }
    };
}

} // namespace paint

namespace glyph
{
Glyph speaker()
{
    return [] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    {
        auto& g = f.g;
        const auto size = juce::jmin (area.getWidth(), area.getHeight());
        const auto box = area.withSizeKeepingCentre (size, size);
        g.setColour (ink);
        // Half the stroke lies outside its path, hence the inset: at size 20 the ring is 2 thick,
        // and the 1 that goes outwards fits in the inset of 1.6.
        g.drawEllipse (box.reduced (size * 0.08f), juce::jmax (1.0f, size * 0.1f));
        g.fillEllipse (box.reduced (size * 0.34f));
    };
}

Glyph micAngle (bool left)
{
    return [left] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    {
        auto& g = f.g;
        const auto size = juce::jmin (area.getWidth(), area.getHeight());
        const auto box = area.withSizeKeepingCentre (size, size);
        const auto stroke = juce::jmax (1.2f, size * 0.11f);
        // A microphone leaning towards the speaker, and the arc of its turn.
        juce::Path mic;
        // For left, at size 20 with the box at 0, the line runs from the base (5, 18) to the tip
        // (16, 5); the other side is its mirror image.
        const float tipX = left ? box.getRight() - size * 0.2f : box.getX() + size * 0.2f;
        const float baseX = left ? box.getX() + size * 0.25f : box.getRight() - size * 0.25f;
        mic.startNewSubPath (baseX, box.getBottom() - size * 0.1f);
        mic.lineTo (tipX, box.getY() + size * 0.25f);
        g.setColour (ink);
        g.strokePath (mic, juce::PathStrokeType (stroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.fillEllipse (juce::Rectangle<float> (size * 0.3f, size * 0.3f).withCentre ({ tipX, box.getY() + size * 0.25f }));
        juce::Path arc;
        // The arc turns about the microphone's base, from straight up to 45 degrees towards the
        // tip. The microphone itself leans about 40, so the arc just crosses it.
        arc.addCentredArc (baseX, box.getBottom() - size * 0.1f, size * 0.5f, size * 0.5f, 0.0f, 0.0f, left ? 0.25f * pi : -0.25f * pi,
                           true);
        g.strokePath (arc, juce::PathStrokeType (juce::jmax (0.8f, stroke * 0.6f)));
    };
}

} // namespace glyph
} // namespace imagegen
