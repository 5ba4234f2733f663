#pragma once

#include "modules/amps/AmpPanel.h"
#include "modules/amps/brisane/ModuleAmpBrisaneModels.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

// The panel of the three Brisane amplifiers and of the Lite amp (its kind line
// is in modules/amps/lite): one design in terms of parameter roles (power 0,
// channel 1 with three buttons, the knobs from parameter 2 on, oversampling
// after the last knob). The kinds differ in their pictures and places.
class BrisanePanel : public AmpPanel
{
public:
    static constexpr int powerParameter = 0, channelParameter = 1, firstKnobParameter = 2, channels = 3;

    // A kind's pictures and places.
    struct Look
    {
        juce::Image background, channelStrip, knobStrip, oversamplingStrip;
        juce::Rectangle<int> power;
        std::array<juce::Rectangle<int>, channels> channelButtons;
        // One per knob parameter, in parameter order.
        std::vector<juce::Rectangle<int>> knobs;
        juce::Rectangle<int> oversampling;
        // The knobs drawn from another strip than knobStrip: (parameter, strip).
        std::vector<std::pair<int, juce::Image>> otherKnobStrips {};
    };
    // The faces of the kinds.
    static Look brisaneILook();
    static Look brisaneIILook();
    static Look brisaneIIILook();
    static Look liteLook();

    Tolvex2StateButtonMI& getPowerSwitch() { return powerSwitch; }
    // Channel button 0..2.
    Tolvex2StateButton& getChannelButton (int position) { return channelButtons[(size_t) position]; }
    // The knob of a parameter, or null.
    TolvexKnob10MI* getKnob (int parameter);
    Tolvex3StateButton& getOversamplingButton() { return oversamplingButton; }
    int getOversamplingParameter() const { return firstKnobParameter + (int) knobs.size(); }

protected:
    BrisanePanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look);

private:
    Tolvex2StateButtonMI powerSwitch;
    std::array<Tolvex2StateButton, channels> channelButtons;
    std::vector<std::unique_ptr<TolvexKnob10MI>> knobs;
    Tolvex3StateButton oversamplingButton;
};

using ModuleAmpBrisaneIViewController = AmpKindPanel<BrisanePanel, ModuleAmpBrisaneIModel, BrisanePanel::brisaneILook>;
using ModuleAmpBrisaneIIViewController = AmpKindPanel<BrisanePanel, ModuleAmpBrisaneIIModel, BrisanePanel::brisaneIILook>;
using ModuleAmpBrisaneIIIViewController = AmpKindPanel<BrisanePanel, ModuleAmpBrisaneIIIModel, BrisanePanel::brisaneIIILook>;
