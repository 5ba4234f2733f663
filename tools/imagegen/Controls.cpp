/*
 * Paints knobs, buttons, meters, lights and switches, and the signs on them, through functions
 * that return painters to be run once per frame. The frame's index or position decides what is
 * shown: a knob turns the position into an angle, a button looks the index up in a list of states,
 * and lights and switches take 0 as off. button joins faces and glyphs: it paints the face, then
 * hands the glyph the area left over and an ink chosen from the state. Legends adjust that ink to
 * the pixels beneath, so the ground must be painted first.
 */
#include "Painters.h"

#include <cmath>

namespace imagegen
{
namespace
{

// Knob travel: 7 o'clock to 5 o'clock, clockwise (JUCE angles: 0 is up).
constexpr float knobStart = -0.75f * pi;
// The ends lie 135 degrees to either side of up, which makes the whole travel 270 degrees.
constexpr float knobEnd = 0.75f * pi;

juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
{
    // Sine drives x and the cosine is taken off y, which grows downwards, so angle 0 is right
    // above the centre and half pi to its right.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

// Pressed wins over on, and on over hover. Off states differ only in alpha, 0.45 or 0.75 under the
// mouse, and the dot glyph reads that alpha back as brightness.
juce::Colour inkFor (const ButtonState& state)
{
    if (state.pressed)
        return palette::accent.withAlpha (0.8f);
    if (state.on)
        return state.hover ? juce::Colour (255, 248, 212) : palette::accent;
    return palette::accent.withAlpha (state.hover ? 0.75f : 0.45f);
}

void drawPlate (juce::Graphics& g, juce::Rectangle<float> area, const ButtonState& state, float corner)
{
    const auto base = state.pressed ? juce::Colour (32, 31, 32) : (state.hover ? juce::Colour (64, 63, 64) : palette::face);
    const auto body = area.reduced (0.5f);
    // A raised plate is lighter at the top; pressed turns the gradient round, darker above, so the
    // plate looks sunk.
    g.setGradientFill (juce::ColourGradient::vertical (state.pressed ? base.darker (0.2f) : base.brighter (0.18f), body.getY(),
                                                       state.pressed ? base.brighter (0.1f) : base.darker (0.35f), body.getBottom()));
    g.fillRoundedRectangle (body, corner);
    // An accent ring marks on, and a highlight marks a raised plate that is off. A plate pressed
    // while off gets neither, since a lit upper edge would make it look raised.
    if (state.on)
    {
        g.setColour (palette::accent.withAlpha (state.pressed ? 0.3f : 0.5f));
        g.drawRoundedRectangle (body.reduced (1.0f), corner, 1.0f);
    }
    else if (! state.pressed)
    {
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        // The row lies one below the plate's top edge, and the corner radius is left out at both
        // ends so the line keeps off the curves.
        g.drawHorizontalLine ((int) body.getY() + 1, body.getX() + corner, body.getRight() - corner);
    }
    g.setColour (palette::outline);
    g.drawRoundedRectangle (body, corner, 1.0f);
}

void drawRoundKey (juce::Graphics& g, juce::Rectangle<float> area, const ButtonState& state)
{
    const auto size = juce::jmin (area.getWidth(), area.getHeight());
    // Squaring the area first keeps the key a circle in a frame of any shape.
    const auto body = area.withSizeKeepingCentre (size, size).reduced (0.5f);
    const auto base = state.pressed ? juce::Colour (26, 25, 26) : (state.hover ? juce::Colour (58, 57, 58) : juce::Colour (42, 41, 42));
    g.setGradientFill (juce::ColourGradient (state.pressed ? base : base.brighter (0.3f), body.getCentreX(), body.getY(),
                                             base.darker (0.4f), body.getCentreX(), body.getBottom(), false));
    g.fillEllipse (body);
    // On a round key the rim itself changes colour, where drawPlate adds a second ring inside its
    // outline.
    g.setColour (state.on ? palette::accent.withAlpha (0.55f) : palette::outline);
    g.drawEllipse (body.reduced (0.5f), 1.0f);
}

void drawSlideSwitch (const Frame& f, const ButtonState& state)
{
    auto& g = f.g;
    const auto slot = f.area.reduced (0.5f);
    const auto corner = slot.getHeight() * 0.5f;
    g.setColour (state.on ? juce::Colour (58, 52, 34) : palette::well);
    g.fillRoundedRectangle (slot, corner);
    g.setColour (palette::outline);
    g.drawRoundedRectangle (slot, corner, 1.0f);
    // The knob takes half the slot but is never narrower than the slot is high, so it can't become
    // an upright oval. A frame 40 by 20 has a slot of 39 by 19 and a knobWidth of 19.5, which
    // leaves a knob 17.5 wide after a pixel on each side.
    const auto knobWidth = juce::jmax (slot.getHeight(), slot.getWidth() * 0.5f);
    auto knob = slot.reduced (1.0f).withWidth (knobWidth - 2.0f);
    if (state.on)
        knob.setX (slot.getRight() - knobWidth + 1.0f);
    // This comes after the test for on and overrides it: a pressed switch shows its knob halfway,
    // whichever side it rests on.
    if (state.pressed)
        knob.setX (slot.getCentreX() - knob.getWidth() * 0.5f);
    // The plate is told only of hover, as the slot's colour and the knob's place already show the
    // rest. drawPlate takes half a pixel off each side, so the knob is grown by that much first.
    drawPlate (g, knob.expanded (0.5f), { false, state.hover, false }, knob.getHeight() * 0.5f);
    // Wide switches say what they are set to in the part the knob leaves free.
    if (slot.getWidth() >= 36.0f)
    {
        // The legend goes on the side the knob rests away from: left of it when on, right of it
        // when off.
        const auto free = state.on ? slot.withTrimmedRight (knobWidth) : slot.withTrimmedLeft (knobWidth);
        const auto font = f.fonts.bold (juce::jmin (11.0f, slot.getHeight() * 0.6f));
        const juce::String legend = state.on ? "ON" : "OFF";
        // The legend reads on the well, whatever the state's ink.
        g.setColour (imagegen::inkFor (f, inkFor (state), centredLine (font, legend, free)));
        g.setFont (font);
        g.drawFittedText (legend, free.toNearestInt(), juce::Justification::centred, 1, 0.8f);
    }
}
} // namespace

namespace frames
{
// A frame's index is a place in one of these lists, so reordering entries changes which state a
// frame of the strip shows. The lists are built on first use and live on; button copies the one it
// is given into its painter.
const std::vector<ButtonState>& toggle2()
{
    static const std::vector<ButtonState> order { { false, false, false }, { true, false, false } };
    return order;
}

const std::vector<ButtonState>& kick2()
{
    static const std::vector<ButtonState> order { { false, false, false }, { false, false, true } };
    return order;
}

const std::vector<ButtonState>& states3()
{
    static const std::vector<ButtonState> order { { false, false, false }, { false, false, true }, { true, false, false } };
    return order;
}

const std::vector<ButtonState>& states5()
{
    // The same five states, in the same places, open the list of states6 when off comes first;
    // that one adds a sixth with all three flags set.
    static const std::vector<ButtonState> order {
        { false, false, false }, { false, true, false }, { false, true, true }, { true, false, false }, { true, true, false }
    };
    return order;
}

const std::vector<ButtonState>& states6 (bool onFirst)
{
    static const std::vector<ButtonState> offFirst {
        { false, false, false }, { false, true, false }, { false, true, true },
        { true, false, false },  { true, true, false },  { true, true, true }
    };
    // Built from offFirst, which must therefore be declared before it. The halves trade places:
    // frame 0 here is frame 3 there, and frame 3 here is frame 0 there.
    static const std::vector<ButtonState> onHalfFirst { offFirst[3], offFirst[4], offFirst[5],
                                                        offFirst[0], offFirst[1], offFirst[2] };
    return onFirst ? onHalfFirst : offFirst;
}
} // namespace frames

void drawKnobCap (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour light, juce::Colour dark)
{
    const juce::Rectangle<float> cap (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    // The shadow is dropped by 0.12 of the radius and grown by 0.06, so it shows below and a
    // little at the sides. At radius 50 it reaches 9 below the cap, room the caller has to leave.
    g.fillEllipse (cap.translated (0.0f, radius * 0.12f).expanded (radius * 0.06f));
    // The light end sits above and left of the middle and the dark end at the bottom, which makes
    // the cap look domed and lit from the upper left.
    g.setGradientFill (juce::ColourGradient (light, centre.x - radius * 0.35f, centre.y - radius * 0.6f,
                                             dark, centre.x + radius * 0.3f, centre.y + radius, true));
    g.fillEllipse (cap);
    g.setColour (dark.darker (0.6f));
    g.drawEllipse (cap, juce::jmax (0.6f, radius * 0.06f));
}

namespace
{
// The words wrapped greedily into lines of the width; empty when a word
// alone is too wide.
juce::StringArray wrapWords (const juce::Font& font, const juce::String& text, float width)
{
    juce::StringArray lines;
    for (const auto& word : juce::StringArray::fromTokens (text, " ", ""))
    {
        // An empty result tells drawFittedName to try a smaller size; a word is not broken here.
        if (font.getStringWidthFloat (word) > width)
            return {};
        // A word joins the last line as long as line, space and word together still fit; otherwise
        // it opens a new one.
        if (! lines.isEmpty() && font.getStringWidthFloat (lines[lines.size() - 1] + " " + word) <= width)
            lines.set (lines.size() - 1, lines[lines.size() - 1] + " " + word);
        else
            lines.add (word);
    }
    return lines;
}
} // namespace

juce::Colour inkFor (const Frame& f, juce::Colour ink, juce::Rectangle<float> line)
{
    // Without a canvas there is nothing to measure, so the ink passes unchanged.
    if (f.canvas == nullptr)
        return ink;
    // The line is given in the frame's coordinates and canvasTop moves it down to the frame's
    // place on the canvas. It then grows to whole pixels, so partly covered ones count, and is cut
    // to the canvas so that only real pixels are read.
    const auto onCanvas = line.translated (0.0f, (float) f.canvasTop).getSmallestIntegerContainer().getIntersection (
        f.canvas->getBounds());
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = onCanvas.getY(); y < onCanvas.getBottom(); ++y)
        for (int x = onCanvas.getX(); x < onCanvas.getRight(); ++x)
        {
            // Laying the pixel over black gives an opaque colour to add up; a fully transparent
            // pixel counts as black.
            const auto c = juce::Colours::black.overlaidWith (f.canvas->getPixelAt (x, y));
            r += c.getRed();
            g += c.getGreen();
            b += c.getBlue();
            ++n;
        }
    // A line wholly outside the canvas has no pixels to judge by, and the mean below would divide
    // by zero.
    if (n == 0)
        return ink;
    // The ground is one mean colour, so a patterned one is judged by its average: half black and
    // half white count as a grey of 127.
    const juce::Colour ground ((juce::uint8) (r / n), (juce::uint8) (g / n), (juce::uint8) (b / n));
    return readableOn (ink, { ground });
}

juce::Rectangle<float> centredLine (const juce::Font& font, const juce::String& text, juce::Rectangle<float> box)
{
    // The box caps both sides: a text 60 wide in a box 40 wide gives 40, the part of the ground it
    // can cover. The font's height is used, not that of the letters actually present.
    return box.withSizeKeepingCentre (juce::jmin (box.getWidth(), font.getStringWidthFloat (text)),
                                      juce::jmin (box.getHeight(), font.getHeight()));
}

void drawFittedName (juce::Graphics& g, const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
                     juce::Colour ink, int maxLines)
{
    // The largest size, down to 7 pixels, at which the whole words fit in the
    // lines allowed: shrinking reads better than squeezing or cutting.
    auto fitted = font;
    juce::StringArray lines;
    // A font that starts below 7 skips the loop altogether and is then drawn at its own size on
    // one line.
    for (auto h = font.getHeight(); h >= 7.0f; h -= 0.25f)
    {
        fitted = font.withHeight (h);
        lines = wrapWords (fitted, text, area.getWidth() - 1.0f);
        // The number of lines and their summed height must both fit, with one pixel of tolerance
        // in height. The wrapping above has already seen to the width, less a pixel.
        if (! lines.isEmpty() && lines.size() <= maxLines && (float) lines.size() * h <= area.getHeight() + 1.0f)
            break;
    }
    // When no size fits, the text goes unwrapped on one line at the last size tried. If only the
    // height was too much, the wrapped lines are kept.
    if (lines.isEmpty() || lines.size() > maxLines)
        lines = juce::StringArray (text);
    g.setFont (fitted);
    const auto lineHeight = fitted.getHeight();
    // The block of lines is centred as a whole: two lines of 10 about a middle of 20 start at 10
    // and at 20.
    auto y = area.getCentreY() - 0.5f * lineHeight * (float) lines.size();
    for (const auto& line : lines)
    {
        const juce::Rectangle<float> box (area.getX(), y, area.getWidth(), lineHeight);
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        // The dark copy one pixel lower has to come first, so the ink lies on top of its own
        // shadow.
        g.drawText (line, box.translated (0.0f, 1.0f), juce::Justification::centred, false);
        g.setColour (ink);
        g.drawText (line, box, juce::Justification::centred, false);
        y += lineHeight;
    }
}

namespace paint
{
FramePainter knob (KnobStyle style)
{
    return [style] (const Frame& f)
    {
        auto& g = f.g;
        const auto size = juce::jmin (f.area.getWidth(), f.area.getHeight());
        // On a pixel corner: in an odd-sized frame a level pointer would
        // otherwise fill one row and hide the small turns of a small knob.
        const juce::Point<float> centre (std::floor (f.area.getCentreX()), std::floor (f.area.getCentreY()));
        // At size 100 the ring's middle lies at radius 43 and the ring is 7.5 wide, so it ends at
        // 46.75, just inside the frame's 50.
        const auto ringRadius = size * 0.5f - size * 0.07f;
        const auto ringWidth = juce::jmax (2.0f, size * 0.075f);
        // Position runs evenly over the travel: 0.5 gives angle 0, the pointer straight up.
        const auto angle = knobStart + f.position() * (knobEnd - knobStart);

        juce::Path track;
        track.addCentredArc (centre.x, centre.y, ringRadius, ringRadius, 0.0f, knobStart, knobEnd, true);
        g.setColour (style.arcUnlit);
        g.strokePath (track, juce::PathStrokeType (ringWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        // Frame 0 leaves the whole track unlit; later frames lay the lit arc over the same track,
        // from its start up to the pointer's angle.
        if (f.index > 0)
        {
            juce::Path lit;
            lit.addCentredArc (centre.x, centre.y, ringRadius, ringRadius, 0.0f, knobStart, angle, true);
            g.setColour (style.arcLit);
            g.strokePath (lit, juce::PathStrokeType (ringWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        // The body keeps 0.07 of the size clear of the ring's inner edge: at size 100 that is 43 -
        // 3.75 - 7 = 32.25.
        const auto bodyRadius = ringRadius - ringWidth * 0.5f - size * 0.07f;
        // Fewer than 3 sides make no polygon, so such a style gets the round cap instead.
        if (style.capSides >= 3)
        {
            // A flat-sided cap whose corners turn with the pointer.
            juce::Path cap;
            for (int k = 0; k < style.capSides; ++k)
            {
                // Corner 0 lies at the pointer's own angle and the others follow evenly, every 60
                // degrees for 6 sides, so the pointer always aims at a corner.
                const auto corner = onCircle (centre, bodyRadius, angle + 2.0f * pi * (float) k / (float) style.capSides);
                if (k == 0)
                    cap.startNewSubPath (corner);
                else
                    cap.lineTo (corner);
            }
            cap.closeSubPath();
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            // The drop of 0.12 matches the shadow in drawKnobCap, so flat-sided and round caps
            // seem to stand equally high.
            g.fillPath (cap, juce::AffineTransform::translation (0.0f, bodyRadius * 0.12f));
            g.setGradientFill (juce::ColourGradient (style.bodyLight, centre.x - bodyRadius * 0.35f, centre.y - bodyRadius * 0.6f,
                                                     style.bodyDark, centre.x + bodyRadius * 0.3f, centre.y + bodyRadius, true));
            g.fillPath (cap);
            g.setColour (style.rim);
            g.strokePath (cap, juce::PathStrokeType (juce::jmax (0.6f, size * 0.025f)));
        }
        else
        {
            drawKnobCap (g, centre, bodyRadius, style.bodyLight, style.bodyDark);
            g.setColour (style.rim);
            g.drawEllipse (juce::Rectangle<float> (2.0f * bodyRadius * 0.8f, 2.0f * bodyRadius * 0.8f).withCentre (centre),
                           juce::jmax (0.5f, size * 0.02f));
        }

        // A wide, bright pointer stays readable when the strip is drawn at half size.
        juce::Path pointer;
        // The pointer leaves out the middle and stops short of the cap's edge. It is stroked twice
        // along the same path, dark and wide, then bright and narrower: at size 100 widths of 11
        // and 7 leave a dark edge of 2 on each side.
        pointer.startNewSubPath (onCircle (centre, bodyRadius * 0.28f, angle));
        pointer.lineTo (onCircle (centre, bodyRadius * 0.92f, angle));
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.strokePath (pointer, juce::PathStrokeType (juce::jmax (2.6f, size * 0.11f), juce::PathStrokeType::curved,
                                                     juce::PathStrokeType::rounded));
        g.setColour (style.pointer);
        g.strokePath (pointer, juce::PathStrokeType (juce::jmax (1.6f, size * 0.07f), juce::PathStrokeType::curved,
                                                     juce::PathStrokeType::rounded));
    };
}

FramePainter sliderHandle (juce::Colour light, juce::Colour dark)
{
    return [light, dark] (const Frame& f)
    {
        auto& g = f.g;
        const auto cap = f.area.reduced (0.5f);
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.fillRoundedRectangle (cap.translated (0.0f, 1.0f), 2.5f);
        g.setGradientFill (juce::ColourGradient::vertical (light, cap.getY(), dark, cap.getBottom()));
        g.fillRoundedRectangle (cap, 2.5f);
        // Ridges above and below the centre line, as on a fader cap.
        for (float dy : { -4.0f, -2.0f, 2.0f, 4.0f })
        {
            // Rounding puts a ridge of height 1 on a single pixel row; between two rows it would
            // blur over both.
            const auto y = std::round (cap.getCentreY() + dy);
            g.setColour (dark.darker (0.5f).withAlpha (0.7f));
            g.fillRect (cap.getX() + 3.0f, y, cap.getWidth() - 6.0f, 1.0f);
        }
        g.setColour (palette::accent);
        // Drawn over the cap but before the outline, and held 2 in from the sides so that the two
        // don't touch.
        g.fillRect (cap.getX() + 2.0f, std::round (cap.getCentreY()) - 0.5f, cap.getWidth() - 4.0f, 1.5f);
        g.setColour (palette::outline);
        g.drawRoundedRectangle (cap, 2.5f, 1.0f);
    };
}

FramePainter button (ButtonFace face, const std::vector<ButtonState>& order, Glyph glyph)
{
    return [face, order, glyph] (const Frame& f)
    {
        auto& g = f.g;
        // The index picks the state directly, so a strip may have no more frames than order has
        // entries.
        const auto& state = order[(size_t) f.index];
        auto content = f.area;
        switch (face)
        {
            case ButtonFace::plate:
                drawPlate (g, f.area, state, juce::jmin (4.0f, f.area.getHeight() * 0.2f));
                content = f.area.reduced (2.0f);
                break;
            case ButtonFace::round:
                drawRoundKey (g, f.area, state);
                // A fifth of the width comes off every side, which keeps a glyph's corners within
                // the round key.
                content = f.area.reduced (f.area.getWidth() * 0.2f);
                break;
            case ButtonFace::slide:
                drawSlideSwitch (f, state);
                // The slide switch writes its own legend, so a glyph passed along with this face
                // is not drawn.
                return;
            case ButtonFace::bare:
                break;
        }
        // The sign sinks half a pixel with the pressed key; the face has been drawn by now and
        // stays put.
        if (state.pressed)
            content.translate (0.0f, 0.5f);
        // An empty glyph is allowed and leaves the plain face.
        if (glyph)
            glyph (f, content, inkFor (state));
    };
}

FramePainter segmentMeter (int segments)
{
    return [segments] (const Frame& f)
    {
        auto& g = f.g;
        g.setColour (palette::well);
        g.fillRect (f.area);
        const auto width = f.area.getWidth();
        for (int i = 0; i < segments; ++i)
        {
            // Whole-pixel segments with one-pixel gaps that share the width evenly.
            const auto left = std::round ((float) i * (width + 1.0f) / (float) segments);
            // The added pixel stands for a gap after the last segment, so that all share the width
            // alike. With 10 segments on a width of 59 each takes 60 / 10 = 6: the first runs from
            // 0 to 5, the second from 6 to 11, the last from 54 to 59.
            const auto right = std::round ((float) (i + 1) * (width + 1.0f) / (float) segments) - 1.0f;
            const juce::Rectangle<float> cell (left, f.area.getY(), right - left, f.area.getHeight());
            const auto fraction = (float) i / (float) segments;
            // The segment's start decides its colour: of 10 segments, 0 to 6 are green, 7 and 8
            // amber, and 9 red.
            const auto colour = fraction < 0.7f ? palette::ledGreen : (fraction < 0.9f ? palette::ledAmber : palette::ledRed);
            // Frame n lights the first n segments, so showing both empty and full takes one frame
            // more than there are segments.
            const bool lit = i < f.index;
            // Unlit segments keep a dull, dark form of their own colour, so the scale can be read
            // on an empty meter too.
            g.setColour (lit ? colour : colour.withMultipliedSaturation (0.35f).withMultipliedBrightness (0.22f));
            g.fillRect (cell);
            // In a meter of 4 pixels or less a highlight row would take up too much of the
            // segment.
            if (lit && cell.getHeight() > 4.0f)
            {
                g.setColour (juce::Colours::white.withAlpha (0.25f));
                g.fillRect (cell.withHeight (1.0f));
            }
        }
    };
}

FramePainter led (juce::Colour colour)
{
    return [colour] (const Frame& f)
    {
        auto& g = f.g;
        const bool on = f.index > 0;
        const auto lens = f.area.reduced (0.5f);
        // Half the shorter side makes a square lens a circle and a longer one a pill with round
        // ends.
        const auto corner = juce::jmin (lens.getWidth(), lens.getHeight()) * 0.5f;
        g.setColour (palette::outline);
        g.fillRoundedRectangle (lens, corner);
        const auto inner = lens.reduced (0.75f);
        if (on)
        {
            g.setGradientFill (juce::ColourGradient (colour.brighter (0.8f), inner.getCentreX(), inner.getCentreY(),
                                                     colour, inner.getRight(), inner.getBottom(), true));
        }
        else
        {
            // The off tone is worked out from the same colour, so a light needs only one colour to
            // be given.
            g.setColour (colour.withMultipliedBrightness (0.28f).withMultipliedSaturation (0.7f));
        }
        g.fillRoundedRectangle (inner, corner * 0.8f);
    };
}
FramePainter toggleSwitch (juce::Colour light, std::optional<juce::Colour> lightWhenOff)
{
    return [light, lightWhenOff] (const Frame& f)
    {
        auto& g = f.g;
        const bool on = f.index > 0;
        const auto area = f.area;
        const float cx = area.getCentreX();

        // The light at the top.
        const auto lens = juce::Rectangle<float> (0.0f, 0.0f, 12.0f, 12.0f).withCentre ({ cx, area.getY() + 9.0f });
        g.setColour (palette::outline);
        g.fillEllipse (lens.expanded (1.5f));
        // This only sets the fill; the lens is painted once, further down, whichever branch has
        // chosen its look.
        const auto lit = [&] (juce::Colour c)
        {
            g.setGradientFill (juce::ColourGradient (c.brighter (0.8f), lens.getCentreX(), lens.getCentreY(), c,
                                                     lens.getRight(), lens.getBottom(), true));
        };
        // Off has two looks: with a second colour the light burns in that one, without it the lens
        // shows a darkened form of light.
        if (on)
            lit (light);
        else if (lightWhenOff)
            lit (*lightWhenOff);
        else
            g.setColour (light.withMultipliedBrightness (0.28f).withMultipliedSaturation (0.7f));
        g.fillEllipse (lens);

        // The mounting nut and the lever, up when on.
        const juce::Point<float> pivot { cx, area.getY() + 40.0f };
        drawKnobCap (g, pivot, 11.0f, juce::Colour (196, 196, 200), juce::Colour (92, 92, 98));
        g.setColour (palette::outline);
        g.drawEllipse (juce::Rectangle<float> (0.0f, 0.0f, 22.0f, 22.0f).withCentre (pivot), 1.0f);
        // Up, the tip ends 18 above the pivot, which lies 40 below the top. Down, it ends 4 above
        // the frame's bottom, so the frame must be more than 44 high for the lever to point
        // downwards.
        const float tipY = on ? area.getY() + 22.0f : area.getBottom() - 4.0f;
        juce::Path lever;
        lever.startNewSubPath (pivot);
        lever.lineTo (cx, tipY);
        g.setColour (juce::Colour (60, 60, 64));
        // The dark stroke of 6 goes under a light one of 3.5, which leaves an edge of 1.25 along
        // both sides of the lever.
        g.strokePath (lever, juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (juce::Colour (220, 220, 226));
        g.strokePath (lever, juce::PathStrokeType (3.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        drawKnobCap (g, { cx, tipY }, 3.5f, juce::Colour (240, 240, 244), juce::Colour (130, 130, 136));
    };
}
} // namespace paint

namespace glyph
{
Glyph text (juce::String label, float height)
{
    return [label, height] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    {
        // A legend reads on the key it is drawn on, whatever the state's ink.
        const auto font = f.fonts.bold (height);
        // The pixels under the legend are read at this moment, so the key's face must already be
        // painted; button does so before it calls the glyph.
        f.g.setColour (inkFor (f, ink, centredLine (font, label, area)));
        f.g.setFont (font);
        f.g.drawFittedText (label, area.toNearestInt(), juce::Justification::centred, 1, 0.8f);
    };
}

Glyph power()
{
    return [] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    {
        auto& g = f.g;
        const auto size = juce::jmin (area.getWidth(), area.getHeight());
        const auto centre = area.getCentre();
        const auto radius = size * 0.42f;
        const auto thickness = juce::jmax (1.2f, size * 0.13f);
        juce::Path ring;
        // The ring stays open for about 40 degrees on each side of up, where the bar passes
        // through. Ring and bar share one path and one stroke, so a translucent ink doesn't darken
        // where they come close.
        ring.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, 0.22f * pi, 1.78f * pi, true);
        ring.startNewSubPath (centre.x, centre.y - size * 0.52f);
        ring.lineTo (centre.x, centre.y - size * 0.05f);
        g.setColour (ink);
        g.strokePath (ring, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };
}

Glyph tuningFork()
{
    return [] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    {
        auto& g = f.g;
        const auto size = juce::jmin (area.getWidth(), area.getHeight());
        const auto box = area.withSizeKeepingCentre (size, size);
        const auto thickness = juce::jmax (1.2f, size * 0.11f);
        // The prongs stand at 0.3 and 0.7 of the square, the same distance from its middle.
        const auto left = box.getX() + size * 0.3f;
        const auto right = box.getRight() - size * 0.3f;
        const auto top = box.getY() + size * 0.02f;
        const auto bend = box.getY() + size * 0.58f;
        juce::Path fork;
        fork.startNewSubPath (left, top);
        fork.lineTo (left, bend - size * 0.1f);
        // Two curves meet at the lowest point in the middle, where the handle begins. At size 100
        // the prongs run straight down to 48, the bend reaches 66 and the handle goes on to 98.
        fork.quadraticTo (left, bend + size * 0.08f, box.getCentreX(), bend + size * 0.08f);
        fork.quadraticTo (right, bend + size * 0.08f, right, bend - size * 0.1f);
        fork.lineTo (right, top);
        fork.startNewSubPath (box.getCentreX(), bend + size * 0.08f);
        fork.lineTo (box.getCentreX(), box.getBottom() - size * 0.02f);
        g.setColour (ink);
        g.strokePath (fork, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };
}

Glyph cog()
{
    return [] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    {
        auto& g = f.g;
        const auto size = juce::jmin (area.getWidth(), area.getHeight());
        const auto centre = area.getCentre();
        juce::Path wheel;
        constexpr int teeth = 6;
        const auto outer = size * 0.46f;
        const auto inner = size * 0.33f;
        for (int i = 0; i < teeth * 4; ++i)
        {
            // The 24 points lie 15 degrees apart. Turning them back by half a step puts points 0
            // and 1 at -7.5 and 7.5 degrees, so the first tooth stands exactly upright.
            const auto a = (float) i * 2.0f * pi / (float) (teeth * 4) - pi / (float) (teeth * 4);
            // Of four points in a row two lie on the outer circle and two on the inner one, which
            // makes one tooth and one gap.
            const auto r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
            const auto p = onCircle (centre, r, a);
            if (i == 0)
                wheel.startNewSubPath (p);
            else
                wheel.lineTo (p);
        }
        wheel.closeSubPath();
        wheel.addEllipse (juce::Rectangle<float> (size * 0.28f, size * 0.28f).withCentre (centre));
        // Under the even-odd rule the ellipse inside the wheel becomes a hole; with non-zero
        // winding it could be filled in.
        wheel.setUsingNonZeroWinding (false);
        g.setColour (ink);
        g.fillPath (wheel);
    };
}

Glyph cross()
{
    return [] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    {
        auto& g = f.g;
        const auto size = juce::jmin (area.getWidth(), area.getHeight());
        const auto box = area.withSizeKeepingCentre (size, size).reduced (size * 0.22f);
        juce::Path x;
        x.startNewSubPath (box.getTopLeft());
        x.lineTo (box.getBottomRight());
        x.startNewSubPath (box.getTopRight());
        x.lineTo (box.getBottomLeft());
        g.setColour (ink);
        // Both diagonals are one path, so a translucent ink doesn't double up where they cross.
        g.strokePath (x, juce::PathStrokeType (juce::jmax (1.5f, size * 0.11f), juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
    };
}

Glyph loudspeaker (bool muted)
{
    return [muted] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    {
        auto& g = f.g;
        const auto size = juce::jmin (area.getWidth(), area.getHeight());
        const auto box = area.withSizeKeepingCentre (size, size);
        const auto x = box.getX(), y = box.getY();
        juce::Path body;
        // At size 100 the outline starts as a block from x 0 to 22 and y 35 to 65, then widens to
        // y 10 to 90 at x 50. The right half stays free for the marks.
        body.startNewSubPath (x, y + size * 0.35f);
        body.lineTo (x + size * 0.22f, y + size * 0.35f);
        body.lineTo (x + size * 0.5f, y + size * 0.1f);
        body.lineTo (x + size * 0.5f, y + size * 0.9f);
        body.lineTo (x + size * 0.22f, y + size * 0.65f);
        body.lineTo (x, y + size * 0.65f);
        body.closeSubPath();
        g.setColour (ink);
        g.fillPath (body);
        const juce::PathStrokeType stroke (juce::jmax (1.0f, size * 0.09f), juce::PathStrokeType::curved,
                                           juce::PathStrokeType::rounded);
        juce::Path marks;
        if (muted)
        {
            marks.startNewSubPath (x + size * 0.66f, y + size * 0.34f);
            marks.lineTo (x + size * 0.96f, y + size * 0.66f);
            marks.startNewSubPath (x + size * 0.66f, y + size * 0.66f);
            marks.lineTo (x + size * 0.96f, y + size * 0.34f);
        }
        else
        {
            // The angles run clockwise from up, so 0.2 to 0.8 pi, or 36 to 144 degrees, opens both
            // arcs to the right. They are centred on the cone's wide edge, and the larger reaches
            // 0.9 of the size.
            for (float r : { 0.22f, 0.4f })
                marks.addCentredArc (x + size * 0.5f, y + size * 0.5f, size * r, size * r, 0.0f, 0.2f * pi, 0.8f * pi, true);
        }
        g.strokePath (marks, stroke);
    };
}

Glyph arrow (bool up)
{
    return [up] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    {
        auto& g = f.g;
        juce::Path tri;
        // The triangle fills the area as it is, with no centred square, so its proportions are
        // those of the key.
        if (up)
            tri.addTriangle (area.getX(), area.getBottom(), area.getCentreX(), area.getY(), area.getRight(), area.getBottom());
        else
            tri.addTriangle (area.getX(), area.getY(), area.getCentreX(), area.getBottom(), area.getRight(), area.getY());
        g.setColour (ink);
        g.fillPath (tri);
    };
}

Glyph dot (juce::Colour colour)
{
    // The state shows in the ink's strength; the dot keeps its own colour.
    return [colour] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    {
        auto& g = f.g;
        const auto size = juce::jmin (area.getWidth(), area.getHeight());
        // Only the ink's alpha is used, not its hue. The idle alpha of 0.45 gives 0.35 + 0.65 *
        // 0.45, about 0.64 of the brightness, and a full ink the dot's own colour.
        g.setColour (colour.withMultipliedBrightness (0.35f + 0.65f * ink.getFloatAlpha()));
        g.fillEllipse (area.withSizeKeepingCentre (size, size).reduced (size * 0.12f));
    };
}

Glyph routing (int type)
{
    return [type] (const Frame& f, juce::Rectangle<float> area, juce::Colour ink)
    {
        auto& g = f.g;
        // Two boxes for the two lines, joined as the routing joins them.
        const auto box = area.withSizeKeepingCentre (juce::jmin (area.getWidth(), area.getHeight()),
                                                     juce::jmin (area.getWidth(), area.getHeight()));
        const auto s = box.getWidth();
        const auto line = juce::jmax (1.0f, s * 0.1f);
        g.setColour (ink);
        juce::Rectangle<float> upper, lower;
        juce::Path wires;
        if (type == 0)
        {
            // At size 100 the upper box runs from y 5 to 37 and the lower from 63 to 95, so a
            // single wire bridges the 26 between them.
            upper = { box.getX() + s * 0.18f, box.getY() + s * 0.05f, s * 0.64f, s * 0.32f };
            lower = upper.translated (0.0f, s * 0.58f);
            wires.startNewSubPath (upper.getCentreX(), upper.getBottom());
            wires.lineTo (lower.getCentreX(), lower.getY());
        }
        else
        {
            // These boxes are narrower, from x 30 to 70 at size 100, to leave room for a wire down
            // either side at 6 and 94.
            upper = { box.getX() + s * 0.3f, box.getY() + s * 0.05f, s * 0.4f, s * 0.32f };
            lower = upper.translated (0.0f, s * 0.58f);
            const auto left = box.getX() + s * 0.06f;
            const auto right = box.getRight() - s * 0.06f;
            // Each side wire leaves one box at mid-height, runs out and down, and comes back into
            // the other, so the two boxes lie in parallel between the wires.
            wires.startNewSubPath (upper.getX(), upper.getCentreY());
            wires.lineTo (left, upper.getCentreY());
            wires.lineTo (left, lower.getCentreY());
            wires.lineTo (lower.getX(), lower.getCentreY());
            wires.startNewSubPath (upper.getRight(), upper.getCentreY());
            wires.lineTo (right, upper.getCentreY());
            wires.lineTo (right, lower.getCentreY());
            wires.lineTo (lower.getRight(), lower.getCentreY());
        }
        g.strokePath (wires, juce::PathStrokeType (line));
        // Type 2 shares the side wires with the other types but 0 and differs only in its
        // half-filled boxes. The outline is still needed there, as it closes the half left empty.
        if (type == 2)
        {
            // A band split: the upper box shows a high-pass slope, the lower a low-pass one.
            g.fillRect (upper.withTrimmedLeft (upper.getWidth() * 0.5f));
            g.drawRect (upper, line);
            g.fillRect (lower.withTrimmedRight (lower.getWidth() * 0.5f));
            g.drawRect (lower, line);
        }
        else
        {
            g.fillRect (upper);
            g.fillRect (lower);
        }
    };
}

} // namespace glyph
} // namespace imagegen
