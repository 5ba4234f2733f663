#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "modules/fx/modulation/wobblesk/ModuleFxWobbleskVibratoModel.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexSliders.h"

// The Wobblesk's panel: the slider row in three colours (RateSensitivity,
// RateRise and RateFreq, or RateFreqSync while synced; DepthSensitivity,
// DepthRise and DepthAmount; Level), the two invert switches below the rate
// and depth groups, the on switch at the right, the option button ("Rate
// Sync", "Link", "Stereo Mod") at the left.
class ModuleFxWobbleskVibratoViewController final : public FxPanel
{
public:
    ModuleFxWobbleskVibratoViewController (ModuleFxWobbleskVibratoModel* model, juce::Component* editor,
                                           const juce::String& name);

    static const char* nameOf (int parameter) { return AutoVibratoParameters::table.name (parameter); }

    Tolvex2StateButtonMI onSwitch { nameOf (AutoVibratoParameters::onBypass) };
    Tolvex2StateButton rateInvertSwitch { nameOf (AutoVibratoParameters::rateInvertOn) };
    Tolvex2StateButton depthInvertSwitch { nameOf (AutoVibratoParameters::depthInvertOn) };
    TolvexVerticalSlider10MI rateSensitivitySlider { nameOf (AutoVibratoParameters::rateSensitivity) };
    TolvexModDelaySyncVerticalSliderMI rateSyncSlider { nameOf (AutoVibratoParameters::rateFreqSync) };
    TolvexVerticalRise4000msSliderMI rateRiseSlider { nameOf (AutoVibratoParameters::rateRise) };
    TolvexLog10ModDelay20HzMaxVerticalMI rateSlider { nameOf (AutoVibratoParameters::rateFreq) };
    TolvexVerticalSlider10MI depthSensitivitySlider { nameOf (AutoVibratoParameters::depthSensitivity) };
    TolvexVerticalRise4000msSliderMI depthRiseSlider { nameOf (AutoVibratoParameters::depthRise) };
    TolvexVerticalSlider10MI depthAmountSlider { nameOf (AutoVibratoParameters::depthAmount) };
    TolvexVerticalSlider10MI levelSlider { nameOf (AutoVibratoParameters::level) };
    Tolvex3StateButton optionButton { "prefButton_" };
};
