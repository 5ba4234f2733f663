#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "modules/fx/modulation/whirlane/ModuleFxWhirlaneRotaryModel.h"
#include "ui/floor/PanelWidgets.h"
#include "ui/widgets/MultiFrameButtons.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexSliders.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>
#include <memory>

// The Whirlane's settings overlay: the sync, crossover-shift, reverse and
// stereo switches, the width knob and the close switch where the panel's
// settings button lies. It holds and lays out its widgets; the panel names
// them, hears them and shows or hides it.
class WhirlaneModuleSettingComponent : public PanelPopOver
{
public:
    WhirlaneModuleSettingComponent (juce::Component* editor, const juce::String& name);
    ~WhirlaneModuleSettingComponent() override;

    // The cover with a frame around the width and stereo group.
    void paint (juce::Graphics& g) override;

    TolvexKnobWidth& getWidthKnob() { return widthKnob; }
    Tolvex2StateButton& getSyncSwitch() { return syncSwitch; }
    Tolvex2StateButton& getShiftSwitch() { return shiftSwitch; }
    Tolvex2StateButton& getReverseSwitch() { return reverseSwitch; }
    Tolvex2StateButton& getStereoSwitch() { return stereoSwitch; }
    Tolvex3StateButton& getCloseSwitch() { return closeSwitch; }

    static inline const juce::Rectangle<int> stereoGroup { 242, 50, 140, 55 };

private:
    std::array<std::unique_ptr<juce::Label>, 5> labels;
    TolvexKnobWidth widthKnob { {} };
    Tolvex2StateButton syncSwitch { {} }, shiftSwitch { {} }, reverseSwitch { {} }, stereoSwitch { {} };
    Tolvex3StateButton closeSwitch { "closeSwitch_" };
};

// The Whirlane's panel: a row of eight silver sliders (Rate, or RateSync
// while synced, then Depth, Distance, Intensity, CrossoverFreq, Mix and
// DryLevel), the on switch at the right, the settings button that opens the
// overlay at the left.
class ModuleFxWhirlaneRotaryViewController final : public FxPanel
{
public:
    ModuleFxWhirlaneRotaryViewController (ModuleFxWhirlaneRotaryModel* model, juce::Component* editor,
                                          const juce::String& name);
    ~ModuleFxWhirlaneRotaryViewController() override;

    void buttonClicked (juce::Button* button) override;

    static const char* nameOf (int parameter) { return WhirlaneParameters::table.name (parameter); }

    Tolvex2StateButtonMI onSwitch { nameOf (WhirlaneParameters::onBypass) };
    TolvexLog25ModDelay20HzMaxVerticalMI rateSlider { nameOf (WhirlaneParameters::rate) };
    TolvexVerticalSlider10MI depthSlider { nameOf (WhirlaneParameters::depth) };
    TolvexVerticalSlider10MI distanceSlider { nameOf (WhirlaneParameters::distance) };
    TolvexVerticalSlider10MI intensitySlider { nameOf (WhirlaneParameters::intensity) };
    TolvexFreq10to990HzMaxVerticalMI crossoverSlider { nameOf (WhirlaneParameters::crossoverFreq) };
    TolvexVerticalSliderMixMI mixSlider { nameOf (WhirlaneParameters::mix) };
    TolvexVerticalSlider10MI dryLevelSlider { nameOf (WhirlaneParameters::dryLevel) };
    TolvexModDelaySyncVerticalSliderMI rateSyncSlider { nameOf (WhirlaneParameters::rateSync) };
    Tolvex3StateButton prefButton { "prefButton_" };
    WhirlaneModuleSettingComponent settings;
};
