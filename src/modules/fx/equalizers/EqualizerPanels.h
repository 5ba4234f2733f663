#pragma once

#include "modules/fx/equalizers/ModuleFxEqualizerModels.h"
#include "modules/fx/frame/FxPanel.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexSliders.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>

// The panel of the three seven-band equalizers: one layout, three faces. The
// on switch, seven band sliders (+-15 dB) and the level knob; no option
// button.
class SevenBandEqPanel : public FxPanel
{
public:
    // The background of a kind, by its id.
    static juce::Image lookOf (int kindId);

    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    // Band 0..6.
    TolvexGainEQSliderMI& getBandSlider (int band) { return bandSliders[(size_t) band]; }
    TolvexKnobGEQMI& getLevelKnob() { return levelKnob; }

protected:
    SevenBandEqPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const juce::Image& background,
                      int kindId);

private:
    Tolvex2StateButtonMI onSwitch;
    std::array<TolvexGainEQSliderMI, SevenBandEqParameters::bands> bandSliders;
    TolvexKnobGEQMI levelKnob;
};

using ModuleFxGuitarGraphicEqualizerViewController = KindPanel<SevenBandEqPanel, ModuleFxGuitarGraphicEqualizerModel, 1000>;
using ModuleFxBassGraphicEqualizerViewController = KindPanel<SevenBandEqPanel, ModuleFxBassGraphicEqualizerModel, 1001>;
using ModuleFxWideGraphicEqualizerViewController = KindPanel<SevenBandEqPanel, ModuleFxWideGraphicEqualizerModel, 1002>;

// The Decaplex panel: the on switch, ten band sliders and the output slider
// (+-12 dB). The sliders' handles are lit while the module is on (parameter
// 0 above 0.5, as the on switch shows it), dark while it is off: refreshed
// when a state is loaded, by the on switch, the live switch and automation.
class DecaplexEqPanel : public FxPanel
{
public:
    static juce::Image lookOf (int kindId);

    void loadParameterState() override;
    void setParameterAutomated (int macroIndex, float value) override;
    void buttonClicked (juce::Button* button) override;

    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    // Band 0..9, or 10 for the output.
    TolvexGainEQ12SliderMI& getSlider (int index) { return sliders[(size_t) index]; }
    // Whether the handles show the on picture.
    bool showsLitHandles() const { return lit; }

protected:
    DecaplexEqPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const juce::Image& background,
                     int kindId);

private:
    void showHandles();

    Tolvex2StateButtonMI onSwitch;
    std::array<TolvexGainEQ12SliderMI, TenBandGeqCircuit::numBands + 1> sliders;
    juce::Image handleOn, handleOff;
    bool lit = false;
};

using ModuleFxDecaplexGraphicEqualizerViewController = KindPanel<DecaplexEqPanel, ModuleFxDecaplexGraphicEqualizerModel, 1003>;
