#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "modules/fx/modulation/sweepor/ModuleFxSweeporModulatedFilterModel.h"
#include "modules/fx/modulation/sweepor/SweeporKnobs.h"
#include "ui/floor/PanelWidgets.h"
#include "ui/widgets/MultiFrameButtons.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexSliders.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>
#include <memory>

// The Sweepor's settings pop-over: the sync and stereo switches, the three
// stereo modes, the reverse switch and the width knob, the four oversampling
// factors and the close switch where the panel's settings button lies. It
// holds and lays out its widgets; the panel names them, hears them and shows
// or hides it.
class SweeporModuleSettingComponent : public PanelPopOver
{
public:
    static constexpr int stereoModeGroup = 944, oversamplingGroup = 934;
    // The frame around the stereo settings.
    static inline const juce::Rectangle<int> stereoGroup { 170, 40, 210, 116 };

    SweeporModuleSettingComponent (juce::Component* editor, const juce::String& name);
    ~SweeporModuleSettingComponent() override;

    void paint (juce::Graphics& g) override;

    Tolvex2StateButton syncSwitch { {} };
    Tolvex2StateButton stereoSwitch { "stereoOnButton_" };
    std::array<Tolvex2StateButton, 3> stereoModes { Tolvex2StateButton { "stereoMode1Button_" },
                                                    Tolvex2StateButton { "stereoMode2Button_" },
                                                    Tolvex2StateButton { "stereoMode3Button_" } };
    Tolvex2StateButton reverseSwitch { "stereoReverseButton_" };
    TolvexKnobWidth widthKnob { "stereoWidthKnob_" };
    std::array<Tolvex2StateButton, 4> oversampling { Tolvex2StateButton { "ov1xButton_" }, Tolvex2StateButton { "ov2xButton_" },
                                                     Tolvex2StateButton { "ov4xButton_" }, Tolvex2StateButton { "ov8xButton_" } };
    Tolvex3StateButton closeSwitch { "closeSwitch_" };

private:
    std::array<std::unique_ptr<juce::Label>, 13> labels;
};

// The Sweepor Modulated Filter's panel: the slider row (Rate or RateSync,
// Depth, Start, End, Q), the LFO shape and filter type knobs ringed by their
// step symbols (invisible buttons over them select a step at once), Mix,
// Level, Gain and Tone, the distortion and pre/post switches, the power
// button and the settings button that opens the pop-over.
class ModuleFxSweeporModulatedFilterViewController final : public FxPanel
{
public:
    ModuleFxSweeporModulatedFilterViewController (ModuleFxSweeporModulatedFilterModel* model, juce::Component* editor,
                                                  const juce::String& name);
    ~ModuleFxSweeporModulatedFilterViewController() override;

    void loadParameterState() override;
    void buttonClicked (juce::Button* button) override;

    using P = SweeporParameters::Index;
    static const char* nameOf (int parameter) { return SweeporParameters::table.name (parameter); }

    static constexpr juce::Point<int> powerPlace { 348, 8 };
    // The step symbols' buttons, in step order.
    static inline const juce::Rectangle<int> lfoZones[5] { { 60, 178, 12, 12 }, { 66, 164, 12, 12 }, { 88, 156, 12, 12 },
                                                        { 111, 165, 12, 12 }, { 116, 179, 12, 12 } };
    static inline const juce::Rectangle<int> typeZones[4] { { 165, 176, 13, 13 }, { 182, 160, 13, 13 },
                                                         { 212, 160, 13, 13 }, { 222, 176, 13, 13 } };

    Tolvex2StateButtonMI powerButton { nameOf (P::onBypass) };
    std::array<std::unique_ptr<Tolvex2StateButton>, 5> lfoModeZones;
    std::array<std::unique_ptr<Tolvex2StateButton>, 4> filterTypeZones;
    TolvexLog10Rate001to20HzMaxVerticalMI rateSlider { nameOf (P::lfoRate) };
    TolvexVerticalSlider10MI depthSlider { nameOf (P::lfoDepth) };
    TolvexModDelaySyncVerticalSliderMI rateSyncSlider { nameOf (P::lfoRateSync) };
    TolvexSweeporFreqVerticalMI startSlider { nameOf (P::filStartFreq) };
    TolvexSweeporFreqVerticalMI endSlider { nameOf (P::filEndFreq) };
    TolvexVerticalSlider10MI qSlider { nameOf (P::filQ) };
    TolvexSweeporLFOModeKnob lfoModeKnob { nameOf (P::lfoMode) };
    TolvexSweeporFilterTypeKnob filterTypeKnob { nameOf (P::filType) };
    TolvexKnob10MI mixKnob { nameOf (P::mix) };
    TolvexKnob10MI levelKnob { nameOf (P::level) };
    TolvexKnob10MI gainKnob { nameOf (P::distGain) };
    TolvexKnob10MI toneKnob { nameOf (P::distTone) };
    Tolvex2StateButtonMI distSwitch { nameOf (P::distOn) };
    Tolvex2StateButtonMI prePostSwitch { nameOf (P::distPrePost) };
    Tolvex3StateButton prefButton { "prefButton_" };
    SweeporModuleSettingComponent settings;

private:
    // The zones from the model: the one of the current step on.
    void showZones();
    void showRateSlider();
};
