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
    struct Look
    {
        juce::Image background;
        // The level's value bubble kept inside the panel.
        bool levelBubbleInside = false;
    };
    // The faces of the seven-band kinds.
    static Look guitarLook();
    static Look bassLook();
    static Look wideLook();

    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    // Band 0..6.
    TolvexGainEQSliderMI& getBandSlider (int band) { return bandSliders[(size_t) band]; }
    TolvexKnobGEQMI& getLevelKnob() { return levelKnob; }

protected:
    SevenBandEqPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look);

private:
    Tolvex2StateButtonMI onSwitch;
    std::array<TolvexGainEQSliderMI, SevenBandEqParameters::bands> bandSliders;
    TolvexKnobGEQMI levelKnob;
};

using ModuleFxGuitarGraphicEqualizerViewController = KindPanel<SevenBandEqPanel, ModuleFxGuitarGraphicEqualizerModel, SevenBandEqPanel::guitarLook>;
using ModuleFxBassGraphicEqualizerViewController = KindPanel<SevenBandEqPanel, ModuleFxBassGraphicEqualizerModel, SevenBandEqPanel::bassLook>;
using ModuleFxWideGraphicEqualizerViewController = KindPanel<SevenBandEqPanel, ModuleFxWideGraphicEqualizerModel, SevenBandEqPanel::wideLook>;

// The Decaplex panel: the on switch, ten band sliders and the output slider
// (+-12 dB). The sliders' handles are lit while the module is on (parameter
// 0 above 0.5, as the on switch shows it), dark while it is off: refreshed
// when a state is loaded, by the on switch, the live switch and automation.
class DecaplexEqPanel : public FxPanel
{
public:
    static juce::Image decaplexLook();

    void loadParameterState() override;
    void setParameterAutomated (int macroIndex, float value) override;
    void buttonClicked (juce::Button* button) override;

    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    // Band 0..9, or 10 for the output.
    TolvexGainEQ12SliderMI& getSlider (int index) { return sliders[(size_t) index]; }
    // Whether the handles show the on picture.
    bool showsLitHandles() const { return lit; }

protected:
    DecaplexEqPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const juce::Image& background);

private:
    void showHandles();

    Tolvex2StateButtonMI onSwitch;
    std::array<TolvexGainEQ12SliderMI, TenBandGeqCircuit::numBands + 1> sliders;
    juce::Image handleOn, handleOff;
    bool lit = false;
};

using ModuleFxDecaplexGraphicEqualizerViewController = KindPanel<DecaplexEqPanel, ModuleFxDecaplexGraphicEqualizerModel, DecaplexEqPanel::decaplexLook>;
