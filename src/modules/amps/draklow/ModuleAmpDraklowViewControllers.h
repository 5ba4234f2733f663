#pragma once

#include "modules/amps/AmpPanel.h"
#include "modules/amps/draklow/ModuleAmpDraklowModels.h"
#include "ui/widgets/ValueTextKnobs.h"

// The panel of the three Draklow bass amplifiers: one layout; the faces differ
// in the background, the compressor button and the oversampling button.
class DraklowPanel : public AmpPanel
{
public:
    // The pictures that tell the three apart.
    struct Look
    {
        juce::Image background, compressorStrip, oversamplingStrip;
    };
    // The faces of the kinds.
    static Look valveLook();
    static Look fetLook();
    static Look driveLook();

    // The switch of OnBypass, CompressorOn, LowBoostOn or HighBoostOn, or null.
    Tolvex2StateButtonMI* getSwitch (int parameter);
    // The knob of a parameter, or null.
    TolvexKnobMI* getKnob (int parameter);
    Tolvex3StateButton& getOversamplingButton() { return oversamplingButton; }

protected:
    DraklowPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look);

private:
    Tolvex2StateButtonMI powerSwitch;
    TolvexKnob10MI gainKnob, compressorKnob, contourKnob, outputVolumeKnob, lowKnob, midLowKnob, midHighKnob, highKnob;
    TolvexMidLowFreqKnobMI midLowFreqKnob;
    TolvexMidHighFreqKnobMI midHighFreqKnob;
    Tolvex2StateButtonMI compressorSwitch, lowBoostSwitch, highBoostSwitch;
    Tolvex3StateButton oversamplingButton;
};

using ModuleAmpDraklowValveViewController = AmpKindPanel<DraklowPanel, ModuleAmpDraklowValveModel, DraklowPanel::valveLook>;
using ModuleAmpDraklowFetViewController = AmpKindPanel<DraklowPanel, ModuleAmpDraklowFetModel, DraklowPanel::fetLook>;
using ModuleAmpDraklowDriveViewController = AmpKindPanel<DraklowPanel, ModuleAmpDraklowDriveModel, DraklowPanel::driveLook>;
