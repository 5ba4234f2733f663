#pragma once

#include "modules/frame/ModulePanel.h"
#include "ui/widgets/TolvexImage.h"

#include <memory>

class ModuleFrame;

// What every amplifier panel adds to the module panel: the channel buttons,
// the oversampling menu and the data-file warning. A family's panel places
// its widgets.
class AmpPanel : public ModulePanel
{
public:
    TolvexAnchoredWarning* getDataWarning() { return dataWarning.get(); }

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
    // An embedded picture, through the image cache.
    static juce::Image embedded (const void* data, int size) { return juce::ImageCache::getFromMemory (data, size); }
    // The end of a family panel's set-up: the data-file warning (topmost,
    // over the whole panel, only when the curves did not load), then the
    // module panel's end.
    void finishSetUp (int kindId);

    ModuleFrame* ampModel;
    std::unique_ptr<TolvexAnchoredWarning> dataWarning;
};

// A kind's panel, one line each.
template <class Panel, class Model, int kindId>
using AmpKindPanel = KindPanel<Panel, Model, kindId>;
