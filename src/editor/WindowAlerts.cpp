#include "editor/WindowAlerts.h"

#include <utility>

namespace
{
// One text for every window of the process: the window that met the failure
// was closing, and the next window shows it.
juce::String& heldOver()
{
    static juce::String text;
    return text;
}
} // namespace

WindowAlerts::WindowAlerts (juce::Component& o, juce::ActionListener& a) : owner (o), answers (a) {}

void WindowAlerts::report (const juce::String& text)
{
    messageAlert = std::make_unique<TolvexAlertComponent> ("Tolvex Alert Window", 1, 1, 3, false, false, juce::String(), false);
    messageAlert->needChangeParentModal (false);
    messageAlert->addActionListener (&answers);
    messageAlert->setTitle (text);
    DialogSupport::placeOver (*messageAlert, &owner, TolvexAlertComponent::width, TolvexAlertComponent::height);
    messageAlert->show (1, 4, {});
    messageAlert->toFront (false);
}

void WindowAlerts::reportToNextWindow (const juce::String& text)
{
    heldOver() = text;
}

void WindowAlerts::showHeldOver()
{
    if (heldOver().isNotEmpty())
        report (std::exchange (heldOver(), {}));
}
