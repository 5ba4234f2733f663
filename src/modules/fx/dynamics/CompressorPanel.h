#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

// The panel every compressor shares: the on switch, Release and Compressor
// side by side above Level, and the option menu with "LR Envelope Link".
// The knobs find their parameters by name, so an engine with Compressor and
// Release the other way round needs no panel of its own. A kind differs
// only in its face.
class CompressorPanel : public FxPanel
{
public:
    struct Look
    {
        juce::Image background, knobStrip, optionStrip;
    };
    // The faces of the compressor kinds.
    static Look fetLook();
    static Look optoLook();
    static Look vcaLook();

    CompressorPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look);

    Tolvex2StateButtonMI onSwitch { "OnBypass" };
    TolvexKnob10MI releaseKnob { "Release" }, compressorKnob { "Compressor" }, levelKnob { "Level" };
    Tolvex3StateButton optionButton { "prefButton_" };
};
