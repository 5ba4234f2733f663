#include "ui/widgets/TolvexSliders.h"


#include <cmath>

void HandleImageSlider::setHandleImage (juce::Image picture)
{
    handleImage = picture;
    if (picture.isValid())
    {
        handleHeight = picture.getHeight();
        handleWidth = picture.getWidth();
    }
    repaint();
}

void HandleImageSlider::paint (juce::Graphics& g)
{
    if (! handleImage.isValid())
        return;
    const double v = getValue();
    const int x = isHorizontal() ? (int) std::nearbyint ((getWidth() - handleWidth) * v) : 0;
    const int y = isHorizontal() ? 0 : (int) std::nearbyint ((getHeight() - handleHeight) * (1.0 - v));
    g.drawImage (handleImage, x, y, handleWidth, handleHeight, 0, 0, handleImage.getWidth(), handleImage.getHeight());
}

TolvexVerticalSlider::TolvexVerticalSlider (const juce::String& name)
    : HandleImageSlider (name, "TolvexVerticalSlider", LinearVertical)
{
}

void TolvexVerticalSlider::mouseDown (const juce::MouseEvent& e)
{
    HandleImageSlider::mouseDown (e);
    if (! e.mods.isRightButtonDown())
        setMouseCursor (juce::MouseCursor::NoCursor);
}

void TolvexVerticalSlider::mouseUp (const juce::MouseEvent& e)
{
    HandleImageSlider::mouseUp (e);
    if (! e.mods.isRightButtonDown())
        setMouseCursor (juce::MouseCursor::NormalCursor);
}

TolvexHorizontalSlider::TolvexHorizontalSlider (const juce::String& name)
    : HandleImageSlider (name, "TolvexHorizontalSlider", LinearHorizontal)
{
}

TolvexVerticalSliderMI::TolvexVerticalSliderMI (const juce::String& name) : MacroAssignable (name)
{
}

TolvexFaderSliderMI::TolvexFaderSliderMI (const juce::String& name) : TolvexVerticalSliderMI (name)
{
    setRange (0.0, 1.0, ValueTextIntervals::fine);
}

juce::String TolvexFaderSliderMI::getTextFromValue (double value)
{
    return ValueTexts::volumeFader (value, taper, maxOutput);
}
