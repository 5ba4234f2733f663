#pragma once

#include "modules/fx/delay/repetra/ModuleFxRepetraAnalogDelayModel.h"
#include "modules/fx/delay/repetra/TolvexRepetraDelayKnob.h"
#include "modules/fx/frame/FxPanel.h"

#include <array>

// The Repetra Delay's panel: the on switch, three radio buttons that choose
// the engine, Delay and Delay-Sync sharing a place by SyncOn, Feedback and
// Level, and an option menu whose one item is the sync switch. No LED.
class ModuleFxRepetraAnalogDelayViewController final : public FxPanel
{
public:
    ModuleFxRepetraAnalogDelayViewController (ModuleFxRepetraAnalogDelayModel* model, juce::Component* editor,
                                              const juce::String& name);

    Tolvex2StateButtonMI powerButton;
    std::array<Tolvex2StateButton, RepetraParameters::engines> engineButtons;
    TolvexRepetraDelayKnobMI delayKnob;
    TolvexDelaySyncKnobMI delaySyncKnob;
    TolvexKnob10MI feedbackKnob, levelKnob;
    Tolvex3StateButton optionButton { "prefButton_" };
};
