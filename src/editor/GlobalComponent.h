#pragma once

#include "editor/presets/QVORPresetMenu.h"
#include "ui/widgets/KickButtons.h"
#include "ui/widgets/MultiFrameButtons.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexImage.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <memory>

// The 40-pixel bar across the top of the window: tuner switch, input knob,
// channel switch and meters, file button, main preset name with its arrows,
// undo and redo, tap tempo with the tempo fields and the sync switch, the
// limiter with its clip light, the output knob and meters, the on switch, and
// an invisible about button over the logo. It only builds, lays out and
// paints its children; the window names them, listens to them and drives
// the meters (its children are public to it).
class GlobalComponent : public juce::Component
{
public:
    GlobalComponent (const juce::String& name, QVORPreset* preset, const juce::File& mainPresetFolder);
    ~GlobalComponent() override;

    // There is no upright layout: while vertical, resized places nothing and
    // paint draws only the background.
    void setOrientation (bool isVertical) { vertical = isVertical; }
    bool isVertical() const { return vertical; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The middle group follows this width: the bar's width held to 1080..1280.
    static int middleWidth (int barWidth) { return juce::jlimit (1080, 1280, barWidth); }

    // The tuner display over the about area, owned by the bar once the window
    // hands one over (the tuner's own view is a module view of its own).
    void setTunerView (std::unique_ptr<juce::Component> view);
    juce::Component* getTunerView() { return tunerView.get(); }

    bool vertical = true;
    juce::Image logoImage, tempoImage;
    std::unique_ptr<Tolvex5StateButton> onButton;
    std::unique_ptr<Tolvex3StateButton> fileButton;
    std::unique_ptr<QVORPresetMenu> presetMenu;
    std::unique_ptr<Tolvex2StateKickButtonFreeImageSize> previousPresetButton, nextPresetButton;
    std::unique_ptr<Tolvex3StateButton> undoButton, redoButton, tapTempoButton;
    std::unique_ptr<Tolvex5StateButton> syncButton;
    std::unique_ptr<Tolvex2StateTextButton> inputChannelButton;
    std::unique_ptr<TolvexImage> inputMeterL, inputMeterR, outputMeterL, outputMeterR;
    std::unique_ptr<TolvexKnob10> inputKnob, outputKnob;
    std::unique_ptr<juce::Label> bpmLabel, hostBpmLabel, outputLabel;
    std::unique_ptr<TolvexImage> limiterLed;
    std::unique_ptr<Tolvex5StateButton> limiterButton;
    std::unique_ptr<Tolvex2StateKickButton> aboutButton;
    std::unique_ptr<Tolvex5StateButton> tunerButton;

private:
    std::unique_ptr<juce::Component> tunerView;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalComponent)
};
