#pragma once

#include "modules/amps/AmpPanel.h"
#include "modules/amps/tarnhook/ModuleAmpTarnhookModels.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

// The panel of the three Tarnhook amplifiers: one layout, three faces. The
// lamp, the bright switch, the two channel buttons, Low, Mid, High and
// Volume, Bias and Sag, the oversampling button.
class TarnhookPanel : public AmpPanel
{
public:
    // The pictures that tell the three apart.
    struct Look
    {
        juce::Image background, channelStrip;
    };
    // The faces of the kinds.
    static Look tarnhookALook();
    static Look tarnhookBLook();
    static Look tarnhookCLook();

    Tolvex2StateButtonMI& getPowerLamp() { return powerLamp; }
    Tolvex2StateButtonMI& getBrightSwitch() { return brightSwitch; }
    Tolvex2StateButton& getNormalButton() { return normalButton; }
    Tolvex2StateButton& getVibratoButton() { return vibratoButton; }
    Tolvex3StateButton& getOversamplingButton() { return oversamplingButton; }
    // The knob of a parameter, or null.
    TolvexKnob10MI* getKnob (int parameter);

protected:
    TarnhookPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look);

private:
    Tolvex2StateButtonMI powerLamp, brightSwitch;
    Tolvex2StateButton normalButton, vibratoButton;
    TolvexKnob10MI lowKnob, midKnob, highKnob, volumeKnob, biasKnob, sagKnob;
    Tolvex3StateButton oversamplingButton;
};

using ModuleAmpTarnhookAViewController = AmpKindPanel<TarnhookPanel, ModuleAmpTarnhookAModel, TarnhookPanel::tarnhookALook>;
using ModuleAmpTarnhookBViewController = AmpKindPanel<TarnhookPanel, ModuleAmpTarnhookBModel, TarnhookPanel::tarnhookBLook>;
using ModuleAmpTarnhookCViewController = AmpKindPanel<TarnhookPanel, ModuleAmpTarnhookCModel, TarnhookPanel::tarnhookCLook>;
