/*
 * Draws on/off switches from a strip of two frames, picking the frame from the toggle state, or
 * from the press when the button does not toggle, and then applying the inversion. The text switch
 * adds a label beside its strip and shows its state by the label's colour too. That label covers
 * part of the button, so it hands its mouse events to the parent.
 */
#include "ui/widgets/Tolvex2StateButton.h"

#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexFonts.h"
#include "ui/widgets/WidgetMouse.h"

#include <cmath>

Tolvex2StateButton::Tolvex2StateButton (const juce::String& name) : ReportingSwitch (name, 2)
{
}

void Tolvex2StateButton::setImage (juce::Image picture, bool inverted)
{
    imageInverted = inverted;
    strip.take (picture);
    repaint();
}

int Tolvex2StateButton::frameToShow (bool shouldDrawButtonAsDown) const
{
    const bool on = getClickingTogglesState() ? getToggleState() : shouldDrawButtonAsDown;
    // Inversion swaps the frames: on and not inverted gives 1, on and inverted gives 0, off and
    // inverted gives 1.
    return (on != imageInverted) ? 1 : 0;
}

void Tolvex2StateButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    drawFrame (g, frameToShow (shouldDrawButtonAsDown), isEnabled() ? 1.0f : TolvexColours::disabledOpacity);
}

Tolvex2StateButtonMI::Tolvex2StateButtonMI (const juce::String& name) : MacroAssignable (name)
{
}

void TolvexLabelForButton::mouseDown (const juce::MouseEvent& e)
{
    WidgetMouse::passToParent (*this, e, &juce::Component::mouseDown);
}

void TolvexLabelForButton::mouseUp (const juce::MouseEvent& e)
{
    WidgetMouse::passToParent (*this, e, &juce::Component::mouseUp);
}

void TolvexLabelForButton::mouseDoubleClick (const juce::MouseEvent& e)
{
    WidgetMouse::passToParent (*this, e, &juce::Component::mouseDoubleClick);
}

Tolvex2StateTextButton::Tolvex2StateTextButton (const juce::String& name)
    : Tolvex2StateButton (name), label ({}, {})
{
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setColour (juce::Label::textWhenEditingColourId, juce::Colours::white);
    label.setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::white.withAlpha (0.0f));
    label.setJustificationType (juce::Justification::centred);
    label.setFont (TolvexFonts::arial (9.0f));
    addAndMakeVisible (label);
}

juce::Label* Tolvex2StateTextButton::getLabel()
{
    return &label;
}

void Tolvex2StateTextButton::mouseDown (const juce::MouseEvent& e)
{
    // A right press never reaches juce::Button, so it neither presses nor toggles the switch;
    // mouseUp filters the release in the same way.
    if (! e.mods.isRightButtonDown())
        juce::Button::mouseDown (e);
}

void Tolvex2StateTextButton::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        juce::Button::mouseUp (e);
}

void Tolvex2StateTextButton::resized()
{
    // The label takes what the strip leaves: a button 60 wide with a strip of 14 gives a label 46
    // wide from x 14.
    const int stripWidth = strip.width();
    label.setBounds (stripWidth, 0, getWidth() - stripWidth, getHeight());
}

void Tolvex2StateTextButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    const auto dim = TolvexColours::accent.withAlpha (TolvexColours::secondaryAlpha);
    if (! getClickingTogglesState())
    {
        // Without toggling, the press is the one state shown: the label dims while held, and the
        // strip is not drawn.
        label.setColour (juce::Label::textColourId, shouldDrawButtonAsDown ? dim : TolvexColours::accent);
        return;
    }
    label.setColour (juce::Label::textColourId, getToggleState() ? TolvexColours::accent : dim);
    if (! strip.isValid())
        return;
    const int frame = (getToggleState() != imageInverted) ? 1 : 0;
    // Halves round to even in the default rounding mode: height 20 with a frame of 15 gives 2.5,
    // so y is 2.
    strip.drawAt (g, frame, 0, (int) std::nearbyint ((getHeight() - strip.frameHeight) * 0.5),
                  isEnabled() ? 1.0f : TolvexColours::disabledOpacity);
}
