#pragma once

#include "ui/widgets/Tolvex2StateButton.h"

#include <functional>

// The global bar's input channel menu: Input L, Input R, Sum L+R or Stereo,
// the one in use ticked. A change sets host parameter 1, shows the channel
// on the button and sends the bar's history message; the ticked item
// changes nothing. Message thread.
class InputChannelMenu
{
public:
    // The host parameter: its normalised value, and a change that tells the host.
    struct Parameter
    {
        std::function<float()> value;
        std::function<void (float normalised)> set;
    };

    // The history message goes to history.
    InputChannelMenu (Tolvex2StateTextButton& button, Parameter parameter, juce::ActionListener& history);
    ~InputChannelMenu();

    void show();
    // The menu's answer; channel is the one shown when it opened.
    void itemChosen (int result, int channel);

private:
    Tolvex2StateTextButton& button;
    Parameter parameter;
    juce::ActionListener& history;

    JUCE_DECLARE_WEAK_REFERENCEABLE (InputChannelMenu)
};
