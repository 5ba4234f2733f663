/*
 * Reports a toggle by comparing the state after the toolkit's release with historyValue, which the
 * left press stored. A press therefore has to come before its release, and setNewHistoryValue in
 * between changes what the release compares against. Right-button events return early and leave
 * both states as they were.
 */
#include "ui/widgets/ReportingSwitch.h"

#include "ui/widgets/WidgetText.h"

ReportingSwitch::ReportingSwitch (const juce::String& name, int framesInStrip)
    : juce::Button (name), strip (framesInStrip)
{
    setClickingTogglesState (true);
    setWantsKeyboardFocus (false);
}

int ReportingSwitch::getImageHeight()
{
    return strip.heightOfFrame();
}

int ReportingSwitch::getImageWidth()
{
    return strip.width();
}

void ReportingSwitch::setHistoryValueIsInt (bool isInt)
{
    historyValueIsInt = isInt;
}

void ReportingSwitch::setCurrentHistoryValue()
{
    historyValue = getToggleState();
}

void ReportingSwitch::setNewHistoryValue (bool state)
{
    historyValue = state;
}

bool ReportingSwitch::getHistoryValue()
{
    return historyValue;
}

void ReportingSwitch::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        showMenu();
        return;
    }
    // Off at the press and on after the release is reported as false to true.
    setCurrentHistoryValue();
    juce::Button::mouseDown (e);
}

void ReportingSwitch::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        juce::Button::mouseDrag (e);
}

bool ReportingSwitch::releaseThroughToolkit (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return false;
    // A button listener may delete the switch inside mouseUp, so afterwards only this local
    // pointer may be read, no member.
    const juce::Component::SafePointer<juce::Component> self (this);
    juce::Button::mouseUp (e);
    return self != nullptr;
}

void ReportingSwitch::mouseUp (const juce::MouseEvent& e)
{
    // The toolkit toggles and notifies the button listeners first, so the
    // panel has set its parameter before the report is built.
    if (! releaseThroughToolkit (e))
        return;
    // A release that did not toggle finds the state equal to the reference and sends nothing.
    const bool state = getToggleState();
    if (state != historyValue)
    {
        // Needs the old reference, so it is built before the next line replaces it.
        const auto report = WidgetText::switchReport (getName(), historyValue, state, historyValueIsInt);
        historyValue = state;
        sendActionMessage (report);
    }
}

void ReportingSwitch::drawFrame (juce::Graphics& g, int frame, float opacity) const
{
    strip.draw (g, frame, getLocalBounds(), opacity);
}
