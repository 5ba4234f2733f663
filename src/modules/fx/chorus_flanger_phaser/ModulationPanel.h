#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <memory>
#include <vector>

// The look of a chorus, flanger or phaser panel: its face and knob strips,
// the place of the rate pair and of every other knob, its family's switches,
// the knobs' box and the option button's strip.
struct ModulationPanelLook
{
    struct KnobRow
    {
        int parameter, x, y;
    };

    juce::Image background, knobStrip, noteStrip;
    int rateX, rateY;
    // After the rate pair, in the kind's order: Depth, then the family's own.
    std::vector<KnobRow> knobs;
    int stereoOn, syncOn;
    // The flangers' Delay knob shows milliseconds; -1: none.
    int delay = -1;
    int knobWidth = 40, knobHeight = 48;
    // The option button's strip; none: the dark gear.
    juce::Image optionStrip {};
};

// The panel of the nine modulation modules: the on switch, Rate or RateSync
// on one place (swapped by "Rate Sync"), a knob per other parameter (Delay in
// milliseconds, the rest tenfold), and the option menu with "Rate Sync" and
// "Stereo Mod". A kind gives its look.
class ModulationPanel : public FxPanel
{
public:
    static constexpr int rate = 1, rateSync = 2;

    // The looks of the kinds.
    static ModulationPanelLook ensembleLook();
    static ModulationPanelLook dimensionLook();
    static ModulationPanelLook chorvaneLook();
    static ModulationPanelLook royalFlangerLook();
    static ModulationPanelLook jetFlangerLook();
    static ModulationPanelLook electroFlangerLook();
    static ModulationPanelLook phaseOneLook();
    static ModulationPanelLook dualPhaseLook();
    static ModulationPanelLook multiPhaseLook();

    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    TolvexModDelayFreq20HzMaxLog10KnobMI& getRateKnob() { return rateKnob; }
    TolvexModDelaySyncKnobMI& getRateSyncKnob() { return rateSyncKnob; }
    // The knob of another parameter, or null.
    TolvexKnobMI* getKnob (int parameter);
    Tolvex3StateButton& getOptionButton() { return optionButton; }

protected:
    ModulationPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const ModulationPanelLook& look);

private:
    Tolvex2StateButtonMI onSwitch;
    TolvexModDelayFreq20HzMaxLog10KnobMI rateKnob;
    std::vector<std::pair<int, std::unique_ptr<TolvexKnobMI>>> knobs;
    TolvexModDelaySyncKnobMI rateSyncKnob;
    Tolvex3StateButton optionButton { "prefButton_" };
};
