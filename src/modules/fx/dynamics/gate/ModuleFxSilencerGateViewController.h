#pragma once

#include "modules/fx/dynamics/gate/ModuleFxSilencerGateModel.h"
#include "modules/fx/frame/FxPanel.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

// The noise gate's panel: Threshold, Attack and Decay one above the other,
// the power button at (68, 8) and the option button, whose menu ("LR
// Envelope Link") opens when the click completes.
class ModuleFxSilencerGateViewController final : public FxPanel
{
public:
    ModuleFxSilencerGateViewController (ModuleFxSilencerGateModel* model, juce::Component* editor, const juce::String& name);

    Tolvex2StateButtonMI powerButton { NoiseGateParameters::table.name (NoiseGateParameters::onBypass) };
    SilencerThresholdKnobMI thresholdKnob { NoiseGateParameters::table.name (NoiseGateParameters::threshold) };
    SilencerAttackKnobMI attackKnob { NoiseGateParameters::table.name (NoiseGateParameters::attack) };
    SilencerDecayKnobMI decayKnob { NoiseGateParameters::table.name (NoiseGateParameters::decay) };
    Tolvex3StateButton optionButton { "prefButton_" };
};
