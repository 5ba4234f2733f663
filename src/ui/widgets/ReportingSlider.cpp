/*
 * Reports an edit by comparing the value at release with the reference taken at the press. The
 * handlers share that reference, historyValue, which is a float in the units of toHistory rather
 * than a raw slider value. Right-button events return before the toolkit's handlers and leave it
 * alone.
 */
#include "ui/widgets/ReportingSlider.h"

#include "ui/widgets/WidgetText.h"

ReportingSlider::ReportingSlider (const juce::String& name, juce::String reportPrefix, SliderStyle style)
    : juce::Slider (name), prefix (std::move (reportPrefix))
{
    setTextBoxStyle (NoTextBox, true, 0, 0);
    // The step matches the five decimals of a report, so neighbouring values stay distinct in the
    // text.
    setRange (0.0, 1.0, 0.00001);
    setSliderStyle (style);
    setWantsKeyboardFocus (false);
}

void ReportingSlider::setCurrentHistoryValue()
{
    // With a historyScale of 8, a slider value of 0.25 is stored as 4.
    historyValue = (float) toHistory (getValue());
}

void ReportingSlider::setNewHistoryValue (float value)
{
    historyValue = value;
}

float ReportingSlider::getHistoryValue()
{
    return historyValue;
}

juce::String ReportingSlider::reportOf (double oldValue, double newValue) const
{
    return WidgetText::historyReport (prefix, getName(), oldValue, newValue);
}

void ReportingSlider::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        showMenu();
        return;
    }
    // Must precede the toolkit's press, which can already move the value.
    setCurrentHistoryValue();
    juce::Slider::mouseDown (e);
}

void ReportingSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        juce::Slider::mouseDrag (e);
}

void ReportingSlider::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    const double current = toHistory (getValue());
    // (A NaN on either side counts as a change.)
    if (! ((float) current == historyValue))
    {
        // Built before the next line overwrites the old value it carries.
        const auto text = reportOf (historyValue, current);
        historyValue = (float) current;
        sendActionMessage (text);
    }
    juce::Slider::mouseUp (e);
}

void ReportingSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    // Only a reset that the toolkit will make is reported.
    const double resetTo = toHistory (getDoubleClickReturnValue());
    if (isDoubleClickReturnEnabled() && ! ((float) resetTo == historyValue))
    {
        // The toolkit has not reset the slider yet, so the new value comes from the double-click
        // return value, not from getValue().
        const auto text = reportOf (historyValue, resetTo);
        setCurrentHistoryValue();
        sendActionMessage (text);
    }
    juce::Slider::mouseDoubleClick (e);
}
