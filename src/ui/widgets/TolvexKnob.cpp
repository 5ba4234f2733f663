#include "ui/widgets/TolvexKnob.h"

#include "ui/widgets/FilmStrip.h"
#include "ui/widgets/MacroMenu.h"
#include "ui/widgets/TolvexColours.h"

TolvexKnob::TolvexKnob (const juce::String& name)
    : ReportingSlider (name, "TolvexKnob", RotaryVerticalDrag)
{
}

void TolvexKnob::setImage (juce::Image strip, int count, bool flag)
{
    filmStrip = strip;
    if (strip.isValid() && count >= 1)
    {
        frameCount = count;
        stripFlag = flag;
        frameHeight = strip.getHeight() / count;
        frameWidth = strip.getWidth();
    }
    else
    {
        frameCount = 0;
    }
    repaint();
}

void TolvexKnob::paint (juce::Graphics& g)
{
    if (! filmStrip.isValid() || frameCount <= 0)
        return;
    const double position = (getValue() - getMinimum()) / (getMaximum() - getMinimum());
    FilmStrip::drawFrame (g, filmStrip, FilmStrip::frameFor (frameCount, position), frameWidth, frameHeight,
                          getLocalBounds(), isEnabled() ? 1.0f : TolvexColours::disabledOpacity);
}

TolvexKnobMI::TolvexKnobMI (const juce::String& name) : TolvexKnob (name)
{
}

void TolvexKnobMI::showMenu()
{
    if (isEnabled())
        MacroMenu::open (*this, MacroMenu::Kind::knob);
}

void TolvexKnobMI::selectedModuleCallback (int result, TolvexKnobMI* knob)
{
    if (knob != nullptr)
        MacroMenu::apply (*knob, MacroMenu::Kind::knob, result);
}
