#pragma once

#include "modules/amps/AmpPanel.h"
#include "modules/pedals/booster/htreble/ModuleFxHoltmereTrebleBoosterModel.h"
#include "ui/widgets/ValueTextKnobs.h"

// The input high-pass's corner of an HPFreq value, as the chain sets it, in
// whole hertz ("500 Hz").
juce::String hTrebleHighPassText (double v);

struct HTrebleHPFreqKnobMI : ValueTextKnobDetail::KnobMI<ValueTextIntervals::fine, hTrebleHighPassText>
{
    using ValueTextSlider::ValueTextSlider;
};

// The treble booster's panel: the on switch, the HPFreq and Level knobs and
// the settings button, which opens the menu of the four oversampling powers
// (no pop-over, no meter).
class ModuleFxHoltmereTrebleBoosterViewController final : public AmpPanel
{
public:
    ModuleFxHoltmereTrebleBoosterViewController (ModuleFxHoltmereTrebleBoosterModel* model, juce::Component* editor,
                                                 const juce::String& name);

    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    HTrebleHPFreqKnobMI& getHPFreqKnob() { return hpFreqKnob; }
    TolvexKnob10MI& getLevelKnob() { return levelKnob; }
    Tolvex3StateButton& getOversamplingButton() { return oversamplingButton; }

private:
    Tolvex2StateButtonMI onSwitch;
    HTrebleHPFreqKnobMI hpFreqKnob;
    TolvexKnob10MI levelKnob;
    Tolvex3StateButton oversamplingButton;
};
