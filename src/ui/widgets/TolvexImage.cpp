#include "ui/widgets/TolvexImage.h"

#include "ui/widgets/TolvexFonts.h"
#include "ui/widgets/WidgetMouse.h"


TolvexImage::TolvexImage (const juce::String& name) : juce::Component (name)
{
    setWantsKeyboardFocus (false);
}

void TolvexImage::setImage (juce::Image& strip, int count)
{
    filmStrip.takeCounted (strip, count);
    repaint();
}

void TolvexImage::setValue (float v)
{
    const int frame = FilmStrip::frameFor (filmStrip.frames, (double) v);
    if (frame == currentFrame)
        return;
    currentFrame = frame;
    repaint();
}

void TolvexImage::paint (juce::Graphics& g)
{
    if (filmStrip.hasFrames())
        filmStrip.draw (g, currentFrame, getLocalBounds(), 1.0f);
}

const juce::String TolvexAnchoredWarning::warning =
    "Some data files in this module are MISSING or BROKEN and now become silence. Please UPDATE or REINSTALL "
    "QuorvelOrbit \"Supporting Files\".";

TolvexAnchoredWarning::TolvexAnchoredWarning (const juce::String& name)
    : juce::Component (name), warningText ("warningText_")
{
    addAndMakeVisible (warningText);
    warningText.setText (warning, juce::dontSendNotification);
    warningText.setInterceptsMouseClicks (false, false);
    warningText.setJustificationType (juce::Justification::centred);
    warningText.setColour (juce::Label::textColourId, juce::Colours::white);
}

void TolvexAnchoredWarning::mouseDown (const juce::MouseEvent& e)
{
    WidgetMouse::passToParent (*this, e, &juce::Component::mouseDown);
}

void TolvexAnchoredWarning::mouseDrag (const juce::MouseEvent& e)
{
    WidgetMouse::passToParent (*this, e, &juce::Component::mouseDrag);
}

void TolvexAnchoredWarning::mouseUp (const juce::MouseEvent& e)
{
    WidgetMouse::passToParent (*this, e, &juce::Component::mouseUp);
}

void TolvexAnchoredWarning::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.setOpacity (0.75f);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 0.2f);
}

void TolvexAnchoredWarning::resized()
{
    warningText.setBounds (10, 10, getWidth() - 20, getHeight() - 20);
    // The largest size up to 15 px at which the whole warning fits, unsqueezed:
    // a pedal's narrow panel needs a smaller one.
    const auto area = warningText.getBorderSize().subtractedFrom (warningText.getLocalBounds()).toFloat();
    for (float height = 15.0f; height >= 8.0f; height -= 0.5f)
    {
        const auto font = TolvexFonts::arial (height);
        juce::GlyphArrangement lines;
        lines.addJustifiedText (font, warning, 0.0f, 0.0f, area.getWidth(), juce::Justification::centred);
        if (height <= 8.0f || lines.getBoundingBox (0, -1, true).getHeight() <= area.getHeight())
        {
            warningText.setFont (font);
            break;
        }
    }
}
