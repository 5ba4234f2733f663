#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "modules/fx/modulation/panswirl/ModuleFxPanswirlOpticalVibeModel.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexSliders.h"

// The Panswirl's panel: a row of eight silver sliders (Rate, or RateSync
// while synced, then Depth, Waveform, Voice, Feedback, Mix and Level), the
// on switch at the right, the option button ("Rate Sync", "Stereo Mod") at
// the left.
class ModuleFxPanswirlOpticalVibeViewController final : public FxPanel
{
public:
    ModuleFxPanswirlOpticalVibeViewController (ModuleFxPanswirlOpticalVibeModel* model, juce::Component* editor,
                                               const juce::String& name);

    static const char* nameOf (int parameter) { return VibeParameters::table.name (parameter); }

    Tolvex2StateButtonMI onSwitch { nameOf (VibeParameters::onBypass) };
    TolvexLog10ModDelay20HzMaxVerticalMI rateSlider { nameOf (VibeParameters::rate) };
    TolvexVerticalSlider10MI depthSlider { nameOf (VibeParameters::depth) };
    TolvexVerticalSlider10MI waveformSlider { nameOf (VibeParameters::waveform) };
    TolvexVerticalSlider10MI voiceSlider { nameOf (VibeParameters::voice) };
    TolvexVerticalSlider10MI feedbackSlider { nameOf (VibeParameters::feedback) };
    TolvexVerticalSliderMixMI mixSlider { nameOf (VibeParameters::mix) };
    TolvexVerticalSlider10MI levelSlider { nameOf (VibeParameters::level) };
    TolvexModDelaySyncVerticalSliderMI rateSyncSlider { nameOf (VibeParameters::rateSync) };
    Tolvex3StateButton optionButton { "prefButton_" };
};
