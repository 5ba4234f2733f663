#pragma once

#include "modules/amps/AmpPanel.h"
#include "modules/amps/volmund/ModuleAmpVolmundModels.h"
#include "ui/widgets/TolvexSliders.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>

// The panel of the three Volmund amplifiers: one layout, three backgrounds.
// Three voicing buttons, a mode switch, the knobs, and the switchable
// five-band equalizer with its sliders.
class VolmundPanel : public AmpPanel
{
public:
    // The picture that tells the three apart.
    struct Look
    {
        juce::Image background;
    };
    // The faces of the kinds.
    static Look volmundALook();
    static Look volmundBLook();
    static Look volmundCLook();

    Tolvex2StateButtonMI& getPowerLamp() { return powerLamp; }
    Tolvex2StateButtonMI& getModeSwitch() { return modeSwitch; }
    Tolvex2StateButtonMI& getEqSwitch() { return eqSwitch; }
    // Voicing button 0..2.
    Tolvex2StateButton& getChannelButton (int position) { return channelButtons[(size_t) position]; }
    Tolvex3StateButton& getOversamplingButton() { return oversamplingButton; }
    // The knob or equalizer slider of a parameter, or null.
    ReportingSlider* getSlider (int parameter);

protected:
    VolmundPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look);

private:
    Tolvex2StateButtonMI powerLamp, modeSwitch;
    std::array<Tolvex2StateButton, 3> channelButtons;
    TolvexKnob10MI gainKnob, lowKnob, midKnob, highKnob, presenceKnob, biasKnob, sagKnob, masterKnob;
    Tolvex2StateButtonMI eqSwitch;
    std::array<TolvexVerticalSlider10MI, 5> eqSliders;
    Tolvex3StateButton oversamplingButton;
};

using ModuleAmpVolmundAViewController = AmpKindPanel<VolmundPanel, ModuleAmpVolmundAModel, VolmundPanel::volmundALook>;
using ModuleAmpVolmundBViewController = AmpKindPanel<VolmundPanel, ModuleAmpVolmundBModel, VolmundPanel::volmundBLook>;
using ModuleAmpVolmundCViewController = AmpKindPanel<VolmundPanel, ModuleAmpVolmundCModel, VolmundPanel::volmundCLook>;
