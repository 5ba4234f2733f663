#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

// The panel of the six-parameter reverbs: the on switch, Reverb and Tone
// above WetLevel and DryLevel, and the option menu with "Stereo". A kind
// differs only in its face and its id.
class ReverbPanel : public FxPanel
{
public:
    struct Look
    {
        juce::Image background, knobStrip, optionStrip;
    };
    // The face of a reverb kind, by its id.
    static Look lookOf (int kindId);

    ReverbPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look, int kindId);

    Tolvex2StateButtonMI onSwitch;
    TolvexKnob10MI reverbKnob, toneKnob, wetKnob, dryKnob;
    Tolvex3StateButton optionButton { "prefButton_" };
};
