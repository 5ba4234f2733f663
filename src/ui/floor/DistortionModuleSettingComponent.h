#pragma once

#include "ui/floor/PanelWidgets.h"
#include "ui/widgets/MultiFrameButtons.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexImage.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>
#include <memory>

// The settings pop-over of a drive pedal's panel: input level with its
// meter, dry/wet, oversampling 1x/2x/4x/8x and a close switch. It only
// holds and lays out the widgets; the panel that creates it (hidden, over
// its whole area) names them, listens to them, drives the meter and shows
// or hides it.
class DistortionModuleSettingComponent : public PanelPopOver
{
public:
    static constexpr int oversamplingGroup = 9435;

    DistortionModuleSettingComponent (juce::Component* bubbleParent, const juce::String& name);
    ~DistortionModuleSettingComponent() override;

    // 0 the input knob, 1 the dry/wet knob; null otherwise.
    juce::Slider* getKnob (int index);
    // 0-3 oversampling 1x, 2x, 4x, 8x; 4 the close switch; null otherwise.
    juce::Button* getSwitch (int index);
    TolvexImage* getInputMeter() { return inputMeter.get(); }

protected:
    // Positions of the widgets; the knobs and buttons are 20 x 20.
    struct Layout
    {
        juce::Point<int> inputKnob, dryWetKnob;
        std::array<juce::Point<int>, 4> oversampling;
        juce::Rectangle<int> inputLabel, ovLabel, dryWetLabel;
        std::array<juce::Rectangle<int>, 4> ovLabels;
    };
    void applyLayout (const Layout& layout);
    juce::Label& label (int index) { return *labels[(size_t) index]; }

    std::unique_ptr<TolvexKnob10> inputKnob;
    std::unique_ptr<TolvexKnobDryWet> dryWetKnob;
    std::unique_ptr<TolvexImage> inputMeter;
    std::array<std::unique_ptr<Tolvex2StateButton>, 4> oversamplingButtons;
    std::unique_ptr<Tolvex3StateButton> closeSwitch;
    // "inputLabel_", "ovLabel_", "drywetLabel_", "ov1xLabel_" .. "ov8xLabel_".
    std::array<std::unique_ptr<juce::Label>, 7> labels;
};

// The same widgets laid out for the wide pedals.
class DistortionModuleSettingComponentWide : public DistortionModuleSettingComponent
{
public:
    DistortionModuleSettingComponentWide (juce::Component* bubbleParent, const juce::String& name);
};

// The power amplifier's pop-over: the wide layout without the knobs and the
// meter, with four input boost choices +0, +6, +12 and +18 dB.
class PowerAmpModuleSettingComponent : public DistortionModuleSettingComponentWide
{
public:
    static constexpr int boostGroup = 9436;

    PowerAmpModuleSettingComponent (juce::Component* bubbleParent, const juce::String& name);
    ~PowerAmpModuleSettingComponent() override;

    // 0-3 boost +0, +6, +12, +18 dB; 4-7 oversampling 1x, 2x, 4x, 8x; 8 the
    // close switch; null otherwise.
    juce::Button* getSwitch (int index);

private:
    std::array<std::unique_ptr<Tolvex2StateButton>, 4> boostButtons;
    std::array<std::unique_ptr<juce::Label>, 4> boostLabels;
};
