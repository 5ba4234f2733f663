/*
 * Paints an amplifier panel from back to front: covering, speaker cloth, control plates, slots,
 * name plate and captions, each layer over the ones before it. The painter that ampPanel returns
 * and the description that faceOf returns both take their rectangles from geometryOf, so what is
 * drawn and what is reported agree as long as both get the same look and area.
 */
#include "Painters.h"

namespace imagegen
{
namespace
{
// Woven speaker cloth: a fine diagonal lattice over a dark base.
void drawGrille (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour cloth)
{
    g.setColour (cloth);
    g.fillRect (area);
    // The diagonals overrun the cloth on both sides; the clip cuts them off and is lifted again
    // before the border is drawn.
    g.saveState();
    g.reduceClipRegion (area.toNearestInt());
    g.setColour (cloth.brighter (0.35f).withAlpha (0.35f));
    // Each line runs as far across as down, so the loop starts one height left of the cloth to
    // fill its lower left corner too. For a cloth of 380 by 104, d goes from -104 to 376.
    for (float d = -area.getHeight(); d < area.getWidth(); d += 4.0f)
    {
        g.drawLine (area.getX() + d, area.getY(), area.getX() + d + area.getHeight(), area.getBottom(), 1.0f);
        g.drawLine (area.getX() + d + area.getHeight(), area.getY(), area.getX() + d, area.getBottom(), 0.6f);
    }
    g.restoreState();
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRect (area, 1.5f);
}

// Covering with a faint pebble texture from a fixed pattern (no randomness:
// every run draws the same bytes).
void drawTolex (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour tolex)
{
    g.setColour (tolex);
    g.fillRect (area);
    // Every other row is shifted by 2 pixels, half the column step, so the flecks are staggered: y
    // = 0 shifts by 0, y = 3 by 2.
    for (int y = (int) area.getY(); y < (int) area.getBottom(); y += 3)
        for (int x = (int) area.getX() + (y / 3) % 2 * 2; x < (int) area.getRight(); x += 4)
        {
            // Depends on position alone and gives five steps from 0 to 0.08. At x = 2, y = 3 it is
            // 53 % 5 = 3, so 0.06, and the fleck's alpha is 0.12.
            const auto shade = ((x * 7 + y * 13) % 5) * 0.02f;
            g.setColour (juce::Colours::black.withAlpha (0.06f + shade));
            g.fillRect ((float) x, (float) y, 2.0f, 1.0f);
        }
}
// A brushed metal plate with a thin inner line.
void drawControlPlate (juce::Graphics& g, juce::Rectangle<float> plate, const paint::AmpPanelLook& look)
{
    // The shadow goes first, 1.5 lower than the plate, so only its bottom edge stays visible.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRoundedRectangle (plate.translated (0.0f, 1.5f), 3.0f);
    g.setGradientFill (juce::ColourGradient::vertical (look.plate.brighter (0.2f), plate.getY(), look.plate.darker (0.25f),
                                                       plate.getBottom()));
    g.fillRoundedRectangle (plate, 3.0f);
    // The stronger lines follow the absolute y, not the distance from the plate's top: a plate at
    // 116 has lines at 118, 120, 122 and so on, with the stronger ones at 120, 126 and 132.
    for (float y = plate.getY() + 2.0f; y < plate.getBottom() - 2.0f; y += 2.0f)
    {
        g.setColour (juce::Colours::white.withAlpha (((int) y % 6 == 0) ? 0.05f : 0.025f));
        g.fillRect (plate.getX() + 2.0f, y, plate.getWidth() - 4.0f, 1.0f);
    }
    g.setColour (look.ink.withAlpha (0.5f));
    g.drawRoundedRectangle (plate.reduced (2.5f), 2.5f, 0.8f);
}

// Where the cloth, the control plates and the name plate lie: the look's,
// or the default arrangement.
struct AmpPanelGeometry
{
    juce::Rectangle<float> grille;
    // Holds at least one plate once geometryOf has filled it.
    std::vector<juce::Rectangle<float>> plates;
    juce::Rectangle<float> badge;
};

// Each part falls back on its own, so a look may place only some of them. The defaults use just
// the area's width and height and count from the origin 0, 0.
AmpPanelGeometry geometryOf (const paint::AmpPanelLook& look, juce::Rectangle<float> area)
{
    AmpPanelGeometry geometry;
    // Speaker cloth with the maker's plate across its top, unless the look places them.
    geometry.grille = look.grille.isEmpty() ? juce::Rectangle<float> (10.0f, 8.0f, area.getWidth() - 20.0f, 104.0f)
                                            : look.grille;
    geometry.plates = look.plates;
    // The default plate starts 4 below the default cloth, which ends at 112, and stops 6 above the
    // area's bottom.
    if (geometry.plates.empty())
        geometry.plates.push_back ({ 10.0f, 116.0f, area.getWidth() - 20.0f, area.getHeight() - 122.0f });
    // Worked out after the cloth because the default badge is centred on it, 30 below its top:
    // with the default cloth it spans y = 21 to 55.
    geometry.badge = look.badge.isEmpty()
                         ? juce::Rectangle<float> (0.0f, 0.0f, 170.0f, 34.0f)
                               .withCentre ({ geometry.grille.getCentreX(), geometry.grille.getY() + 30.0f })
                         : look.badge;
    return geometry;
}
} // namespace

namespace paint
{
FramePainter ampPanel (AmpPanelLook look)
{
    // The look is captured by value, so the painter can run after the caller's look is gone.
    return [look] (const Frame& f)
    {
        auto& g = f.g;
        const auto area = f.area;
        drawTolex (g, area, look.tolex);

        const auto geometry = geometryOf (look, area);
        drawGrille (g, geometry.grille, look.cloth);

        // The control plates the widgets sit on.
        for (const auto& plate : geometry.plates)
            drawControlPlate (g, plate, look);
        // A corner radius of half the width gives an upright slot fully round ends.
        for (const auto& slot : look.slots)
        {
            g.setColour (juce::Colours::black.withAlpha (0.75f));
            g.fillRoundedRectangle (slot, slot.getWidth() * 0.5f);
            g.setColour (juce::Colours::white.withAlpha (0.18f));
            g.drawRoundedRectangle (slot.expanded (0.5f), slot.getWidth() * 0.5f, 0.6f);
        }

        const auto badge = geometry.badge;
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRoundedRectangle (badge.translated (0.0f, 2.0f), 5.0f);
        g.setGradientFill (juce::ColourGradient::vertical (look.plate.brighter (0.25f), badge.getY(), look.plate.darker (0.3f),
                                                           badge.getBottom()));
        g.fillRoundedRectangle (badge, 5.0f);
        g.setColour (look.ink);
        g.drawRoundedRectangle (badge.reduced (2.0f), 4.0f, 1.0f);
        // The title's height follows the badge up to a limit of 22: the default badge, 34 high,
        // reaches it (22.1), while one 20 high gets 13.
        const auto titleFont = f.fonts.bold (juce::jmin (22.0f, badge.getHeight() * 0.65f));
        // Measured with the same font and reduced box as the drawing below; change them together,
        // or the ink is chosen for a different spot than the text covers.
        g.setColour (inkFor (f, look.ink, centredLine (titleFont, look.title, badge.reduced (6.0f, 2.0f))));
        g.setFont (titleFont);
        g.drawFittedText (look.title, badge.reduced (6.0f, 2.0f).toNearestInt(), juce::Justification::centred, 1, 0.8f);

        // Captions stay on one line and may be squeezed to 70 % of their width, the title only to
        // 80 %.
        for (const auto& caption : look.captions)
        {
            g.setColour (inkFor (f, look.ink, centredLine (f.fonts.bold (caption.height), caption.text, caption.box.toFloat())));
            g.setFont (f.fonts.bold (caption.height));
            g.drawFittedText (caption.text, caption.box, juce::Justification::centred, 1, 0.7f);
        }
    };
}

// Slots are left out of the description; only captions, plates, cloth and badge are passed on.
PanelFace faceOf (const AmpPanelLook& look, juce::Rectangle<float> area)
{
    const auto geometry = geometryOf (look, area);
    PanelFace face { look.captions, geometry.plates };
    face.frames.push_back (geometry.grille);
    face.frames.push_back (geometry.badge);
    return face;
}
} // namespace paint
} // namespace imagegen
