#pragma once

#include "ui/widgets/Tolvex2StateButton.h"

// The cover a module panel lays over itself while a live-switch scene is
// edited: dark, with one on/off switch in its top-left corner that sets the
// module's stored state for the scene (the panel handles the click).
class LiveSwitchEditor : public juce::Component
{
public:
    explicit LiveSwitchEditor (const juce::String& name);

    juce::Button* getSwitch() { return &onSwitch; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    Tolvex2StateButton onSwitch { "onSwitch_" };
};
