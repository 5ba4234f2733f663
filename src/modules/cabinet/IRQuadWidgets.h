#pragma once

#include "ui/widgets/TolvexKnob.h"
#include "ui/widgets/TolvexSliders.h"

#include <atomic>

// A slot's delay knob: its bubble shows the delay in samples as the
// four-slot loader applies it, which depends on whether the host runs at a
// low rate (the panel sets the flag from the model).
class TolvexKnobIRQuadDelay : public TolvexKnob
{
public:
    using TolvexKnob::TolvexKnob;

    juce::String getTextFromValue (double value) override;

    bool lowRate = true;
};

// A slot's level slider: "Mix Ratio: " or "Level: " before ten times the
// value, following the model's live level-as-ratio switch (not owned; null
// reads as off).
class TolvexIRVolumeHorizontalSlider : public TolvexHorizontalSlider10
{
public:
    using TolvexHorizontalSlider10::TolvexHorizontalSlider10;

    juce::String getTextFromValue (double value) override;

    const std::atomic<float>* ratioSwitch = nullptr;
};
