#pragma once

#include "modules/amps/AmpPanel.h"
#include "modules/amps/nnt/ModuleAmpNNTModels.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>

// The panel of the NNT amplifiers: the power switch, three channel buttons,
// seven large knobs (Gain to Master in the parameters' order), Bias and Sag,
// the oversampling button; the faces differ in their background. Covered by
// the data warning when the curves are missing.
class NNTPanel : public AmpPanel
{
public:
    struct Look
    {
        juce::Image background;
    };
    // The faces of the kinds.
    static Look nntALook();
    static Look nntBLook();
    static Look nntCLook();

    Tolvex2StateButtonMI& getPowerSwitch() { return powerSwitch; }
    // Channel button 0, 1 or 2.
    Tolvex2StateButton& getChannelButton (int position) { return channelButtons[(size_t) position]; }
    // The knob of parameter Gain..Sag, or null.
    TolvexKnob10MI* getKnob (int parameter);
    Tolvex3StateButton& getOversamplingButton() { return oversamplingButton; }

protected:
    NNTPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look);

private:
    Tolvex2StateButtonMI powerSwitch;
    std::array<Tolvex2StateButton, 3> channelButtons;
    // Gain, Low, Mid, High, Presence, Resonance, Master, Bias, Sag: the parameters' order.
    std::array<TolvexKnob10MI, 9> knobs;
    Tolvex3StateButton oversamplingButton;
};

using ModuleAmpNNTAViewController = AmpKindPanel<NNTPanel, ModuleAmpNNTAModel, NNTPanel::nntALook>;
using ModuleAmpNNTBViewController = AmpKindPanel<NNTPanel, ModuleAmpNNTBModel, NNTPanel::nntBLook>;
using ModuleAmpNNTCViewController = AmpKindPanel<NNTPanel, ModuleAmpNNTCModel, NNTPanel::nntCLook>;
