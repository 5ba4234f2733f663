#pragma once

#include "modules/frame/ModulePanel.h"

class ModuleFrame;

// What only amplifier panels add to the module panel: the channel buttons and
// the oversampling menu. A family's panel places its widgets.
class AmpPanel : public ModulePanel
{
protected:
    AmpPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const juce::Image& background);

    // Button `position` of the `positions` of the channel parameter.
    void setUpChannelButton (Tolvex2StateButton& button, int parameter, int position, int positions,
                             const juce::Image& strip, juce::Rectangle<int> bounds)
    {
        setUpRadioButton (button, parameter, position, positions, strip, bounds);
    }
    // Opens the four-entry menu of the oversampling power on the press and never toggles.
    void setUpOversamplingButton (Tolvex3StateButton& button, int parameter, juce::Rectangle<int> bounds);
};

// A kind's panel, one line each.
template <class Panel, class Model, auto look>
using AmpKindPanel = KindPanel<Panel, Model, look>;
