/*
 * Picks the frame of an image strip that matches a button's toggle, hover and pressed state. Each
 * paintButton hands the live state to its class's static frameFor, which depends on its arguments
 * alone, and draws the frame that comes back. The three-state button holds its own strip, while
 * the five- and six-state ones use the strip and drawing of ReportingSwitch.
 */
#include "ui/widgets/MultiFrameButtons.h"

#include "ui/widgets/TolvexColours.h"

Tolvex3StateButton::Tolvex3StateButton (const juce::String& name) : RightClickInert (name)
{
    setClickingTogglesState (true);
    setWantsKeyboardFocus (false);
}

void Tolvex3StateButton::setImage (juce::Image picture)
{
    strip.take (picture);
    repaint();
}

void Tolvex3StateButton::setImageOrientation (bool orientation)
{
    imageOrientation = orientation;
}

int Tolvex3StateButton::getImageHeight()
{
    return strip.heightOfFrame();
}

int Tolvex3StateButton::getImageWidth()
{
    return strip.width();
}

int Tolvex3StateButton::frameFor (bool toggling, bool on, bool over, bool down, bool orientation)
{
    // Pressed wins over the toggle state, the hover look and the orientation.
    if (down)
        return 1;
    // Without toggling, hover takes the place of "on". With the orientation set, an "on" button
    // gives frame 0 and an "off" one frame 2.
    const bool lit = toggling ? on : over;
    return (lit != orientation) ? 2 : 0;
}

void Tolvex3StateButton::paintButton (juce::Graphics& g, bool over, bool down)
{
    // Only this button fades when disabled; the other two draw at full opacity.
    strip.draw (g, frameFor (getClickingTogglesState(), getToggleState(), over, down, imageOrientation),
                getLocalBounds(), isEnabled() ? 1.0f : TolvexColours::disabledOpacity);
}

Tolvex5StateButton::Tolvex5StateButton (const juce::String& name) : ReportingSwitch (name, 5)
{
}

void Tolvex5StateButton::setImage (juce::Image picture)
{
    strip.take (picture);
    repaint();
}

int Tolvex5StateButton::frameFor (bool toggling, bool on, bool over, bool down)
{
    if (down)
        return 2;
    // On and under the mouse gives 3 + 1 = 4.
    return ((toggling && on) ? 3 : 0) + (over ? 1 : 0);
}

void Tolvex5StateButton::paintButton (juce::Graphics& g, bool over, bool down)
{
    drawFrame (g, frameFor (getClickingTogglesState(), getToggleState(), over, down), 1.0f);
}

Tolvex5StateButtonMI::Tolvex5StateButtonMI (const juce::String& name) : MacroAssignable (name)
{
}

Tolvex6StateButton::Tolvex6StateButton (const juce::String& name) : ReportingSwitch (name, 6)
{
}

void Tolvex6StateButton::setImage (juce::Image picture, bool swapped)
{
    imageInverted = swapped;
    strip.take (picture);
    repaint();
}

int Tolvex6StateButton::frameFor (bool toggling, bool on, bool over, bool down, bool swapped)
{
    // Hover is ignored here, and only frames 0 and 3 are used.
    if (! toggling)
        return (down != swapped) ? 3 : 0;
    // Swapping changes the half but not the offset in it: on, pressed and swapped gives 0 + 2 = 2.
    return ((on != swapped) ? 3 : 0) + (down ? 2 : (over ? 1 : 0));
}

void Tolvex6StateButton::paintButton (juce::Graphics& g, bool over, bool down)
{
    drawFrame (g, frameFor (getClickingTogglesState(), getToggleState(), over, down, imageInverted), 1.0f);
}
