#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "modules/fx/modulation/tremolo/ModuleFxTremoloModels.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

// The panel of the three tremolos: one layout, three backgrounds. The on
// switch, Rate (or RateSync while synced), Shape, Depth and Level, and the
// option menu with "Rate Sync" and "Stereo Mod".
class TremoloPanel : public FxPanel
{
public:
    // The backgrounds of the tremolo kinds.
    static juce::Image sineLook();
    static juce::Image squareLook();
    static juce::Image triangleLook();

    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    TolvexModDelayFreq20HzMaxLog30KnobMI& getRateKnob() { return rateKnob; }
    TolvexModDelaySyncKnobMI& getRateSyncKnob() { return rateSyncKnob; }
    // Shape, Depth or Level's knob, or null.
    TolvexKnob10MI* getKnob (int parameter);
    Tolvex3StateButton& getOptionButton() { return optionButton; }

protected:
    TremoloPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const juce::Image& background);

private:
    Tolvex2StateButtonMI onSwitch;
    TolvexModDelayFreq20HzMaxLog30KnobMI rateKnob;
    TolvexKnob10MI shapeKnob, depthKnob, levelKnob;
    TolvexModDelaySyncKnobMI rateSyncKnob;
    Tolvex3StateButton optionButton { "prefButton_" };
};

using ModuleFxSineTremoloViewController = KindPanel<TremoloPanel, ModuleFxSineTremoloModel, TremoloPanel::sineLook>;
using ModuleFxSquareTremoloViewController = KindPanel<TremoloPanel, ModuleFxSquareTremoloModel, TremoloPanel::squareLook>;
using ModuleFxTriangleTremoloViewController = KindPanel<TremoloPanel, ModuleFxTriangleTremoloModel, TremoloPanel::triangleLook>;
