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
    // The face of a kind, by its id.
    static Look lookOf (int kindId);

    Tolvex2StateButtonMI& getPowerLamp() { return powerLamp; }
    Tolvex3StateButton& getOversamplingButton() { return oversamplingButton; }
    // The knob of a parameter, or null.
    ReportingSlider* getSlider (int parameter);

protected:
    HoltmerePanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look, int moduleId);

private:
    Tolvex2StateButtonMI powerLamp;
    TolvexKnob10MI normalVolumeKnob, boostVolumeKnob, boostLowKnob, boostHighKnob, toneCutKnob, biasKnob, sagKnob,
        masterKnob;
    Tolvex3StateButton oversamplingButton;
};

using ModuleAmpHoltmereAViewController = AmpKindPanel<HoltmerePanel, ModuleAmpHoltmereAModel, 115>;
using ModuleAmpHoltmereBViewController = AmpKindPanel<HoltmerePanel, ModuleAmpHoltmereBModel, 116>;
using ModuleAmpHoltmereCViewController = AmpKindPanel<HoltmerePanel, ModuleAmpHoltmereCModel, 117>;
