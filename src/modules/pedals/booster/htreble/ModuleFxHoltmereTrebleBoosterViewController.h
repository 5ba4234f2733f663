#pragma once

#include "modules/amps/AmpPanel.h"
#include "modules/pedals/booster/htreble/ModuleFxHoltmereTrebleBoosterModel.h"
#include "ui/widgets/ValueTextKnobs.h"

// The treble booster's panel: the on switch, the HPFreq and Level knobs and
// the settings button, which opens the menu of the four oversampling powers
// (no pop-over, no meter).
class ModuleFxHoltmereTrebleBoosterViewController final : public AmpPanel
{
public:
    ModuleFxHoltmereTrebleBoosterViewController (ModuleFxHoltmereTrebleBoosterModel* model, juce::Component* editor,
                                                 const juce::String& name);

    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    TolvexKnob10MI& getHPFreqKnob() { return hpFreqKnob; }
    TolvexKnob10MI& getLevelKnob() { return levelKnob; }
    Tolvex3StateButton& getOversamplingButton() { return oversamplingButton; }

private:
    Tolvex2StateButtonMI onSwitch;
    TolvexKnob10MI hpFreqKnob, levelKnob;
    Tolvex3StateButton oversamplingButton;
};
