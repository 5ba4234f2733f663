#pragma once

#include "modules/amps/AmpPanel.h"
#include "modules/amps/holtmere/ModuleAmpHoltmereModels.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>

// The panel of the three Holtmere amplifiers: one layout; B has white knobs.
// The power switch, six large knobs, Bias and Sag, the oversampling button.
class HoltmerePanel : public AmpPanel
{
public:
    // The pictures that tell the three apart.
    struct Look
    {
        juce::Image background, largeKnob, smallKnob;
    };
    // The faces of the kinds.
    static Look holtmereALook();
    static Look holtmereBLook();
    static Look holtmereCLook();

    Tolvex2StateButtonMI& getPowerLamp() { return powerLamp; }
    Tolvex3StateButton& getOversamplingButton() { return oversamplingButton; }
    // The knob of a parameter, or null.
    ReportingSlider* getSlider (int parameter);

protected:
    HoltmerePanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look);

private:
    Tolvex2StateButtonMI powerLamp;
    TolvexKnob10MI normalVolumeKnob, boostVolumeKnob, boostLowKnob, boostHighKnob, toneCutKnob, biasKnob, sagKnob,
        masterKnob;
    Tolvex3StateButton oversamplingButton;
};

using ModuleAmpHoltmereAViewController = AmpKindPanel<HoltmerePanel, ModuleAmpHoltmereAModel, HoltmerePanel::holtmereALook>;
using ModuleAmpHoltmereBViewController = AmpKindPanel<HoltmerePanel, ModuleAmpHoltmereBModel, HoltmerePanel::holtmereBLook>;
using ModuleAmpHoltmereCViewController = AmpKindPanel<HoltmerePanel, ModuleAmpHoltmereCModel, HoltmerePanel::holtmereCLook>;
