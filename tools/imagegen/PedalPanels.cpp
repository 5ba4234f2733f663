#include "Painters.h"

namespace imagegen
{
namespace
{
// The strip along the right edge that carries the name, a line on its left.
juce::Rectangle<float> nameStrip (juce::Rectangle<float> area)
{
    return { area.getRight() - 28.0f, 42.0f, 22.0f, area.getHeight() - 50.0f };
}

// A cast enclosure, lit from above, its edge rounded off, and the captions.
void drawEnclosure (const Frame& f, const paint::PedalPanelLook& look)
{
    auto& g = f.g;
    const auto area = f.area;

    g.setGradientFill (juce::ColourGradient::vertical (look.enclosure.brighter (0.18f), area.getY(),
                                                       look.enclosure.darker (0.3f), area.getBottom()));
    g.fillRoundedRectangle (area, 6.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (area.reduced (0.5f), 6.0f, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.drawRoundedRectangle (area.reduced (2.0f), 5.0f, 0.8f);

    for (const auto& caption : look.captions)
    {
        g.setColour (inkFor (f, look.ink, centredLine (f.fonts.bold (caption.height), caption.text, caption.box.toFloat())));
        g.setFont (f.fonts.bold (caption.height));
        g.drawFittedText (caption.text, caption.box, juce::Justification::centred, 1, 0.7f);
    }
}
} // namespace

namespace paint
{
FramePainter pedalPanel (PedalPanelLook look)
{
    return [look] (const Frame& f)
    {
        auto& g = f.g;
        const auto area = f.area;
        drawEnclosure (f, look);

        // The name reads upwards along the right edge, below the on switch.
        const auto edge = nameStrip (area);
        g.setColour (look.ink.withAlpha (0.25f));
        g.drawLine (edge.getX() - 2.0f, edge.getY(), edge.getX() - 2.0f, edge.getBottom(), 0.8f);
        g.saveState();
        g.addTransform (juce::AffineTransform::rotation (-pi * 0.5f, edge.getCentreX(), edge.getCentreY()));
        const auto turned = juce::Rectangle<float> (edge.getHeight(), edge.getWidth()).withCentre (edge.getCentre());
        // The name's line, read before the turn: across the strip, as long as the name.
        const auto length = juce::jmin (edge.getHeight(), f.fonts.bold (13.0f).getStringWidthFloat (look.name));
        g.setColour (inkFor (f, look.ink, edge.withSizeKeepingCentre (juce::jmin (edge.getWidth(), 13.0f), length)));
        g.setFont (f.fonts.bold (13.0f));
        g.drawFittedText (look.name, turned.toNearestInt(), juce::Justification::centred, 1, 0.6f);
        g.restoreState();
    };
}

FramePainter fuzzPedalPanel (PedalPanelLook look)
{
    return [look] (const Frame& f)
    {
        drawEnclosure (f, look);
        // Under the name, a rule across the face, as silk-screened.
        auto& g = f.g;
        g.setColour (look.ink);
        g.fillRect (juce::Rectangle<float> (14.0f, 226.0f, f.area.getWidth() - 28.0f, 1.5f));
    };
}

PanelFace faceOf (const PedalPanelLook& look, juce::Rectangle<float> area)
{
    // The name strip is a line, not a plate: the settings widgets may cross it.
    return { look.captions, { area.reduced (2.0f) } };
}
} // namespace paint
} // namespace imagegen
