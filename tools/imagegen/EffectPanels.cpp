/*
 * Builds the painter for an effect's panel, which works from back to front: enclosure, screws,
 * slots, captions and last the name plate. The painter keeps its own copies of the look and the
 * layout, so it can run long after the call that made it. faceOf reports the captions and surfaces
 * without drawing; it uses the fixed inset and the standard plate, so its answer fits panels laid
 * out that way.
 */
#include "Painters.h"

namespace imagegen
{
namespace
{
juce::Rectangle<float> bodyOf (juce::Rectangle<float> area)
{
    return area.reduced (2.0f);
}

// Only x and width follow the body; the top is fixed at 172 from the picture's own top. A body at
// x 2, 96 wide, gets a plate at x 10, 80 wide.
juce::Rectangle<float> namePlate (juce::Rectangle<float> body)
{
    return { body.getX() + 8.0f, 172.0f, body.getWidth() - 16.0f, 52.0f };
}
} // namespace

namespace paint
{
// A stomp box's top: a painted enclosure with a rounded, bevelled edge, four
// screws, the captions under the knob places and the module's name on a
// plate below them.
FramePainter effectPanel (EffectPanelLook look)
{
    return effectPanel (std::move (look), {});
}

FramePainter effectPanel (EffectPanelLook look, EffectPanelLayout layout)
{
    return [look, layout] (const Frame& f)
    {
        auto& g = f.g;
        const auto area = f.area;
        // Covers the whole area first, so the corners outside the rounded body are filled too.
        g.setColour (palette::well);
        g.fillRect (area);

        const auto body = area.reduced (layout.bodyInset);
        g.setGradientFill (juce::ColourGradient::vertical (look.face.brighter (0.25f), body.getY(), look.face.darker (0.3f),
                                                           body.getBottom()));
        g.fillRoundedRectangle (body, 7.0f);
        g.setColour (juce::Colours::white.withAlpha (0.18f));
        g.drawRoundedRectangle (body.reduced (1.0f), 6.5f, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.drawRoundedRectangle (body, 7.0f, 1.2f);

        for (auto p : { juce::Point<float> (body.getX() + 6.0f, body.getBottom() - 6.0f),
                        juce::Point<float> (body.getRight() - 6.0f, body.getBottom() - 6.0f) })
        {
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.fillEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre (p.translated (0.0f, 0.6f)));
            g.setColour (look.face.brighter (0.6f));
            g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (p));
            g.setColour (juce::Colours::black.withAlpha (0.55f));
            g.drawLine (p.x - 1.6f, p.y - 1.6f, p.x + 1.6f, p.y + 1.6f, 0.8f);
        }

        for (const auto& slot : layout.slots)
        {
            g.setColour (juce::Colours::black.withAlpha (0.7f));
            // A radius of half the width gives a slot taller than wide fully round ends.
            g.fillRoundedRectangle (slot, slot.getWidth() * 0.5f);
            g.setColour (juce::Colours::white.withAlpha (0.2f));
            g.drawRoundedRectangle (slot.expanded (0.5f), slot.getWidth() * 0.5f, 0.6f);
        }

        for (const auto& caption : look.captions)
        {
            // The ink is chosen for the place this line of text takes, so font, height and box
            // here have to match those of the drawing below.
            g.setColour (inkFor (f, look.ink, centredLine (f.fonts.bold (caption.height), caption.text, caption.box.toFloat())));
            g.setFont (f.fonts.bold (caption.height));
            g.drawFittedText (caption.text, caption.box, juce::Justification::centred, 1, 0.7f);
        }

        // The name plate.
        const auto plate = layout.plate.isEmpty() ? namePlate (body) : layout.plate;
        // An empty plate in the layout means the standard one. The shadow goes down first, one
        // pixel lower, and the plate covers all but its lower edge.
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillRoundedRectangle (plate.translated (0.0f, 1.0f), 4.0f);
        g.setColour (look.face.darker (0.55f));
        g.fillRoundedRectangle (plate, 4.0f);
        g.setColour (look.ink.withAlpha (0.6f));
        g.drawRoundedRectangle (plate.reduced (2.0f), 3.0f, 0.8f);
        drawFittedName (g, f.fonts.bold (13.0f), look.title, plate.reduced (5.0f, 4.0f),
                        inkFor (f, look.ink, plate.reduced (5.0f, 4.0f)), 2);
    };
}

PanelFace faceOf (const EffectPanelLook& look, juce::Rectangle<float> area)
{
    const auto body = bodyOf (area);
    return { look.captions, { body, namePlate (body) } };
}
} // namespace paint
} // namespace imagegen
