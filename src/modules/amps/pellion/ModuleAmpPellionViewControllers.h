#pragma once

#include "modules/amps/AmpPanel.h"
#include "modules/amps/pellion/ModuleAmpPellionModels.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>

// The panel of the three Pellion amplifiers: one layout; the faces differ in
// the background, the channel buttons, the small knobs and the place of the
// oversampling button. Covered by the data warning when the curves are missing.
class PellionPanel : public AmpPanel
{
public:
    // What tells the three apart.
    struct Look
    {
        juce::Image background, channelStrip, smallKnobStrip;
        int oversamplingX;
    };
    // The faces of the kinds.
    static Look pellionALook();
    static Look pellionBLook();
    static Look pellionCLook();

    Tolvex2StateButtonMI& getPowerSwitch() { return powerSwitch; }
    // Channel button 0 or 1.
    Tolvex2StateButton& getChannelButton (int position) { return channelButtons[(size_t) position]; }
    // The knob of parameter Gain..Sag, or null.
    TolvexKnob10MI* getKnob (int parameter);
    Tolvex3StateButton& getOversamplingButton() { return oversamplingButton; }

protected:
    PellionPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look);

private:
    Tolvex2StateButtonMI powerSwitch;
    std::array<Tolvex2StateButton, 2> channelButtons;
    // Gain, Low, Mid, High, Master, Bias, Sag: the parameters' order.
    std::array<TolvexKnob10MI, 7> knobs;
    Tolvex3StateButton oversamplingButton;
};

using ModuleAmpPellionAViewController = AmpKindPanel<PellionPanel, ModuleAmpPellionAModel, PellionPanel::pellionALook>;
using ModuleAmpPellionBViewController = AmpKindPanel<PellionPanel, ModuleAmpPellionBModel, PellionPanel::pellionBLook>;
using ModuleAmpPellionCViewController = AmpKindPanel<PellionPanel, ModuleAmpPellionCModel, PellionPanel::pellionCLook>;
