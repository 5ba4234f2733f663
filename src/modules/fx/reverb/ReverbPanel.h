#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <memory>
#include <vector>

// The panel of the reverbs: the on switch, the knobs of the kind's look (on
// the six-parameter reverbs Reverb and Tone above WetLevel and DryLevel), and
// the option menu with "Stereo". A kind differs in its face, its knob rows
// and its id.
class ReverbPanel : public FxPanel
{
public:
    struct KnobRow
    {
        int parameter, x, y;
    };
    struct Look
    {
        juce::Image background, knobStrip, optionStrip;
        std::vector<KnobRow> knobs;
    };
    // The face of a reverb kind, by its id.
    static Look lookOf (int kindId);

    ReverbPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look, int kindId);

    Tolvex2StateButtonMI onSwitch;
    // In the look's order.
    std::vector<std::unique_ptr<TolvexKnob10MI>> knobs;
    Tolvex3StateButton optionButton { "prefButton_" };
};
