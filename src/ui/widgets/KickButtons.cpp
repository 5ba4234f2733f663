/*
 * Paints push buttons that keep no toggle state, in two families. Image buttons pick one of two
 * strip frames from the pressed state and the inverted flag, then draw it either stretched or at
 * its natural size. Icon buttons set a colour for their state in the shared paintButton and leave
 * the shape to paintIcon, which works in fractions of the button's size so that icons scale with
 * it.
 */
#include "ui/widgets/KickButtons.h"

#include "ui/widgets/TolvexColours.h"

#include <initializer_list>

namespace
{
// A closed polygon of corners given as fractions of the bounds.
juce::Path polygon (float w, float h, std::initializer_list<std::pair<float, float>> corners)
{
    juce::Path path;
    bool first = true;
    // The first corner opens the path and the others add edges; closing it joins the last corner
    // to the first. In a 20 x 20 button the corner (0.8, 0.2) lands at (16, 4).
    for (const auto& [fx, fy] : corners)
    {
        if (first)
            path.startNewSubPath (fx * w, fy * h);
        else
            path.lineTo (fx * w, fy * h);
        first = false;
    }
    path.closeSubPath();
    return path;
}

// The end points scale with the button, but the stroke stays 1 unit thick.
void line (juce::Graphics& g, float w, float h, float x1, float y1, float x2, float y2)
{
    g.drawLine (x1 * w, y1 * h, x2 * w, y2 * h, 1.0f);
}
} // namespace

Tolvex2StateKickButton::Tolvex2StateKickButton (const juce::String& name) : RightClickInert (name)
{
    setClickingTogglesState (false);
    setWantsKeyboardFocus (false);
}

void Tolvex2StateKickButton::setImage (juce::Image picture, bool inverted)
{
    imageInverted = inverted;
    // A null picture leaves the old frame sizes in place, but the strip is then invalid and
    // paintButton draws nothing.
    strip.take (picture);
    repaint();
}

void Tolvex2StateKickButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    if (strip.isValid())
        strip.draw (g, frameToShow (shouldDrawButtonAsDown), getLocalBounds(), 1.0f);
}

Tolvex2StateKickButtonFreeImageSize::Tolvex2StateKickButtonFreeImageSize (const juce::String& name)
    : Tolvex2StateKickButton (name)
{
}

void Tolvex2StateKickButtonFreeImageSize::setImageAdd (int x, int y)
{
    imageOffsetX = x;
    imageOffsetY = y;
}

void Tolvex2StateKickButtonFreeImageSize::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    if (! strip.isValid())
        return;
    // Integer division drops the half pixel: a 25 wide frame in a 40 wide button with offset 3
    // starts at 15 / 2 + 3 = 10. A frame larger than the button gets a negative start, so it
    // overhangs on both sides when the offset is 0.
    strip.drawAt (g, frameToShow (shouldDrawButtonAsDown), (getWidth() - strip.frameWidth) / 2 + imageOffsetX,
                  (getHeight() - strip.frameHeight) / 2 + imageOffsetY, 1.0f);
}

TolvexIconButton::TolvexIconButton (const juce::String& name) : RightClickInert (name)
{
    setClickingTogglesState (false);
}

juce::Colour TolvexIconButton::iconColour (bool enabled, bool down)
{
    // Disabled is tested first, so a disabled button has alpha 0.3 even if it is also reported as
    // down.
    return TolvexColours::accent.withAlpha (! enabled ? 0.3f : (down ? 0.8f : 0.5f));
}

void TolvexIconButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    g.setColour (iconColour (isEnabled(), shouldDrawButtonAsDown));
    paintIcon (g, (float) getWidth(), (float) getHeight());
}

void Tolvex2StateKickLearnButton::paintIcon (juce::Graphics& g, float w, float h)
{
    // The four lines draw the cover's outer and lower edges; the two filled pages leave a gap from
    // 0.475 to 0.525 of the width as the spine.
    line (g, w, h, 0.0f, 0.2f, 0.0f, 0.9f);
    line (g, w, h, 0.0f, 0.9f, 0.475f, 1.0f);
    line (g, w, h, 1.0f, 0.2f, 1.0f, 0.9f);
    line (g, w, h, 1.0f, 0.9f, 0.525f, 1.0f);
    g.fillPath (polygon (w, h, { { 0.1f, 0.1f }, { 0.475f, 0.2f }, { 0.475f, 0.9f }, { 0.1f, 0.8f } }));
    g.fillPath (polygon (w, h, { { 0.525f, 0.2f }, { 0.9f, 0.1f }, { 0.9f, 0.8f }, { 0.525f, 0.9f } }));
}

void Tolvex2StateKickSaveButton::paintIcon (juce::Graphics& g, float w, float h)
{
    g.fillPath (polygon (w, h, { { 0.0f, 0.0f }, { 0.8f, 0.0f }, { 1.0f, 0.2f }, { 1.0f, 1.0f }, { 0.0f, 1.0f } }));
    // The body must be filled first, because these two rectangles are painted over it in the field
    // colour to look cut out. The colour isn't restored, which is harmless to the next paint since
    // paintButton sets it again.
    g.setColour (TolvexColours::field);
    g.fillRect (0.2f * w, 0.1f * h, 0.4f * w, 0.3f * h);
    g.fillRect (0.15f * w, 0.5f * h, 0.7f * w, 0.4f * h);
}

void Tolvex2StateKickLoadButton::paintIcon (juce::Graphics& g, float w, float h)
{
    g.fillPath (polygon (w, h, { { 0.0f, 0.1f }, { 0.4f, 0.1f }, { 0.6f, 0.25f }, { 0.9f, 0.25f }, { 1.0f, 0.35f },
                                 { 1.0f, 0.9f }, { 0.0f, 0.9f } }));
}

void Tolvex2StateKickDeleteButton::paintIcon (juce::Graphics& g, float w, float h)
{
    // The twelve corners run around the outline, alternating two arm corners with one inner notch;
    // in a 20 x 20 button the top notch (0.5, 0.3) is at (10, 6).
    g.fillPath (polygon (w, h, { { 0.2f, 0.0f }, { 0.5f, 0.3f }, { 0.8f, 0.0f }, { 1.0f, 0.2f }, { 0.7f, 0.5f },
                                 { 1.0f, 0.8f }, { 0.8f, 1.0f }, { 0.5f, 0.7f }, { 0.2f, 1.0f }, { 0.0f, 0.8f },
                                 { 0.3f, 0.5f }, { 0.0f, 0.2f } }));
}
