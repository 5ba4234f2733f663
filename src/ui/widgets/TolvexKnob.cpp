#include "ui/widgets/TolvexKnob.h"

#include "ui/widgets/TolvexColours.h"

TolvexKnob::TolvexKnob (const juce::String& name)
    : ReportingSlider (name, "TolvexKnob", RotaryVerticalDrag)
{
}

void TolvexKnob::setImage (juce::Image strip, int count, bool flag)
{
    filmStrip.takeCounted (strip, count);
    if (filmStrip.hasFrames())
        stripFlag = flag;
    repaint();
}

void TolvexKnob::paint (juce::Graphics& g)
{
    if (! filmStrip.hasFrames())
        return;
    const double position = (getValue() - getMinimum()) / (getMaximum() - getMinimum());
    filmStrip.draw (g, FilmStrip::frameFor (filmStrip.frames, position), getLocalBounds(),
                    isEnabled() ? 1.0f : TolvexColours::disabledOpacity);
}

TolvexKnobMI::TolvexKnobMI (const juce::String& name) : MacroAssignable (name)
{
}
