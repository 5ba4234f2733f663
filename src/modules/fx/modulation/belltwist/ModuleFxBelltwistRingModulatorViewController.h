#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "modules/fx/modulation/belltwist/ModuleFxBelltwistRingModulatorModel.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexSliders.h"

#include <array>

// The Belltwist's panel: a row of eight bronze sliders (LFORate, or
// LFORateSync while synced, then LFODepth, ModFrequency, ModWaveform,
// ModShape, Mix and Level), the five LFO-mode buttons below it, the on switch
// at the right, the option button ("Rate Sync", "Stereo Mod") at the left.
class ModuleFxBelltwistRingModulatorViewController final : public FxPanel
{
public:
    ModuleFxBelltwistRingModulatorViewController (ModuleFxBelltwistRingModulatorModel* model, juce::Component* editor,
                                                  const juce::String& name);

    static const char* nameOf (int parameter) { return RingModulatorParameters::table.name (parameter); }
    static constexpr int modeCount = RingModulatorParameters::modes + 1;

    Tolvex2StateButtonMI onSwitch { nameOf (RingModulatorParameters::onBypass) };
    std::array<Tolvex2StateButton, modeCount> modeButtons {
        Tolvex2StateButton (nameOf (RingModulatorParameters::lfoMode)),
        Tolvex2StateButton (nameOf (RingModulatorParameters::lfoMode)),
        Tolvex2StateButton (nameOf (RingModulatorParameters::lfoMode)),
        Tolvex2StateButton (nameOf (RingModulatorParameters::lfoMode)),
        Tolvex2StateButton (nameOf (RingModulatorParameters::lfoMode)),
    };
    TolvexLog10ModDelay01to25HzMaxVerticalMI rateSlider { nameOf (RingModulatorParameters::lfoRate) };
    TolvexVerticalSlider10MI depthSlider { nameOf (RingModulatorParameters::lfoDepth) };
    TolvexLog10ModDelay06to4kHzMaxVerticalMI frequencySlider { nameOf (RingModulatorParameters::modFrequency) };
    TolvexVerticalSlider10MI waveformSlider { nameOf (RingModulatorParameters::modWaveform) };
    TolvexVerticalSlider10MI shapeSlider { nameOf (RingModulatorParameters::modShape) };
    TolvexVerticalSliderMixMI mixSlider { nameOf (RingModulatorParameters::mix) };
    TolvexVerticalSlider10MI levelSlider { nameOf (RingModulatorParameters::level) };
    TolvexModDelaySyncVerticalSliderMI rateSyncSlider { nameOf (RingModulatorParameters::lfoRateSync) };
    Tolvex3StateButton optionButton { "prefButton_" };
};
