#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <memory>
#include <vector>

// The panel of the reverbs: the on switch, the knobs of the kind's look (on
// the six-parameter reverbs Reverb and Tone above WetLevel and DryLevel), and
// the option menu with "Stereo". A kind differs in its face and its knob
// rows.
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
    // The faces of the reverb kinds.
    static Look roomLook();
    static Look hallLook();
    static Look plateLook();
    static Look springLook();
    static Look shimmerLook();
    static Look saffraneSpringLook();

    ReverbPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look);

    Tolvex2StateButtonMI onSwitch;
    // In the look's order.
    std::vector<std::unique_ptr<TolvexKnob10MI>> knobs;
    Tolvex3StateButton optionButton { "prefButton_" };
};
