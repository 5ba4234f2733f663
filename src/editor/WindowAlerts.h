#pragma once

#include "ui/widgets/TolvexAlertComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Where the window's parts tell the user of a failure.
class UserReport
{
public:
    virtual ~UserReport() = default;

    // Shows the text at once, in place of any message still open.
    virtual void report (const juce::String& text) = 0;
    // For a window that is closing and cannot show anything any more: the
    // next window shows the text.
    virtual void reportToNextWindow (const juce::String& text) = 0;
};

// The message alert over the window (failures to copy, save, open or read),
// and the text a closing window held over for the next one. Message thread.
class WindowAlerts : public UserReport
{
public:
    // The alert is centred over owner and answers to answers.
    WindowAlerts (juce::Component& owner, juce::ActionListener& answers);

    void report (const juce::String& text) override;
    void reportToNextWindow (const juce::String& text) override;
    // Shows what an earlier window held over, once.
    void showHeldOver();

    // The last message shown; null when there was none.
    TolvexAlertComponent* getMessageAlert() { return messageAlert.get(); }

private:
    juce::Component& owner;
    juce::ActionListener& answers;
    std::unique_ptr<TolvexAlertComponent> messageAlert;
};
